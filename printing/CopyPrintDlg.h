#pragma once
// What the GDI and PCL print dialogs share beyond the frame of every print
// dialog: copy A with "Fed Copy A", the summary, the offsets of preprinted
// paper, the truncation choice, the meter and the copy being printed.
#include "printing/PrintOptionsDlg.h"
#include "printing/PrintedCopies.h"

class TNeatoMeter;

class TCopyPrintDlg : public TPrintOptionsDlg {
    Q_OBJECT
public:
    TCopyPrintDlg(const QString& caption, QWidget* parent);

    QString FFormName;
    TPrintedCopies FCopies; // handed in by the caller, read by SetupForForm
    QString FCopyLabel;
    bool FFourUp = false;
    bool FInstructionsPage = false;
    float FCopyARowOffset = 0;
    float FCopyAColOffset = 0;
    float FSummaryRowOffset = 0;
    float FSummaryColOffset = 0;

    // The copies of the form to be printed, from its description.
    void SetCopies(const TPrintedCopies& copies) { FCopies = copies; }
    void SetCopyARowOffset(float value);
    void SetCopyAColOffset(float value);
    void SetSummaryRowOffset(float value);
    void SetSummaryColOffset(float value);
    bool IsFedCopyA() const;
    // False while copy A is printed on the federal copy; else the user's choice.
    bool ShouldTruncateTin() const;
    void SetMeterTotal(int total);
    void ResetMeter();
    void StepMeter();

    QCheckBox* chA;
    QCheckBox* chIRSCopy;
    QCheckBox* chSummary;
    QCheckBox* chSuppressTIN;
    QLabel* lbCopyARowOffset;
    QLabel* lbCopyAColOffset;
    QLabel* lbSummaryRowOffset;
    QLabel* lbSummaryColOffset;
    TNeatoMeter* Meter;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Copy A is printed with its own form images or overlay, "Fed Copy A"
    // hidden (W-2, W-2C, W-2G); `federal`: the hidden box stays checked, so
    // copy A is the federal one and never truncates the TIN.
    void HideFedCopyA(bool federal = false);
    // Takes the truncation choice into the setting; true when it changed.
    bool TakeTruncationChoice(bool offered);
    static void SetRed(QWidget* box, bool red);
};
