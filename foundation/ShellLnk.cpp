/*
 * Writes program launchers as desktop entry files and looks up the folders and icons that go with
 * them. CreateShellLink collects the lines of the entry and escapes the caller's texts with
 * EntryValue; the command is first quoted word by word in DesktopExecLine, so it passes through
 * two layers of escaping. The lookups report only folders and files that exist.
 */
#include "foundation/ShellLnk.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// A value of a desktop entry: one line, backslashes and line breaks escaped.
QString EntryValue(const QString& text)
{
    QString value;
    // An unescaped line break would end the value and let the rest be read as another key.
    for (QChar c : text) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return value;
}

// One argument of the Exec line: in double quotes, with the characters that
// the quoting rules reserve escaped, and "%" doubled so that it is no field code.
QString QuotedArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        // The argument a$b%c becomes "a\$b%%c" here. EntryValue then doubles the backslash, so the
        // file holds "a\\$b%%c".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

QString DesktopFileName(const QString& linkFileName)
{
    // "Backup.LNK" becomes "Backup.desktop"; a name with another ending is used as it is.
    if (linkFileName.endsWith(QStringLiteral(".lnk"), Qt::CaseInsensitive))
        return linkFileName.left(linkFileName.size() - 4) + QStringLiteral(".desktop");
    return linkFileName;
}

// The folder cleaned, keeping the "/" it ends with: launchers name their
// working folder so.
QString WorkingFolderValue(const QString& folder)
{
    QString clean = QDir::cleanPath(folder);
    // cleanPath drops the final slash, so "/opt/app/" needs it put back; the root "/" keeps its
    // own and is not doubled.
    if (folder.endsWith(u'/') && !clean.endsWith(u'/'))
        clean += u'/';
    return clean;
}

QStandardPaths::StandardLocation LocationOf(TSpecialFolder folder)
{
    switch (folder) {
    case TSpecialFolder::Desktop:
        return QStandardPaths::DesktopLocation;
    case TSpecialFolder::Documents:
        return QStandardPaths::DocumentsLocation;
    case TSpecialFolder::AppData:
        return QStandardPaths::GenericDataLocation;
    case TSpecialFolder::Programs:
        return QStandardPaths::ApplicationsLocation;
    }
    return QStandardPaths::HomeLocation;
}

} // namespace

QString DesktopExecLine(const QString& target, const QString& arguments)
{
    // The target is one word even with blanks in its path, while the arguments are split at blanks
    // outside double quotes.
    QStringList words{QuotedArgument(target)};
    for (const QString& argument : QProcess::splitCommand(arguments))
        words << QuotedArgument(argument);
    return words.join(u' ');
}

bool CreateShellLink(const QString& description, const QString& target,
                     const QString& workingFolder, const QString& arguments,
                     const QString& iconFile, const QString& linkFileName, int iconIndex)
{
    // The Icon key names a whole icon, so there is no place for an index.
    Q_UNUSED(iconIndex);
    QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + EntryValue(description),
        QStringLiteral("Comment=") + EntryValue(description),
        QStringLiteral("Exec=") + EntryValue(DesktopExecLine(target, arguments)),
    };
    if (!workingFolder.isEmpty())
        lines << QStringLiteral("Path=") + EntryValue(WorkingFolderValue(workingFolder));
    if (!iconFile.isEmpty())
        lines << QStringLiteral("Icon=") + EntryValue(iconFile);
    lines << QStringLiteral("Terminal=false");

    QSaveFile file(DesktopFileName(linkFileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write is not tested because commit fails after a write error. Until commit
    // succeeds, an existing launcher stays unchanged.
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    // Desktops start only launchers that are marked executable.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return file.commit();
}

bool GetSpecialFolderPath(QString& path, TSpecialFolder folder)
{
    path = QStandardPaths::writableLocation(LocationOf(folder));
    // Qt may name a folder that has not been created yet; that counts as not found.
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        path.clear();
        return false;
    }
    return true;
}

QString ProgramIconFile(const QString& programFile)
{
    // Appends to the full name: "/opt/app/tool" looks for "/opt/app/tool.png". Passed to
    // CreateShellLink, an empty result leaves out the Icon line.
    const QString icon = programFile + QStringLiteral(".png");
    return QFileInfo(icon).isFile() ? icon : QString();
}
