/*
 * Builds web and mail addresses and hands pages, files and messages to the desktop's programs.
 * OpenOnDesktop first asks whether a program exists, through DesktopCanOpen or
 * DesktopCanOpenWebPage, which both query xdg-mime in DesktopHasProgramFor; only a definite no
 * stops the opening. Mail goes through a runner supplied by the caller, whose exit code is sorted
 * into the three hand-over results. The helper programs are waited for, so the calling thread
 * blocks meanwhile.
 */
#include "foundation/DesktopLinks.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

QUrl HttpsUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    return QUrl(trimmed.contains(QStringLiteral("://")) ? trimmed : QStringLiteral("https://") + trimmed);
}

QUrl FilterTextUrl(const QString& address, const QString& text)
{
    QUrl url = HttpsUrl(address);
    const QString trimmed = text.trimmed();
    // The text is encoded before it becomes the query, so "A & B" travels as A%20%26%20B and its
    // "&" does not start a new parameter. setQuery replaces a query the address already had.
    if (!trimmed.isEmpty())
        url.setQuery(QStringLiteral("FilterText=") + QString::fromLatin1(QUrl::toPercentEncoding(trimmed)),
                     QUrl::StrictMode);
    return url;
}

namespace {

QString DesktopLinksEncoded(const QString& text)
{
    QString normal = text;
    // The pair is replaced before the single "\r"; the other way round, one Windows line break
    // would turn into two.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return QString::fromLatin1(QUrl::toPercentEncoding(normal)); // "\n" becomes "%0A"
}

} // namespace

QUrl MailtoUrl(const QString& to, const QString& subject, const QString& body)
{
    // The encoding also turns "@" into %40, which is put back in the recipient so that the address
    // keeps its usual form.
    const QString text = QStringLiteral("mailto:") + DesktopLinksEncoded(to.trimmed()).replace(QStringLiteral("%40"), QStringLiteral("@"))
        + QStringLiteral("?subject=") + DesktopLinksEncoded(subject) + QStringLiteral("&body=") + DesktopLinksEncoded(body);
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}

TProgramRunner DefaultProgramRunner()
{
    return [](const QString& program, const QStringList& arguments) {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return -1;
        QProcess process;
        process.start(path, arguments);
        // Allows ten seconds to start and sixty to finish. A program still running then is killed
        // and given a second to end, so that the QProcess is not destroyed with it running.
        if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(1000);
            return -1;
        }
        // A crashed program has no meaningful exit code, so it is reported as -1 too.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
}

TMailHandOver HandMailToMailProgram(const TMailMessage& message, const TProgramRunner& run)
{
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.Subject,
                          QStringLiteral("--body"), message.Body};
    for (const QString& file : message.Attachments)
        arguments << QStringLiteral("--attach") << file;
    // The recipient comes after the options, as xdg-email expects. Each value is its own argument,
    // so blanks and quotes in it need no escaping.
    arguments << message.To.trimmed();
    // xdg-email: 3 no tool for the action, 4 the action failed.
    switch (run(QStringLiteral("xdg-email"), arguments)) {
    case 0: return TMailHandOver::Opened;
    case -1:
    case 3:
    case 4: return TMailHandOver::NoMailProgram;
    default: return TMailHandOver::Failed;
    }
}

namespace {

// The programs xdg-open tries when no default program is set up.
bool DesktopLinksBrowserFound()
{
    // A set BROWSER variable counts as a browser; the program it names is not looked up.
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    for (const char* browser : {"x-www-browser", "firefox", "iceweasel", "seamonkey", "mozilla", "epiphany",
                                "konqueror", "chromium", "chromium-browser", "google-chrome"})
        if (!QStandardPaths::findExecutable(QLatin1String(browser)).isEmpty())
            return true;
    return false;
}

// Whether the desktop has a default program for the type, or a browser to fall back to.
std::optional<bool> DesktopHasProgramFor(const QString& type)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // std::nullopt means the question could not be asked, which callers must keep apart from a no.
    if (tool.isEmpty())
        return std::nullopt;
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(5000) || !query.waitForFinished(10000)) {
        query.kill();
        query.waitForFinished(1000);
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    // xdg-mime can succeed and print nothing when no default is set, so the output decides, not
    // the exit code alone.
    return !query.readAllStandardOutput().trimmed().isEmpty() || DesktopLinksBrowserFound();
}

} // namespace

std::optional<bool> DesktopCanOpen(const QString& path)
{
    return DesktopHasProgramFor(QFileInfo(path).isDir() ? QStringLiteral("inode/directory")
                                                        : QMimeDatabase().mimeTypeForFile(path).name());
}

std::optional<bool> DesktopCanOpenWebPage(const QUrl& url)
{
    // For an https page this asks for x-scheme-handler/https, the type under which desktops
    // register a scheme's program.
    return DesktopHasProgramFor(QStringLiteral("x-scheme-handler/") + url.scheme());
}

bool OpenOnDesktop(const QUrl& url)
{
    // The desktop's opener reports success before it knows whether anything opened.
    if (url.isLocalFile() && DesktopCanOpen(url.toLocalFile()) == false)
        return false;
    const bool web = url.scheme() == u"http" || url.scheme() == u"https";
    // Comparing the optional with false holds only for a definite no; with std::nullopt the
    // opening is still tried. Schemes other than http and https, such as mailto, skip this test.
    if (web && DesktopCanOpenWebPage(url) == false)
        return false;
    return QDesktopServices::openUrl(url);
}
