// Many workstations on one data file: the given number of processes open it
// at the same moment, then for the given time each edits and posts rows of a
// shared table (adding one to a count), waiting out locked rows and retrying
// rows another station changed first. At the end every station must have
// opened and posted at least once, and the counts must add up to the posts
// the stations report: nothing lost.
//
// The common moment is set once every station's process is up: starting
// hundreds of processes takes longer than any fixed head start on a busy
// machine, and stations still starting would leave the first ones to work
// their time alone against the load of the starts.
//
//   db_stations [stations] [seconds] [folder]      (default 200 20)
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString StationsTable = QStringLiteral("Counts");

TTableDef countsTable()
{
    TTableDef def;
    def.Name = StationsTable;
    def.Fields = {
        {QStringLiteral("Counter"), TFieldType::AutoInc, 0, false},
        {QStringLiteral("Slot"), TFieldType::Integer, 0, false},
        {QStringLiteral("Count"), TFieldType::Integer, 0, false},
    };
    def.Indexes = {
        {QStringLiteral("PRIMARY"), {QStringLiteral("Counter")}, ixPrimary | ixUnique},
        {QStringLiteral("IX_SLOT"), {QStringLiteral("Slot")}, ixUnique},
    };
    return def;
}

// The moment all stations start at, once the driver has written it.
qint64 startMoment(const QString& startFile)
{
    QFile start(startFile);
    while (!start.open(QIODevice::ReadOnly))
        QThread::msleep(10);
    return start.readAll().trimmed().toLongLong();
}

// One station: "ready", then "open <ms>" or "open failed <code> <message>",
// then "posts <n>".
int station(const QString& file, const QString& startFile, int seconds, int slotCount)
{
    std::printf("ready\n");
    std::fflush(stdout);
    const qint64 startAt = startMoment(startFile);
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::msleep(1);
    TDatabase db(file);
    QElapsedTimer opening;
    opening.start();
    try {
        db.open();
    } catch (const EEngineError& error) {
        std::printf("open failed %d %s\n", error.NativeError(), qPrintable(error.Message()));
        return 1;
    }
    std::printf("open %lld\n", qint64(opening.elapsed()));
    std::fflush(stdout);
    TTable table(&db);
    table.SetTableName(StationsTable);
    table.SetIndexName(QStringLiteral("IX_SLOT"));
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    QElapsedTimer running;
    running.start();
    qint64 posts = 0;
    std::map<int, int> refusals;   // native code -> count
    std::map<int, QString> reasons;   // native code -> its last message
    while (running.elapsed() < qint64(seconds) * 1000) {
        try {
            if (!table.Active())
                table.Open();
            if (!table.FindKey({int(random.bounded(slotCount))}))
                continue;
            table.Edit();
            TField& count = table.FieldByName(QStringLiteral("Count"));
            count.SetAsInteger(count.AsInteger() + 1);
            table.Post();
            ++posts;
        } catch (const EEngineError& error) {
            // A row in edit elsewhere, changed first elsewhere, or a busy file: another row, later.
            if (table.Active() && table.State() != TDataSetState::Browse)
                table.Cancel();
            ++refusals[error.NativeError()];
            reasons[error.NativeError()] = error.Message();
            if (error.NativeError() != ecRecordLocked && error.NativeError() != ecRecordModified && error.NativeError() != ecTableLocked)
                std::printf("error %d %s\n", error.NativeError(), qPrintable(error.Message()));
        }
    }
    for (const auto& [code, count] : refusals)
        std::printf("refused %d %d %s\n", code, count, qPrintable(reasons[code]));
    std::printf("posts %lld\n", posts);
    return 0;
}

void prepare(const QString& file, int slotCount)
{
    QFile::remove(file);
    TDatabase db(file);
    db.open();
    db.createTable(countsTable());
    TTable table(&db);
    table.SetTableName(StationsTable);
    table.Open();
    db.startTransaction();
    for (int slot = 0; slot < slotCount; ++slot) {
        table.Append();
        table.FieldByName(QStringLiteral("Slot")).SetAsInteger(slot);
        table.FieldByName(QStringLiteral("Count")).SetAsInteger(0);
        table.Post();
    }
    db.commit();
}

qint64 storedCount(const QString& file)
{
    TDatabase db(file);
    db.open();
    TTable table(&db);
    table.SetTableName(StationsTable);
    table.Open();
    qint64 total = 0;
    for (; !table.Eof(); table.Next())
        total += table.FieldByName(QStringLiteral("Count")).AsInteger();
    return total;
}

