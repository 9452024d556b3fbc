#pragma once
// Takes a new password and its verification.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmPasswordDlg(QWidget* parent = nullptr);
};

extern TfmPasswordDlg* fmPasswordDlg;
