// The database object: the catalogue of table definitions, table names,
// transactions, several files at once, read-only and exclusive opening and the
// integrity check with its repair events.
#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Runs the database layer against real SQLite files, often with a second connection to the same
// file in the part of another station. Definitions go in through createTable or addIndex and are
// compared with what tableDef reads back, by the same connection or by another. The helpers open a
// table of their own for each call and close it on return, so they leave no cursor behind. Where a
// test needs a state the layer would not write itself, it goes beneath it with plain SQL.
TTableDef everyType()
{
    TTableDef def;
    def.Name = QStringLiteral("T00AX1");
    // Sizes are given for the text and memo fields only, and 0 must read back as 0 for the rest.
    // The last name begins with a digit, which SQL accepts only in quotes.
    def.Fields = {
        {QStringLiteral("ID"), TFieldType::String, 8, false},
        {QStringLiteral("Counter"), TFieldType::AutoInc, 0, false},
        {QStringLiteral("Void"), TFieldType::Boolean, 0, false},
        {QStringLiteral("Paid"), TFieldType::Date, 0, false},
        {QStringLiteral("Stamp"), TFieldType::DateTime, 0, false},
        {QStringLiteral("Count"), TFieldType::Integer, 0, false},
        {QStringLiteral("Small"), TFieldType::SmallInt, 0, false},
        {QStringLiteral("Rate"), TFieldType::Float, 0, false},
        {QStringLiteral("Box1"), TFieldType::Currency, 0, false},
        {QStringLiteral("Notes"), TFieldType::Memo, 240, false},
        {QStringLiteral("EMF"), TFieldType::Blob, 0, false},
        {QStringLiteral("1098TInstructions"), TFieldType::Memo, 128, false},
    };
    // The indexes cover a pair of options together, single options and a key of two fields, so a
    // lost option or a changed field order shows.
    def.Indexes = {
        {QStringLiteral("PRIMARY"), {QStringLiteral("Counter")}, ixPrimary | ixUnique},
        {QStringLiteral("IX_ID"), {QStringLiteral("ID"), QStringLiteral("Paid")}, ixCaseInsensitive},
        {QStringLiteral("IX_UNIQUE"), {QStringLiteral("Count")}, ixUnique},
    };
    return def;
}

// Fields and indexes are compared by position, so their order is part of the definition. The sizes
// are asserted first because the loops index both lists by the expected length. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void expectSameDefinition(const TTableDef& actual, const TTableDef& expected)
{
    EXPECT_EQ(actual.Name, expected.Name);
    ASSERT_EQ(actual.Fields.size(), expected.Fields.size());
    for (size_t i = 0; i < expected.Fields.size(); ++i) {
        EXPECT_EQ(actual.Fields[i].Name, expected.Fields[i].Name) << "field " << i;
        EXPECT_EQ(actual.Fields[i].Type, expected.Fields[i].Type) << "field " << i;
        EXPECT_EQ(actual.Fields[i].Size, expected.Fields[i].Size) << "field " << i;
    }
    ASSERT_EQ(actual.Indexes.size(), expected.Indexes.size());
    for (size_t i = 0; i < expected.Indexes.size(); ++i) {
        EXPECT_EQ(actual.Indexes[i].Name, expected.Indexes[i].Name);
        EXPECT_EQ(actual.Indexes[i].Fields, expected.Indexes[i].Fields);
        EXPECT_EQ(actual.Indexes[i].Options, expected.Indexes[i].Options);
    }
}

// Counts what this connection can see: its own uncommitted rows are included, those of another
// connection are not.
int rowCount(TDatabase& db, const QString& table)
{
    TTable t(&db);
    t.SetTableName(table);
    t.Open();
    return t.RecordCount();
}

