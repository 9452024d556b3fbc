// The files of the 1099-G window: its 29-column text import with the year of
// box 2 and the CFSP state; the IRSTAX import with the CF/SF code, box 10a
// from it and the boxes only with amounts; roll forward of the participant
// states; backup in the stored order and the print-and-mail columns.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/g/fmG.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// The fixture, the window and the calls that seed or count rows all find the form by this row.
// GDescription() is fetched apart from it, so the two have to mean the same form.
constexpr int kGFilesRow = 10;

using GFiles = OneFormFilesTest<kGFilesRow>;

// A 1099-G line that passes every check, with the given columns (1-based) set.
QStringList GFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Column n sits at index n - 1. The tests lean on these defaults: CA as the CFSP state in
    // column 15, 250 for box 2 in column 17, its year 2010 in column 18, CA and 5 for the state
    // and its tax in columns 25 and 26.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1", "CA", "100", "250", "2010", "10", "0", "0", "0", "", "0", "CA", "5", "", "",
                       ""};
    // Nothing checks the column, so it has to lie within 1 to 29. When a column is given twice,
    // the later value stays.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

} // namespace

TEST_F(GFiles, TheTextImportLineHas29ColumnsAndTheYearOfBox2InColumn18)
{
    const TFormDescription& g = GDescription();
    const QList<TImportColumn> columns = TextImportColumns(g);
    ASSERT_EQ(columns.size(), 29);
    // The indexes count from 0 here while the test names and GFilesLine count from 1: columns[14]
    // is column 15 and columns[17] is column 18.
    EXPECT_EQ(columns[14].Reader, TImportReader::Cfsp);
    EXPECT_STREQ(columns[17].Field, "Box3");
    EXPECT_EQ(columns[17].Reader, TImportReader::TaxYear);
    // The year column has to name the box it belongs to, because a blank year is filled in or left
    // blank depending on that box's amount, as the window test below shows.
    EXPECT_STREQ(columns[17].YearOf, "Box2");
    EXPECT_STREQ(columns[22].Field, "Box8");
    EXPECT_STREQ(columns[25].Field, "State1IncomeTax");
    EXPECT_STREQ(columns[27].Field, "Email");

    struct TCase {
        const char* Name;
        QStringList Line;
        QString Refusal; // empty: the line passes
    };
    // The tax year of these tests is 2012, and the last year accepted is the one before it, so
    // 2011 passes and 2012 is refused. Blank and 0 pass as "no year". Dropping the first field
    // with mid(1) leaves 28. An unknown CFSP text passes the check because it is discarded later,
    // when the line is stored.
    const TCase cases[] = {
        {"28 fields", GFilesLine().mid(1), LoadStr(1022)},
        {"the engine's TIN type check", GFilesLine({{11, "XYZ"}}), LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"no year", GFilesLine({{18, ""}}), QString()},
        {"year 0", GFilesLine({{18, "0"}}), QString()},
        {"the first year", GFilesLine({{18, "2001"}}), QString()},
        {"the last year", GFilesLine({{18, "2011"}}), QString()},
        {"before the first", GFilesLine({{18, "2000"}}), QStringLiteral("Tax year 2000 is out of range 2001 - 2011")},
        {"the tax year", GFilesLine({{18, "2012"}}), QStringLiteral("Tax year 2012 is out of range 2001 - 2011")},
        {"no number", GFilesLine({{18, "FY11"}}), QStringLiteral("Cannot validate tax year: FY11")},
        {"any CFSP text", GFilesLine({{15, "XX"}}), QString()},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        try {
            // A refusal arrives as an EFwError, so both outcomes are covered: a line that wrongly
            // passes reaches the check below with a Refusal that is not empty, and a line wrongly
            // refused has its message compared with an empty one.
            CheckImportLine(g, test.Line, 2);
            EXPECT_EQ(test.Refusal, QString());
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), test.Refusal);
        }
    }
}

