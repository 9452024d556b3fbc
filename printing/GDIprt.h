#pragma once
// "GDI Print Options": which copies of a form the system printer (or the PDF
// printer) prints from the form images, and how. The window's print run,
// bound to Print, asks copy by copy (PrepareNextCopy, UncheckCurrentCopy)
// for the copy's form images, the records, the PDF naming and the pauses
// between batches, and polls the operator's abort.
#include <QStringList>
#include <functional>

#include "printing/CopyPrintDlg.h"

class TRotaryKnob;

// Every form image the copies name, once each.
QStringList GdiFormImages(std::span<const TImageCopy> copies);

// What the dialog asks of the main window's commands, which set them:
// starting the e-delivery program (minimized, never a second copy) and the
// folder that Module > Explore opens next; unset, nothing happens. Notices
// go to the main window's notification unless another is set.
struct TGDIDlgHooks {
    std::function<void()> LaunchEDelivery;
    std::function<void(const QString& folder)> SetExploreFolder;
    std::function<void(const QString& title, const QString& text)> ShowNotification;
};
TGDIDlgHooks& GDIDlgHooks();

// The folder of the current per-recipient PDF job; the print runs read it.
extern QString PdfRunFolder;

class TGDIDlg : public TCopyPrintDlg {
    Q_OBJECT
public:
    explicit TGDIDlg(QWidget* parent = nullptr);
    ~TGDIDlg() override;

    QStringList FTemplateNames;
    bool FPressureSeal = false;
    bool FBInstructionsOffered = false;
    bool FCInstructionsOffered = false;
    bool FSuppressInstructions = false;
    int FCountdown = 0;
    int FFrame = 0;
    bool FPdfPerRecipient = false;
    QString FPdfNamingKey;
    bool FCombinePdfs = false;

    // The fonts the form images are drawn with; Show warns when one is missing.
    static QStringList RequiredFonts;

    void SetSuppressInstructions(bool value) { FSuppressInstructions = value; }
    // The boxes from the copies handed in (SetCopies); false when the form
    // has none for the system printer. The printer labels are filled first
    // (the e-delivery port changes the tags).
    bool SetupForForm(const QString& formName);

    int CountCopies() const;
    void PrepareNextCopy();
    void UncheckCurrentCopy();
    // The pause between the batches of a batched job; ends at once on an abort.
    void WaitBetweenJobs();
    bool IsPdfPrinter() const;
    bool IsEDeliveryPort() const;
    void ShowNotEDeliverable(const QString& formName);
    void SetPdfMode(bool flag);
    // The knob's seconds, 10 when outside 1 to 60.
    int DelaySeconds() const;
    void UpdateButtons() override;
    // One tick of the countdown's timer.
    void Timer1Timer();

    QCheckBox* chB;
    QCheckBox* chBInstructions;
    QCheckBox* chC;
    QCheckBox* chCInstructions;
    QCheckBox* chD;
    QCheckBox* ch1;
    QCheckBox* ch2;
    QCheckBox* ch4;
    QCheckBox* chPressureSeal;
    QCheckBox* chInfoCopy;
    QCheckBox* chApproved;
    QLabel* lbVReg;
    QLabel* lbClipping;
    QLabel* lbNewJobPerPage;
    TRotaryKnob* RotaryKnob;
    QLabel* lbTimeDelay;
    QLabel* lbSec;
    QLabel* Image1;
    QLabel* lbTimeOut;
    QLabel* imRedArrow;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OperatorAborted() override;
    void FormClose() override;

private:
    QList<QCheckBox*> Copies() const; // A, B, C, D, 1, 2, 4-up
    void Canceled();
    void CopyClicked(QCheckBox* box);
    void SummaryClicked();
    void PressureSealClicked();
    void ApprovedClicked();
    void UpdateInstructionsBox(QCheckBox* copy, QCheckBox* instructions, bool offered);
    void TakeSuppressedInstructions();
    void TakeNames(const QCheckBox* box);
    bool AskPressureSealAddressee();
    void ShowCopyNotice(const QWidget* box);
    void CheckFormFonts();
    void StopCountdown();
    bool FCountdownRunning = false;
};

extern TGDIDlg* GDIDlg;
