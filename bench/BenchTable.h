/*
 * Builds one wide table definition and computes its sample rows from the row number alone, so two
 * writers given the same fields store the same content. miscTable gives the definition, makeRow
 * fills a reusable TSampleRow, and plainAppend binds that row to a prepared INSERT inside one
 * transaction. FillRows goes through the database layer instead and leaves the values to its
 * caller. Times come from a TStopwatch, which must be started first and is read through seconds
 * into a TTiming. check ends the process on an SQLite error, while stepSelect prints a failed
 * prepare and carries on.
 */
#pragma once
// The table the database benchmarks work on, shaped like a 1099-MISC form
// table, its sample rows, a CPU-and-wall stopwatch and a plain SQLite fill.
#include "platform/DbDefs.h"
#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/Field.h"
#include "platform/Table.h"

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>

namespace BenchTable {

// A field of the current row of a run's benchmark table.
inline void SetText(TTable& table, const char* field, const QString& value)
{
    table.FieldByName(QLatin1String(field)).SetAsString(value);
}

// Converts whole cents to the units SetAsCurrency takes, a hundred to the cent: 12345 cents become
// 1234500 units.
inline void SetCents(TTable& table, const char* field, qint64 cents)
{
    table.FieldByName(QLatin1String(field)).SetAsCurrency(cents * 100);
}

// Appends rows to a table of the database in one transaction, each filled by fill(table, i).
inline void FillRows(TDatabase& db, const QString& tableName, qint64 rows,
                     const std::function<void(TTable& table, qint64 i)>& fill)
{
    TTable table(&db);
    table.SetTableName(tableName);
    table.Open();
    // One transaction around the loop spares a commit per row. The append and the post are done
    // here, so fill has only to set fields.
    db.startTransaction();
    for (qint64 i = 0; i < rows; ++i) {
        table.Append();
        fill(table, i);
        table.Post();
    }
    db.commit();
}

// 55 fields: the shape of a 1099-MISC table.
inline TTableDef miscTable(const QString& name)
{
    TTableDef def;
    def.Name = name;
    const auto add = [&def](const char* field, TFieldType type, int size = 0) {
        def.Fields.push_back({QString::fromLatin1(field), type, size, false});
    };
    // The position of a field feeds the flags and amounts of makeRow, so adding or moving a field
    // changes the sample data. Tables that are compared with each other need the same fields in
    // the same order.
    add("ID", TFieldType::String, 8);
    add("Counter", TFieldType::AutoInc);
    add("TIN", TFieldType::String, 9);
    add("TINType", TFieldType::String, 1);
    add("Name", TFieldType::String, 40);
    add("Name2", TFieldType::String, 40);
    add("Address", TFieldType::String, 40);
    add("City", TFieldType::String, 29);
    add("State", TFieldType::String, 2);
    add("CFSP", TFieldType::String, 2);
    add("Zip", TFieldType::String, 10);
    add("Foreign", TFieldType::Boolean);
    add("Void", TFieldType::Boolean);
    add("Printed", TFieldType::Boolean);
    add("Summary", TFieldType::Boolean);
    add("Mag", TFieldType::Boolean);
    add("CorrectedG", TFieldType::Boolean);
    add("CorrectedC", TFieldType::Boolean);
    add("SecondTIN", TFieldType::Boolean);
    add("FATCA", TFieldType::Boolean);
    add("DirectSales", TFieldType::Boolean);
    add("CreatedBy", TFieldType::String, 20);
    add("CreatedOn", TFieldType::Date);
    add("UpdatedBy", TFieldType::String, 20);
    add("Account", TFieldType::String, 20);
    add("UpdatedOn", TFieldType::Date);
    for (int box = 1; box <= 20; ++box)
        def.Fields.push_back({QStringLiteral("Box%1").arg(box), TFieldType::Currency, 0, false});
    add("StateID1", TFieldType::String, 15);
    add("StateID2", TFieldType::String, 15);
    add("State1", TFieldType::String, 2);
    add("State2", TFieldType::String, 2);
    add("StateIncome1", TFieldType::Currency);
    add("StateIncome2", TFieldType::Currency);
    add("BulkTinResult", TFieldType::String, 1);
    add("EDelivery", TFieldType::Boolean);
    add("Notes", TFieldType::Memo);
    def.Indexes.push_back({QStringLiteral("PRIMARY"), {QStringLiteral("Counter")}, ixPrimary | ixUnique});
    // Only Name gets values that mix upper and lower case at the start, so case matters to the
    // order of this index.
    def.Indexes.push_back({QStringLiteral("IX_NAME"), {QStringLiteral("Name")}, ixCaseInsensitive});
    return def;
}

// The values of row i, field f, in the storage's terms: text, integer or NULL.
struct TSampleRow {
    // The slots are indexed by field position, so a definition may have at most 64 fields. Texts
    // counts only where IsText is set; elsewhere it may still hold the text of an earlier use.
    QString Texts[64];
    qint64 Numbers[64];
    bool IsText[64];
};

// Depends on nothing but the definition and i, so calling it again with the same i gives the same
// row. It overwrites the flag and number of each field, which lets callers reuse one row object
// for a whole fill.
inline void makeRow(const TTableDef& def, qint64 i, TSampleRow& row)
{
    static const char* const names[] = {"Smith", "johnson", "Williams", "brown", "Jones", "garcia", "Miller", "davis"};
    for (size_t f = 0; f < def.Fields.size(); ++f) {
        const TFieldDef& field = def.Fields[f];
        row.IsText[f] = false;
        row.Numbers[f] = 0;
        switch (field.Type) {
        case TFieldType::String:
            row.IsText[f] = true;
            // Row 1 takes name 7919 % 8 = 7 and number 104729, giving "davis 104729"; row 2 gives
            // "Miller 209458". The number repeats only after 1000003 rows, so names stay distinct
            // in a run of a million. Other texts are cut to the field size: "State-5" becomes
            // "St".
            if (field.Name == QLatin1String("Name"))
                row.Texts[f] = QStringLiteral("%1 %2").arg(QLatin1String(names[(i * 7919) % 8])).arg((i * 104729) % 1000003);
            else
                row.Texts[f] = QStringLiteral("%1-%2").arg(field.Name).arg(i % 997).left(field.Size);
            break;
        case TFieldType::Memo:
            row.IsText[f] = true;
            row.Texts[f] = QString();
            break;
        case TFieldType::Date:
            row.IsText[f] = true;
            // The day stops at 28, so it exists in every month. Row 30 gives month 7 and day 3,
            // "2012-07-03".
            row.Texts[f] = QDate(2012, 1 + int(i % 12), 1 + int(i % 28)).toString(Qt::ISODate);
            break;
        case TFieldType::Boolean:
            // True for one row in three, with the field position shifting which one.
            row.Numbers[f] = (i + qint64(f)) % 3 == 0;
            break;
        case TFieldType::Currency:
            // Amounts are in currency units and stay below 100000000. For row 2, Box1 at position
            // 26 gets 74 + 32098742 = 32098816.
            row.Numbers[f] = (i * 37 + qint64(f) * 1234567) % 100000000;
            break;
        default:
            break;
        }
    }
}

// CPU time of the process: on a busy machine a fairer clock than the wall.
class TStopwatch {
public:
    // Call this before reading: wall() needs a started timer, and cpu() subtracts the reading
    // taken here.
    void start()
    {
        FWall.start();
        FCpu = cpuSeconds();
    }
    double wall() const { return double(FWall.nsecsElapsed()) / 1e9; }
    double cpu() const { return cpuSeconds() - FCpu; }

private:
    static double cpuSeconds()
    {
        timespec now {};
        // This clock adds up the time of all threads of the process, so cpu() can exceed wall().
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }
    QElapsedTimer FWall;
    double FCpu = 0;
};

struct TTiming {
    double Wall = 0;
    double Cpu = 0;
};

// Reads the watch without stopping it, so a later call on the same timer gives a longer time.
inline TTiming seconds(const TStopwatch& timer)
{
    return {timer.wall(), timer.cpu()};
}

inline void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

inline TTiming plainAppend(sqlite3* db, const TTableDef& def, qint64 rows)
{
    QByteArray columns;
    QByteArray params;
    for (size_t f = 0; f < def.Fields.size(); ++f) {
        columns += (f ? ", " : "") + TDbStorage::Quote(def.Fields[f].Name);
        params += f ? ", ?" : "?";
    }
    const QByteArray sql = "INSERT INTO " + TDbStorage::Quote(def.Name) + " (" + columns + ") VALUES (" + params + ")";
    sqlite3_stmt* insert = nullptr;
    // Prepared before the watch starts, so the time covers the transaction and the rows but not
    // the parsing of the SQL.
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), db);
    TSampleRow row;
    TStopwatch timer;
    timer.start();
    // IMMEDIATE takes the write lock now, so a conflict with another connection shows here and not
    // at the first insert.
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    for (qint64 i = 0; i < rows; ++i) {
        makeRow(def, i, row);
        for (size_t f = 0; f < def.Fields.size(); ++f) {
            const int param = int(f + 1);
            const TFieldDef& field = def.Fields[f];
            if (field.Type == TFieldType::AutoInc) {
                // makeRow leaves 0 in this slot. Binding that would give every row the same
                // Counter, which the unique primary index forbids.
                sqlite3_bind_null(insert, param);
            } else if (row.IsText[f]) {
                // The date is parsed and printed back to the same text, so this fill also bears a
                // parsing cost as layerAppend does. A size of -1 keeps a memo whole.
                const QString text = field.Type == TFieldType::Date ? QDate::fromString(row.Texts[f], Qt::ISODate).toString(Qt::ISODate)
                                                                    : row.Texts[f].left(field.Type == TFieldType::String ? field.Size : -1);
                const QByteArray utf8 = text.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is
                // gone before the statement is stepped.
                sqlite3_bind_text(insert, param, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(insert, param, row.Numbers[f]);
            }
        }
        check(sqlite3_step(insert), db);
        // The statement must be reset before the next row can be bound. Old bindings survive a
        // reset, but the loop binds each parameter again.
        sqlite3_reset(insert);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(insert);
    return seconds(timer);
}

// A SELECT of the columns of a table in its default order, the columns quoted.
inline QByteArray selectInOrder(const QString& tableName, const char* columns)
{
    // Names are separated by exactly one space; a second space would yield an empty column name.
    // "Mag Void" becomes "Mag", "Void" in quotes. The table needs a Counter column for the
    // ordering.
    const QStringList names = QString::fromLatin1(columns).split(u' ');
    return (QStringLiteral("SELECT \"") + names.join(QStringLiteral("\", \""))
            + QStringLiteral("\" FROM \"%1\" ORDER BY Counter").arg(tableName))
        .toUtf8();
}

// Plain SQLite stepping the statement over every row and touching each
// column; the number of columns comes back for the printout.
inline TTiming stepSelect(const QString& path, const QByteArray& sql, int* columns = nullptr)
{
    TStopwatch timer;
    // Opening the file, preparing and closing are all inside the measured time.
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        std::printf("  (sqlite: %s)\n", sqlite3_errmsg(db));
    // After a failed prepare the statement is null: the count is 0 and no row is stepped, so the
    // run ends with 0 bytes.
    const int count = sqlite3_column_count(statement);
    if (columns)
        *columns = count;
    qint64 bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < count; ++c) {
            // Asking an integer column for its bytes makes SQLite convert it to text. The total is
            // therefore no pure byte count: an integer 1234567 adds 7 for its length and 1 for its
            // lowest bit.
            bytes += sqlite3_column_bytes(statement, c);
            bytes += sqlite3_column_int64(statement, c) & 1;
        }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    std::printf("  (sqlite read %lld bytes)\n", static_cast<long long>(bytes));
    return seconds(timer);
}

} // namespace BenchTable
