// What the record count of a large table costs once it has been counted: the
// first RecordCount after each kind of save a window makes (a new row posted,
// a row edited, a row deleted, each in a transaction of its own), after a
// refresh, and a plain count(*) of the same table beside them, on a table
// shaped like a 1099-MISC form table. Each figure is the mean of a number of
// saves; the count the layer shows is checked against the plain one at the end.
//
//   db_count [rows] [folder]
#include "BenchTable.h"

#include "platform/Database.h"
#include "platform/Table.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

using BenchTable::check;
using BenchTable::miscTable;
using BenchTable::seconds;
using BenchTable::TStopwatch;
using BenchTable::TTiming;

constexpr int CountSaves = 20;

// The mean time of the first count after each of the saves.
TTiming countAfter(TTable& table, const std::function<void(int)>& save, qint64& checksum)
{
    TTiming total;
    for (int i = 0; i < CountSaves; ++i) {
        save(i);
        TStopwatch timer;
        timer.start();
        checksum += table.RecordCount();
        const TTiming once = seconds(timer);
        total.Wall += once.Wall;
        total.Cpu += once.Cpu;
    }
    return {total.Wall / CountSaves, total.Cpu / CountSaves};
}

qint64 plainCount(sqlite3* plain, const QString& tableName)
{
    sqlite3_stmt* count = nullptr;
    const QByteArray sql = "SELECT count(*) FROM " + TDbStorage::Quote(tableName);
    check(sqlite3_prepare_v2(plain, sql.constData(), -1, &count, nullptr), plain);
    check(sqlite3_step(count), plain);
    const qint64 rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return rows;
}

void printCount(const char* what, TTiming timing)
{
    std::printf("%-30s wall %8.3f ms, cpu %8.3f ms\n", what, timing.Wall * 1000, timing.Cpu * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QTemporaryDir scratch;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    const QString file = folder + QStringLiteral("/count.abs");
    QFile::remove(file);

    TDatabase db(file);
    db.open();
    const TTableDef def = miscTable(QStringLiteral("T00ACOUNT"));
    db.createTable(def);
    sqlite3* plain = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(file).constData(), &plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), plain);
    check(sqlite3_exec(plain, "PRAGMA cache_size=-16384; PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), plain);
    BenchTable::plainAppend(plain, def, rows);
    std::printf("%lld rows, %zu fields, file %s; means of %d saves\n", rows, def.Fields.size(), qPrintable(file), CountSaves);

    TTable table(&db);
    table.SetTableName(def.Name);
    table.SetIndexName(QStringLiteral("IX_NAME"));
    table.Open();
    TField& name = table.FieldByName(QStringLiteral("Name"));
    TField& box = table.FieldByName(QStringLiteral("Box1"));
    qint64 checksum = 0;

    TStopwatch first;
    first.start();
    checksum += table.RecordCount();
    printCount("first count after open", seconds(first));

    table.FindNearest({QStringLiteral("m")});
    printCount("count after append, post", countAfter(table, [&](int i) {
        table.Append();
        name.SetAsString(QStringLiteral("Counted %1").arg(i));
        box.SetAsCurrency(i);
        table.Post();
    }, checksum));
    printCount("count after edit, post", countAfter(table, [&](int i) {
        table.Edit();
        box.SetAsCurrency(i * 100);
        table.Post();
    }, checksum));
    printCount("count after delete", countAfter(table, [&](int) { table.Delete(); }, checksum));
    printCount("count after refresh", countAfter(table, [&](int) { table.Refresh(); }, checksum));

    TStopwatch plainTimer;
    plainTimer.start();
    const qint64 stored = plainCount(plain, def.Name);
    printCount("plain count(*)", seconds(plainTimer));
    sqlite3_close(plain);
    const int shown = table.RecordCount();
    std::printf("(counts shown add up to %lld)\n", checksum);
    if (shown != stored) {
        std::printf("MISMATCH: the layer shows %d rows, %lld are stored\n", shown, stored);
        return 1;
    }
    return 0;
}