// The rows are posted through the given connection, so inside a transaction of that connection
// they are kept or lost with it.
void appendNames(TDatabase& db, const QString& table, const QStringList& names)
{
    TTable t(&db);
    t.SetTableName(table);
    t.Open();
    for (const QString& name : names) {
        t.Append();
        t.FieldByName(QStringLiteral("Name")).SetAsString(name);
        t.Post();
    }
}

// The first Payees row is in edit at another station: this one's edit is refused.
void expectRowInEditElsewhere(TDatabase& db)
{
    // A table just opened stands on its first row, the same one the caller has in edit, so both
    // stations compete for one row lock.
    TTable other(&db);
    other.SetTableName(QStringLiteral("Payees"));
    other.Open();
    try {
        other.Edit();
        FAIL() << "the row is in edit at the other station";
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.NativeError(), ecRecordLocked);
    }
}

// Opens the file with SQLite itself, past the layer. Each call has its own connection, so a schema
// text changed by one call is what the next call reads and works by.
void execRaw(const QString& file, const char* sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is null when the statement succeeded, and sqlite3_free accepts null, so it is
    // released either way.
    sqlite3_free(error);
    sqlite3_close(raw);
}

} // namespace

TEST(Database, DefinitionsReadBackFromTheCatalogueInAnotherConnection)
{
    TTempDatabase temp;
    temp.Db().createTable(everyType());
    // The name is asked for in lower case, but the definition comes back with the name as it was
    // created.
    expectSameDefinition(temp.Db().tableDef(QStringLiteral("t00ax1")), everyType());
    // The new connection has kept nothing yet, so its answer must come from the file.
    auto other = temp.Connect();
    expectSameDefinition(other->tableDef(QStringLiteral("T00AX1")), everyType());
}

TEST(Database, AddIndexIsRecordedAndUsable)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    const TIndexDef byTin{QStringLiteral("IX_TIN"), {QStringLiteral("TIN"), QStringLiteral("Name")}, ixCaseInsensitive};
    temp.Db().addIndex(QStringLiteral("Payees"), byTin);
    // The added index is expected at the end of the list, after those made with the table.
    TTableDef expected = PayeesTable();
    expected.Indexes.push_back(byTin);
    expectSameDefinition(temp.Db().tableDef(QStringLiteral("Payees")), expected);
    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Payees"));
    table.SetIndexName(QStringLiteral("IX_TIN"));
    table.Open();
    EXPECT_EQ(table.IndexFields(), byTin.Fields);
}

// A connection keeps the definitions it read; every change of them, by
// another connection or by a transaction of its own rolled back, is seen.
TEST(Database, KeptDefinitionsFollowEveryChangeOfTheSchema)
{
    TTempDatabase temp;
    TDatabase& db = temp.Db();
    db.createTable(PayeesTable());
    const size_t indexes = PayeesTable().Indexes.size();
    // This read makes the connection keep the definition. Without it the later checks would be
    // first reads and could not show a stale copy.
    ASSERT_EQ(db.tableDef(QStringLiteral("Payees")).Indexes.size(), indexes);

    auto other = temp.Connect();
    other->addIndex(QStringLiteral("Payees"), {QStringLiteral("IX_TIN"), {QStringLiteral("TIN")}, ixNone});
    EXPECT_EQ(db.tableDef(QStringLiteral("payees")).Indexes.size(), indexes + 1);

    other->dropTable(QStringLiteral("Payees"));
    EXPECT_THROW(db.tableDef(QStringLiteral("Payees")), EEngineError);
    TTableDef shorter = PayeesTable();
    shorter.Fields.pop_back();
    other->createTable(shorter);
    // The table has the same name as before but one field fewer, so a copy kept from before the
    // drop would give the old count.
    EXPECT_EQ(db.tableDef(QStringLiteral("Payees")).Fields.size(), shorter.Fields.size());

    // Read inside a transaction that is rolled back, then made again apart.
    TTableDef later = PayeesTable(QStringLiteral("Later"));
    db.startTransaction();
    db.createTable(later);
    // The definition is read here on purpose, so that the connection holds one that the rollback
    // then undoes.
    ASSERT_EQ(db.tableDef(QStringLiteral("Later")).Fields.size(), later.Fields.size());
    db.rollback();
    // Two fields are taken off so that the new table's count differs from the one read inside the
    // transaction.
    later.Fields.pop_back();
    later.Fields.pop_back();
    other->createTable(later);
    EXPECT_EQ(db.tableDef(QStringLiteral("Later")).Fields.size(), later.Fields.size());
}

