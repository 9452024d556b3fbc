/*
 * Builds two known folder sets and an archive of each, then runs a child process again and again,
 * cuts it off partway and checks that either the old or the new state is left whole. The Lab
 * helpers make, copy, hash and inspect files and SQLite databases. Kill drives each round: reset,
 * pick a moment, run the child, check. The child's side is RunChild, which talks to RunChildOnce
 * through environment variables and marker lines on standard output. The constructor must have
 * succeeded first, since the checks compare against the hashes and archives it makes.
 */
#include "support/KillLab.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>

#include "foundation/Errors.h"
#include "foundation/ProgramSettings.h"
#include "shell/BackupFile.h"
#include "shell/RestoreRecord.h"

namespace {

// RunChild prints these lines and RunChildOnce searches for them, so both ends must run the same
// wording. The go line includes its newline; the other two end in a space and are followed by a
// count of microseconds.
constexpr char kGoLine[] = "KILL-LAB GO\n";
constexpr char kWrittenLine[] = "KILL-LAB WRITTEN ";
constexpr char kDoneLine[] = "KILL-LAB DONE ";
// Milliseconds, applied to each wait on its own: the start, each read before the go line, and the
// end.
constexpr int kChildWait = 60000;

// Creates the parent folders first, because QFile does not. A short write counts as failure.
bool LabWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The size must be a multiple of 4, since the buffer is filled in whole 32-bit words: 1 << 20
// bytes take 262144 of them. Random content makes a mixed or half-written file show up in its
// hash.
QByteArray LabRandomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// The string may hold several statements; they run in order and stop at the first that fails.
bool LabExec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A data file of `rows` rows of `size` random bytes and a one-row Marker table.
bool LabMakeDatabase(const QString& path, const char* marker, int rows, int size)
{
    sqlite3* db = nullptr;
    // SQLite usually hands out a handle even when opening fails, so it is closed on that path too;
    // closing a null handle does nothing.
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // The marker is pasted into the SQL as it stands, so it must not contain a quote. The
    // recursive query counts from 1 up to the row count, one blob for each number: 4000 rows of
    // 1000 bytes make about 4 MB.
    const QByteArray fill = QStringLiteral("CREATE TABLE Marker(v TEXT); INSERT INTO Marker VALUES('%1');"
                                           "CREATE TABLE Rows(id INTEGER PRIMARY KEY, v BLOB);"
                                           "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %2) "
                                           "INSERT INTO Rows(v) SELECT randomblob(%3) FROM n;")
                                .arg(QLatin1String(marker))
                                .arg(rows)
                                .arg(size)
                                .toUtf8();
    const bool made = LabExec(db, fill.constData());
    sqlite3_close(db);
    return made;
}

// The data file as a station killed inside a transaction leaves it: changed
// pages already in the file, their old contents in a hot journal beside it.
bool LabMakeHotJournal(const QString& work, const QString& target)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(work).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // A cache of four pages cannot hold the changes to a third of the rows, so SQLite spills
    // changed pages into the file before any commit, after journaling their old contents. The
    // marker becomes 'torn' within the transaction, so reading 'A' later shows that the journal
    // was rolled back.
    bool made = LabExec(db, "PRAGMA cache_size=4; BEGIN; UPDATE Marker SET v='torn';"
                            "UPDATE Rows SET v=randomblob(length(v)) WHERE id % 3 = 0;");
    // Both copies must be taken while the transaction is open, because the rollback below restores
    // the work file and ends the journal's use. QFile::copy does not overwrite, so the targets
    // must not exist yet.
    made = made && QFile::copy(work, target) && QFile::copy(work + QStringLiteral("-journal"), target + QStringLiteral("-journal"));
    LabExec(db, "ROLLBACK");
    sqlite3_close(db);
    return made && QFileInfo(target + QStringLiteral("-journal")).size() > 0;
}

