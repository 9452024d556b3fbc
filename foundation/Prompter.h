#pragma once
// The one object through which every message box, confirmation and error box
// of the program goes. The program shows Qt dialogs; tests install a prompter
// of their own that answers from a script, so no test waits on a modal window.
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

// Standard button identifiers, as returned by every box.
enum : int {
    idOK = 1,
    idCancel = 2,
    idAbort = 3,
    idRetry = 4,
    idIgnore = 5,
    idYes = 6,
    idNo = 7,
};

enum class TPromptKind {
    MessageBox,   // the message-box family
    Confirmation, // the fixed Yes/No questions
    Error,        // the error box of the error-and-abort family
    InfoAt,       // an information box at a given screen position
};

enum class TPromptButtons {
    AbortRetryIgnore,
    Ok,
    OkCancel,
    RetryCancel,
    YesNo,
    YesNoCancel,
    YesNoAbort,
};

enum class TPromptIcon { None, Stop, Information, Exclamation, Question };

enum class TPromptPlacement {
    Default,      // wherever the owner puts it
    TopMost,      // stays above every other window
    Foreground,   // brought to the front
    ScreenCentre, // centred on the screen
    At,           // at TPromptRequest::Position
};

enum class TBeepKind { Default, Error, Question };

// The button ids of a button kind, in the order shown.
QList<int> PromptButtonIds(TPromptButtons buttons);

struct TPromptRequest {
    TPromptKind Kind = TPromptKind::MessageBox;
    QString Text;            // line breaks as CR, CR LF or LF
    QString Caption;
    TPromptButtons Buttons = TPromptButtons::Ok;
    int DefaultButton = idOK; // button id pressed by Enter
    int EscapeButton = 0;     // button id of Esc and closing the box; 0: none
    TPromptIcon Icon = TPromptIcon::None;
    TPromptPlacement Placement = TPromptPlacement::Default;
    std::optional<QPoint> Position; // screen position, with Placement At
};

class QWidget;

enum class TFileDialogKind { OpenFile, SaveFile, Folder };

struct TFileRequest {
    TFileDialogKind Kind = TFileDialogKind::OpenFile;
    QString Caption{};
    QString Directory{};     // the folder shown first
    QString FileName{};      // the name proposed
    QString Filter{};        // Qt's form: "Text files (*.txt *.csv);;All files (*)"
    QString SelectedFilter{}; // one of Filter's, chosen first; empty: the first
    QString DefaultSuffix{}; // added to a typed name without one
    QWidget* Owner = nullptr; // the window that asks; nullptr: PromptOwner()
};

struct TInputRequest {
    QString Caption{};
    QString Prompt{};
    QString Value{}; // shown first
    bool Password = false;
    int MaxLength = 0; // 0: no limit
};

class QDialog;
class QMessageBox;
class QWidget;

class TPrompter {
public:
    virtual ~TPrompter() = default;
    // Shows the box modally and returns the id of the button pressed.
    virtual int Ask(const TPromptRequest& request) = 0;
    virtual void Beep(TBeepKind kind) = 0;
    // A file or folder dialog; false when cancelled, else the chosen path.
    virtual bool AskFile(const TFileRequest& request, QString& chosen);
    // A one-line input box; false when cancelled, else the text typed.
    virtual bool AskInput(const TInputRequest& request, QString& value);
    // Runs a modal dialog of the program and returns its result
    // (QDialog::Accepted or Rejected); tests fill and close it instead. While
    // it runs the dialog belongs to PromptOwner(), the window that asks. The
    // print dialog runs through it too (AskPrintSetup, PrinterSetupDialog.h).
    virtual int RunDialog(QDialog& dialog);
};

// The program's prompter: a modal QMessageBox owned by the window that asked.
class TQtPrompter : public TPrompter {
public:
    int Ask(const TPromptRequest& request) override;
    void Beep(TBeepKind kind) override;

    // The box of a request, ready to be shown, and the id of the button
    // pressed on it once it was closed.
    static std::unique_ptr<QMessageBox> BuildBox(const TPromptRequest& request, QWidget* owner);
    static int PressedId(const QMessageBox& box, const TPromptRequest& request);
};

// The window a prompt belongs to: the window that said it asks (see
// TPromptAsker), else the modal dialog that runs, else the active window,
// else a window that stays on top, else the main window.
QWidget* PromptOwner();

// While it lives, the prompts belong to the window that asks: a box shown
// for a window that stays on top opens above it, not beneath.
class TPromptAsker {
public:
    explicit TPromptAsker(QWidget* asker);
    ~TPromptAsker();
    TPromptAsker(const TPromptAsker&) = delete;
    TPromptAsker& operator=(const TPromptAsker&) = delete;

private:
    QWidget* FPrevious;
};
// Gives a prompt the stay-on-top hint while a window that stays on top is
// shown, and brings it to the front once it shows.
void KeepAboveStayOnTopWindows(QWidget& prompt);
// Lets the Qt prompter open modal windows on the offscreen platform, for
// tests that press their buttons with timed events.
void AllowModalWindowsOffscreen(bool allow);

// The prompter in use; the Qt one unless another was installed.
TPrompter& Prompter();
// Installs a prompter (nullptr: the Qt one again) and returns the previous
// one (nullptr when it was the Qt one). The caller keeps ownership.
TPrompter* SetPrompter(TPrompter* prompter);