TEST_F(GFiles, TheWindowStoresTheYearOfBox2AndOnlyAParticipantState)
{
    TFormTemplate* window = OpenForm(kGFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The four lines pair a year with a box 2 amount: blank with 250, blank with 0, "0" with 250,
    // and a single space with -5. Their CFSP states are CA, NY, XX and CA. The TINs differ so that
    // the stored order can be checked first.
    const QString path = WriteImportLines(
        folder, {GFilesLine({{18, ""}, {23, "X"}, {28, "a@b.com"}}),
                 GFilesLine({{12, "100000002"}, {15, "NY"}, {17, "0"}, {18, ""}}),
                 GFilesLine({{12, "100000003"}, {15, "XX"}, {18, "0"}}),
                 GFilesLine({{12, "100000004"}, {17, "-5"}, {18, " "}, {26, "0"}})});
    // The answers are queued before the command is triggered, since the import asks its questions
    // while Trigger is still running.
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002", "100000003", "100000004"}));
    // A blank year becomes 2011, the year before the tax year, when box 2 holds an amount, and a
    // negative one counts too. With box 2 at 0 it stays blank. A typed 0 is kept as it is, even
    // beside 250.
    EXPECT_EQ(Column("ACME", "Box3"), (QStringList{"2011", "", "0", "2011"}));
    // NY and XX are both stored as blank: one is a real state that does not take part, the other
    // is no state. Neither stops the import.
    EXPECT_EQ(Column("ACME", "CFSP"), (QStringList{"CA", "", "", "CA"}));
    EXPECT_EQ(Column("ACME", "Box2"), (QStringList{"250", "0", "250", "-5"}));
    EXPECT_EQ(Column("ACME", "Box8"), (QStringList{"True", "False", "False", "False"}));
    EXPECT_EQ(Column("ACME", "State1"), QStringList(4, QStringLiteral("CA")));
    EXPECT_EQ(Column("ACME", "State1IncomeTax"), (QStringList{"5", "5", "5", "0"}));
    EXPECT_EQ(Column("ACME", "BlankBox"), QStringList(4, QStringLiteral("0")));
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"a@b.com", "", "", ""}));

    // A year outside the range stops the first pass: nothing of the file is written.
    const QString bad = WriteImportLines(folder, {GFilesLine({{1, "NEVER"}}), GFilesLine({{18, "1999"}})});
    prompter.Clear();
    prompter.AnswerFile(bad);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // The search runs over every request because the refusal need not be the last prompt. Heading
    // and reason have to stand in the same message.
    bool told = false;
    for (const TPromptRequest& request : prompter.Requests())
        told = told || (request.Text.contains(u"Bad or missing import data!")
                        && request.Text.contains(u"Tax year 1999 is out of range 2001 - 2011"));
    EXPECT_TRUE(told) << prompter.Last().Text.toStdString();
    EXPECT_EQ(Rows(kGFilesRow), 4);
    // A refused import may not leave a transaction open, or later writes would become part of it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

