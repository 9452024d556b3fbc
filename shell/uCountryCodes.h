#pragma once
// The list of the FIPS 10-4 country codes, for the codes of foreign addresses.
// One instance lives from the program's start to its end.
#include <QWidget>

class TfwCountryCodes : public QWidget {
    Q_OBJECT
public:
    explicit TfwCountryCodes(QWidget* parent = nullptr);
};

extern TfwCountryCodes* fwCountryCodes;