// "ok:" and the marker when the data file is sound (rolling back a hot
// journal first, as the engine does), else what the engine says.
QString LabIntegrity(const QString& path)
{
    sqlite3* db = nullptr;
    QStringList answers;
    // Opened for writing because rolling back a hot journal changes the file, and without the
    // create flag so that a missing file gives an error and not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        for (const char* sql : {"PRAGMA integrity_check", "SELECT v FROM Marker"}) {
            sqlite3_stmt* statement = nullptr;
            // Only the first row is read. For a sound file integrity_check gives the single row
            // 'ok', so set A answers "ok:A".
            const bool row = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW;
            // The text belongs to the statement and the error to the connection's last call, so
            // both are copied before the statement is finalized.
            answers << (row ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))
                            : QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_finalize(statement);
        }
    } else {
        answers << QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return answers.join(u':');
}

// Maps relative path to hash, so that the same set compares equal wherever it lies. Hidden and
// system files are included so that a leftover of an interrupted run makes the maps differ; empty
// folders do not show.
QMap<QString, QByteArray> LabFolderMap(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(folder).relativeFilePath(path), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

// Names the origin of each file for a fault line, such as "FW2012.abs=A, Notes.txt=B", which shows
// a mixed folder. A file with the same bytes in both sets is reported as A, and a stray one as
// neither, because a name absent from a set yields an empty value that matches no hash.
QString LabDescribe(const QMap<QString, QByteArray>& found, const QMap<QString, QByteArray>& a,
                    const QMap<QString, QByteArray>& b)
{
    QStringList lines;
    QStringList names = found.keys() + a.keys() + b.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString& name : names) {
        const auto which = [&](const QMap<QString, QByteArray>& set) {
            return found.contains(name) && set.value(name) == found.value(name);
        };
        const QString state = !found.contains(name) ? QStringLiteral("missing")
                              : which(a)           ? QStringLiteral("A")
                              : which(b)           ? QStringLiteral("B")
                                                   : QStringLiteral("neither");
        lines << name + u'=' + state;
    }
    return lines.join(QStringLiteral(", "));
}

// The target is removed first, both to drop files that the source lacks and because QFile::copy
// refuses an existing target.
bool LabCopyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    bool copied = QDir().mkpath(to);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The copy stands before the flag so that one failure does not stop the remaining files
        // from being copied.
        copied = QFile::copy(path, target) && copied;
    }
    return copied;
}

// The files a backup of the folder takes.
QStringList LabFiles(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!IsDataSideFile(path))
            files << path;
    }
    // Sorted so that the order in the archive does not depend on how the file system lists the
    // folder.
    files.sort();
    return files;
}

bool LabBackup(const QString& folder, const QString& archive, const QString& title)
{
    TBackupFile file;
    return file.Backup(LabFiles(folder), folder, archive, title);
}

} // namespace

// Each arg call fills the lowest marker left, so the calls must keep this order. The child's times
// turn from microseconds to milliseconds with one decimal: 12345 becomes 12.3.
QString TKillFigures::Summary() const
{
    return QStringLiteral("%1 kills: %2 left the old set, %3 the new one (%4 restores finished by the start, %5 undone); "
                          "a run left to its end takes %6 ms, its files all written at %7 ms, done at %8 ms; %9 faults")
        .arg(Kills)
        .arg(OldSet)
        .arg(NewSet)
        .arg(Finished)
        .arg(Undone)
        .arg(RunMs)
        .arg(double(WrittenUs) / 1000, 0, 'f', 1)
        .arg(double(DoneUs) / 1000, 0, 'f', 1)
        .arg(Faults.size());
}

