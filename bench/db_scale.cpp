// What single cursor moves cost as a table grows: at each size the layer and
// plain SQLite statements doing the same work in the same run, on two copies
// of one table shaped like a 1099-MISC form table, in IX_NAME order. Printed
// per operation: microseconds of CPU each, layer / plain, and the pages the
// engine read from the file (missed in its page cache) and wrote, which
// tell the engine's own growth from the layer's. Last, the peak memory of
// walking the largest table, layer against plain, each in a process of its
// own.
//
//   db_scale [rows ...] [--folder folder]     (default 10000 100000 1000000)
#include "BenchTable.h"

#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/Table.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using BenchTable::check;
using BenchTable::makeRow;
using BenchTable::miscTable;
using BenchTable::seconds;
using BenchTable::TSampleRow;
using BenchTable::TStopwatch;
using BenchTable::TTiming;

// Both tables live in the same data file. The layer works on the first through its own connection,
// the plain statements on the second through another.
const QString ScaleLayerTable = QStringLiteral("T00ABENCH");
const QString ScalePlainTable = QStringLiteral("T00APLAIN");
const QString ScaleIndex = QStringLiteral("IX_NAME");
// Steps per write transaction, and also the cap on how many bookmarks LayerGoto collects.
constexpr int ScaleBatch = 1000;

// One side's cost of one operation: CPU microseconds, and the engine's
// page reads and writes.
struct TScaleCost {
    double Micros = 0;
    // Averages over a whole run, so fractions are normal: 5 pages over 20 repeats show as 0.25.
    double PagesRead = 0;
    double PagesWritten = 0;
};

// One operation measured on both sides.
struct TScaleResult {
    // Label for printing. The growth table in main pairs results of two sizes by their position,
    // not by this name.
    std::string Name;
    TScaleCost Layer;
    TScaleCost Plain;
};

// The last argument of sqlite3_db_status resets the counter, so each call returns what has
// gathered since the call before it.
int takePageStatus(sqlite3* db, int counter)
{
    int count = 0;
    int highest = 0;
    sqlite3_db_status(db, counter, &count, &highest, 1);
    return count;
}

// The engine's page counters start again from here.
void startPages(sqlite3* db)
{
    takePageStatus(db, SQLITE_DBSTATUS_CACHE_MISS);
    takePageStatus(db, SQLITE_DBSTATUS_CACHE_WRITE);
}

// Averages one timed run. The caller's timing argument is taken before this body runs, so reading
// the counters costs the run no time. The counters hold whatever the connection did since
// startPages, so nothing else may use it in between. The count must not be zero. With 0.02 s of
// CPU and a count of 20, Micros is 1000.
TScaleCost perOperation(TTiming timing, int count, sqlite3* db)
{
    const double read = takePageStatus(db, SQLITE_DBSTATUS_CACHE_MISS);
    const double written = takePageStatus(db, SQLITE_DBSTATUS_CACHE_WRITE);
    return {timing.Cpu * 1e6 / count, read / count, written / count};
}

// A prepared statement of the plain side.
class TPlainStatement {
public:
    TPlainStatement(sqlite3* db, const QByteArray& sql) : FDb(db) { check(sqlite3_prepare_v2(db, sql.constData(), -1, &FStmt, nullptr), db); }
    ~TPlainStatement() { sqlite3_finalize(FStmt); }
    // The destructor finalizes FStmt, so a copy would finalize the same statement twice.
    TPlainStatement(const TPlainStatement&) = delete;
    TPlainStatement& operator=(const TPlainStatement&) = delete;
    // Lends the raw statement for direct binds and column reads; ownership stays here.
    sqlite3_stmt* operator*() const { return FStmt; }
    void BindText(int param, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is gone
        // when this method returns. Parameters count from 1.
        sqlite3_bind_text(FStmt, param, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // Steps once; reads every column as the layer's fields would be read.
    bool Row(qint64& checksum)
    {
        const int rc = sqlite3_step(FStmt);
        check(rc, FDb);
        const bool found = rc == SQLITE_ROW;
        // After the last row there are no column values to read, so the loop is skipped unless a
        // row was found.
        for (int c = 0; found && c < sqlite3_column_count(FStmt); ++c) {
            // Text is decoded to a QString and adds its length. Other types add their integer
            // value, and a null adds 0.
            if (sqlite3_column_type(FStmt, c) == SQLITE_TEXT)
                checksum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(FStmt, c)), sqlite3_column_bytes(FStmt, c)).size();
            else
                checksum += sqlite3_column_int64(FStmt, c);
        }
        return found;
    }
    // Needed before a stepped statement is bound again, as SQLite refuses binds on one still in
    // progress. Bound values survive a reset, so callers bind each parameter anew.
    void Reset() { sqlite3_reset(FStmt); }

private:
    // Borrowed for error checks; the connection must outlive the statement.
    sqlite3* FDb;
    sqlite3_stmt* FStmt = nullptr;
};

