#pragma once
// Restores and backups killed at random moments, for the kill tests and their
// benchmark. The lab holds two sets of a data folder, A and B (the data file,
// with a hot journal beside it in A, a note, a file in a sub-folder), and an
// archive of each. A child process (the given program, started with the
// environment that names its part) restores B over A, or backs B up over the
// archive of A, and is killed with SIGKILL at a random moment; then the lab
// does what the next start, or the next backup, does and checks the result.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

struct TKillFigures {
    int Kills = 0;
    int OldSet = 0;     // afterwards the data folder (or archive) was A, whole
    int NewSet = 0;     // ... B, whole
    int Finished = 0;   // the start finished a restore
    int Undone = 0;     // the start undid one
    qint64 RunMs = 0;     // the operation left to run to its end, as the lab saw it
    qint64 WrittenUs = 0; // ... every file written, as the child saw it
    qint64 DoneUs = 0;    // ... and done
    QStringList Faults; // one line per kill that broke the rule
    QString Summary() const;
};

class TKillLab {
public:
    // Everything is made under `root`; the child is `program` run with `arguments`.
    TKillLab(const QString& root, const QString& program, const QStringList& arguments);

    TKillFigures KillRestores(int kills);
    TKillFigures KillBackups(int kills);
    // Why the lab could not be built; empty when it was.
    const QString& SetupError() const { return FSetupError; }

    // In the child: runs the part the environment names and returns the exit
    // code, or -1 when none is named.
    static int RunChild();

private:
    struct TChildRun {
        bool Started = false;
        bool Finished = false; // ran to its end before the kill
        qint64 RanMs = 0;
        qint64 WrittenUs = -1; // the child's own times, after its go
        qint64 DoneUs = -1;
    };
    // What one kind of kill runs in the child, and how it is made ready and checked.
    struct TKillPart {
        QString Name;
        QString Source;
        QString Archive;
        std::function<void()> Reset;
        std::function<QString(TKillFigures& figures)> Check;
    };
    TKillFigures Kill(int kills, const TKillPart& part);
    qint64 KillMoment(int kill, const TChildRun& whole) const;
    TChildRun RunChildOnce(const QString& part, const QString& source, const QString& archive, qint64 killAfterUs);
    QString CheckRestored(TKillFigures& figures);
    QString CheckArchives(TKillFigures& figures);
    void ResetDataFolder();
    QString DataFolder() const { return FHome + QStringLiteral("/2012DATA"); }

    QString FRoot;
    QString FHome;
    QString FProgram;
    QStringList FArguments;
    QString FSetupError;
    // Each set's files by relative path, with a hash of their bytes.
    QMap<QString, QByteArray> FSetA;
    QMap<QString, QByteArray> FSetB;
};
