#pragma once
// "Dot Matrix Print Options": the choices of a print on continuous
// preprinted forms. The window's own print run, bound to Print, reads them
// and polls the operator's abort.
#include "printing/PrintOptionsDlg.h"

class QFrame;

class TDotMatrixDlg : public TPrintOptionsDlg {
    Q_OBJECT
public:
    explicit TDotMatrixDlg(QWidget* parent = nullptr);
    ~TDotMatrixDlg() override;

    QString FGeneralInfo;
    // The W-2's forms and W-3 may both be ticked: the W-3 prints first.
    bool FFormsWithSummary = false;

    void SetupForForm(const QString& formName);
    // Also enables "Mark as printed" exactly when Forms is checked and the table can change.
    void ShowMessage(const QString& text) override;
    void AnnounceAlignment();
    // Appends a text to the general information; an empty text clears it.
    void AddGeneralInfo(const QString& text);
    void UpdatePrintButton();
    void UpdateButtons() override { UpdatePrintButton(); }

    QCheckBox* chForm;
    QCheckBox* chSummary;
    QCheckBox* chAlign;
    QLabel* pnAlignNotice;
    QFrame* pnGeneral;
    QLabel* lbGeneral;

private:
    void chFormClick();
    void chSummaryClick();
    void chAlignClick();
};

extern TDotMatrixDlg* DotMatrixDlg;
