#pragma once
// The prompt for an existing password: a client's, a form type's or the
// database's.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmGetPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmGetPasswordDlg(QWidget* parent = nullptr);
};

extern TfmGetPasswordDlg* fmGetPasswordDlg;
