#pragma once
// The question asked before a control report or a register listing: preview
// or print, and whether to truncate social security numbers.
// One instance lives from the program's start to its end.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TAutoSize;

class TfmControlReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmControlReportDlg(QWidget* parent = nullptr);

    // Disables the truncation box for the next showing only (the W-2 and
    // W-2c control reports never truncate).
    void SetTruncationDisabled() { FTruncationDisabled = true; }

    // 0 "Preview (print optional)", 1 "Print now (no preview)".
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool TruncateTins() const;

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* rbPreview = nullptr;
    QRadioButton* rbPrintNow = nullptr;
    QCheckBox* cbTruncate_TINs = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    TAutoSize* AutoSize1 = nullptr;
    bool FTruncationDisabled = false;
};

extern TfmControlReportDlg* fmControlReportDlg;