// Touches each column of the current row, as TPlainStatement::Row does on the other side. Numbers
// add the length of their text here but their value there, so the two sides' sums are not
// comparable.
qint64 readFields(TTable& table)
{
    qint64 checksum = 0;
    for (int f = 0; f < table.FieldCount(); ++f)
        checksum += table.Fields(f).AsString().size();
    return checksum;
}

// Measures each operation on the layer and then on plain SQLite. The two halves share state:
// matching probe counters send both to the same sample names, and FMarks carries row ids from
// LayerGoto to PlainGoto. Both tables must go through the same changes in the same order, or later
// operations would compare different rows.
class TScaleRun {
public:
    // FDef carries the layer table's name, but its field names and types serve both sides, as the
    // two tables differ in name alone.
    TScaleRun(TDatabase& db, sqlite3* plain, qint64 rows) : FDb(db), FPlain(plain), FRows(rows), FDef(miscTable(ScaleLayerTable)) {}

    std::vector<TScaleResult> Run()
    {
        // Has to come before the first measurement. Within each braced result below, C++ evaluates
        // from left to right, so the layer's run finishes before the plain one starts.
        Warm();
        std::vector<TScaleResult> results;
        results.push_back({"Last() on a fresh open", LayerFresh([](TTable& t) { t.Last(); }), PlainLast()});
        results.push_back({"FindKey on a fresh open", LayerFresh([this](TTable& t) { t.FindKey({SampleName(FProbe++)}); }), PlainFind()});
        // This step calls no Next, so Delete itself must leave the table on a row for the
        // following step.
        results.push_back({"delete one row (batch)", LayerBatch([](TTable& t, int) { t.Delete(); }), PlainDelete()});
        // The order matters: LayerGoto fills FMarks, which PlainGoto then reads.
        results.push_back({"GotoBookmark near the end", LayerGoto(), PlainGoto()});
        results.push_back({"append one row, then Next", LayerBatch([this](TTable& t, int i) { LayerAppend(t, i); }), PlainAppendNext()});
        results.push_back({"edit non-key, post, Next", LayerBatch([](TTable& t, int i) { LayerEdit(t, i); }), PlainEditNext()});
        results.push_back({"selective filter, first row", LayerFilter(), PlainFilter()});
        return results;
    }

private:
    static QByteArray Quoted(const QString& name) { return TDbStorage::Quote(name); }
    QByteArray PlainFrom() const { return "SELECT * FROM " + Quoted(ScalePlainTable); }
    // The row id settles ties between equal names, which makes the order total. The direction goes
    // on both terms, so " DESC" gives the exact reverse; its leading space is needed, as the text
    // is simply joined.
    static QByteArray Order(const char* direction = "") { return QByteArray(" ORDER BY \"Name\" COLLATE NOCASE") + direction + ", rowid" + direction; }
    // The plain cursor's next row: a seek from the key and row id it stands on
    // (the first term lets the engine range over the index).
    QByteArray PlainNextSql() const
    {
        // The pair comparison goes on through equal names by row id. Standing on (Smith, 12), it
        // finds (SMITH, 15) before (Smythe, 3), since case is ignored.
        return PlainFrom() + " WHERE \"Name\" COLLATE NOCASE >= ?1 AND (\"Name\" COLLATE NOCASE, rowid) > (?1, ?2)" + Order() + " LIMIT 1";
    }