TEST(DbStorage, QuotedNamesDoubleEveryQuote)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "\"\""}, {"Name", "\"Name\""}, {"a\"b", "\"a\"\"b\""}, {"\"", "\"\"\"\""}, {"\"x\"\"", "\"\"\"x\"\"\"\"\""},
    };
    for (const auto& [name, quoted] : cases)
        EXPECT_EQ(TDbStorage::Quote(QString::fromUtf8(name)), QByteArray(quoted)) << name;
    // The é is two bytes in UTF-8. The literal is split after \xa9 because the e that follows is a
    // hex digit and would be read as part of the escape.
    EXPECT_EQ(TDbStorage::Quote(QStringLiteral("Année")), QByteArray("\"Ann\xc3\xa9" "e\""));
}

// A row read into its cells, straight from the engine's row function or, where
// a sort computes the rows ahead of the steps (an order without an index),
// through its images; 120 columns are two images a row.
TEST(DbStorage, StepIntoReadsEveryRowInOrderWhetherTheEngineSortsOrNot)
{
    TDbStorage storage;
    TDbOpenOptions options;
    options.InMemory = true;
    storage.Open(options);
    constexpr int kColumns = 120;
    QByteArray create = "CREATE TABLE t (name TEXT";
    std::vector<QByteArray> columns = {"name"};
    // The name goes into the last cell, 120, and the numbers fill cells 119 down to 0, so a record
    // has 121 cells. Reversing them shows up a reader that takes the column's place for the
    // cell's.
    std::vector<int> cells = {kColumns};
    for (int i = 0; i < kColumns; ++i) {
        create += ", c" + QByteArray::number(i) + " INTEGER";
        columns.push_back("c" + QByteArray::number(i));
        cells.push_back(kColumns - 1 - i); // the columns into cells the other way round
    }
    storage.Exec(create + ")");
    const char* const names[] = {"b", "c", "a"};
    for (int row = 0; row < 3; ++row) {
        QByteArray insert = "INSERT INTO t VALUES ('" + QByteArray(names[row]) + "'";
        // Column c7 is NULL in each row; the others hold row * 1000 + i, so row 2 has 2005 in c5.
        // Any cell taken from another row or column thus gives itself away.
        for (int i = 0; i < kColumns; ++i)
            insert += i == 7 ? QByteArray(", NULL") : ", " + QByteArray::number(row * 1000 + i);
        storage.Exec(insert + ")");
    }
    // The names b, c, a belong to rows 1, 2, 3, so ordering by name gives 3, 1, 2. Column c5 holds
    // 5, 1005 and 2005, and going down gives 3, 2, 1.
    const struct {
        const char* order;
        std::vector<qint64> rowIds;
    } cases[] = {{"rowid", {1, 2, 3}}, {"name", {3, 1, 2}}, {"c5 DESC", {3, 2, 1}}};
    for (const auto& test : cases) {
        TDbQuery query = storage.Query("SELECT rowid, " + TDbStorage::RecordImages(columns) + " FROM t ORDER BY "
                                       + test.order);
        std::vector<qint64> rowIds;
        TRecordBuffer record;
        // The record is reset before every step, so a NULL cannot be hidden by the value of the
        // row before. The 1 skips column 0, the rowid, which is read by itself.
        for (record.Reset(kColumns + 1); query->StepInto(record, 1, cells); record.Reset(kColumns + 1)) {
            const qint64 rowId = query->ColumnInteger(0);
            rowIds.push_back(rowId);
            // The rows went into an empty table one after another, so rowid 1 is row 0 of the
            // insert loop.
            const qint64 row = rowId - 1;
            EXPECT_EQ(record.Bytes(kColumns), QByteArrayView(names[row])) << test.order;
            for (int i = 0; i < kColumns; ++i) {
                const int cell = kColumns - 1 - i;
                if (i == 7)
                    EXPECT_TRUE(record.IsNull(cell)) << test.order;
                else
                    EXPECT_EQ(record.Integer(cell), row * 1000 + i) << test.order << " column " << i;
            }
        }
        // This also catches a query that returns too few rows, for which the checks inside the
        // loop would simply not run.
        EXPECT_EQ(rowIds, test.rowIds) << test.order;
    }
}

