#pragma once
// Shared routines for keyboard handling, mouse-pointer placement, enabling of
// controls, printer queries, files and folders, the one running copy of the
// program, icons and dialog positions.
#include <QIcon>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QKeyEvent;
class QPrinter;
class QWidget;

// --- Keyboard and focus -------------------------------------------------------

// Value of the "Tag" property that makes an edit advance by itself once full.
inline constexpr int kAutoAdvanceTag = 65535;

// Character codes of the key rule; a swallowed key becomes kNoKey.
inline constexpr int kNoKey = 0;
inline constexpr int kBackspaceKey = 8;
inline constexpr int kEnterKey = 13;

// The key rule of the data-entry windows, run before the focused control sees
// the character `key` (a character code, changed in place).
//  - Enter with enterIsTab: swallowed, focus moves to the next control;
//  - with autoAdvance, any other key but Backspace in a QLineEdit whose "Tag"
//    property is 65535 and that lacks one character of its maximum length:
//    focus moves on; the character still goes into this edit. For a
//    data-aware edit (property "dataAware" true) the move is posted, so that
//    it happens after the edit has taken the character.
// Nothing happens without a focused control or in a multi-line memo.
void HandleFormKeyPress(QWidget* form, int& key, bool enterIsTab, bool autoAdvance);
// The same rule for a key event seen by an event filter of the window;
// true when the event was swallowed. Keys that type no character pass.
bool HandleFormKeyPress(QWidget* form, QKeyEvent* event, bool enterIsTab, bool autoAdvance);

// Auto-select of every plain and data-aware edit of the form: with the flag
// an edit selects its whole text when entered from the keyboard, without it
// nothing is selected. Every edit's caret goes to the start, no text selected.
void SetEditsAutoSelect(QWidget* form, bool autoSelect);
// A click on a label of the form puts the focus on the control the label names
// (its buddy), as the label's shortcut key does.
void FocusBuddiesOnLabelClick(QWidget* form);

// Disables (flag on) or enables every child control, at every depth.
void DisableChildControls(QWidget* control, bool disable);

// --- Mouse pointer ------------------------------------------------------------

// Moves the pointer off the text of an edit it lies over: to the right end of
// the edit at its vertical middle.
void ParkCursorAtEditEnd(QWidget* control);
void MoveCursorToButton(QAbstractButton* button);
// (x, y) in the control's own coordinates.
void MoveCursorToPoint(QWidget* control, int x, int y);

// --- Printers -----------------------------------------------------------------

struct TPrinterInfo {
    int PrinterIndex = -1; // in the list of installed printers
    QString ServerName;    // "LOCAL" when the printer has no server
    QString ShareName;
    QString Comment;
    QString Location;
    QString PrinterName;
    QString DriverName;
    QString PortName;
    bool IsDefault = false;
    bool IsShared = false;
    bool IsQueued = false;
    bool IsDirect = false;
};

// The program's printer object: the printer and paper of the next job.
QPrinter& ProgramPrinter();

// The name of the program printer; empty when none is selected.
QString GetCurrentPrinterName();
// The printers a print dialog offers: the print system's, then the PDF printer.
QStringList ProgramPrinterNames();
// True while the PDF printer is the program printer.
bool ProgramPrinterIsPdf();
// Makes the named printer (or, when no printer has that name, the default
// one) the program printer and describes it. Ends the command through
// ErrorAbort when no printer can be selected.
void GetPrinterInfo(const QString& printerName, TPrinterInfo& info);
// Paper of the program printer: 0 legal, 1 letter; other kinds change nothing.
void SetPrinterPaper(int paperKind);
// The paper of a form: US letter in portrait, whatever the printer's own
// default is (A4 on many systems).
void SetFormPaper(QPrinter& printer);
// "(Error n) text" of the last system error (errno).
QString GetLastErrorText();

// --- Files, users and the running copy -----------------------------------------

bool IsValidFileName(const QString& name);
// True when the folder exists or its last level could be created.
bool EnsureDirectory(const QString& folder);
// The first `count` bytes of the file as Latin-1 text, up to the first NUL;
// empty when the file cannot be read.
QString ReadFileHead(const QString& fileName, int count);
// The account name of this process's user; never empty, at most 32 characters.
QString GetWindowsUserName();

// True when another copy of the program already runs under this name, after
// asking it to come to the front; false for the first copy, which from then on
// answers such requests by bringing its main window forward. A copy that was
// killed leaves nothing that blocks the next start.
bool IsSingleInstanceRunning(const QString& name);

// --- Icons and dialog positions -----------------------------------------------

// 0 application, 1 information, 2 exclamation, 3 stop, 4 question, 5 system.
QIcon LoadSystemIcon(int kind);
// The icon resource ":/icons/<id>.png" of normalId, or of largeId when the
// style's small icons are wider than 22 pixels.
QIcon LoadAppIcon(int normalId, int largeId);
int LowerLeftDialogLeft();
int LowerLeftDialogTop(int dialogHeight);

// A hint "short|long": the short text is the tool tip, the long one the status-bar text.
void SetHint(QWidget* widget, const QString& hint);
