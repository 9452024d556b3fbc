/*
 * Opens an SSA file for viewing, for a new run or for appending, and holds the checks that stop a
 * run on values the file cannot carry. SsaOpenRun is the entry: its result tells the caller
 * whether to try again, stop after the view, or write. The other functions stand alone and share
 * no state; the checks report through ErrorAbort, so a caller goes on only with a value that
 * passed.
 */
#include "efile/SsaEfile.h"

#include <QFileInfo>

#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "platform/Abort.h"

TSsaOpen SsaOpenRun(TEfileSession& session, const QString& fileName, bool viewOnly, bool anew,
                    const std::function<void()>& scan)
{
    const TEfileLayout& layout = session.Layout();
    if (viewOnly) {
        if (!TEfileSession::Settle(fileName, layout))
            ErrorAbort(TEfileSession::InUseText(fileName));
        // Checked before scan, which would otherwise read a file shorter than the layout's
        // minimum.
        if (TEfileSession::ExistingSize(fileName) < layout.MinimumSize)
            ErrorAbort(fileName + QStringLiteral(" is corrupt"));
        scan();
        return TSsaOpen::Viewed;
    }
    // Retry goes back to the caller, who has to call again; nothing loops here. Any other answer
    // ends the command.
    if (!session.Lock(fileName)) {
        if (ShowMessageBox(QStringLiteral("Cannot create ") + fileName, QStringLiteral("Electronic Reporting"),
                           mbRetryCancel, mbDefFirst, mbIconExclamation)
            != idRetry)
            Abort();
        return TSsaOpen::Retry;
    }
    // An existing file of zero bytes counts as new, even when anew is not set.
    if (anew || TEfileSession::ExistingSize(fileName) == 0) {
        session.Begin(false);
        return TSsaOpen::New;
    }
    // Appending to a file that does not end in its trailer, or one of the
    // other format, would overwrite what it holds.
    if (!session.IsSound(fileName)) {
        // Given up before the error, so that the lock does not outlast the refused run.
        session.Unlock();
        ErrorAbort(fileName + QStringLiteral(" is corrupt"));
    }
    // Runs before Begin, so a scan that stops the command leaves the append unstarted.
    scan();
    session.Begin(true);
    return TSsaOpen::Append;
}

void CheckSsaSoftwareVendor(const QString& code)
{
    const QString trimmed = code.trimmed();
    // Blanks around the code are ignored: " 1234 " passes, "12a4" and "123" do not. The comparison
    // takes ASCII digits only.
    bool digits = trimmed.size() == 4;
    for (const QChar c : trimmed)
        digits = digits && c >= u'0' && c <= u'9';
    if (digits)
        return;
    const QString found = trimmed.isEmpty() ? QStringLiteral("is blank")
                                            : QStringLiteral("is \"%1\", not four digits").arg(trimmed);
    ErrorAbort(QStringLiteral("The SSA file's submitter record must carry the software vendor code of this "
                              "software, but the installation setting %1 %2.\r\n\r\n"
                              "Set it to the four-digit code in section [%3] of ZIR.INI. Nothing was written.")
                   .arg(QString(SoftwareVendorCodeKey), found, QString(InstallationSection)));
}

// position counts from 1, and the field is cut at the record's end: position 3 and width 7 in a
// 6-byte record reads the 4 bytes from the third on. A field that starts past the end, is blank or
// is negative is refused; the message would name positions 3-9 here.
int SsaRecordCount(const QString& fileName, QByteArrayView record, int typeLength, int position, int width,
                   const char* name)
{
    bool ok = false;
    const int value = position <= record.size()
                          ? QString::fromLatin1(record.sliced(position - 1, qMin<qsizetype>(width, record.size() - position + 1)))
                                .trimmed()
                                .toInt(&ok)
                          : 0;
    if (!ok || value < 0)
        ErrorAbort(fileName + QStringLiteral(" is corrupt: positions %1-%2 of an %3 record (%4) hold no count")
                                  .arg(position)
                                  .arg(position + width - 1)
                                  .arg(QString::fromLatin1(record.first(qMin<qsizetype>(typeLength, record.size()))),
                                       QLatin1String(name)));
    return value;
}

void SsaRefuseCents(TCurrency amount, int width, const QString& fileName, const std::function<QString()>& what)
{
    const QString file = fileName.isEmpty() ? QStringLiteral("W2REPORT") : QFileInfo(fileName).fileName();
    if (amount < 0)
        ErrorAbort(what() + QStringLiteral(" is below zero: the ") + file
                   + QStringLiteral(" file takes no negative amounts"));
    // The error after this call keeps the [[noreturn]] promise should the width check return.
    CheckCentsWidth(amount, width, file, what);
    ErrorAbort(what() + QStringLiteral(" is too large for the ") + file + QStringLiteral(" file"));
}

QString SsaEmploymentKind(char code)
{
    switch (code) {
    case 'A':
        return QStringLiteral("943");
    case 'H':
        return QStringLiteral("Household");
    case 'M':
        return QStringLiteral("Military");
    case 'Q':
        return QStringLiteral("MQGE");
    case 'X':
        return QStringLiteral("CT-1");
    case 'R':
        return QStringLiteral("941");
    case 'F':
        return QStringLiteral("944");
    // An unknown code is listed as "?" rather than stopping the list.
    default:
        return QStringLiteral("?");
    }
}
