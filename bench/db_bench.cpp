// Speed of the database layer against plain SQLite statements doing the same
// work in the same run: appending a million rows of a table shaped like a
// 1099-MISC form table inside one transaction, opening it, and walking it in
// IX_NAME order reading every field; then walking it in table order reading
// every field in its stored form (texts as their bytes, amounts as units), the
// bare cost of a walk against the SELECT of the same rows.
//
//   db_bench [rows] [folder]
#include "BenchTable.h"

#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/Table.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

using BenchTable::check;
using BenchTable::makeRow;
using BenchTable::miscTable;
using BenchTable::plainAppend;
using BenchTable::seconds;
using BenchTable::TSampleRow;
using BenchTable::TStopwatch;
using BenchTable::TTiming;

// ---------------------------------------------------------------------------
// The layer

TTiming layerAppend(TDatabase& db, const TTableDef& def, qint64 rows)
{
    // Fills the table through the layer with the rows plainAppend writes by SQL. Opening the table
    // and looking up the fields come before the watch starts, while makeRow and the commit are
    // timed, as they are in plainAppend.
    TTable table(&db);
    table.SetTableName(def.Name);
    table.SetIndexName(QStringLiteral("IX_NAME"));
    table.Open();
    // Looked up once and used by position, so that the loop measures no lookups by name. fields,
    // def.Fields and the slots of row must stay in the same order.
    std::vector<TField*> fields;
    for (const TFieldDef& field : def.Fields)
        fields.push_back(&table.FieldByName(field.Name));
    TSampleRow row;
    TStopwatch timer;
    timer.start();
    db.startTransaction();
    for (qint64 i = 0; i < rows; ++i) {
        makeRow(def, i, row);
        table.Append();
        for (size_t f = 0; f < def.Fields.size(); ++f) {
            switch (def.Fields[f].Type) {
            // Left unset, so that the number comes from the table and not from the 0 in the sample
            // row.
            case TFieldType::AutoInc: break;
            case TFieldType::Date: fields[f]->SetAsDate(QDate::fromString(row.Texts[f], Qt::ISODate)); break;
            case TFieldType::Boolean: fields[f]->SetAsBoolean(row.Numbers[f] != 0); break;
            // The sample number is already in currency units, so it goes in without the factor
            // SetCents applies.
            case TFieldType::Currency: fields[f]->SetAsCurrency(row.Numbers[f]); break;
            default: fields[f]->SetAsString(row.Texts[f]); break;
            }
        }
        table.Post();
    }
    // The commit belongs to the measured time, as in plainAppend; without it the two figures would
    // not cover the same work.
    db.commit();
    return seconds(timer);
}

// What a walk brings back. Rows and Checksum are compared between a layer walk and its plain
// counterpart, so both must add the same amount for each field type. Being a sum, the checksum
// speaks for the content read, not for the order of the rows.
struct TWalkResult {
    TTiming Seconds;
    qint64 Rows = 0;
    qint64 Checksum = 0;
};

// Walks the open table in whatever index order it was given and converts each field to its program
// type. It pairs with plainWalk reading AsStrings, since both count the length of a QString.
TWalkResult layerWalk(TTable& table, const TTableDef& def)
{
    std::vector<TField*> fields;
    for (const TFieldDef& field : def.Fields)
        fields.push_back(&table.FieldByName(field.Name));
    TWalkResult result;
    TStopwatch timer;
    timer.start();
    // First() puts the walk at the start wherever the table stood before, so the caller need not
    // position it.
    for (table.First(); !table.Eof(); table.Next()) {
        for (size_t f = 0; f < def.Fields.size(); ++f) {
            switch (def.Fields[f].Type) {
            case TFieldType::AutoInc: result.Checksum += fields[f]->AsLargeInt(); break;
            // Adds the day of the month, 3 for 2012-07-03; an invalid date adds 0.
            case TFieldType::Date: result.Checksum += fields[f]->AsDate().day(); break;
            case TFieldType::Boolean: result.Checksum += fields[f]->AsBoolean(); break;
            case TFieldType::Currency: result.Checksum += fields[f]->AsCurrency(); break;
            default: result.Checksum += fields[f]->AsString().size(); break;
            }
        }
        ++result.Rows;
    }
    result.Seconds = seconds(timer);
    return result;
}

