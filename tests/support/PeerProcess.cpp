/*
 * Starts this same test executable with a filter for one test and blocks until the child prints
 * the agreed line, ends or stays silent too long. The destructor asks it to quit over standard
 * input and kills it if it does not leave.
 */
#include "support/PeerProcess.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace {
constexpr int kPeerProcessWait = 20000;
}

TPeerProcess::TPeerProcess(const QString& testName, const QList<std::pair<QString, QString>>& environment,
                           const QByteArray& readyLine)
{
    // The inherited environment comes first, so the given values win over it.
    QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        values.insert(name, value);
    FProcess.setProcessEnvironment(values);
    FProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    if (!FProcess.waitForStarted(kPeerProcessWait))
        return;
    while (FProcess.state() == QProcess::Running && !FReady) {
        if (!FProcess.canReadLine() && !FProcess.waitForReadyRead(kPeerProcessWait))
            break;
        while (FProcess.canReadLine())
            FReady = FReady || FProcess.readLine().trimmed() == readyLine;
    }
}

TPeerProcess::~TPeerProcess()
{
    FProcess.write("quit\n");
    if (!FProcess.waitForFinished(kPeerProcessWait))
        FProcess.kill();
    FProcess.waitForFinished(kPeerProcessWait);
}
