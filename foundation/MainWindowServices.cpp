/*
 * Holds the one pointer to the installed main window and passes notices, help topics and links
 * through it. When the pointer is null, notices are dropped, help ends in an error, and links go
 * straight to the desktop.
 */
#include "foundation/MainWindowServices.h"

#include <QDesktopServices>
#include <QUrl>

#include "foundation/PelmMessages.h"

namespace {
// Not owned: nothing here deletes it, so whoever installs a window must replace the pointer before
// that window goes.
TMainWindowServices* TheMainWindow = nullptr;
} // namespace

TMainWindowServices* MainWindow() { return TheMainWindow; }
void SetMainWindow(TMainWindowServices* window) { TheMainWindow = window; }

QWidget* MainWindowParent() { return TheMainWindow ? TheMainWindow->Window() : nullptr; }

void ShowMainNotification(const QString& title, const QString& text)
{
    if (TheMainWindow)
        TheMainWindow->ShowNotification(title, text);
}

void ShowHelpTopicPage(int topic)
{
    // ErrorAbort must not return, because the call below uses the pointer unchecked.
    if (!TheMainWindow)
        ErrorAbort(QStringLiteral("Formwell's help is shown from its main window, which is not open"));
    TheMainWindow->ShowHelpTopic(topic);
}

QString NoWebBrowserText(const QUrl& url)
{
    if (url.scheme() == u"mailto")
        return QStringLiteral("The message to ") + url.path()
            + QStringLiteral(" could not be written: no mail program or web browser is set up on this computer");
    return QStringLiteral("The page ") + url.toDisplayString()
        + QStringLiteral(" could not be shown: no web browser is set up on this computer");
}

void ShowWebPage(const QUrl& url)
{
    const bool opened = TheMainWindow ? TheMainWindow->OpenWebLink(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ErrorAbort(NoWebBrowserText(url));
}
