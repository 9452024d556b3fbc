#pragma once
// The addressee of the mail stub of 1099-LTC copies.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmLTCOption : public QDialog {
    Q_OBJECT
public:
    explicit TfmLTCOption(QWidget* parent = nullptr);
};

extern TfmLTCOption* fmLTCOption;
