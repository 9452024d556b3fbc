/*
 * Runs the program as a separate process with its own home, runtime and settings folders, and ends
 * it abruptly on Kill. Error output is gathered only when Running is called, so call that before
 * reading Errors.
 */
#include "RunningCopy.h"

#include <QFileInfo>

TRunningCopy::TRunningCopy(const QString& program, const QString& home, const QString& runtime)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FW2012_HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    FProcess.setProcessEnvironment(environment);
    FProcess.start(program, {});
    // Blocks until the process has started or failed to; Running tells which.
    FProcess.waitForStarted();
}

void TRunningCopy::Kill()
{
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // The wait after the kill makes sure the process is gone when Kill returns.
    FProcess.kill();
    FProcess.waitForFinished();
}

bool TRunningCopy::Running()
{
    FErrors += FProcess.readAllStandardError();
    return FProcess.state() == QProcess::Running;
}

QString TRunningCopy::ProgramFile()
{
    const QString program = qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + QStringLiteral("/FW2012");
    return QFileInfo::exists(program) ? program : QString();
}
