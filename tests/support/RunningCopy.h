#pragma once
// The program file started as another workstation: its own program folder,
// runtime folder and settings, no window on screen. Killed with SIGKILL when
// the object goes, so nothing of the program's own exit runs.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <string>

class TRunningCopy {
public:
    TRunningCopy(const QString& program, const QString& home, const QString& runtime);
    ~TRunningCopy() { Kill(); }
    TRunningCopy(const TRunningCopy&) = delete;
    TRunningCopy& operator=(const TRunningCopy&) = delete;

    void Kill();
    bool Running();
    std::string Errors() const { return FErrors.toStdString(); }

    // The program file of this build; empty when it is not there.
    static QString ProgramFile();

private:
    QProcess FProcess;
    QByteArray FErrors;
};
