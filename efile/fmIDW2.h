#pragma once
// The Idaho reconciliation of the W-2 state file.
// One instance lives from the program's start to its end.
#include <QDialog>

class TIDW2 : public QDialog {
    Q_OBJECT
public:
    explicit TIDW2(QWidget* parent = nullptr);
};

extern TIDW2* IDW2;
