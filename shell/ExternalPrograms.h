#pragma once
// Programs that this one starts but does not contain: the calculator, the SSA
// report checkers, the import mapping utility and the e-delivery program.
// They start detached, without a shell; a program this one started is
// remembered so that a second command brings no second copy.
#include <QString>
#include <QStringList>
#include <optional>

// The first calculator on the PATH: gnome-calculator, kcalc, galculator,
// xcalc; empty when none is installed.
QString FindCalculator();

// The user's applications folder (where the desktop's menus find launchers).
QString UserApplicationsFolder();
// The folder of launchers shared by every user.
QString CommonApplicationsFolder();

// The program and arguments of a desktop entry's Exec line, with the field
// codes (%f, %U ...) left out; nothing when the file holds no Exec line.
std::optional<QStringList> DesktopEntryCommand(const QString& desktopFile);

class TStartedProgram {
public:
    TStartedProgram() = default;
    // Closes a program still running that this one started, when asked to.
    ~TStartedProgram();
    TStartedProgram(const TStartedProgram&) = delete;
    TStartedProgram& operator=(const TStartedProgram&) = delete;

    // Starts the program (a .desktop file by its Exec line) detached in its
    // own folder; false when no process was created.
    bool Start(const QString& program, const QStringList& arguments = {});
    bool Running() const;
    qint64 ProcessId() const { return FPid; }
    // Ends the running program (SIGTERM).
    void Terminate();
    bool TerminateAtExit = false;

private:
    qint64 FPid = 0;
};

// Where the e-delivery program recorded its installation: an INI file,
// section "Vellumry", keys InstallDir and ExeName. Read only.
struct TVellumryInstall {
    QString InstallDir; // with a trailing "/" when set
    QString ExeName;
    bool Installed() const { return !ExeName.trimmed().isEmpty(); }
};
TVellumryInstall ReadVellumryInstall(const QString& iniFile);
// Writes Minimized into section "Settings" of ZEDudezare.ini in the install
// folder, only when that file exists. False when nothing was written.
bool WriteVellumryMinimized(const QString& installDir, bool minimized);