TEST(Database, TableNamesAreSortedAndHideTheLayersOwnTables)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable(QStringLiteral("beta")));
    temp.Db().createTable(PayeesTable(QStringLiteral("Alpha")));
    // The tables were created the other way round, so this order does not come from their
    // creation.
    EXPECT_EQ(temp.Db().tableNames(), QStringList({QStringLiteral("Alpha"), QStringLiteral("beta")}));
    EXPECT_TRUE(temp.Db().tableExists(QStringLiteral("ALPHA")));
    EXPECT_FALSE(temp.Db().tableExists(QStringLiteral("Gamma")));
    // __fw_fields belongs to the layer's catalogue and sqlite_sequence to SQLite; a caller must
    // get the same answer for them as for a table that is not there.
    EXPECT_FALSE(temp.Db().tableExists(QStringLiteral("__fw_fields")));
    EXPECT_FALSE(temp.Db().tableExists(QStringLiteral("sqlite_sequence")));
}

TEST(Database, BadDefinitionsAreRefusedWithoutATrace)
{
    // Each case takes a sound definition and spoils one thing in it, so the refusal can come from
    // that alone.
    const auto withField = [](TFieldDef field) {
        TTableDef def = PayeesTable(QStringLiteral("Bad"));
        def.Fields.push_back(field);
        return def;
    };
    const auto withIndex = [](TIndexDef index) {
        TTableDef def = PayeesTable(QStringLiteral("Bad"));
        def.Indexes.push_back(index);
        return def;
    };
    const auto ranged = [](TFieldDef field, std::optional<qint64> low, std::optional<qint64> high) {
        field.MinValue = low;
        field.MaxValue = high;
        return field;
    };
    TTableDef reserved = PayeesTable(QStringLiteral("__fw_mine"));
    TTableDef empty = PayeesTable(QStringLiteral("Bad"));
    empty.Fields.clear();
    // The indexes go as well; left in place, they would name unknown fields, and the refusal might
    // come from them and not from the empty field list.
    empty.Indexes.clear();
    // "name" and "ix_name" differ from the names already there only in case, and must still count
    // as duplicates. The empty range has its low bound, 12, above its high bound, 0.
    const std::vector<std::pair<const char*, TTableDef>> cases = {
        {"duplicate field", withField({QStringLiteral("name"), TFieldType::String, 5, false})},
        {"text without size", withField({QStringLiteral("Other"), TFieldType::String, 0, false})},
        {"second counter", withField({QStringLiteral("Other"), TFieldType::AutoInc, 0, false})},
        {"index on unknown field", withIndex({QStringLiteral("IX_X"), {QStringLiteral("Nope")}, ixCaseInsensitive})},
        {"index without fields", withIndex({QStringLiteral("IX_X"), {}, ixCaseInsensitive})},
        {"duplicate index name", withIndex({QStringLiteral("ix_name"), {QStringLiteral("TIN")}, ixCaseInsensitive})},
        {"range on text", withField(ranged({QStringLiteral("Other"), TFieldType::String, 5}, 0, 9))},
        {"range on currency", withField(ranged({QStringLiteral("Other"), TFieldType::Currency}, 0, std::nullopt))},
        {"empty range", withField(ranged({QStringLiteral("Other"), TFieldType::Integer}, 12, 0))},
        {"reserved table name", reserved},
        {"no fields", empty},
    };
    TTempDatabase temp;
    for (const auto& [what, def] : cases) {
        EXPECT_THROW(temp.Db().createTable(def), EEngineError) << what;
        // Nearly all cases share the name Bad. A table left behind by one would make the next fail
        // because its name is taken, whatever else is the matter with it.
        EXPECT_FALSE(temp.Db().tableExists(def.Name)) << what;
    }
    temp.Db().createTable(PayeesTable());
    EXPECT_THROW(temp.Db().createTable(PayeesTable(QStringLiteral("PAYEES"))), EEngineError);
}

