// Many workstations on one data file: the given number of processes open it
// at the same moment, then for the given time each edits and posts rows of a
// shared table (adding one to a count), waiting out locked rows and retrying
// rows another station changed first. At the end every station must have
// opened and posted at least once, and the counts must add up to the posts
// the stations report: nothing lost.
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

// One station: "open <ms>" or "open failed <code> <message>", then "posts <n>".
int station(const QString& file, qint64 startAt, int seconds, int slotCount)
{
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
            if (error.NativeError() != ecRecordLocked && error.NativeError() != ecRecordModified && error.NativeError() != ecTableLocked)
                std::printf("error %d %s\n", error.NativeError(), qPrintable(error.Message()));
        }
    }
    for (const auto& [code, count] : refusals)
        std::printf("refused %d %d\n", code, count);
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
};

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
        else if (line.startsWith("refused ") && line.split(' ').size() == 3)
            report.Refusals[line.split(' ')[1].toInt()] += line.split(' ')[2].toLongLong();
        else if (line.startsWith("posts "))
            report.Posts = line.mid(6).toLongLong();
    }
    return report;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args[0] == QLatin1String("--station"))
        return station(args[1], args[2].toLongLong(), args[3].toInt(), args[4].toInt());

    const int stations = args.size() > 0 ? args[0].toInt() : 200;
    const int seconds = args.size() > 1 ? args[1].toInt() : 20;
    QTemporaryDir scratch;
    const QString folder = args.size() > 2 ? args[2] : scratch.path();
    const QString file = folder + QStringLiteral("/stations.abs");
    const int slotCount = stations * 2;
    prepare(file, slotCount);

    // Every station opens at the same moment, once all have started.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 2000 + stations * 10;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < stations; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setStandardOutputFile(folder + QStringLiteral("/station-%1.txt").arg(i));
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--station"), file, QString::number(startAt), QString::number(seconds), QString::number(slotCount)});
        processes.push_back(std::move(process));
    }
    for (auto& process : processes)
        process->waitForFinished(-1);

    int opened = 0;
    int withoutPost = 0;
    qint64 posts = 0;
    qint64 slowestOpen = 0;
    std::map<int, qint64> refusals;
    for (int i = 0; i < stations; ++i) {
        const TStationReport report = readReport(folder + QStringLiteral("/station-%1.txt").arg(i));
        opened += report.Opened;
        posts += report.Posts;
        withoutPost += report.Opened && report.Posts == 0;
        slowestOpen = std::max(slowestOpen, report.OpenMillis);
        for (const auto& [code, count] : report.Refusals)
            refusals[code] += count;
        if (!report.Failure.isEmpty())
            std::printf("station %d: %s\n", i, report.Failure.constData());
    }
    for (const auto& [code, count] : refusals)
        std::printf("refused with %d: %lld times\n", code, count);
    const qint64 stored = storedCount(file);
    std::printf("%d stations, %d s: %d opened (slowest open %lld ms), %d without a post, %lld posts, %lld counted%s\n", stations,
                seconds, opened, slowestOpen, withoutPost, posts, stored, stored == posts ? "" : "  LOST UPDATES");
    return opened == stations && withoutPost == 0 && stored == posts ? 0 : 1;
}