// Every field as it is stored: the walk of an e-file run.
TWalkResult layerTableWalk(TTable& table, const TTableDef& def)
{
    std::vector<TField*> fields;
    for (const TFieldDef& field : def.Fields)
        fields.push_back(&table.FieldByName(field.Name));
    TWalkResult result;
    TStopwatch timer;
    timer.start();
    for (table.First(); !table.Eof(); table.Next()) {
        for (size_t f = 0; f < def.Fields.size(); ++f) {
            switch (def.Fields[f].Type) {
            case TFieldType::AutoInc: result.Checksum += fields[f]->AsLargeInt(); break;
            case TFieldType::Date: result.Checksum += fields[f]->AsDate().day(); break;
            case TFieldType::Boolean: result.Checksum += fields[f]->AsBoolean(); break;
            case TFieldType::Currency: result.Checksum += fields[f]->AsCurrency(); break;
            default: {
                // A fresh view for each field starts out empty, so a text from the field before
                // can never be counted again.
                QByteArrayView text;
                fields[f]->StoredText(text);
                result.Checksum += text.size();
                break;
            }
            }
        }
        ++result.Rows;
    }
    result.Seconds = seconds(timer);
    return result;
}

// ---------------------------------------------------------------------------
// Plain SQLite

// How a walk reads a text column: as the string a program would make of it,
// or as the bytes stored, as the layer's in-place reads take them.
enum class TPlainTexts { AsStrings, AsStored };

// SELECT * is read by field position, so the table's columns must stand in the order of def. The
// order argument goes into the SQL unquoted and has to be a complete ORDER BY list.
TWalkResult plainWalk(sqlite3* db, const TTableDef& def, const char* order, TPlainTexts texts)
{
    const QByteArray sql = "SELECT * FROM " + TDbStorage::Quote(def.Name) + " ORDER BY " + order;
    sqlite3_stmt* select = nullptr;
    TWalkResult result;
    TStopwatch timer;
    timer.start();
    // The prepare falls inside the measured time here, unlike in plainAppend.
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr), db);
    // Any result other than a row ends the loop, an error included; rows missed that way show up
    // in main as a different row count.
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (size_t f = 0; f < def.Fields.size(); ++f) {
            const int column = int(f);
            switch (def.Fields[f].Type) {
            case TFieldType::AutoInc:
            case TFieldType::Boolean:
            case TFieldType::Currency:
                result.Checksum += sqlite3_column_int64(select, column);
                break;
            case TFieldType::Date: {
                // The text is fetched first, so that the byte count asked for next is that of the
                // UTF-8 form.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
                result.Checksum += QDate::fromString(QString::fromUtf8(text, sqlite3_column_bytes(select, column)), Qt::ISODate).day();
                break;
            }
            default:
                // The choice decides what is counted as well as the cost: "é" adds 2 as stored
                // bytes but 1 as a string. The sample texts are plain ASCII, where both lengths
                // agree.
                if (texts == TPlainTexts::AsStored) {
                    sqlite3_column_blob(select, column);
                    result.Checksum += sqlite3_column_bytes(select, column);
                } else {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
                    result.Checksum += QString::fromUtf8(text, sqlite3_column_bytes(select, column)).size();
                }
                break;
            }
        }
        ++result.Rows;
    }
    sqlite3_finalize(select);
    result.Seconds = seconds(timer);
    return result;
}