TEST(Database, DropAndEmptyTable)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    appendNames(temp.Db(), QStringLiteral("Payees"), {QStringLiteral("a"), QStringLiteral("b")});
    temp.Db().emptyTable(QStringLiteral("payees"));
    EXPECT_EQ(rowCount(temp.Db(), QStringLiteral("Payees")), 0);
    temp.Db().dropTable(QStringLiteral("Payees"));
    EXPECT_FALSE(temp.Db().tableExists(QStringLiteral("Payees")));
    EXPECT_THROW(temp.Db().tableDef(QStringLiteral("Payees")), EEngineError);
    // The name is free again, with a new definition.
    TTableDef other = PayeesTable();
    // One field fewer than before: had the drop left field rows in the catalogue, the count read
    // back would not match.
    other.Fields.pop_back();
    temp.Db().createTable(other);
    EXPECT_EQ(temp.Db().tableDef(QStringLiteral("Payees")).Fields.size(), other.Fields.size());
}

TEST(Database, TransactionsNestCommitAndRollBack)
{
    TTempDatabase temp;
    TDatabase& db = temp.Db();
    db.createTable(PayeesTable());
    db.commit();     // nothing to commit: nothing happens
    db.rollback();
    EXPECT_FALSE(db.inTransaction());

    db.startTransaction();
    EXPECT_TRUE(db.inTransaction());
    try {
        db.startTransaction();
        FAIL() << "a nested start must raise";
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Database is already within a transaction"));
    }
    // The refused start leaves the first transaction open, so this row is still written inside it
    // and goes with the rollback.
    appendNames(db, QStringLiteral("Payees"), {QStringLiteral("gone")});
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rowCount(db, QStringLiteral("Payees")), 0);

    db.startTransaction();
    appendNames(db, QStringLiteral("Payees"), {QStringLiteral("kept"), QStringLiteral("kept too")});
    db.commit();
    EXPECT_FALSE(db.inTransaction());
    // Counting through a second connection shows that the commit reached the file and not just
    // this connection's view.
    auto other = temp.Connect();
    EXPECT_EQ(rowCount(*other, QStringLiteral("Payees")), 2);
}