    // Both connections start from a page cache filled by reading their
    // table, as the plain one's already is from the fill: else the layer
    // alone pays for growing its cache (and for the first large allocations
    // after the fill's) inside its first timed batch.
    void Warm()
    {
        // count(*) alone could be answered from an index; the length of Notes makes the engine
        // read the rows themselves.
        const QByteArray read = "SELECT sum(length(\"Notes\")), count(*) FROM ";
        TDbQuery layer = FDb.storage().Query(read + Quoted(ScaleLayerTable));
        // One step is enough: an aggregate without grouping scans the whole table before it
        // returns its single row.
        layer->Step();
        qint64 checksum = 0;
        TPlainStatement plain(FPlain, read + Quoted(ScalePlainTable));
        plain.Row(checksum);
    }

    // Spreads successive probes over the table. With 10000 rows, probes 0, 1 and 2 give rows 11,
    // 7930 and 5849. The cast to qint64 keeps the product from overflowing an int. Text 4 of a
    // sample row is its Name.
    QString SampleName(int probe) const
    {
        TSampleRow row;
        makeRow(FDef, (qint64(probe) * 7919 + 11) % FRows, row);
        return row.Texts[4];
    }

    void OpenTable(TTable& table) const
    {
        table.SetDatabase(&FDb);
        table.SetTableName(ScaleLayerTable);
        table.SetIndexName(ScaleIndex);
        table.Open();
    }

    // ---- the layer

    sqlite3* LayerHandle() const { return FDb.storage().Handle(); }

    // Opening the table, the move, reading the fields and destroying the table are all inside the
    // timing, averaged over the repeats.
    TScaleCost LayerFresh(const std::function<void(TTable&)>& move)
    {
        constexpr int repeats = 20;
        TStopwatch timer;
        startPages(LayerHandle());
        timer.start();
        for (int i = 0; i < repeats; ++i) {
            // Declared inside the loop so that each repeat starts with a new table object and
            // nothing carried over from the last one.
            TTable table;
            OpenTable(table);
            move(table);
            FChecksum += readFields(table);
        }
        return perOperation(seconds(timer), repeats, LayerHandle());
    }

    // A batch of writes in one transaction, from a row in the middle.
    TScaleCost LayerBatch(const std::function<void(TTable&, int)>& step)
    {
        TTable table;
        OpenTable(table);
        // Positioning is done before the clock and the page counters start, so the batch pays for
        // its steps alone.
        table.FindNearest({SampleName(FProbe++)});
        TStopwatch timer;
        startPages(LayerHandle());
        timer.start();
        FDb.startTransaction();
        for (int i = 0; i < ScaleBatch; ++i) {
            step(table, i);
            // Reads the Name of the row the step landed on, so that arriving there is part of the
            // cost.
            FChecksum += table.Fields(4).AsString().size();
        }
        // The commit belongs to the measured work. SQLite normally holds changed pages in its
        // cache until then, so counters read earlier would miss those writes. Each step bears a
        // thousandth of its cost.
        FDb.commit();
        return perOperation(seconds(timer), ScaleBatch, LayerHandle());
    }

    void LayerAppend(TTable& table, int i)
    {
        TSampleRow row;
        // Numbers from FRows up continue after the filled rows. PlainAppendNext uses the same
        // numbers, so both sides insert the same data.
        makeRow(FDef, FRows + i, row);
        table.Append();
        for (size_t f = 0; f < FDef.Fields.size(); ++f) {
            TField& field = table.Fields(int(f));
            switch (FDef.Fields[f].Type) {
            // Left unset, so the sample row supplies no value for it.
            case TFieldType::AutoInc: break;
            case TFieldType::Date: field.SetAsDate(QDate::fromString(row.Texts[f], Qt::ISODate)); break;
            case TFieldType::Boolean: field.SetAsBoolean(row.Numbers[f] != 0); break;
            case TFieldType::Currency: field.SetAsCurrency(row.Numbers[f]); break;
            default: field.SetAsString(row.Texts[f]); break;
            }
        }
        table.Post();
        table.Next();
    }

    // Box1 is no part of the Name order, so the row keeps its place and Next goes on to its
    // neighbour. PlainEditNext writes the same step number.
    static void LayerEdit(TTable& table, int i)
    {
        table.Edit();
        table.FieldByName(QStringLiteral("Box1")).SetAsCurrency(i);
        table.Post();
        table.Next();
    }

