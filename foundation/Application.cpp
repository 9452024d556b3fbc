/*
 * Keeps exceptions from event handlers out of Qt's event loop. notify passes each delivery through
 * DeliverGuarded, which hands whatever escapes to ShowException and reports the event as not
 * handled. ShowException drops an EAbort and shows the text of anything else.
 */
#include "foundation/Application.h"

#include <QDebug>

#include "foundation/PelmMessages.h"

namespace {

void showErrorBox(const QString& message)
{
    TPromptRequest request;
    request.Kind = TPromptKind::Error;
    request.Text = ErrorBoxText(message);
    request.Caption = QApplication::applicationDisplayName();
    request.Buttons = TPromptButtons::Ok;
    // Enter and Escape both mean OK, the only button.
    request.DefaultButton = idOK;
    request.EscapeButton = idOK;
    request.Icon = TPromptIcon::Stop;
    Prompter().Beep(TBeepKind::Error);
    Prompter().Ask(request);
}

// Rethrowing is the way to learn what an exception_ptr holds. The handlers are tried in order, so
// an EFwError gives its own Message() before the general what() is considered.
QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EFwError& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

bool isSilentAbort(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TFwApplication::TFwApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TFwApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool TFwApplication::DeliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void TFwApplication::ShowException(std::exception_ptr error)
{
    // The null test must come first, because rethrowing a null pointer is undefined.
    if (!error || isSilentAbort(error))
        return;
    // Taken outside the try block so that the log line can still name the error when the box
    // fails.
    const QString message = messageOf(error);
    // Nothing may leave the event loop, not even a failing error box.
    try {
        showErrorBox(message);
    } catch (...) {
        qWarning().noquote() << "Unhandled error:" << message;
    }
}

#include "moc_Application.cpp"