TEST(Database, SeveralFilesAndTheMemoryDatabaseAtOnce)
{
    TTempDatabase thisYear;
    TTempDatabase lastYear;
    TDatabase memory;
    // The choice of memory over a file has to be made before open.
    memory.setInMemory(true);
    memory.open();
    thisYear.Db().createTable(PayeesTable());
    lastYear.Db().createTable(PayeesTable());
    memory.createTable(PayeesTable());
    // The three tables share a name but get one, two and three rows, so a call that went to
    // another database would show in the counts.
    appendNames(thisYear.Db(), QStringLiteral("Payees"), {QStringLiteral("one")});
    appendNames(lastYear.Db(), QStringLiteral("Payees"), {QStringLiteral("one"), QStringLiteral("two")});
    appendNames(memory, QStringLiteral("Payees"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_EQ(rowCount(thisYear.Db(), QStringLiteral("Payees")), 1);
    EXPECT_EQ(rowCount(lastYear.Db(), QStringLiteral("Payees")), 2);
    EXPECT_EQ(rowCount(memory, QStringLiteral("Payees")), 3);
    EXPECT_TRUE(thisYear.Db().versionText().startsWith(QStringLiteral("SQLite 3.")));
}

TEST(Database, CloseClosesItsTables)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Payees"));
    table.Open();
    // The table is still open here; closing the database closes it too, and the table object stays
    // usable for the check that follows.
    temp.Db().close();
    EXPECT_FALSE(table.Active());
    EXPECT_FALSE(temp.Db().connected());
}

TEST(Database, ReadOnlyOpenRefusesEveryChange)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    appendNames(temp.Db(), QStringLiteral("Payees"), {QStringLiteral("x")});
    // The writable connection stays open beside this one, so the refusals below come from the
    // read-only setting and not from the file.
    TDatabase readOnly(temp.FilePath());
    readOnly.setReadOnly(true);
    readOnly.open();
    EXPECT_TRUE(readOnly.isReadOnly());
    EXPECT_THROW(readOnly.createTable(PayeesTable(QStringLiteral("Other"))), EEngineError);
    TTable table(&readOnly);
    table.SetTableName(QStringLiteral("Payees"));
    table.Open();
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_FALSE(table.CanModify());
    // The row can be read but not put into edit.
    EXPECT_THROW(table.Edit(), EDatabaseError);

    // A read-only open may not create the file, so a missing one is an error and not a new empty
    // database.
    TDatabase missing(temp.FilePath() + QStringLiteral(".none"));
    missing.setReadOnly(true);
    EXPECT_THROW(missing.open(), EEngineError);
}

// A file written before the catalogue kept ranges: read as it is, and
// completed at the first open that may write.
TEST(Database, ACatalogueWithoutRangesIsReadAsNoneAndCompletedOnAWritableOpen)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    // Taking the two range columns out by plain SQL gives the catalogue the shape it had before
    // ranges. The database is then closed, so that the next opens meet the file in that state.
    temp.Db().storage().Exec("ALTER TABLE \"__fw_fields\" DROP COLUMN minimum");
    temp.Db().storage().Exec("ALTER TABLE \"__fw_fields\" DROP COLUMN maximum");
    temp.Db().close();

    TDatabase readOnly(temp.FilePath());
    readOnly.setReadOnly(true);
    readOnly.open();
    // A connection that may not write cannot add the columns, so the read itself has to manage
    // without them.
    expectSameDefinition(readOnly.tableDef(QStringLiteral("Payees")), PayeesTable());
    readOnly.close();

    TDatabase writable(temp.FilePath());
    writable.open();
    // A range can be stored only if the columns are back, so creating this table and reading 12
    // from it shows that the open restored them.
    TTableDef ranged = PayeesTable(QStringLiteral("Ranged"));
    ranged.Fields.push_back({QStringLiteral("Months"), TFieldType::Integer});
    ranged.Fields.back().MinValue = 0;
    ranged.Fields.back().MaxValue = 12;
    writable.createTable(ranged);
    EXPECT_EQ(writable.tableDef(QStringLiteral("Ranged")).Fields.back().MaxValue, 12);
    // Fields stored before the columns came back have no bound at all, which is not the same as a
    // bound of 0.
    EXPECT_FALSE(writable.tableDef(QStringLiteral("Payees")).Fields.back().MaxValue.has_value());
}

