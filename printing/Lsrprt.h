#pragma once
// "PCL Print Options": which copies of a form go to a PCL laser printer and
// over which overlay each copy prints. The window's print run, bound to
// Print, takes the copies one at a time (NextCopyOverlay,
// UncheckCurrentCopy) and polls the operator's abort.
#include <QStringList>

#include "printing/CopyPrintDlg.h"

// Every overlay file the copies print over.
QStringList LaserFormOverlays(std::span<const TOverlayCopy> copies);

class TLaserDlg : public TCopyPrintDlg {
    Q_OBJECT
public:
    explicit TLaserDlg(QWidget* parent = nullptr);
    ~TLaserDlg() override;

    bool FAutoRelease = true;
    bool FInstructionsAvailable = false;
    bool FFourUpOverlayOnly = false;
    bool FInstructionsWithCopyC = false;

    // The boxes from the copies handed in (SetCopies); false when the form
    // has none for a PCL printer.
    bool SetupForForm(const QString& formName);
    void EnableCopyBoxes();
    void SetAutoRelease(bool value);
    void SetInstructionsAvailable(bool value) { FInstructionsAvailable = value; }
    void SetInstructionsPage(bool value) { FInstructionsPage = value; }
    void SetFourUpOverlayOnly(bool value) { FFourUpOverlayOnly = value; }
    // INSTRUCTIONS moves beside copy C.
    void SetInstructionsWithCopyC(bool value);
    int CountCopies() const;
    // The next copy to print: its label and 4-up flag set; the overlay's
    // path, empty for preprinted paper.
    QString NextCopyOverlay();
    void UncheckCurrentCopy();
    void UpdateButtons() override;

    QCheckBox* chB;
    QCheckBox* chC;
    QCheckBox* chD;
    QCheckBox* ch1;
    QCheckBox* ch2;
    QCheckBox* ch4;
    QCheckBox* chInstructions;
    QCheckBox* chPrePrinted;
    TBlinkingLabel* lbAutoRelease;

protected:
    void showEvent(QShowEvent* event) override;
    void FormClose() override;

private:
    QList<QCheckBox*> Copies() const; // A, B, C, D, 1, 2, 4-up
    void CopyClicked(QCheckBox* box);
    void UncheckAll(std::initializer_list<QCheckBox*> boxes);
    void UpdateInstructions();
};

extern TLaserDlg* LaserDlg;