// The steps form one chain that stops at the first failure, and later ones use what earlier ones
// made: the hot journal needs the work database, and B's archive needs B copied into the data
// folder. The work database lies outside both sets. The data folder holds B at the end, so a reset
// has to come before the first run.
TKillLab::TKillLab(const QString& root, const QString& program, const QStringList& arguments)
    : FRoot(root), FHome(root + QStringLiteral("/home")), FProgram(program), FArguments(arguments)
{
    const QString a = FRoot + QStringLiteral("/A");
    const QString b = FRoot + QStringLiteral("/B");
    const QString work = FRoot + QStringLiteral("/work.abs");
    const bool made = QDir().mkpath(a + QStringLiteral("/Sub")) && QDir().mkpath(b + QStringLiteral("/Sub"))
        && QDir().mkpath(FRoot + QStringLiteral("/archives")) && QDir().mkpath(DataFolder())
        && LabMakeDatabase(work, "A", 4000, 1000) && LabMakeHotJournal(work, a + QStringLiteral("/FW2012.abs"))
        && LabWrite(a + QStringLiteral("/Notes.txt"), "notes of A\r\n")
        && LabWrite(a + QStringLiteral("/Sub/Deep.bin"), LabRandomBytes(1 << 20))
        && LabMakeDatabase(b + QStringLiteral("/FW2012.abs"), "B", 6000, 1000)
        && LabWrite(b + QStringLiteral("/Notes.txt"), "notes of B, longer\r\n")
        && LabWrite(b + QStringLiteral("/Sub/Deep.bin"), LabRandomBytes(3 << 19))
        // B's archive holds the data folder of the program folder, as a backup there makes it.
        && LabCopyFolder(b, DataFolder()) && LabBackup(DataFolder(), FRoot + QStringLiteral("/B.BCK"), QStringLiteral("B"))
        && LabBackup(a, FRoot + QStringLiteral("/A.BCK"), QStringLiteral("A"));
    if (!made)
        FSetupError = QStringLiteral("the lab under ") + root + QStringLiteral(" could not be made");
    // Hashed after the backups, so the maps describe the folders as they stand when a reset copies
    // from them.
    FSetA = LabFolderMap(a);
    FSetB = LabFolderMap(b);
}