TEST(Database, ExclusiveOpenKeepsOtherConnectionsOut)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    // The test's own connection has to let go of the file first, or the exclusive open would find
    // it in use.
    temp.Db().close();
    TDatabase exclusive(temp.FilePath());
    exclusive.setExclusive(true);
    exclusive.open();
    TDatabase other(temp.FilePath());
    // A short wait is enough, as the holder does not let go while this open is tried.
    other.setBusyTimeout(100);
    try {
        other.open();
        FAIL() << "the file is held exclusively";
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.NativeError(), ecTableLocked);
    }
    exclusive.close();
    // The object whose open failed is used again as it is, without being made anew.
    other.open();
    EXPECT_TRUE(other.connected());
}

TEST(Database, IntegrityCheckOffersTheRepairAndReports)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    appendNames(temp.Db(), QStringLiteral("Payees"), {QStringLiteral("Kim"), QStringLiteral("Lee")});
    EXPECT_TRUE(temp.Db().checkIntegrity());
    temp.Db().close();
    // Rows written while the index was declared on another column leave
    // index entries that do not match the rows.
    execRaw(temp.FilePath(), "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = "
                             "'CREATE INDEX \"Payees$IX_NAME\" ON \"Payees\" (\"TIN\" COLLATE NOCASE)' "
                             "WHERE name = 'Payees$IX_NAME'");
    // While the index is declared on TIN, these two rows are entered under '123456789' and
    // '987654321'. The next call declares it on Name again, so the entries for Moe and Ann no
    // longer match their rows, while those for Kim and Lee still do.
    execRaw(temp.FilePath(), "INSERT INTO Payees (Name, TIN) VALUES ('Moe', '123456789'), ('Ann', '987654321')");
    execRaw(temp.FilePath(), "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = "
                             "'CREATE INDEX \"Payees$IX_NAME\" ON \"Payees\" (\"Name\" COLLATE NOCASE)' "
                             "WHERE name = 'Payees$IX_NAME'");
    TDatabase& db = temp.Db();
    db.open();
    int asked = 0;
    int repaired = 0;
    // Returning false declines the repair: the check then reports failure, and OnAfterRepair is
    // not called.
    db.OnNeedRepair = [&](TDatabase& which) {
        EXPECT_EQ(&which, &db);
        ++asked;
        return false;
    };
    db.OnAfterRepair = [&](TDatabase&) { ++repaired; };
    EXPECT_FALSE(db.checkIntegrity());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(repaired, 0);
    // Returning true lets the repair run within the same call, and the check then reports the
    // repaired state.
    db.OnNeedRepair = [&](TDatabase&) {
        ++asked;
        return true;
    };
    EXPECT_TRUE(db.checkIntegrity());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(repaired, 1);
    EXPECT_TRUE(db.checkIntegrity());
    // The count still stands at 2, so the last check found nothing and did not ask.
    EXPECT_EQ(asked, 2);

    TTable table(&db);
    table.SetTableName(QStringLiteral("Payees"));
    // Reading in the order of the repaired index is the real proof: all four names must come, with
    // Ann and Moe in their places by name.
    table.SetIndexName(QStringLiteral("IX_NAME"));
    table.Open();
    QStringList names;
    for (; !table.Eof(); table.Next())
        names << table.FieldByName(QStringLiteral("Name")).AsString();
    EXPECT_EQ(names, QStringList({QStringLiteral("Ann"), QStringLiteral("Kim"), QStringLiteral("Lee"), QStringLiteral("Moe")}));
}

