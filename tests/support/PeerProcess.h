#pragma once
// Another workstation for a multi-user test: this test program started again
// on one test of its own, with environment values naming what it works on. It
// prints a line when it has done its part and holds until told to quit.
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <utility>

class TPeerProcess {
public:
    TPeerProcess(const QString& testName, const QList<std::pair<QString, QString>>& environment,
                 const QByteArray& readyLine);
    ~TPeerProcess();
    TPeerProcess(const TPeerProcess&) = delete;
    TPeerProcess& operator=(const TPeerProcess&) = delete;

    // The peer printed its ready line.
    bool Ready() const { return FReady; }

private:
    QProcess FProcess;
    bool FReady = false;
};
