#pragma once
// Message boxes, fixed confirmations and the error-and-abort family of the
// shared routine unit. Every box goes through Prompter().
#include <QString>

#include "foundation/Errors.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"

// The small integer style arguments of the message-box family. Each argument
// is read through its own column: button kind, default button, icon kind.
enum : int {
    // button kind
    mbAbortRetryIgnore = 0,
    mbOK = 1,
    mbOKCancel = 2,
    mbRetryCancel = 3,
    mbYesNo = 4,
    mbYesNoCancel = 5,
    // default button (0 and 1 are both the first; 5 is not allowed)
    mbDefFirst = 1,
    mbDefSecond = 2,
    mbDefThird = 3,
    mbDefFourth = 4,
    // icon kind (0 and 1 are both the stop icon, 5 is the exclamation)
    mbIconStop = 1,
    mbIconInformation = 2,
    mbIconExclamation = 3,
    mbIconQuestion = 4,
};

// Message-box family: a beep, then the box; returns the button id pressed.
// A style value outside its column raises EFwError.
int ShowMessageBox(const QString& text, const QString& caption, int buttonKind,
                   int defaultButton, int iconKind);
int ShowMessageBoxById(int textId, int captionId, int buttonKind, int defaultButton,
                       int iconKind);
int ShowMessageBoxByIdWithCaption(int textId, const QString& caption, int buttonKind,
                                  int defaultButton, int iconKind);
// Text and caption are formatted separately, each with its own arguments
// (EFormatError on a mismatch, before anything is shown).
int ShowMessageBoxFmtById(int textId, int captionId, int buttonKind, int defaultButton,
                          int iconKind, const TFmtArgs& textArgs,
                          const TFmtArgs& captionArgs);

// Confirmations: Yes is the default button and No the cancel button.
bool ConfirmCancelChanges();
bool ConfirmCancelProcess();
bool ConfirmDeleteAllReturns();
// Asks only when askFlag (the Confirm Deletes preference) is on.
bool ConfirmDelete(const QString& item, bool askFlag);
bool ConfirmExit(const QString& name);
bool ConfirmAddDuplicate(const QString& kind, const QString& value);
int ConfirmPostDuplicateTin(const QString& tin);        // idYes, idNo or idAbort
int ConfirmAbortUnfinished(const QString& name);        // idYes or idNo
int ConfirmVerifyFile(const QString& fileName);         // idYes or idNo
int ConfirmImport(const QString& text);                 // idYes or idNo
bool ConfirmProceed(const QString& text);
bool ConfirmRestore(const QString& text);
bool ConfirmQuestion(const QString& text);
// The same question at a screen position.
bool ConfirmQuestionAt(const QString& text, int left, int top);
bool ConfirmAddAnother(const QString& item);
bool ConfirmOperatorAbort();
void ShowInfoAt(const QString& text, int left, int top);

// The text of the error box: a full stop is appended unless the text ends
// with "!" or "." (so an empty text becomes ".").
QString ErrorBoxText(const QString& text);

// Error-and-abort family: the error beep, the error box, then the silent
// abort. None of them returns.
[[noreturn]] void ErrorAbort(const QString& text);
[[noreturn]] void ErrorAbortById(int id);
[[noreturn]] void ErrorAbortFmtById(int id, const TFmtArgs& args);
[[noreturn]] void ErrorAbortFmt(const QString& format, const TFmtArgs& args);

// Abort(), which cancels the current command without a message, comes with
// Errors.h.
