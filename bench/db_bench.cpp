// Speed of the database layer against plain SQLite statements doing the same
// work in the same run: appending a million rows of a table shaped like a
// 1099-MISC form table inside one transaction, opening it, and walking it in
// IX_NAME order reading every field.
//
//   db_bench [rows] [folder]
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

// 55 fields: the shape of a 1099-MISC table.
TTableDef miscTable(const QString& name)
{
    TTableDef def;
    def.Name = name;
    const auto add = [&def](const char* field, TFieldType type, int size = 0) {
        def.Fields.push_back({QString::fromLatin1(field), type, size, false});
    };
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
    def.Indexes.push_back({QStringLiteral("IX_NAME"), {QStringLiteral("Name")}, ixCaseInsensitive});
    return def;
}

// The values of row i, field f, in the storage's terms: text, integer or NULL.
struct TSampleRow {
    QString Texts[64];
    qint64 Numbers[64];
    bool IsText[64];
};

void makeRow(const TTableDef& def, qint64 i, TSampleRow& row)
{
    static const char* const names[] = {"Smith", "johnson", "Williams", "brown", "Jones", "garcia", "Miller", "davis"};
    for (size_t f = 0; f < def.Fields.size(); ++f) {
        const TFieldDef& field = def.Fields[f];
        row.IsText[f] = false;
        row.Numbers[f] = 0;
        switch (field.Type) {
        case TFieldType::String:
            row.IsText[f] = true;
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
            row.Texts[f] = QDate(2012, 1 + int(i % 12), 1 + int(i % 28)).toString(Qt::ISODate);
            break;
        case TFieldType::Boolean:
            row.Numbers[f] = (i + qint64(f)) % 3 == 0;
            break;
        case TFieldType::Currency:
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

TTiming seconds(const TStopwatch& timer)
{
    return {timer.wall(), timer.cpu()};
}

// ---------------------------------------------------------------------------
// The layer

TTiming layerAppend(TDatabase& db, const TTableDef& def, qint64 rows)
{
    TTable table(&db);
    table.SetTableName(def.Name);
    table.SetIndexName(QStringLiteral("IX_NAME"));
    table.Open();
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
            case TFieldType::AutoInc: break;
            case TFieldType::Date: fields[f]->SetAsDate(QDate::fromString(row.Texts[f], Qt::ISODate)); break;
            case TFieldType::Boolean: fields[f]->SetAsBoolean(row.Numbers[f] != 0); break;
            case TFieldType::Currency: fields[f]->SetAsCurrency(row.Numbers[f]); break;
            default: fields[f]->SetAsString(row.Texts[f]); break;
            }
        }
        table.Post();
    }
    db.commit();
    return seconds(timer);
}

struct TWalkResult {
    TTiming Seconds;
    qint64 Rows = 0;
    qint64 Checksum = 0;
};

TWalkResult layerWalk(TTable& table, const TTableDef& def)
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
            default: result.Checksum += fields[f]->AsString().size(); break;
            }
        }
        ++result.Rows;
    }
    result.Seconds = seconds(timer);
    return result;
}

// ---------------------------------------------------------------------------
// Plain SQLite

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

TTiming plainAppend(sqlite3* db, const TTableDef& def, qint64 rows)
{
    QByteArray columns;
    QByteArray params;
    for (size_t f = 0; f < def.Fields.size(); ++f) {
        columns += (f ? ", " : "") + TDbStorage::Quote(def.Fields[f].Name);
        params += f ? ", ?" : "?";
    }
    const QByteArray sql = "INSERT INTO " + TDbStorage::Quote(def.Name) + " (" + columns + ") VALUES (" + params + ")";
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), db);
    TSampleRow row;
    TStopwatch timer;
    timer.start();
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    for (qint64 i = 0; i < rows; ++i) {
        makeRow(def, i, row);
        for (size_t f = 0; f < def.Fields.size(); ++f) {
            const int param = int(f + 1);
            const TFieldDef& field = def.Fields[f];
            if (field.Type == TFieldType::AutoInc) {
                sqlite3_bind_null(insert, param);
            } else if (row.IsText[f]) {
                const QString text = field.Type == TFieldType::Date ? QDate::fromString(row.Texts[f], Qt::ISODate).toString(Qt::ISODate)
                                                                    : row.Texts[f].left(field.Type == TFieldType::String ? field.Size : -1);
                const QByteArray utf8 = text.toUtf8();
                sqlite3_bind_text(insert, param, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(insert, param, row.Numbers[f]);
            }
        }
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_finalize(insert);
    return seconds(timer);
}

TWalkResult plainWalk(sqlite3* db, const TTableDef& def)
{
    const QByteArray sql = "SELECT * FROM " + TDbStorage::Quote(def.Name) + " ORDER BY \"Name\" COLLATE NOCASE, rowid";
    sqlite3_stmt* select = nullptr;
    TWalkResult result;
    TStopwatch timer;
    timer.start();
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr), db);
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
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
                result.Checksum += QDate::fromString(QString::fromUtf8(text, sqlite3_column_bytes(select, column)), Qt::ISODate).day();
                break;
            }
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
                result.Checksum += QString::fromUtf8(text, sqlite3_column_bytes(select, column)).size();
                break;
            }
            }
        }
        ++result.Rows;
    }
    sqlite3_finalize(select);
    result.Seconds = seconds(timer);
    return result;
}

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
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QTemporaryDir scratch;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();
    const QString file = folder + QStringLiteral("/bench.abs");
    QFile::remove(file);

    TDatabase db(file);
    db.open();
    const TTableDef layerDef = miscTable(QStringLiteral("T00ABENCH"));
    const TTableDef plainDef = miscTable(QStringLiteral("T00APLAIN"));
    db.createTable(layerDef);
    db.createTable(plainDef);

    sqlite3* plain = nullptr;
    check(sqlite3_open_v2(QFile::encodeName(file).constData(), &plain, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), plain);
    check(sqlite3_exec(plain, "PRAGMA cache_size=-16384; PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), plain);

    std::printf("%lld rows, %zu fields, file %s\n", rows, layerDef.Fields.size(), qPrintable(file));
    const TTiming plainAppendTime = plainAppend(plain, plainDef, rows);
    const TTiming layerAppendTime = layerAppend(db, layerDef, rows);
    report("append in one transaction", rows, layerAppendTime, plainAppendTime);

    TTable table(&db);
    table.SetTableName(layerDef.Name);
    table.SetIndexName(QStringLiteral("IX_NAME"));
    TStopwatch openTimer;
    openTimer.start();
    table.Open();
    const TTiming openTime = seconds(openTimer);
    std::printf("%-26s wall %.2f ms, cpu %.2f ms (first record \"%s\")\n", "open the table", openTime.Wall * 1000, openTime.Cpu * 1000,
                qPrintable(table.FieldByName(QStringLiteral("Name")).AsString()));

    const TWalkResult plainResult = plainWalk(plain, plainDef);
    const TWalkResult layerResult = layerWalk(table, layerDef);
    report("walk in IX_NAME order", rows, layerResult.Seconds, plainResult.Seconds);
    if (plainResult.Rows != layerResult.Rows || plainResult.Checksum != layerResult.Checksum) {
        std::printf("MISMATCH: plain %lld rows checksum %lld, layer %lld rows checksum %lld\n", plainResult.Rows,
                    plainResult.Checksum, layerResult.Rows, layerResult.Checksum);
        return 1;
    }
    sqlite3_close(plain);
    return 0;
}