TEST_F(GFiles, TheIrstaxImportTakesTheCfspCodeAlwaysAndTheBoxesOnlyWithAmounts)
{
    QTemporaryDir folder;
    struct TRecord {
        const char* Year;
        const char* Code;     // 747-748
        const char* StateTax; // 723-734
        const char* Box3;     // 548-551
    };
    // Amounts are digits with two implied decimals, so "000000000500" is 5.00. The records vary
    // one thing at a time: the plain case, no state tax, a record of another year, and a code that
    // matches no state.
    const TRecord records[] = {
        {"2012", "06", "000000000500", "2010"},
        {"2012", "06", "000000000000", "0   "},
        {"2010", "06", "000000000300", "2009"}, // no payment amounts of that year
        {"2012", "99", "000000000100", "    "}, // no state has the code
    };
    QList<QByteArray> payees;
    int n = 0;
    // The numbers are the 1-based positions where the texts start. TINs run from 100000000 to
    // 100000003 and keep nine digits only while n has one digit. TX at 488 differs from the CA of
    // code 06, so a State1 taken from there would show up. The 9.00 at 79 turns up in none of the
    // columns checked below.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(QLatin1String(record.Year),
                                    {{12, QStringLiteral("10000000%1").arg(n++)}, {248, QLatin1String(record.Year)},
                                     {488, "TX"}, {547, "1"}, {548, QLatin1String(record.Box3)},
                                     {723, QLatin1String(record.StateTax)}, {747, QLatin1String(record.Code)},
                                     {55, "000000010000"}, {67, "000000002500"}, {91, "000000000100"},
                                     {151, "000000000700"}, {79, "000000000900"}});
    const QString path = WriteIrstaxFile(folder, 'F', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kGFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // Code 06 gives CA whatever the state tax and the record's year are. Code 99 leaves the state
    // blank, yet the record is still imported.
    EXPECT_EQ(Column("ACME", "CFSP"), (QStringList{"CA", "CA", "CA", ""}));
    EXPECT_EQ(Column("ACME", "Box3"), (QStringList{"2010", "0", "2009", ""}));
    EXPECT_EQ(Column("ACME", "Box8"), QStringList(4, QStringLiteral("True")));
    // State tax and State1 are separate: record 2 has no tax and so gets no State1, while record 4
    // keeps its 1.00 of tax although its code names no state.
    EXPECT_EQ(Column("ACME", "State1IncomeTax"), (QStringList{"5", "0", "3", "1"}));
    EXPECT_EQ(Column("ACME", "State1"), (QStringList{"CA", "", "CA", ""}));
    // The third record is of 2010, not 2012, so its payment boxes stay 0, while its box 3, box 8
    // and state tax are still taken.
    EXPECT_EQ(Column("ACME", "Box1"), (QStringList{"100", "100", "0", "100"}));
    EXPECT_EQ(Column("ACME", "Box2"), (QStringList{"25", "25", "0", "25"}));
    EXPECT_EQ(Column("ACME", "Box4"), (QStringList{"1", "1", "0", "1"}));
    EXPECT_EQ(Column("ACME", "Box9"), (QStringList{"7", "7", "0", "7"}));
    EXPECT_EQ(Column("ACME", "BlankBox"), QStringList(4, QStringLiteral("0")));

    // Without payment amounts: the recipient and the CFSP state only.
    prompter.Clear();
    // The second import of the same file appends its rows instead of replacing the first four, so
    // the checks below skip those with mid(4).
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_EQ(Column("ACME", "CFSP").mid(4), (QStringList{"CA", "CA", "CA", ""}));
    for (const char* field : {"Box3", "State1"})
        EXPECT_EQ(Column("ACME", field).mid(4), QStringList(4, QString())) << field;
    EXPECT_EQ(Column("ACME", "Box8").mid(4), QStringList(4, QStringLiteral("False")));
    for (const char* field : {"State1IncomeTax", "Box1", "Box2"})
        EXPECT_EQ(Column("ACME", field).mid(4), QStringList(4, QStringLiteral("0"))) << field;
    Close(window);
}

TEST_F(GFiles, RollForwardStartsInitializingAndKeepsOnlyThisYearsParticipantStates)
{
    // ALPHA has a value in each column under test, so anything cleared or kept can be seen. BRAVO
    // has only NY, which is no participant state, and otherwise shows what an unset column
    // becomes.
    AddPriorReturns(kGFilesRow,
                    {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"CFSP", "CA"}, {"Box1", 500.0}, {"Box2", 25.0},
                      {"Box3", "2010"}, {"Box8", true}, {"Box9", 7.0}, {"State1", "CA"}, {"BlankBox", 3.0},
                      {"State1IncomeTax", 5.0}},
                     {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"CFSP", "NY"}}});
    TFormTemplate* window = OpenForm(kGFilesRow);
    ASSERT_NE(window, nullptr);
    // With std::nullopt the tick is left as the dialog shows it, and the returned value is that
    // state. This first run therefore initializes: the CFSP state survives, amounts become 0,
    // texts blank and box 8 False.
    EXPECT_TRUE(RollForward(window, std::nullopt)); // "Initialize for a new calendar year" ticked at first
    // The second run clears the tick and adds its rows after those of the first. ALPHA now keeps
    // its amounts, year and State1, but BRAVO still loses NY.
    RollForward(window, false);
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // Row by row: initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    ExpectColumns("ACME", {
        {"CFSP", {"CA", "", "CA", ""}},
        {"Box1", {"0", "0", "500", "0"}},
        {"Box2", {"0", "0", "25", "0"}},
        {"Box3", {"", "", "2010", ""}},
        {"Box8", {"False", "False", "True", "False"}},
        {"Box9", {"0", "0", "7", "0"}},
        {"State1", {"", "", "CA", ""}},
        {"BlankBox", {"0", "0", "3", "0"}},
        {"State1IncomeTax", {"0", "0", "5", "0"}},
    });
}