// Points the program's global folder and database path at the lab's home, so it belongs in a
// process that does nothing else afterwards. A result of -1 leaves those globals untouched and
// tells the caller to carry on as usual.
int TKillLab::RunChild()
{
    const QString part = qEnvironmentVariable("FW_KILL_PART");
    if (part.isEmpty())
        return -1;
    const QString home = qEnvironmentVariable("FW_KILL_HOME");
    const QString source = qEnvironmentVariable("FW_KILL_SOURCE");
    const QString archive = qEnvironmentVariable("FW_KILL_ARCHIVE");
    ProgramFolders().ProgramDir = home;
    SessionState().DatabasePath = home + QStringLiteral("/2012DATA/FW2012.abs");
    TBackupFile file;
    file.OnError = [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    QElapsedTimer clock;
    // Every file written, only renames are left: the moment kills aim at too.
    file.OnProgress = [&clock, written = false](int percent) mutable {
        // Progress may report 100 more than once; the flag, kept inside the lambda, lets only the
        // first one print.
        if (percent < 100 || written)
            return;
        written = true;
        std::printf("%s%lld\n", kWrittenLine, clock.nsecsElapsed() / 1000);
        // Output to a pipe is buffered, and SIGKILL would discard an unflushed line, so the lab
        // would miss it.
        std::fflush(stdout);
    };
    std::fputs(kGoLine, stdout);
    std::fflush(stdout);
    // Started right after the go line is flushed, so these times and the lab's kill delay count
    // from nearly the same moment.
    clock.start();
    const bool done = part == u"restore" ? file.Restore(archive)
                                          : file.Backup(LabFiles(source), source, archive, QFileInfo(source).fileName());
    if (done)
        std::printf("%s%lld\n", kDoneLine, clock.nsecsElapsed() / 1000);
    std::fflush(stdout);
    return done ? 0 : 1;
}

// A negative delay means no kill. Started stays false unless the go line arrives, which keeps
// program start-up out of the delay and out of RanMs.
TKillLab::TChildRun TKillLab::RunChildOnce(const QString& part, const QString& source, const QString& archive,
                                           qint64 killAfterUs)
{
    TChildRun run;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FW_KILL_PART"), part);
    environment.insert(QStringLiteral("FW_KILL_HOME"), FHome);
    environment.insert(QStringLiteral("FW_KILL_SOURCE"), source);
    environment.insert(QStringLiteral("FW_KILL_ARCHIVE"), archive);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(FProgram, FArguments);
    if (!child.waitForStarted(kChildWait))
        return run;
    QByteArray output;
    while (!output.contains(kGoLine)) {
        if (!child.waitForReadyRead(kChildWait))
            return run;
        output += child.readAllStandardOutput();
    }
    run.Started = true;
    QElapsedTimer clock;
    clock.start();
    if (killAfterUs >= 0) {
        QThread::usleep(static_cast<unsigned long>(killAfterUs));
        child.kill(); // SIGKILL: nothing of the operation's own clean-up runs
    }
    child.waitForFinished(kChildWait);
    run.RanMs = clock.elapsed();
    // Lines the child flushed before it was killed are still in the pipe and are collected here.
    // Finished can therefore be true for a run whose kill came too late.
    output += child.readAllStandardOutput();
    run.Finished = output.contains(kDoneLine);
    // Reads the number between a marker and the end of its line, so "KILL-LAB DONE 53120" gives
    // 53120; a line that was not printed gives -1.
    const auto moment = [&output](const char* line) {
        const qsizetype at = output.indexOf(line);
        return at < 0 ? -1 : output.mid(at + qsizetype(std::strlen(line))).split('\n').front().toLongLong();
    };
    run.WrittenUs = moment(kWrittenLine);
    run.DoneUs = moment(kDoneLine);
    return run;
}

// Returns microseconds after the go line. It needs the figures of a complete run; without usable
// written and done times, odd kills use the wide range as well.
qint64 TKillLab::KillMoment(int kill, const TChildRun& whole) const
{
    // Every other kill falls about the renames at the end, which take a few
    // milliseconds only; the others anywhere in the run.
    auto* random = QRandomGenerator::global();
    if (kill % 2 == 1 && whole.WrittenUs >= 0 && whole.DoneUs > whole.WrittenUs) {
        // Widens the span by 2 ms on each side. With files written at 50000 and done at 53000, the
        // kill falls from 48000 up to 54999.
        const qint64 from = qMax<qint64>(0, whole.WrittenUs - 2000);
        return from + random->bounded(whole.DoneUs + 2000 - from);
    }
    // RanMs times 1250 is one and a quarter times the run in microseconds: an 80 ms run gives 0 to
    // 99999, so some kills land after the end. The lower bound of 1 keeps the range from being
    // empty.
    return random->bounded(qMax<qint64>(1, whole.RanMs * 1250));
}

// Loose files beside the data folder are removed too, so that what one killed restore left behind
// cannot affect the next round.
void TKillLab::ResetDataFolder()
{
    for (const QString& name : QDir(FHome).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(FHome + u'/' + name);
    LabCopyFolder(FRoot + QStringLiteral("/A"), DataFolder());
}

// Returns an empty string when all is well. Finishing the restore comes first, because until then
// the folder may rightly be a mixture of both sets.
QString TKillLab::CheckRestored(TKillFigures& figures)
{
    QString told;
    try {
        told = FinishInterruptedRestore(FHome);
    } catch (const EFwError& error) {
        return QStringLiteral("the start could not finish: ") + error.Message();
    }
    // The outcome is recognised by the wording of the message alone, so a change to those phrases
    // would leave these two counts at zero without raising a fault.
    if (told.contains(QStringLiteral("has now been completed")))
        ++figures.Finished;
    else if (told.contains(QStringLiteral("before any file was replaced")))
        ++figures.Undone;
    const QStringList left = QDir(FHome).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (!left.isEmpty())
        return QStringLiteral("the program folder holds ") + left.join(QStringLiteral(", "));
    // The hashes must be taken before LabIntegrity opens the database: opening A rolls back its
    // hot journal, which changes the file and would make the folder differ from FSetA.
    const QMap<QString, QByteArray> found = LabFolderMap(DataFolder());
    const bool old = found == FSetA;
    if (!old && found != FSetB)
        return QStringLiteral("the data folder is neither set: ") + LabDescribe(found, FSetA, FSetB);
    // Counted before the database is examined, so a kill can appear both here and among the
    // faults.
    ++(old ? figures.OldSet : figures.NewSet);
    const QString integrity = LabIntegrity(DataFolder() + QStringLiteral("/FW2012.abs"));
    const QString expected = old ? QStringLiteral("ok:A") : QStringLiteral("ok:B");
    return integrity == expected ? QString() : QStringLiteral("the data file says ") + integrity;
}

// Stops before any kill if the lab was not built or the complete run does not yield B, since the
// later results would then mean nothing.
TKillFigures TKillLab::Kill(int kills, const TKillPart& part)
{
    TKillFigures figures;
    if (!FSetupError.isEmpty()) {
        figures.Faults << FSetupError;
        return figures;
    }
    // One run left to its end gives the span the kills fall in.
    part.Reset();
    const TChildRun whole = RunChildOnce(part.Name, part.Source, part.Archive, -1);
    figures.RunMs = whole.RanMs;
    figures.WrittenUs = whole.WrittenUs;
    figures.DoneUs = whole.DoneUs;
    // The trial run is checked into separate figures, so it does not add to the counts of the
    // kills.
    TKillFigures unkilled;
    const QString fault = part.Check(unkilled);
    if (!whole.Finished || unkilled.NewSet != 1 || !fault.isEmpty()) {
        figures.Faults << QStringLiteral("a %1 left to its end did not give B: %2").arg(part.Name, fault);
        return figures;
    }
    for (int kill = 0; kill < kills; ++kill) {
        part.Reset();
        const qint64 at = KillMoment(kill, whole);
        const TChildRun run = RunChildOnce(part.Name, part.Source, part.Archive, at);
        // A child that did not reach its go line is a fault but not a kill, and its state is not
        // checked.
        if (!run.Started) {
            figures.Faults << QStringLiteral("kill %1: the child did not start").arg(kill);
            continue;
        }
        ++figures.Kills;
        const QString problem = part.Check(figures);
        if (!problem.isEmpty())
            figures.Faults << QStringLiteral("kill %1 after %2 us: %3").arg(kill).arg(at).arg(problem);
    }
    return figures;
}

// The source stays empty because a restore reads only the archive.
TKillFigures TKillLab::KillRestores(int kills)
{
    return Kill(kills, {QStringLiteral("restore"), QString(), FRoot + QStringLiteral("/B.BCK"), [this] { ResetDataFolder(); },
                        [this](TKillFigures& figures) { return CheckRestored(figures); }});
}

// The next backup runs before the folder is listed, so temporary files it clears away do not count
// as faults, while anything it leaves does.
QString TKillLab::CheckArchives(TKillFigures& figures)
{
    const QString folder = FRoot + QStringLiteral("/archives");
    const QString previous = folder + QStringLiteral("/PREV.BCK");
    if (!LabBackup(FRoot + QStringLiteral("/A"), folder + QStringLiteral("/NEXT.BCK"), QStringLiteral("NEXT")))
        return QStringLiteral("the next backup failed");
    // Sorted by name so that the list can be compared directly with the expected pair.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (names != QStringList{QStringLiteral("NEXT.BCK"), QStringLiteral("PREV.BCK")})
        return QStringLiteral("after the next backup the folder holds ") + names.join(QStringLiteral(", "));
    TBackupFile file;
    QStringList errors;
    file.OnError = [&](const QString& text) { errors << text; };
    if (!file.Verify(previous))
        return QStringLiteral("the previous archive does not verify: ") + errors.join(QStringLiteral("; "));
    // The title tells the archives apart: the constructor titles the old one "A", and the child
    // titles its own after the source folder, "B".
    const QString title = TBackupFile::ReadInfo(previous).Title;
    if (title != u"A" && title != u"B")
        return QStringLiteral("the previous archive is titled ") + title;
    ++(title == u"A" ? figures.OldSet : figures.NewSet);
    return QString();
}

// The archive folder is emptied before each run, which also removes the NEXT.BCK of the last check
// and lets QFile::copy put A's archive back under the name that the child overwrites.
TKillFigures TKillLab::KillBackups(int kills)
{
    const QString folder = FRoot + QStringLiteral("/archives");
    // B is backed up over the archive of A.
    const auto reset = [this, folder] {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::copy(FRoot + QStringLiteral("/A.BCK"), folder + QStringLiteral("/PREV.BCK"));
    };
    return Kill(kills, {QStringLiteral("backup"), FRoot + QStringLiteral("/B"), folder + QStringLiteral("/PREV.BCK"), reset,
                        [this](TKillFigures& figures) { return CheckArchives(figures); }});
}