    TScaleCost LayerGoto()
    {
        TTable table;
        OpenTable(table);
        std::vector<TBookmark> marks;
        // Collects from the last row backwards, before the timing starts. A table with fewer rows
        // than ScaleBatch ends the loop at Bof with a shorter list.
        for (table.Last(); !table.Bof() && int(marks.size()) < ScaleBatch; table.Prior())
            marks.push_back(table.GetBookmark());
        // The bookmarks are kept as numbers too, because PlainGoto looks the same rows up by row
        // id.
        FMarks.clear();
        for (const TBookmark& mark : marks)
            FMarks.push_back(mark.toLongLong());
        TStopwatch timer;
        startPages(LayerHandle());
        timer.start();
        for (const TBookmark& mark : marks) {
            table.GotoBookmark(mark);
            FChecksum += readFields(table);
        }
        return perOperation(seconds(timer), int(marks.size()), LayerHandle());
    }

    // Both sides run the filters once untimed first: whichever went first
    // would otherwise pay for reading the pages from the disk for both.
    TScaleCost LayerFilter()
    {
        constexpr int repeats = 5;
        TTable table;
        OpenTable(table);
        TTiming total;
        for (int i = -repeats; i < repeats; ++i) {
            // Passes -5 to -1 are the untimed ones and map to values 0 to 4, the same five filters
            // that passes 0 to 4 then time: TIN-5 to TIN-9.
            const int value = i < 0 ? i + repeats : i;
            if (i == 0)
                startPages(LayerHandle());
            // A timer for each pass leaves the CPU of switching the filter off out of the total.
            // The page counters run on through all timed passes, so pages read by the switching
            // off still count.
            TStopwatch timer;
            timer.start();
            // The text is set while filtering is off; finding the first matching row falls between
            // here and the field reads, inside the timer.
            table.SetFilter(QStringLiteral("TIN = 'TIN-%1'").arg(value + 5));
            table.SetFiltered(true);
            FChecksum += readFields(table);
            if (i >= 0)
                total.Cpu += seconds(timer).Cpu;
            table.SetFiltered(false);
        }
        return perOperation(total, repeats, LayerHandle());
    }

    // ---- plain SQLite

    TScaleCost PlainLast()
    {
        constexpr int repeats = 20;
        TStopwatch timer;
        startPages(FPlain);
        timer.start();
        for (int i = 0; i < repeats; ++i) {
            TPlainStatement last(FPlain, PlainFrom() + Order(" DESC") + " LIMIT 1");   // fresh, as an open is
            last.Row(FChecksum);
        }
        return perOperation(seconds(timer), repeats, FPlain);
    }

    TScaleCost PlainFind()
    {
        // Must equal the repeats in LayerFresh. Each repeat uses up one probe, and with unequal
        // numbers FPlainProbe would drift from FProbe and the later batches would start on
        // different rows.
        constexpr int repeats = 20;
        TStopwatch timer;
        startPages(FPlain);
        timer.start();
        for (int i = 0; i < repeats; ++i) {
            // Among equal names the order and limit pick the one with the lowest row id.
            TPlainStatement find(FPlain, PlainFrom() + " WHERE \"Name\" COLLATE NOCASE = ?1" + Order() + " LIMIT 1");
            find.BindText(1, SampleName(FPlainProbe++));
            find.Row(FChecksum);
        }
        return perOperation(seconds(timer), repeats, FPlain);
    }

