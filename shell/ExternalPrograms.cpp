/*
 * Finds, starts, watches and stops other programs, and reads or changes a few ini settings.
 * TStartedProgram starts its process detached and keeps just the process id: Start sets it,
 * Running probes it, and Terminate signals the process and forgets it. Lookups that find nothing
 * return an empty result instead of raising.
 */
#include "shell/ExternalPrograms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <csignal>
#include <sys/types.h>

#include "platform/IniFile.h"

QString FindCalculator()
{
    // The first of these found on the search path wins, so the order is the preference.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

QString UserApplicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString CommonApplicationsFolder()
{
    return QStringLiteral("/usr/local/share/applications");
}

std::optional<QStringList> DesktopEntryCommand(const QString& desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Only the main group counts, as other groups, such as those of desktop actions, can have
        // Exec lines of their own.
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec="))) {
            QStringList command;
            // Placeholders such as %U stand for files to open and are dropped: app --new %U gives
            // app and --new.
            for (const QString& part : QProcess::splitCommand(line.mid(5)))
                if (!(part.size() == 2 && part.front() == u'%'))
                    command << QString(part).replace(QStringLiteral("%%"), QStringLiteral("%"));
            // A returned command has at least one part, which lets Start take front() unchecked.
            if (command.isEmpty())
                return std::nullopt;
            return command;
        }
    }
    return std::nullopt;
}

TStartedProgram::~TStartedProgram()
{
    if (TerminateAtExit)
        Terminate();
}

bool TStartedProgram::Start(const QString& program, const QStringList& arguments)
{
    QString target = program;
    QStringList args = arguments;
    if (program.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) {
        const std::optional<QStringList> command = DesktopEntryCommand(program);
        if (!command)
            return false;
        target = command->front();
        // The launcher's own arguments come before the caller's.
        args = command->mid(1) + arguments;
    }
    qint64 pid = 0;
    // A bare program name says nothing about its folder, so it starts in the home folder.
    const QString folder = QFileInfo(target).isAbsolute() ? QFileInfo(target).absolutePath() : QDir::homePath();
    if (!QProcess::startDetached(target, args, folder, &pid) || pid <= 0)
        return false;
    // Set only after success; a failed start leaves the earlier process id in place.
    FPid = pid;
    return true;
}

bool TStartedProgram::Running() const
{
    // Signal 0 sends nothing and only tests for the process. The id is tested first because kill
    // takes zero and negative values as process groups.
    if (FPid <= 0 || ::kill(pid_t(FPid), 0) != 0)
        return false;
    // A process that ended but was not yet collected is no running program.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(FPid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The state letter follows the program name in brackets, which may itself hold brackets,
        // hence the last one: in "1234 (my app) Z" it is at 12 and the state at 14.
        const int close = text.lastIndexOf(')');
        if (close > 0 && close + 2 < text.size() && text.at(close + 2) == 'Z')
            return false;
    }
    return true;
}

void TStartedProgram::Terminate()
{
    if (Running())
        ::kill(pid_t(FPid), SIGTERM);
    // Makes a second call, such as the destructor's, do nothing.
    FPid = 0;
}

TVellumryInstall ReadVellumryInstall(const QString& iniFile)
{
    TVellumryInstall install;
    if (iniFile.isEmpty() || !QFileInfo(iniFile).isFile())
        return install;
    const IniFile ini(iniFile);
    const QLatin1StringView section("Vellumry");
    install.InstallDir = ini.ReadString(section, QLatin1StringView("InstallDir"), QString()).trimmed();
    // An empty folder stays empty, since a lone slash would mean the root.
    if (!install.InstallDir.isEmpty() && !install.InstallDir.endsWith(u'/'))
        install.InstallDir += u'/';
    install.ExeName = ini.ReadString(section, QLatin1StringView("ExeName"), QString()).trimmed();
    return install;
}

bool WriteVellumryMinimized(const QString& installDir, bool minimized)
{
    if (installDir.isEmpty())
        return false;
    const QString file = QDir(installDir).filePath(QStringLiteral("ZEDudezare.ini"));
    // The setting is written only into an existing file; none is created.
    if (!QFileInfo::exists(file))
        return false;
    IniFile ini(file);
    return ini.WriteString(QStringLiteral("Settings"), QStringLiteral("Minimized"),
                           minimized ? QStringLiteral("1") : QStringLiteral("0"));
}
