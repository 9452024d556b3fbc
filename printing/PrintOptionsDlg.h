#pragma once
// What the three print-options dialogs share: the target printer and client
// groups, the group of designated forms each fills with its own boxes, the
// message line, the single-record notice, Print and Close/Cancel with the
// operator's abort, and the clock their pauses run on.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <functional>

class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QPushButton;
struct TPrinterInfo;

// The pauses of a print run. The program waits in small slices and keeps
// serving events; tests install a clock that returns at once.
class TPrintClock {
public:
    virtual ~TPrintClock() = default;
    // About `milliseconds`, ending early once `stop` is true.
    virtual void Wait(int milliseconds, const std::function<bool()>& stop) = 0;
};
TPrintClock& PrintClock();
// nullptr: the program's clock again. Returns the previous one (nullptr for
// the program's); the caller keeps ownership.
TPrintClock* SetPrintClock(TPrintClock* clock);

// A label that blinks (its text shown and hidden in turn) while asked to.
class TBlinkingLabel : public QLabel {
    Q_OBJECT
public:
    explicit TBlinkingLabel(const QString& text, QWidget* parent = nullptr);
    void StartBlinking(int milliseconds);
    void StopBlinking();
    bool IsBlinking() const { return FTimer.isActive(); }
    bool Lit() const { return FLit; }
    // One step of the blink (what the timer does).
    void Blink();

private:
    void ApplyLit();

    QTimer FTimer;
    bool FLit = true;
};

// A copy box's configuration: its Hint (the list of form images or the
// overlay, ended by "|") and its Tag (1: a recipient copy).
QString BoxHint(const QWidget* box);
void SetBoxHint(QWidget* box, const QString& hint);
int BoxTag(const QWidget* box);
void SetBoxTag(QWidget* box, int tag);

// A box's own enabled state, whatever its group's (the group is disabled while printing).
inline bool IsBoxEnabled(const QWidget* box)
{
    return !box->testAttribute(Qt::WA_ForceDisabled);
}

// An offset as its label shows it: "##0.0000;(##0.0000);0.00".
QString FormatPrintOffset(float offset);

class TPrintOptionsDlg : public QDialog {
    Q_OBJECT
public:
    TPrintOptionsDlg(const QString& caption, QWidget* parent);

    bool FAborted = false;
    bool FPrinting = false;
    bool FCanModify = false;
    int FSingleRecord = 0;

    // The labels of the target printer, from the printer's description.
    void SetPrinterLabels(const TPrinterInfo& info);
    void SetClientLabels(const QString& id, const QString& name, const QString& contact,
                         const QString& telephone);

    void SetCanModify(bool value) { FCanModify = value; }
    // 1 or more: only that record prints, and "[ SINGLE RECORD ]" blinks.
    void SetSingleRecord(int counter);
    bool IsRecordSelected(int counter) const;
    // The choices are locked while a run prints.
    virtual void SetPrinting(bool printing);
    virtual void ShowMessage(const QString& text);
    void ClearMessage();
    virtual void UpdateButtons() = 0;

    TBlinkingLabel* lbPrinter;
    QLabel* lbServer;
    QLabel* lbPort;
    QLabel* lbLocation;
    QLabel* lbClientID;
    QLabel* lbClientName;
    QLabel* lbContact;
    QLabel* lbTelephone;
    QGroupBox* gbPrinterInformation;
    QGroupBox* gbClientInformation;
    QGroupBox* gbFormInfo;
    QGridLayout* FormInfoLayout; // the dialog's own boxes go here
    TBlinkingLabel* lbSingleRecord;
    QCheckBox* chMarkPrinted;
    QLabel* lbMessage;
    QHBoxLayout* FooterLayout;   // left of the buttons: the meter
    QPushButton* bHelp;
    QPushButton* bPrint;
    QPushButton* bCancel;
    QMenu* Popup;
    QAction* FileSpec;

protected:
    // A check box of the forms group, named as the dialog names it.
    QCheckBox* AddBox(const QString& name, const QString& caption, int row, int column);
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Close or Cancel: while printing asks whether to abort; else closes.
    void bCancelClick();
    // A right click on the box shows its Hint in the popup's one item.
    void EnableFileSpecPopup(QWidget* box, bool enable);
    // Writes the "Desktop" settings (the main window's when there is one).
    static void SaveDesktopSettings();
    // After the operator confirmed an abort.
    virtual void OperatorAborted() {}
    // The dialog closes (not while printing): settings to keep.
    virtual void FormClose() {}

private:
    QLabel* AddInfoRow(QGroupBox* group, int row, const QString& caption, QLabel* value);
};
