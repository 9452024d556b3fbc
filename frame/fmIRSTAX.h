#pragma once
// The options of the IRSTAX import of the form windows.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmIRSTAX : public QDialog {
    Q_OBJECT
public:
    explicit TfmIRSTAX(QWidget* parent = nullptr);
};

extern TfmIRSTAX* fmIRSTAX;