    // The row the plain cursor starts a batch on, as the layer's FindNearest.
    void PlainStart(QString& name, qint64& rowId)
    {
        TPlainStatement nearest(FPlain, "SELECT \"Name\", rowid FROM " + Quoted(ScalePlainTable)
                                            + " WHERE \"Name\" COLLATE NOCASE >= ?1" + Order() + " LIMIT 1");
        nearest.BindText(1, SampleName(FPlainProbe++));
        check(sqlite3_step(*nearest), FPlain);
        name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*nearest, 0)));
        rowId = sqlite3_column_int64(*nearest, 1);
    }

    // Moves the plain cursor to the row after (name, rowId).
    void PlainNext(TPlainStatement& next, QString& name, qint64& rowId)
    {
        // The old position is bound first, since name and rowId are overwritten below once the
        // next row is found.
        next.BindText(1, name);
        sqlite3_bind_int64(*next, 2, rowId);
        // Past the last row nothing is found and the position stays as it was, so the following
        // write gets the same row id again.
        if (next.Row(FChecksum)) {
            // Relies on the column order of SELECT *: column 4 for the Name, column 1 for the row
            // id. Both are copied out before the reset, which invalidates the text pointer.
            name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(*next, 4)));
            rowId = sqlite3_column_int64(*next, 1);
        }
        next.Reset();
    }

    // Runs one write and one move per step in a single transaction, as LayerBatch does. The
    // position is held as values, not as an open cursor, so moving on works even after the row it
    // names was deleted: the seek needs the key, not the row.
    TScaleCost PlainBatch(const QByteArray& writeSql, const std::function<void(TPlainStatement&, int, qint64)>& bind)
    {
        QString name;
        qint64 rowId = 0;
        PlainStart(name, rowId);
        TPlainStatement write(FPlain, writeSql);
        TPlainStatement next(FPlain, PlainNextSql());
        TStopwatch timer;
        startPages(FPlain);
        timer.start();
        // Takes the write lock at once instead of at the first write.
        check(sqlite3_exec(FPlain, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), FPlain);
        for (int i = 0; i < ScaleBatch; ++i) {
            bind(write, i, rowId);
            check(sqlite3_step(*write), FPlain);
            write.Reset();
            // After an insert the cursor stands on the new row, so the move starts from there. The
            // test is on the statement's text, which must therefore begin with INSERT in capitals.
            // BindSample has left the new row's name in FInsertedName.
            if (writeSql.startsWith("INSERT")) {
                rowId = sqlite3_last_insert_rowid(FPlain);
                name = FInsertedName;
            }
            PlainNext(next, name, rowId);
        }
        check(sqlite3_exec(FPlain, "COMMIT", nullptr, nullptr, nullptr), FPlain);
        return perOperation(seconds(timer), ScaleBatch, FPlain);
    }

    TScaleCost PlainDelete()
    {
        return PlainBatch("DELETE FROM " + Quoted(ScalePlainTable) + " WHERE rowid = ?1",
                          [](TPlainStatement& write, int, qint64 rowId) { sqlite3_bind_int64(*write, 1, rowId); });
    }

    TScaleCost PlainEditNext()
    {
        return PlainBatch("UPDATE " + Quoted(ScalePlainTable) + " SET \"Box1\" = ?1 WHERE rowid = ?2",
                          [](TPlainStatement& write, int i, qint64 rowId) {
                              sqlite3_bind_int64(*write, 1, i);
                              sqlite3_bind_int64(*write, 2, rowId);
                          });
    }

    TScaleCost PlainAppendNext()
    {
        // Builds two matching lists: for fields A and B, the quoted names "A", "B" and the marks
        // ?, ?. Field f thus gets parameter f + 1, which BindSample counts on.
        QByteArray columns;
        QByteArray params;
        for (size_t f = 0; f < FDef.Fields.size(); ++f) {
            columns += (f ? ", " : "") + Quoted(FDef.Fields[f].Name);
            params += f ? ", ?" : "?";
        }
        return PlainBatch("INSERT INTO " + Quoted(ScalePlainTable) + " (" + columns + ") VALUES (" + params + ")",
                          [this](TPlainStatement& write, int i, qint64) { BindSample(write, FRows + i); });
    }

    void BindSample(TPlainStatement& insert, qint64 i)
    {
        TSampleRow row;
        makeRow(FDef, i, row);
        for (size_t f = 0; f < FDef.Fields.size(); ++f) {
            const int param = int(f + 1);
            // Null here matches LayerAppend, which leaves this field alone. Further down, empty
            // text is bound as null too, not as an empty string.
            if (FDef.Fields[f].Type == TFieldType::AutoInc)
                sqlite3_bind_null(*insert, param);
            else if (row.IsText[f] && !row.Texts[f].isEmpty())
                insert.BindText(param, row.Texts[f]);
            else if (row.IsText[f])
                sqlite3_bind_null(*insert, param);
            else
                sqlite3_bind_int64(*insert, param, row.Numbers[f]);
        }
        FInsertedName = row.Texts[4];
    }

    // Needs FMarks filled by LayerGoto, and needs both tables to hold the same row ids. The
    // statement is prepared once, outside the timing, as the layer's table is already open in its
    // own run.
    TScaleCost PlainGoto()
    {
        TPlainStatement fetch(FPlain, PlainFrom() + " WHERE rowid = ?1");
        TStopwatch timer;
        startPages(FPlain);
        timer.start();
        for (const qint64 rowId : FMarks) {
            sqlite3_bind_int64(*fetch, 1, rowId);
            fetch.Row(FChecksum);
            fetch.Reset();
        }
        return perOperation(seconds(timer), int(FMarks.size()), FPlain);
    }

    TScaleCost PlainFilter()
    {
        constexpr int repeats = 5;
        // COALESCE lets a null TIN compare as empty text, and it keeps an index on the bare column
        // from answering the search. The limit stops at the first match in Name order.
        TPlainStatement first(FPlain, PlainFrom() + " WHERE COALESCE(\"TIN\", '') = ?1" + Order() + " LIMIT 1");
        // One pass over the same five values LayerFilter uses, called once to warm up and once for
        // the timing.
        const auto run = [&] {
            for (int i = 0; i < repeats; ++i) {
                first.BindText(1, QStringLiteral("TIN-%1").arg(i + 5));
                first.Row(FChecksum);
                first.Reset();
            }
        };
        run();
        TStopwatch timer;
        startPages(FPlain);
        timer.start();
        run();
        return perOperation(seconds(timer), repeats, FPlain);
    }

    TDatabase& FDb;
    // Not owned: runSize opens it and closes it after the run.
    sqlite3* FPlain;
    // Rows at the time of the fill, not updated by deletes or appends. It must be above zero, as
    // SampleName takes a remainder by it.
    qint64 FRows;
    TTableDef FDef;
    // Advances on the layer's side as FPlainProbe does on the plain side. The searches use 0 to 19
    // on both, then the delete, append and edit batches start from 20, 21 and 22.
    int FProbe = 0;
    int FPlainProbe = 0;
    std::vector<qint64> FMarks;
    // Set by BindSample and read by PlainBatch right after the insert, to place the cursor on the
    // new row.
    QString FInsertedName;
    qint64 FChecksum = 0;
};

