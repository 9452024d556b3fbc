/*
 * Checks what the data module takes over from last year's file when it starts. A test fills that
 * file through the fixture or by hand, closes it, calls Start and reads the tables of the new
 * year. Empty lookup tables are filled, a blank transmitter row is completed, and tables with data
 * of their own are left alone. Failures in last year's file must leave the module started, with no
 * half-done copy and no open transaction.
 */
#include <gtest/gtest.h>

#include "support/DataModuleFixture.h"
#include "support/ScriptedPrompter.h"
#include "platform/Table.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Gives the rows distinct TINs counting up from 100000000, so none is refused as a duplicate. With
// a count of 0 it just opens the table.
void AddRecipients(TDatabase& db, int count, const QString& table = QStringLiteral("Recipient"))
{
    TTable recipients(&db);
    recipients.SetTableName(table);
    recipients.Open();
    // One transaction around the loop, as committing several hundred rows one by one would be
    // slow.
    db.startTransaction();
    for (int i = 0; i < count; ++i) {
        recipients.Append();
        recipients.FieldByName("TIN").SetAsString(QStringLiteral("%1").arg(100000000 + i));
        recipients.FieldByName("Name1").SetAsString(QStringLiteral("Recipient %1").arg(i));
        recipients.Post();
    }
    db.commit();
}

// Hiding the notice is recorded too, as an entry with an empty caption, so counting the whole list
// would give too many.
int NoticesShown(const TDataModuleFixture& fixture)
{
    return int(std::count_if(fixture.Notices.begin(), fixture.Notices.end(),
                             [](auto& n) { return !n.first.isEmpty(); }));
}

TEST(DataModuleCarryOverTest, WithoutLastYearsFileTheTablesKeepTheirDefaults)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM& dm = fixture.Start();
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Recipient"), 0);
    // A default value of this year's own row, there without a file to copy from.
    EXPECT_EQ(dm.Transmitter.FieldByName("PreferredMethod").AsString(), "2");
    EXPECT_FALSE(QFileInfo::exists(fixture.PriorYearPath())); // never created by looking
    EXPECT_EQ(prompter.Count(), 0);
}

TEST(DataModuleCarryOverTest, LookupMastersAreCopiedWhenEmpty)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    AddRecipients(fixture.PriorYear(), 3);
    {
        TTable employees(&fixture.PriorYear());
        employees.SetTableName("Employee");
        employees.Open();
        employees.Append();
        employees.FieldByName("TIN").SetAsString("999887777");
        employees.FieldByName("LastName").SetAsString("Doe");
        employees.Post();
    }
    fixture.ClosePriorYear();
    TFWDM& dm = fixture.Start();
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Recipient"), 3);
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Employee"), 1);
    // After the copy, last year's file must be let go and the transaction ended, or later work on
    // either database would run into them.
    EXPECT_FALSE(dm.ABSPYearDataBase.connected());
    EXPECT_FALSE(dm.ZOZEVidiRuroBase.inTransaction());
    EXPECT_EQ(NoticesShown(fixture), 0);
    // Not again once the master holds rows.
    fixture.Stop();
    // Adds no rows, so the three expected after the second start are those of the first copy.
    AddRecipients(fixture.PriorYear(), 0);
    TFWDM& again = fixture.Start();
    EXPECT_EQ(RowCount(again.ZOZEVidiRuroBase, "Recipient"), 3);
}

TEST(DataModuleCarryOverTest, NoticeOnlyAboveFiveHundredRows)
{
    // The two sides of the limit: 500 rows are copied without a notice, 501 with one.
    for (const int rows : {500, 501}) {
        TScopedScriptedPrompter prompter;
        TDataModuleFixture fixture;
        AddRecipients(fixture.PriorYear(), rows);
        fixture.ClosePriorYear();
        TFWDM& dm = fixture.Start();
        EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Recipient"), rows);
        if (rows == 500) {
            EXPECT_EQ(NoticesShown(fixture), 0);
        } else {
            // Stops the test if there is no notice, because the next lines read the first entry.
            ASSERT_EQ(NoticesShown(fixture), 1);
            EXPECT_EQ(fixture.Notices.front().first, "Initializing");
            EXPECT_EQ(fixture.Notices.front().second, "Importing prior year recipient lookup table...");
        }
        ASSERT_FALSE(fixture.Notices.empty());
        EXPECT_TRUE(fixture.Notices.back().first.isEmpty()); // hidden at the end
    }
}

