#pragma once
// The small reference window of the states with their CFSP and FIPS codes.
// One instance lives from the program's start to its end.
#include <QWidget>

class TfwStateInformation : public QWidget {
    Q_OBJECT
public:
    explicit TfwStateInformation(QWidget* parent = nullptr);
};

extern TfwStateInformation* fwStateInformation;