struct TStationReport {
    bool Opened = false;
    qint64 OpenMillis = 0;
    qint64 Posts = 0;
    QByteArray Failure;
    std::map<int, qint64> Refusals;
    std::map<int, QByteArray> Reasons;
};

// "refused <code> <count> <message>"
void readRefusal(const QByteArray& line, TStationReport& report)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 3)
        return;
    const int code = words[1].toInt();
    report.Refusals[code] += words[2].toLongLong();
    report.Reasons[code] = words.mid(3).join(' ');
}

TStationReport readReport(const QString& path)
{
    QFile out(path);
    TStationReport report;
    if (!out.open(QIODevice::ReadOnly))
        return report;
    for (const QByteArray& line : out.readAll().split('\n')) {
        if (line.startsWith("open failed") || line.startsWith("error"))
            report.Failure = line;
        else if (line.startsWith("open "))
            report.Opened = true, report.OpenMillis = line.mid(5).toLongLong();
        else if (line.startsWith("refused "))
            readRefusal(line, report);
        else if (line.startsWith("posts "))
            report.Posts = line.mid(6).toLongLong();
    }
    return report;
}

QString stationOutput(const QString& folder, int station)
{
    return folder + QStringLiteral("/station-%1.txt").arg(station);
}

// Waits until every station is up, then gives them all one moment to open at.
void startTogether(const QString& folder, int stations, const QString& startFile)
{
    QElapsedTimer starting;
    starting.start();
    for (int i = 0; i < stations; ++i) {
        QFile out(stationOutput(folder, i));
        while (!(out.open(QIODevice::ReadOnly) && out.readAll().startsWith("ready")) && starting.elapsed() < 300000) {
            out.close();
            QThread::msleep(20);
        }
    }
    std::printf("%d stations up in %lld ms\n", stations, qint64(starting.elapsed()));
    QFile start(startFile + QStringLiteral(".new"));
    start.open(QIODevice::WriteOnly);
    start.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 1000 + stations * 5));
    start.close();
    QFile::rename(start.fileName(), startFile);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == QLatin1String("--station"))
        return station(args[1], args[2], args[3].toInt(), args[4].toInt());

    const int stations = args.size() > 0 ? args[0].toInt() : 200;
    const int seconds = args.size() > 1 ? args[1].toInt() : 20;
    QTemporaryDir scratch;
    const QString folder = args.size() > 2 ? args[2] : scratch.path();
    const QString file = folder + QStringLiteral("/stations.abs");
    const int slotCount = stations * 2;
    prepare(file, slotCount);

    const QString startFile = folder + QStringLiteral("/start");
    QFile::remove(startFile);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < stations; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setStandardOutputFile(stationOutput(folder, i));
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--station"), file, startFile, QString::number(seconds), QString::number(slotCount)});
        processes.push_back(std::move(process));
    }
    startTogether(folder, stations, startFile);
    for (auto& process : processes)
        process->waitForFinished(-1);

    int opened = 0;
    int withoutPost = 0;
    qint64 posts = 0;
    qint64 slowestOpen = 0;
    std::map<int, qint64> refusals;
    std::map<int, QByteArray> reasons;
    for (int i = 0; i < stations; ++i) {
        const TStationReport report = readReport(stationOutput(folder, i));
        opened += report.Opened;
        posts += report.Posts;
        withoutPost += report.Opened && report.Posts == 0;
        slowestOpen = std::max(slowestOpen, report.OpenMillis);
        for (const auto& [code, count] : report.Refusals)
            refusals[code] += count, reasons[code] = report.Reasons.at(code);
        if (!report.Failure.isEmpty())
            std::printf("station %d: %s\n", i, report.Failure.constData());
    }
    for (const auto& [code, count] : refusals)
        std::printf("refused with %d: %lld times (%s)\n", code, count, reasons[code].constData());
    const qint64 stored = storedCount(file);
    std::printf("%d stations, %d s: %d opened (slowest open %lld ms), %d without a post, %lld posts, %lld counted%s\n", stations,
                seconds, opened, slowestOpen, withoutPost, posts, stored, stored == posts ? "" : "  LOST UPDATES");
    return opened == stations && withoutPost == 0 && stored == posts ? 0 : 1;
}