TEST(Database, AFailedOpenLeavesTheDatabaseClosed)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    appendNames(temp.Db(), QStringLiteral("Payees"), {QStringLiteral("Kim")});
    // Another station holds the file for itself: this one cannot read it.
    temp.Db().close();
    // The holder opens only after the test's own connection was closed above, for the same reason
    // as any exclusive open.
    TDatabase holder(temp.FilePath());
    holder.setExclusive(true);
    holder.open();
    TDatabase station(temp.FilePath());
    station.setBusyTimeout(100);
    // The second attempt must fail just like the first. Something left over from a failed open,
    // such as a handle or a flag, would change its outcome.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            station.open();
            FAIL() << "opened beside an exclusive holder, attempt " << attempt;
        } catch (const EEngineError& error) {
            EXPECT_EQ(error.NativeError(), ecTableLocked);
        }
        EXPECT_FALSE(station.connected());
    }
    holder.close();
    // The test's own connection is opened again because it plays the other station in the check
    // below.
    temp.Db().open();

    // Opened at last, the station's edit takes its row lock.
    station.open();
    TTable mine(&station);
    mine.SetTableName(QStringLiteral("Payees"));
    mine.Open();
    mine.Edit();
    // The row must still be in edit during this call; Cancel comes after it and gives the lock
    // back.
    expectRowInEditElsewhere(temp.Db());
    mine.Cancel();
}

TEST(Database, AnOpenBesideAWriterWaitsForNothingAndTheEditWaitsForTheWriter)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    appendNames(temp.Db(), QStringLiteral("Payees"), {QStringLiteral("Kim")});
    temp.Db().startTransaction();
    // The row is posted but not committed, so this connection stays the file's one writer until
    // the commit further down.
    appendNames(temp.Db(), QStringLiteral("Payees"), {QStringLiteral("Lee")});
    TDatabase station(temp.FilePath());
    station.setBusyTimeout(100);
    station.open();
    EXPECT_TRUE(TDbStorage::FileInUse(temp.FilePath()));
    TTable mine(&station);
    mine.SetTableName(QStringLiteral("Payees"));
    mine.Open();
    // The count is 1 because Lee is not yet committed and so cannot be seen from the other
    // station.
    EXPECT_EQ(mine.RecordCount(), 1);
    // The edit is checked in a turn among the writers, behind the other station.
    try {
        mine.Edit();
        FAIL() << "edited beside a writer";
    } catch (const EEngineError& error) {
        // The error is that of a locked table and not of a locked record: nobody has this row in
        // edit, it is the turn to write that cannot be had within the 100 ms.
        EXPECT_EQ(error.NativeError(), ecTableLocked);
    }
    // The refused edit has to leave the table browsing, so that the same table can simply try
    // again after the commit.
    EXPECT_EQ(mine.State(), TDataSetState::Browse);
    temp.Db().commit();
    mine.Edit();
    expectRowInEditElsewhere(temp.Db());
    mine.Cancel();
}

TEST(Database, TheLockFileErrorNamesTheCause)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    temp.Db().close();
    // With the lock file gone, the open has to create it in the folder, and the folder is about to
    // refuse that.
    QFile::remove(temp.FilePath() + QStringLiteral("-lock"));
    const QString folder = QFileInfo(temp.FilePath()).absolutePath();
    // Other users may read and write the database file itself, so the only thing left to fail is
    // the creation of the lock file beside it.
    QFile::setPermissions(temp.FilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    // Without write permission on the folder its files can be reached, but none can be added.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    // The superuser writes anywhere: the open runs as nobody in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: groups first, then the group id, and the user id last, because a
        // process that has given up the superuser's id may no longer change its groups.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
            _exit(2);
        TDatabase db(temp.FilePath());
        try {
            db.open();
        } catch (const EEngineError& error) {
            // The system's own text for EACCES has to be part of the message, so that the user
            // learns the cause and not merely that the open failed.
            const bool named = error.Message().contains(QString::fromLocal8Bit(strerror(EACCES)));
            if (!named)
                std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
            // The child reports by its exit status, since a failed EXPECT in it would not reach
            // the parent. _exit skips the destructors and exit handlers, so the child does not
            // clean up the temporary database that the parent still uses.
            _exit(named ? 0 : 3);
        }
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Write permission is given back before the assertions, since a failed ASSERT leaves the test
    // at once and the temporary files could not be removed from a folder closed to writing.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A child ended by a signal has no exit status to read, so this is asserted before the status
    // is used.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no user to run as, 3: another cause named, 4: opened";
}
