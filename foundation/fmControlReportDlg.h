#pragma once
// The question asked before a control report or a register listing: preview
// or print, and whether to truncate social security numbers.
// One instance lives from the program's start to its end.
#include <QDialog>

class TfmControlReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmControlReportDlg(QWidget* parent = nullptr);
};

extern TfmControlReportDlg* fmControlReportDlg;