// Last year's table of our own making: a field this year lacks, a field of
// another type, and two rows with the same TIN (the second cannot be posted).
TEST(DataModuleCarryOverTest, CopyByFieldNameSkipsWhatFails)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    // Opened directly rather than through the fixture, so that the test can define the Recipient
    // table itself.
    TDatabase prior(fixture.PriorYearPath());
    prior.open();
    TTableDef def;
    def.Name = "Recipient";
    // Zip stands after the two troublesome fields on purpose: its value arrives just if a field
    // that cannot be copied does not end the copying of its row.
    def.Fields = {{"TIN", TFieldType::String, 9}, {"Name1", TFieldType::String, 40},
                  {"OldField", TFieldType::String, 10}, {"Foreign", TFieldType::String, 10},
                  {"Zip", TFieldType::String, 5}};
    prior.createTable(def);
    TTable rows(&prior);
    rows.SetTableName("Recipient");
    rows.Open();
    const char* data[][4] = {{"111111111", "First", "x", "not a flag"},
                             {"111111111", "Duplicate", "y", ""},
                             {"222222222", "Second", "z", ""}};
    for (auto& row : data) {
        // This table is given no key here, so both rows with TIN 111111111 can be stored; the
        // clash arises in this year's table.
        rows.Append();
        rows.FieldByName("TIN").SetAsString(row[0]);
        rows.FieldByName("Name1").SetAsString(row[1]);
        rows.FieldByName("OldField").SetAsString(row[2]);
        rows.FieldByName("Foreign").SetAsString(row[3]);
        rows.FieldByName("Zip").SetAsString("12345");
        rows.Post();
    }
    rows.Close();
    prior.close();

    TFWDM& dm = fixture.Start();
    EXPECT_EQ(prompter.Count(), 0); // the left-out row gives no box
    QStringList names;
    for (dm.Recipient.First(); !dm.Recipient.Eof(); dm.Recipient.Next())
        names << dm.Recipient.FieldByName("Name1").AsString() + "/" + dm.Recipient.FieldByName("Zip").AsString();
    // The row named "Duplicate" is missing, and the row after it has still been copied. "First"
    // keeps its Zip although "not a flag" did not fit the field Foreign.
    EXPECT_EQ(names, QStringList({"First/12345", "Second/12345"}));
}

TEST(DataModuleCarryOverTest, BrokenPriorTableLeavesNoPartialCopy)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    {
        QFile file(fixture.PriorYearPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Plain text where a database is expected, so the file exists but reading tables from it
        // fails.
        file.write("this is not a data file at all");
    }
    TFWDM& dm = fixture.Start();
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Recipient"), 0);
    // Start still completes and gives the Transmitter table its one row.
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Transmitter"), 1);
    EXPECT_FALSE(dm.ZOZEVidiRuroBase.inTransaction());
}

TEST(DataModuleCarryOverTest, TransmitterAndIndiciaComeFromLastYear)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    for (const char* name : {"Transmitter", "Indicia"}) {
        TTable table(&fixture.PriorYear());
        table.SetTableName(name);
        table.Open();
        table.Append();
        // The two tables share the loop but have different fields, so the name decides which are
        // filled.
        if (QString(name) == "Transmitter") {
            table.FieldByName("Name1").SetAsString("Last Year Filing Co");
            table.FieldByName("TCC").SetAsString("12ABC");
        } else {
            table.FieldByName("Line1").SetAsString("PRESORTED");
        }
        table.Post();
    }
    fixture.ClosePriorYear();
    TFWDM& dm = fixture.Start();
    dm.Transmitter.First();
    EXPECT_EQ(dm.Transmitter.FieldByName("Name1").AsString(), "Last Year Filing Co");
    EXPECT_EQ(dm.Transmitter.FieldByName("TCC").AsString(), "12ABC");
    dm.Indicia.First();
    EXPECT_EQ(dm.Indicia.FieldByName("Line1").AsString(), "PRESORTED");
    // Last year's values went into the single row; a second transmitter row would be an error.
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Transmitter"), 1);
}

TEST(DataModuleCarryOverTest, BlankTransmitterIsRefilledAtEveryStart)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    fixture.Start(); // no last year's file yet: a blank row
    EXPECT_TRUE(fixture.Module().Transmitter.FieldByName("Name1").AsString().isEmpty());
    fixture.Stop();
    {
        // Last year's file receives its transmitter just now, after a start that has already left
        // a blank row in this year's table.
        TTable table(&fixture.PriorYear());
        table.SetTableName("Transmitter");
        table.Open();
        table.Append();
        table.FieldByName("Name1").SetAsString("Filing Co");
        table.Post();
    }
    fixture.ClosePriorYear();
    TFWDM& dm = fixture.Start(fixture.Setup("{SESSION-2}"));
    dm.Transmitter.First();
    EXPECT_EQ(dm.Transmitter.FieldByName("Name1").AsString(), "Filing Co");
    // The blank row was filled in place, so the table still holds one row.
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Transmitter"), 1);

    // A row with any text of its own is left alone.
    dm.Transmitter.Edit();
    // Last year's file still says "Filing Co", so finding "This Year Co" after the third start
    // proves that the row was not refilled.
    dm.Transmitter.FieldByName("Name1").SetAsString("This Year Co");
    dm.Transmitter.Post();
    fixture.Stop();
    TFWDM& third = fixture.Start(fixture.Setup("{SESSION-3}"));
    third.Transmitter.First();
    EXPECT_EQ(third.Transmitter.FieldByName("Name1").AsString(), "This Year Co");
}

} // namespace
