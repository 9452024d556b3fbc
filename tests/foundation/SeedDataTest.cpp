/*
 * Checks the built-in lists of countries and states, and the seeding that copies them into the
 * fixed tables of a data file. Helpers read a table back as joined strings, so that one comparison
 * covers every field of a row. Tests that only read share one file seeded once, while tests that
 * seed, delete or roll back get a new file with empty tables each. The last test runs the separate
 * program that writes a whole data file and judges it by its exit code, its error text and the
 * tables it leaves.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "foundation/FixedTables.h"
#include "foundation/SeedData.h"
#include "platform/Database.h"
#include "platform/Table.h"

namespace {

// Every row of a table in the order of one index, each row its fields joined by "|".
std::vector<std::string> rowsOf(TDatabase& db, const QString& tableName, const QString& indexName = {})
{
    TTable table(&db);
    table.SetTableName(tableName);
    // The index is chosen before the table is opened, so the first record is already the first in
    // that order. A table without rows gives an empty vector, since the end is reached at once.
    table.SetIndexName(indexName);
    table.Open();
    std::vector<std::string> rows;
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList cells;
        for (int i = 0; i < table.FieldCount(); ++i)
            cells << table.Fields(i).AsString();
        rows.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

// Counts the rows by reading each one, so the figure does not depend on the table's own record
// count.
int countOf(TDatabase& db, const QString& tableName)
{
    return int(rowsOf(db, tableName).size());
}

// Binds a table made without a database. The database and the name must be set before it is
// opened; an index can still be chosen afterwards, as several tests do.
void openTable(TTable& table, TDatabase& db, const QString& name)
{
    table.SetDatabase(&db);
    table.SetTableName(name);
    table.Open();
}

} // namespace

TEST(SeedData, BuiltInLists)
{
    EXPECT_EQ(CountryEntries().size(), 265u);
    EXPECT_EQ(StateRows().size(), 62u);
    EXPECT_EQ(CFSPStateRows().size(), 32u);
    EXPECT_EQ(CFSPStateIds().join(QLatin1Char(' ')).toStdString(),
              "AL AZ AR CA CO CT DC DE GA HI IA ID IN KS LA MA MD ME MN MO MS MT NE NC ND NJ NM "
              "OH SC UT VA WI");
    // Two capitals, one space and then a character that is not blank. The splitting into code and
    // name depends on this form.
    const QRegularExpression entryForm(QStringLiteral("^[A-Z]{2} \\S.*$"));
    for (const QString& entry : CountryEntries())
        EXPECT_TRUE(entryForm.match(entry).hasMatch()) << entry.toStdString();
}

TEST(SeedData, CountryEntrySplitsIntoCodeAndName)
{
    // The name has 34 characters and is kept whole here; only the table cuts it, to 32, so that it
    // ends in "La".
    const QString entry = QStringLiteral("FS French Southern and Antarctic Land");
    EXPECT_EQ(CountryEntryCode(entry), QStringLiteral("FS"));
    EXPECT_EQ(CountryEntryName(entry), QStringLiteral("French Southern and Antarctic Land"));
}

// A fresh data file with every fixed table, for the tests that seed it themselves.
class SeedDataFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db.setFileName(dir.filePath(QStringLiteral("data.abs")));
        db.open();
        // Creates the tables without filling them, so each test decides when and how they are
        // seeded.
        CreateMissingFixedTables(db);
    }

    // Declared before the database, so the database is destroyed before its folder is removed.
    QTemporaryDir dir;
    TDatabase db;
};

// One seeded file shared by the tests that only read it.
class SeededFile : public ::testing::Test {
protected:
    // Runs once before the first test of the group. Since all its tests see the same file, none of
    // them may change it.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        db = new TDatabase(dir->filePath(QStringLiteral("data.abs")));
        db->open();
        CreateMissingFixedTables(*db);
        SeedConstantTables(*db);
    }

    static void TearDownTestSuite()
    {
        // The database goes before the folder that holds its file.
        delete db;
        delete dir;
    }

    static QTemporaryDir* dir;
    static TDatabase* db;
};

QTemporaryDir* SeededFile::dir = nullptr;
TDatabase* SeededFile::db = nullptr;

TEST_F(SeededFile, RowCounts)
{
    // The last two tables exist but stay empty, because seeding fills only the constant tables.
    const struct { const char* Table; int Count; } cases[] = {
        {"Country", 265}, {"States", 62}, {"CFSPPS", 32}, {"Indicia", 1},
        {"Client", 0},    {"Transmitter", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countOf(*db, QLatin1String(c.Table)), c.Count) << c.Table;
}

TEST_F(SeededFile, CountryRowsInListOrder)
{
    const std::vector<std::string> rows = rowsOf(*db, QStringLiteral("Country"), QStringLiteral("COUNTRY"));
    ASSERT_EQ(rows.size(), 265u);
    // The counter follows the order of the built-in list and starts at 1, so the row with counter
    // 51 is at index 50. The cells are counter, name and code; names such as those in rows 85 and
    // 104 fill the 32 characters kept.
    const struct { int Counter; const char* Row; } cases[] = {
        {1, "1|Aruba|AA"},
        {51, "51|Cocos (Keeling) Islands|CK"},
        {59, "59|Cote d'Ivoire|IV"},
        {78, "78|Falkland Islands/Islas Malvinas|FK"},
        {85, "85|French Southern and Antarctic La|FS"},
        {104, "104|Heard Island and McDonald Island|HM"},
        {151, "151|Man, Isle of|IM"},
        {221, "221|South Georgia & Sandwich Islands|SX"},
        {265, "265|Zimbabwe|ZI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows[size_t(c.Counter) - 1], c.Row);
}

TEST_F(SeededFile, CountryByCodeGivesTheCutName)
{
    TTable country;
    openTable(country, *db, QStringLiteral("Country"));
    // FindKey searches by the index in force, so the code index has to be chosen before the
    // search.
    country.SetIndexName(QStringLiteral("IX_CODE"));
    ASSERT_TRUE(country.FindKey({QStringLiteral("FS")}));
    EXPECT_EQ(country.FieldByName(QStringLiteral("Country")).AsString(),
              QStringLiteral("French Southern and Antarctic La"));
}

TEST_F(SeededFile, StateRows)
{
    TTable states;
    openTable(states, *db, QStringLiteral("States"));
    // The cells are Id, Name, CFSP and FIPSCode. Colorado has the different codes 07 and 08, which
    // would show the two columns being swapped, and Florida has an empty third cell because it has
    // no CFSP code.
    const struct { const char* Id; const char* Row; } cases[] = {
        {"99", "99|NJ FLI P.P. #||"},
        {"AA", "AA|Military P.O. AA||"},
        {"AK", "AK|Alaska||02"},
        {"CO", "CO|Colorado|07|08"},
        {"CT", "CT|Connecticut|08|09"},
        {"DC", "DC|Dist. of Columbia|11|11"},
        {"FL", "FL|Florida||12"},
        {"MP", "MP|N. Mariana Islands||"},
        {"VI", "VI|Virgin Islands (US)||"},
        {"WY", "WY|Wyoming||56"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(states.FindKey({QLatin1String(c.Id)})) << c.Id;
        QStringList cells;
        for (const char* field : {"Id", "Name", "CFSP", "FIPSCode"})
            cells << states.FieldByName(QLatin1String(field)).AsString();
        EXPECT_EQ(cells.join(QLatin1Char('|')).toStdString(), c.Row);
    }
}

TEST_F(SeededFile, CFSPPSIsTheStatesWithACFSPCode)
{
    // Builds the expected rows from the States table itself: only rows whose third cell, the CFSP
    // code, is not empty are kept. The comparison is of whole rows, so both tables must have the
    // same fields in the same order and give the same sequence of states.
    std::vector<std::string> expected;
    for (const std::string& row : rowsOf(*db, QStringLiteral("States"), QStringLiteral("STATES")))
        if (QString::fromStdString(row).split(QLatin1Char('|')).at(2) != QString())
            expected.push_back(row);
    const std::vector<std::string> cfspps = rowsOf(*db, QStringLiteral("CFSPPS"), QStringLiteral("CFSPPS"));
    EXPECT_EQ(cfspps.size(), 32u);
    EXPECT_EQ(cfspps, expected);

    TTable table;
    openTable(table, *db, QStringLiteral("CFSPPS"));
    EXPECT_FALSE(table.FindKey({QStringLiteral("FL")}));
    EXPECT_TRUE(table.FindKey({QStringLiteral("WI")}));
}

TEST_F(SeededFile, IndiciaRow)
{
    // The bar at the end of the row stands before a last field that is empty.
    EXPECT_EQ(rowsOf(*db, QStringLiteral("Indicia")),
              std::vector<std::string>{
                  "1|False|FIRST-CLASS MAIL|U.S. POSTAGE|PAID|CITY, STATE|PERMIT NO. XXXXX|00|700|"});
}

TEST_F(SeedDataFile, SeedingTwiceAddsNothing)
{
    SeedConstantTables(db);
    SeedConstantTables(db);
    EXPECT_EQ(countOf(db, QStringLiteral("Country")), 265);
    EXPECT_EQ(countOf(db, QStringLiteral("States")), 62);
    EXPECT_EQ(countOf(db, QStringLiteral("CFSPPS")), 32);
    EXPECT_EQ(countOf(db, QStringLiteral("Indicia")), 1);
}

TEST_F(SeedDataFile, SeederReportsAndStaysOnFirstRow)
{
    TTable country;
    openTable(country, db, QStringLiteral("Country"));
    // In name order Afghanistan comes first, although Aruba has counter 1. The check therefore
    // shows that the seeder went back to the first row of the index in force.
    country.SetIndexName(QStringLiteral("IX_COUNTRY"));
    EXPECT_TRUE(SeedCountry(country));
    EXPECT_TRUE(country.Bof());
    EXPECT_EQ(country.FieldByName(QStringLiteral("Country")).AsString(), QStringLiteral("Afghanistan"));
    EXPECT_EQ(country.RecordCount(), 265);
    // True means that rows were written, false that the table already had some and was left alone.
    EXPECT_FALSE(SeedCountry(country));
    EXPECT_EQ(country.RecordCount(), 265);
}

TEST_F(SeedDataFile, PartialTableIsNotRefilled)
{
    SeedConstantTables(db);
    TTable states;
    openTable(states, db, QStringLiteral("States"));
    ASSERT_TRUE(states.FindKey({QStringLiteral("TX")}));
    // Leaves 61 of the 62 rows. The seeder does not look for single missing rows, so a state that
    // was deleted stays deleted.
    states.Delete();
    EXPECT_FALSE(SeedStates(states));
    EXPECT_EQ(states.RecordCount(), 61);
}

TEST_F(SeedDataFile, SeedingJoinsTheCallersTransaction)
{
    TTable states;
    openTable(states, db, QStringLiteral("States"));
    db.startTransaction();
    EXPECT_TRUE(SeedStates(states));
    // The transaction is still open after seeding, so its end is left to the caller, and the
    // rollback takes all the seeded rows away.
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
    EXPECT_EQ(countOf(db, QStringLiteral("States")), 0);
}

TEST_F(SeedDataFile, FailedSeedLeavesTheTableEmpty)
{
    // A States table whose short, unique names collide at the third row.
    TTableDef narrow = StatesTableDef();
    narrow.Name = QStringLiteral("NarrowStates");
    // Five characters reduce "Military P.O. AA" to "Milit", so names that differ only further on
    // become equal.
    narrow.Fields[1].Size = 5;
    narrow.Indexes[1].Options = ixUnique | ixCaseInsensitive;
    db.createTable(narrow);

    TTable table;
    openTable(table, db, narrow.Name);
    // Caught by hand and not with EXPECT_THROW, because the engine's error code has to be read
    // from the exception.
    try {
        SeedStates(table);
        ADD_FAILURE() << "the duplicate name was accepted";
    } catch (const EEngineError& e) {
        EXPECT_EQ(e.NativeError(), ecDuplicateKey);
    }
    // No transaction was open before the call, so the seeder must have ended its own after the
    // failure. The rows added before the collision are gone, both for a new cursor and for the one
    // that is still open.
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(countOf(db, narrow.Name), 0);
    EXPECT_TRUE(table.IsEmpty());
}

TEST(MakeDataFile, WritesANewFileAndRefusesAnExistingOne)
{
    const QByteArray binDir = qgetenv("FW_TEST_BIN_DIR");
    if (binDir.isEmpty())
        GTEST_SKIP() << "FW_TEST_BIN_DIR is not set";
    const QString program = QString::fromLocal8Bit(binDir) + QStringLiteral("/fw-make-datafile");
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString() << " is not built";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FW2012.abs"));

    QProcess make;
    make.start(program, {path});
    // -1 waits without a limit. The call also returns false when the program could not be started,
    // which stops the test here.
    ASSERT_TRUE(make.waitForFinished(-1)) << program.toStdString();
    EXPECT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    {
        // The block closes the database again before the program is run a second time on the same
        // path.
        TDatabase db(path);
        db.open();
        EXPECT_EQ(countOf(db, QStringLiteral("Country")), 265);
        EXPECT_EQ(countOf(db, QStringLiteral("States")), 62);
        EXPECT_EQ(countOf(db, QStringLiteral("CFSPPS")), 32);
        EXPECT_EQ(countOf(db, QStringLiteral("Indicia")), 1);
        for (const TFixedTable& t : FixedTables())
            EXPECT_TRUE(db.tableExists(t.Def().Name)) << t.Def().Name.toStdString();
    }

    QProcess again;
    again.start(program, {path});
    ASSERT_TRUE(again.waitForFinished(-1));
    // The second run must fail with an exit code other than 0 and give the reason on its error
    // output.
    EXPECT_NE(again.exitCode(), 0);
    EXPECT_TRUE(again.readAllStandardError().contains("exists already"));
}