// ---------------------------------------------------------------------------
// Peak memory of a walk, in a process of its own

long peakKilobytes()
{
    // Linux keeps the peak resident memory of a process here. Where the file or its line is
    // absent, the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // From "VmHWM:  12345 kB", dropping six characters and trimming leaves "12345 kB", whose
        // first word is the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

// The child's side of walkPeak. Any side other than "layer" means the plain one. Its output is a
// single line of row count, peak and checksum, in the order walkPeak splits it.
int walkAlone(const QString& side, const QString& file)
{
    qint64 rows = 0;
    qint64 checksum = 0;
    if (side == QLatin1String("layer")) {
        TDatabase db(file);
        db.open();
        TTable table(&db);
        table.SetTableName(ScaleLayerTable);
        table.SetIndexName(ScaleIndex);
        table.Open();
        for (; !table.Eof(); table.Next(), ++rows)
            checksum += readFields(table);
    } else {
        sqlite3* plain = nullptr;
        check(sqlite3_open_v2(QFile::encodeName(file).constData(), &plain, SQLITE_OPEN_READONLY, nullptr), plain);
        // A negative size is in KiB, so the page cache may take up to 16 MiB, the same limit
        // runSize sets on its plain connection.
        check(sqlite3_exec(plain, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr), plain);
        TPlainStatement walk(plain, "SELECT * FROM " + TDbStorage::Quote(ScalePlainTable) + " ORDER BY \"Name\" COLLATE NOCASE, rowid");
        while (walk.Row(checksum))
            ++rows;
        sqlite3_close(plain);
    }
    // The peak is a high-water mark that does not fall when memory is released, so it can be read
    // after the walk is over.
    std::printf("%lld %ld %lld\n", rows, peakKilobytes(), checksum);
    return 0;
}

// Starts this same program with --walk and waits without a time limit. A fresh process is needed
// because the peak of this one already includes the fills and measurements.
long walkPeak(const QString& side, const QString& file)
{
    QProcess walk;
    walk.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--walk"), side, file});
    walk.waitForFinished(-1);
    // Output such as "1000000 45000 123" gives 45000. If the child printed nothing, split still
    // returns one empty element, so front() is valid and the result is -1.
    const QList<QByteArray> fields = walk.readAllStandardOutput().trimmed().split(' ');
    std::printf("  walk, %s: %s rows\n", qPrintable(side), fields.front().constData());
    return fields.size() > 1 ? fields[1].toLong() : -1;
}

// ---------------------------------------------------------------------------

void fill(TDatabase& db, sqlite3* plain, qint64 rows)
{
    // The layer creates both tables, and the plain connection fills both from the same definition
    // and row count, so the copies start out alike.
    for (const QString& name : {ScaleLayerTable, ScalePlainTable}) {
        const TTableDef def = miscTable(name);
        db.createTable(def);
        BenchTable::plainAppend(plain, def, rows);
    }
}

std::vector<TScaleResult> runSize(const QString& folder, qint64 rows, bool keepFile, QString& file)
{
    // The path is handed back through the last parameter; the file remains there if keepFile is
    // set.
    file = folder + QStringLiteral("/scale-%1.abs").arg(rows);
    // Clears a file left by an earlier run, so the tables are created in an empty one.
    QFile::remove(file);
    TDatabase db(file);
    db.open();
    sqlite3* plain = nullptr;
    // No create flag is given, so the file must already exist; opening the layer's database first
    // sees to that. Without SQLite's mutexes this connection must stay on one thread.
    check(sqlite3_open_v2(QFile::encodeName(file).constData(), &plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), plain);
    check(sqlite3_exec(plain, "PRAGMA cache_size=-16384; PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), plain);
    fill(db, plain, rows);
    // The TScaleRun is a temporary that ends with this statement, before the connections it
    // borrows are closed.
    std::vector<TScaleResult> results = TScaleRun(db, plain, rows).Run();
    sqlite3_close(plain);
    db.close();
    std::printf("\n%lld rows                     layer us   plain us   layer/plain   pages read, written: layer     plain\n", rows);
    for (const TScaleResult& result : results) {
        const TScaleCost& layer = result.Layer;
        const TScaleCost& plain = result.Plain;
        std::printf("  %-28s %9.1f  %9.1f  %8.2fx  %20.2f %6.2f  %7.2f %6.2f\n", result.Name.c_str(), layer.Micros, plain.Micros,
                    layer.Micros / plain.Micros, layer.PagesRead, layer.PagesWritten, plain.PagesRead, plain.PagesWritten);
    }
    if (!keepFile)
        QFile::remove(file);
    return results;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Tested before the normal arguments are parsed, or the child process would take "--walk" and
    // its operands for table sizes.
    if (args.size() == 3 && args[0] == QLatin1String("--walk"))
        return walkAlone(args[1], args[2]);
    std::vector<qint64> sizes;
    QTemporaryDir scratch;
    QString folder = scratch.path();
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--folder") && i + 1 < args.size())
            folder = args[++i];
        else
            sizes.push_back(args[i].toLongLong());
    }
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    // The map sorts by row count, so its first and last entries are the smallest and largest size
    // in whatever order they were given.
    std::map<qint64, std::vector<TScaleResult>> all;
    // Each call of runSize overwrites this path, so after the loop it names the file of the last
    // size, the one kept for the walks.
    QString largest;
    for (const qint64 rows : sizes)
        all[rows] = runSize(folder, rows, rows == sizes.back(), largest);

    const std::vector<TScaleResult>& small = all.begin()->second;
    const std::vector<TScaleResult>& large = all.rbegin()->second;
    std::printf("\ngrowth from %lld to %lld rows           layer      plain\n", all.begin()->first, all.rbegin()->first);
    // Run adds the same operations in the same order at each size, so equal positions match. A
    // cost going from 10 to 12 microseconds prints as 1.20x; with a single size each growth is
    // 1.00x.
    for (size_t i = 0; i < small.size(); ++i)
        std::printf("  %-28s %8.2fx  %8.2fx\n", small[i].Name.c_str(), large[i].Layer.Micros / small[i].Layer.Micros,
                    large[i].Plain.Micros / small[i].Plain.Micros);

    std::printf("\npeak memory walking %lld rows\n", all.rbegin()->first);
    // The walks run one after the other, with the connections of the measurements already closed
    // by runSize.
    const long layerPeak = walkPeak(QStringLiteral("layer"), largest);
    const long plainPeak = walkPeak(QStringLiteral("plain"), largest);
    std::printf("  layer %ld kB, plain %ld kB, difference %ld kB\n", layerPeak, plainPeak, layerPeak - plainPeak);
    // Removed by hand because the temporary folder's own cleanup does not reach a folder given
    // with --folder.
    QFile::remove(largest);
    return 0;
}