TEST_F(GFiles, ABackupWritesTheStoredOrderAndRestoresByNameUnderAnotherClient)
{
    // The comma in the name makes the CSV quoting matter: without it the row would split into one
    // field too many and the later columns would shift.
    AddReturns(kGFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "SMITH, JOHN"}, {"CFSP", "CA"}, {"Box2", 250.5}, {"Box3", "2011"},
                 {"Box8", true}, {"Box9", 9.0}, {"BlankBox", 12.0}, {"State1", "CA"}, {"State1IncomeTax", 4.0},
                 {"Email", "j@s.com"}}});
    TFormTemplate* window = OpenForm(kGFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-G"), QStringLiteral("F")),
              u"FW2012_ACME_1099-G.00F");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-G.00F"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One line of column names and one return.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 45);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,BOX3,BOX4,BOX5,"
              "BOX6,BOX7,BOX8,BOX9,BLANKBOX,STATE1,STATE1INCOMETAX,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,"
              "BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    Close(window);

    // BETA starts with no returns, so whatever is compared below came from the file.
    TFormTemplate* beta = OpenForNewClient(kGFilesRow, QStringLiteral("BETA"));
    ASSERT_NE(beta, nullptr);
    Restore(beta, file);
    // The file was written for ACME, but the restored row has to belong to the client whose window
    // is open. That is why ID is checked here and left out of the comparison with ACME.
    EXPECT_EQ(Column("BETA", "ID"), QStringList{"BETA"});
    for (const char* field : {"TIN", "Name1", "CFSP", "Box2", "Box3", "Box8", "Box9", "BlankBox", "State1",
                              "State1IncomeTax", "Email"})
        EXPECT_EQ(Column("BETA", field), Column("ACME", field)) << field;
}

TEST_F(GFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    // The payer's state number is not part of the return. It has to be on file for this client and
    // state before printing, so that State1 CA can lead to CA-123-4567 in the PayerState1Number
    // column.
    Module().Csid.Append();
    Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("CA"));
    Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("CA-123-4567"));
    Module().Csid.Post();
    AddReturns(kGFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Box1", 1250.5}, {"Box2", 80.0}, {"Box3", "2011"},
                 {"Box8", true}, {"BlankBox", 999.99}, {"State1", "CA"}, {"State1IncomeTax", 4.0}},
                {{"TIN", "223456789"}, {"Name1", "John Doe"}, {"BlankBox", 1500.0}}});
    TFormTemplate* window = OpenForm(kGFilesRow);
    ASSERT_NE(window, nullptr);
    const QStringList available = ExportFields(window, QStringLiteral("1099-G"));
    // The dialog lists them in alphabetical order.
    EXPECT_EQ(available.join(u','),
              u"Account,BlankBox,Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,BulkTinResult,CFSP,CreateDate,"
              "CreateUser,Email,NameControl,State1,State1IncomeTax,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("F")), u"00F_ACME.txt");
    QTemporaryDir folder;
    // The lines are the header and the two returns.
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00F_ACME.txt"));
    ASSERT_EQ(lines.size(), 3);
    // The first 13 columns are skipped here and in the rows, so the indexes below count from
    // CorrectedG: 14 is Box1, 21 is Box8, 23 is PMailBlankBox and 25 is PayerState1Number.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.size(), 27);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,PMailBlankBox,State1,PayerState1Number,"
              "State1IncomeTax");
    const QStringList row = lines[1].mid(13);
    EXPECT_EQ(lines[1][0], u"1099-G");
    EXPECT_EQ(row[14], u"1,250.50");
    EXPECT_EQ(row[16], u"2011");
    EXPECT_EQ(row[21], u"X");
    EXPECT_EQ(row[23], u"INTEREST 999.99");
    EXPECT_EQ(row[24], u"CA");
    EXPECT_EQ(row[25], u"CA-123-4567");
    EXPECT_EQ(row[26], u"4.00");
    // The two returns put the limit for the interest text somewhere between 999.99 and 1,500.00;
    // the exact amount is not pinned down here.
    EXPECT_EQ(lines[2].mid(13)[23], u""); // 1,500.00 is no interest line
}
