#pragma once
// Restricts a batch indicator command of a form window to a range of records.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmSelectRangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelectRangeDlg(QWidget* parent = nullptr);
};

extern TfmSelectRangeDlg* fmSelectRangeDlg;
