/*
 * Stands in for the user in tests: each kind of prompt is recorded and then answered from its own
 * first-in, first-out queue, without a window being shown. Message boxes can fall back on a
 * responder or a default, whereas file, input, print and other dialogs without a queued entry fail
 * the test and count as cancelled. A test fills the queues, makes a TPrompterInstaller to put the
 * prompter in force, runs the code and then looks at the records.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPrintDialog>

TScriptedPrompter& TScriptedPrompter::Answer(int buttonId)
{
    answers_.push_back(buttonId);
    return *this;
}

// The ids join the end of the queue, so a list of two equals two single calls in the same order.
TScriptedPrompter& TScriptedPrompter::Answer(std::initializer_list<int> buttonIds)
{
    answers_.insert(answers_.end(), buttonIds.begin(), buttonIds.end());
    return *this;
}

// An id of 0 means no default: an unscripted box then takes its own default button.
TScriptedPrompter& TScriptedPrompter::SetDefaultAnswer(int buttonId)
{
    defaultAnswer_ = buttonId;
    return *this;
}

TScriptedPrompter& TScriptedPrompter::SetResponder(TResponder responder)
{
    responder_ = std::move(responder);
    return *this;
}

int TScriptedPrompter::Ask(const TPromptRequest& request)
{
    // Recorded before the answer is chosen, so a responder that calls Last sees the box it is
    // answering.
    requests_.push_back(request);
    int answer = 0;
    // Queued answers come first, then the responder, then the default. With one queued id and a
    // responder set, the first box takes the id and the second asks the responder.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    } else if (responder_) {
        answer = responder_(request);
    } else {
        answer = defaultAnswer_ != 0 ? defaultAnswer_ : request.DefaultButton;
    }
    // An answer the box does not offer fails the test but is still returned, so the code under
    // test carries on with it.
    if (!PromptButtonIds(request.Buttons).contains(answer))
        ADD_FAILURE() << "Scripted answer " << answer << " is not a button of the "
                      << PromptKindName(request.Kind) << " box \""
                      << request.Text.toStdString() << "\"";
    return answer;
}

// An empty path stands for cancelling the dialog.
TScriptedPrompter& TScriptedPrompter::AnswerFile(const QString& path)
{
    fileAnswers_.push_back(path);
    return *this;
}

// No value stands for cancelling; an empty string is an accepted, empty entry.
TScriptedPrompter& TScriptedPrompter::AnswerInput(std::optional<QString> text)
{
    inputAnswers_.push_back(std::move(text));
    return *this;
}

TScriptedPrompter& TScriptedPrompter::OnDialog(TDialogHandler handler)
{
    dialogHandlers_.push_back(std::move(handler));
    return *this;
}

bool TScriptedPrompter::AskFile(const TFileRequest& request, QString& chosen)
{
    fileRequests_.push_back(request);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "No scripted answer for the file dialog \""
                      << request.Caption.toStdString() << "\"";
        return false;
    }
    const QString answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    if (answer.isEmpty())
        return false;
    chosen = answer;
    return true;
}

bool TScriptedPrompter::AskInput(const TInputRequest& request, QString& value)
{
    inputRequests_.push_back(request);
    if (inputAnswers_.empty()) {
        ADD_FAILURE() << "No scripted answer for the input box \""
                      << request.Caption.toStdString() << "\"";
        return false;
    }
    const std::optional<QString> answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    // On cancel the caller's value is left untouched.
    if (!answer)
        return false;
    value = *answer;
    return true;
}

TScriptedPrompter& TScriptedPrompter::OnPrintSetup(TPrintSetupHandler handler)
{
    printHandlers_.push_back(std::move(handler));
    return *this;
}

bool TScriptedPrompter::AnswerPrintSetup(QPrintDialog& dialog)
{
    const QString caption = dialog.windowTitle();
    printSetups_ << caption;
    if (printHandlers_.empty()) {
        ADD_FAILURE() << "No scripted handler for the print dialog \"" << caption.toStdString() << "\"";
        return false;
    }
    // The handler is moved out and removed from the queue before it runs, so one that opens a
    // further print dialog meets the next handler and not itself.
    const TPrintSetupHandler handler = std::move(printHandlers_.front());
    printHandlers_.pop_front();
    // The handler works on the dialog's own printer, and its result decides between accepted and
    // rejected.
    return handler(*dialog.printer());
}

int TScriptedPrompter::RunDialog(QDialog& dialog)
{
    // A print dialog is a QDialog too, so it is sorted out first; it uses its own queue and is not
    // listed in dialogs_.
    if (auto* print = qobject_cast<QPrintDialog*>(&dialog))
        return AnswerPrintSetup(*print) ? QDialog::Accepted : QDialog::Rejected;
    // The object name is preferred, with the window title as the fallback for a dialog that has
    // none.
    dialogs_ << (dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName());
    if (dialogHandlers_.empty()) {
        ADD_FAILURE() << "No scripted handler for the dialog \""
                      << dialogs_.back().toStdString() << "\"";
        return QDialog::Rejected;
    }
    const TDialogHandler handler = std::move(dialogHandlers_.front());
    dialogHandlers_.pop_front();
    // The handler's return value becomes the dialog's result code as it is.
    return handler(dialog);
}

void TScriptedPrompter::Beep(TBeepKind kind)
{
    beeps_.push_back(kind);
}

const TPromptRequest& TScriptedPrompter::Last() const
{
    // Gives the reference something to refer to when no box was recorded; the failure is reported
    // all the same.
    static const TPromptRequest none;
    if (requests_.empty()) {
        ADD_FAILURE() << "No box was shown";
        return none;
    }
    return requests_.back();
}

QStringList TScriptedPrompter::Texts() const
{
    QStringList texts;
    for (const TPromptRequest& request : requests_)
        texts << request.Text;
    return texts;
}

// Drops the waiting answers and the records alike. The responder and the default answer stay in
// force.
void TScriptedPrompter::Clear()
{
    answers_.clear();
    requests_.clear();
    beeps_.clear();
    fileAnswers_.clear();
    inputAnswers_.clear();
    dialogHandlers_.clear();
    fileRequests_.clear();
    inputRequests_.clear();
    dialogs_.clear();
    printHandlers_.clear();
    printSetups_.clear();
}

// The prompter is held by address and must outlive the installer. Nested installers have to end in
// reverse order, so that each puts back the one it replaced.
TPrompterInstaller::TPrompterInstaller(TPrompter& prompter)
    : previous_(SetPrompter(&prompter))
{
}

TPrompterInstaller::~TPrompterInstaller()
{
    SetPrompter(previous_);
}

// The switch has no default label, so a compiler can warn when a new enumerator is not handled;
// the final return covers values outside the enumeration.
const char* PromptKindName(TPromptKind kind)
{
    switch (kind) {
    case TPromptKind::MessageBox: return "message";
    case TPromptKind::Confirmation: return "confirmation";
    case TPromptKind::Error: return "error";
    case TPromptKind::InfoAt: return "information";
    }
    return "?";
}

const char* PromptButtonsName(TPromptButtons buttons)
{
    switch (buttons) {
    case TPromptButtons::AbortRetryIgnore: return "Abort/Retry/Ignore";
    case TPromptButtons::Ok: return "OK";
    case TPromptButtons::OkCancel: return "OK/Cancel";
    case TPromptButtons::RetryCancel: return "Retry/Cancel";
    case TPromptButtons::YesNo: return "Yes/No";
    case TPromptButtons::YesNoCancel: return "Yes/No/Cancel";
    case TPromptButtons::YesNoAbort: return "Yes/No/Abort";
    }
    return "?";
}

const char* PromptIconName(TPromptIcon icon)
{
    switch (icon) {
    case TPromptIcon::None: return "no icon";
    case TPromptIcon::Stop: return "stop";
    case TPromptIcon::Information: return "information";
    case TPromptIcon::Exclamation: return "exclamation";
    case TPromptIcon::Question: return "question";
    }
    return "?";
}

const char* PromptPlacementName(TPromptPlacement placement)
{
    switch (placement) {
    case TPromptPlacement::Default: return "default place";
    case TPromptPlacement::TopMost: return "top-most";
    case TPromptPlacement::Foreground: return "foreground";
    case TPromptPlacement::ScreenCentre: return "screen centre";
    case TPromptPlacement::At: return "at a position";
    }
    return "?";
}

// Like the other name functions here, it returns a literal, so the pointer stays valid for the
// whole run and must not be freed.
const char* BeepKindName(TBeepKind kind)
{
    switch (kind) {
    case TBeepKind::Default: return "default";
    case TBeepKind::Error: return "error";
    case TBeepKind::Question: return "question";
    }
    return "?";
}