// The ratios divide the layer's time by the plain one, so a figure above 1 means the layer is
// slower. A million rows in 4 s against 2 s print as 250000 and 500000 rows/s and 2.00x. Swapping
// the two timings would turn the meaning round.
void report(const char* what, qint64 rows, TTiming layer, TTiming plain)
{
    std::printf("%-26s wall: layer %9.0f rows/s, plain %9.0f rows/s (%.2fx)   cpu: layer %9.0f rows/s, plain %9.0f rows/s (%.2fx)\n",
                what, double(rows) / layer.Wall, double(rows) / plain.Wall, layer.Wall / plain.Wall,
                double(rows) / layer.Cpu, double(rows) / plain.Cpu, layer.Cpu / plain.Cpu);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number gives 0 rows, not the default.
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QTemporaryDir scratch;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    const QString file = folder + QStringLiteral("/bench.abs");
    // Both tables are created anew below, so a file left in the folder by an earlier run has to go
    // first.
    QFile::remove(file);

    TDatabase db(file);
    db.open();
    const TTableDef layerDef = miscTable(QStringLiteral("T00ABENCH"));
    // Same fields under another name: each side fills a table of its own in the same file, and the
    // data can still be compared.
    const TTableDef plainDef = miscTable(QStringLiteral("T00APLAIN"));
    db.createTable(layerDef);
    db.createTable(plainDef);

    sqlite3* plain = nullptr;
    // Opened without the create flag, so the file must already exist. NOMUTEX drops SQLite's
    // locking of the connection, which is fine while a single thread uses it, as here.
    check(sqlite3_open_v2(QFile::encodeName(file).constData(), &plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), plain);
    // A negative cache size counts KiB, so this is 16 MiB.
    check(sqlite3_exec(plain, "PRAGMA cache_size=-16384; PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), plain);

    std::printf("%lld rows, %zu fields, file %s\n", rows, layerDef.Fields.size(), qPrintable(file));
    // The two fills run one after the other because they write to the same file through separate
    // connections; each commits before the next begins.
    const TTiming plainAppendTime = plainAppend(plain, plainDef, rows);
    const TTiming layerAppendTime = layerAppend(db, layerDef, rows);
    report("append in one transaction", rows, layerAppendTime, plainAppendTime);

    TTable table(&db);
    table.SetTableName(layerDef.Name);
    table.SetIndexName(QStringLiteral("IX_NAME"));
    TStopwatch openTimer;
    openTimer.start();
    // Only Open() is timed. The first record is read for the printout after the time has been
    // taken.
    table.Open();
    const TTiming openTime = seconds(openTimer);
    std::printf("%-26s wall %.2f ms, cpu %.2f ms (first record \"%s\")\n", "open the table", openTime.Wall * 1000, openTime.Cpu * 1000,
                qPrintable(table.FieldByName(QStringLiteral("Name")).AsString()));

    // The order spelled out here has to match IX_NAME, ignoring case, with rowid settling equal
    // names; otherwise the two sides would be timed on different work.
    const TWalkResult plainResult = plainWalk(plain, plainDef, "\"Name\" COLLATE NOCASE, rowid", TPlainTexts::AsStrings);
    const TWalkResult layerResult = layerWalk(table, layerDef);
    report("walk in IX_NAME order", rows, layerResult.Seconds, plainResult.Seconds);
    // A speed counts only if both sides read the same data, so a difference ends the program with
    // exit code 1 before the second walk.
    if (plainResult.Rows != layerResult.Rows || plainResult.Checksum != layerResult.Checksum) {
        std::printf("MISMATCH: plain %lld rows checksum %lld, layer %lld rows checksum %lld\n", plainResult.Rows,
                    plainResult.Checksum, layerResult.Rows, layerResult.Checksum);
        return 1;
    }

    // No index name is set, so this table walks in its default order, set against rowid order on
    // the plain side.
    TTable inOrder(&db);
    inOrder.SetTableName(layerDef.Name);
    inOrder.Open();
    const TWalkResult plainInOrder = plainWalk(plain, plainDef, "rowid", TPlainTexts::AsStored);
    const TWalkResult layerInOrder = layerTableWalk(inOrder, layerDef);
    report("walk in table order", rows, layerInOrder.Seconds, plainInOrder.Seconds);
    if (plainInOrder.Rows != layerInOrder.Rows || plainInOrder.Checksum != layerInOrder.Checksum) {
        std::printf("MISMATCH: plain %lld rows checksum %lld, layer %lld rows checksum %lld\n", plainInOrder.Rows,
                    plainInOrder.Checksum, layerInOrder.Rows, layerInOrder.Checksum);
        return 1;
    }
    sqlite3_close(plain);
    return 0;
}
