#pragma once
// Addresses handed to the desktop: web pages over https, searches with their
// text percent-encoded, and mail through the desktop's mail program with a
// "mailto:" address as the way out when none answers.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// The address of a setting: one without a scheme is taken as https; a
// setting that names its scheme keeps it.
QUrl HttpsUrl(const QString& address);
// The page with "?FilterText=" and the trimmed text, percent-encoded; the
// plain page for a blank text.
QUrl FilterTextUrl(const QString& address, const QString& text);

struct TMailMessage {
    QString To;
    QString Subject;
    QString Body;            // lines separated by "\n"
    QStringList Attachments; // full file names
};

// "mailto:" + address + "?subject=" + subject + "&body=" + body, every value
// percent-encoded and every line break written "%0A".
QUrl MailtoUrl(const QString& to, const QString& subject, const QString& body);

enum class TMailHandOver {
    Opened,        // the mail program shows the message
    NoMailProgram, // none is set up (or it failed to start): use the mailto address
    Failed,        // the message could not be handed over
};

// Runs a program with its arguments, no shell; the exit code, or -1 when it
// did not start or did not end in time.
using TProgramRunner = std::function<int(const QString& program, const QStringList& arguments)>;
TProgramRunner DefaultProgramRunner();

// Hands the message to the desktop's mail program (xdg-email).
TMailHandOver HandMailToMailProgram(const TMailMessage& message, const TProgramRunner& run);

// Whether the desktop has a program that opens this file or folder of the
// computer: its default program for the file's type (xdg-mime) or a web browser,
// which the desktop's opener falls back to. std::nullopt when it cannot tell.
std::optional<bool> DesktopCanOpen(const QString& path);
// The same for a web page: a program for its scheme, or a web browser.
std::optional<bool> DesktopCanOpenWebPage(const QUrl& url);

// Opens a web page, mail address, folder or file with the desktop's program;
// false when none is set up for it, or none started.
bool OpenOnDesktop(const QUrl& url);
