// The files of the 1099-C window: its 26-column text import with the
// required date and the listed event code as spelled; the IRSTAX import with
// the event code of the record's year; roll forward with last year's
// bankruptcy mark; backup by column name and print-and-mail columns.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/c/fmC.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"
#include "platform/Abort.h"

namespace {

// Shared by the fixture's template, AddReturns, OpenForm and Rows, which must all mean the same
// form.
constexpr int kCFilesRow = 8;

using CFiles = OneFormFilesTest<kCFilesRow>;

// A 1099-C line that passes every check, with the given columns (1-based) set.
QStringList CFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // The 26 fields in file order. The tests override column 11 (TIN type), 12 (TIN), 15 (date,
    // here MMDDYY for March 15, 2012), 18 and 20 (descriptions), 21 (liable), 22 (event code), 23
    // (fair market value) and 25 (email).
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1", "031512", "100", "5", "MORTGAGE", "", "LOAN 2", "", "", "80", "", "", ""};
    // Columns count from 1 as in the file layout, the list from 0: {22, "J"} sets fields[21].
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

// The layout of a prior-year 1099-C table as last year's program made it: a
// bankruptcy mark and no event code; without `bankrupt` not even the mark.
TTableDef CFilesPriorLayout(const TTableDef& current, bool bankrupt)
{
    // Starts from the current layout, so fields added to the form later appear in the prior-year
    // table too and only the event code and the mark differ.
    TTableDef def = current;
    // Compared without regard to case, so the field is removed however the table definition spells
    // it.
    std::erase_if(def.Fields, [](const TFieldDef& field) { return field.Name.compare(u"ECode", Qt::CaseInsensitive) == 0; });
    if (bankrupt)
        def.Fields.push_back({QStringLiteral("Bankrupt"), TFieldType::Boolean});
    return def;
}

} // namespace

// Checks the column table first and then single lines against it. The lines are only checked, not
// stored, so each case shows one rule on its own.
TEST_F(CFiles, TheTextImportLineHas26ColumnsTheRequiredDateAndAListedEventCode)
{
    const TFormDescription& c = CDescription();
    const QList<TImportColumn> columns = TextImportColumns(c);
    ASSERT_EQ(columns.size(), 26);
    // The list counts from 0, so index 14 is column 15 of the file and index 21 is column 22.
    EXPECT_STREQ(columns[14].Field, "Canceled");
    EXPECT_EQ(columns[14].Reader, TImportReader::Date);
    EXPECT_STREQ(columns[19].Field, "Description3");
    EXPECT_STREQ(columns[21].Field, "ECode");
    EXPECT_EQ(columns[21].Reader, TImportReader::ListedCode);
    EXPECT_STREQ(columns[22].Field, "FairMarket");
    EXPECT_STREQ(columns[24].Field, "Email");

    QStringList shortLine = CFilesLine();
    shortLine.removeLast();
    // Each case gives a label, the line, its line number and the expected message. An empty
    // message means the line is accepted. Lines with 25 or 27 fields check the count from both
    // sides.
    const TImportLineCase cases[] = {
        {"25 fields on line 1", shortLine, 1, LoadStr(1023)},
        {"27 fields on line 3", CFilesLine() << QString(), 3, QStringLiteral("Bad schema")},
        {"the engine's TIN type check", CFilesLine({{11, "XYZ"}}), 2, LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"N/A with a TIN", CFilesLine({{11, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"no date", CFilesLine({{15, ""}}), 2, QStringLiteral("'' is not a valid date")},
        {"no such day", CFilesLine({{15, "02302012"}}), 2, QStringLiteral("'02/30/2012' is not a valid date")},
        {"the latest date, MMDDYY", CFilesLine({{15, "123113"}}), 2, QString()},
        {"no event code", CFilesLine({{22, ""}}), 2, QString()},
        {"event code A", CFilesLine({{22, "A"}}), 2, QString()},
        {"event code I", CFilesLine({{22, "I"}}), 2, QString()},
        {"lower case b", CFilesLine({{22, "b"}}), 2, QString()},
        {"J is no event code", CFilesLine({{22, "J"}}), 4, QStringLiteral("Invalid Event Code = J")},
        {"two letters", CFilesLine({{22, "AB"}}), 4, QStringLiteral("Invalid Event Code = AB")},
        {"a blank", CFilesLine({{22, " "}}), 4, QStringLiteral("Invalid Event Code =  ")},
        // The date is checked before the code.
        {"no date and a bad code", CFilesLine({{15, ""}, {22, "J"}}), 2, QStringLiteral("'' is not a valid date")},
    };
    ExpectImportLineChecks(c, cases);
    // January 1 two years on ends the command before anything is written.
    prompter.Clear();
    // 010114 is read as 01/01/2014, one day past the last date allowed. Unlike the cases above
    // this ends in EAbort, and the message is found in the last prompt.
    EXPECT_THROW(CheckImportLine(c, CFilesLine({{15, "010114"}}), 4), EAbort);
    EXPECT_EQ(prompter.Last().Text, u"Date 01/01/2014 on record 4 exceeds maximum 12/31/2013.");
}

// Runs the import through the menu twice. The first file stores two returns and shows where each
// column lands; the second fails and must leave those two untouched.
TEST_F(CFiles, TheWindowStoresTheEventCodeAsSpelledAndStopsAtOneOutsideTheList)
{
    TFormTemplate* window = OpenForm(kCFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The second line writes its date with slashes and leaves columns 18 and 20 empty, so each
    // stored column below has two different cases where the format allows it.
    const QString path = WriteImportLines(
        folder, {CFilesLine({{21, "X"}, {22, "b"}, {25, "a@b.com"}}),
                 CFilesLine({{1, "SECOND"}, {12, "987654321"}, {15, "12/31/2012"}, {18, ""}, {20, ""}, {22, "I"},
                             {23, "1250.5"}})});
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "987654321"}));
    // The code is not turned into a capital on its way into the table; "b" is accepted as B and
    // kept as written.
    EXPECT_EQ(Column("ACME", "ECode"), (QStringList{"b", "I"}));
    EXPECT_EQ(Column("ACME", "Canceled"), (QStringList{"3/15/2012", "12/31/2012"}));
    // The "X" in column 21 is stored as true and an empty column as false.
    EXPECT_EQ(Column("ACME", "Liable"), (QStringList{"True", "False"}));
    EXPECT_EQ(Column("ACME", "Description1"), (QStringList{"MORTGAGE", ""}));
    EXPECT_EQ(Column("ACME", "Description3"), (QStringList{"LOAN 2", ""}));
    EXPECT_EQ(Column("ACME", "Amount"), (QStringList{"100", "100"}));
    EXPECT_EQ(Column("ACME", "Interest"), (QStringList{"5", "5"}));
    EXPECT_EQ(Column("ACME", "FairMarket"), (QStringList{"80", "1250.5"}));
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"a@b.com", ""}));

    // A code outside the list stops the first pass: nothing of the file is written.
    const QString bad = WriteImportLines(folder, {CFilesLine({{1, "NEVER"}}), CFilesLine({{22, "J"}})});
    // Drops the prompts of the first import, so the message searched for below can come only from
    // this one.
    prompter.Clear();
    prompter.AnswerFile(bad);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    bool told = false;
    // Looks through all prompts because the message need not be the last one shown.
    for (const TPromptRequest& request : prompter.Requests())
        told = told || request.Text.contains(u"Invalid Event Code = J");
    EXPECT_TRUE(told) << prompter.Last().Text.toStdString();
    EXPECT_EQ(Rows(kCFilesRow), 2);
    // A refused import must not leave its transaction open, or later work on the database would
    // fall into it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
}

// Imports the same five payees with and without payment amounts, then a file with one bad payee.
// The rows pile up from 0 to 5 to 10, and the last file adds none.
TEST_F(CFiles, TheIrstaxImportTakesTheEventCodeOfTheRecordsYearAndTheBoxesOnlyWithAmounts)
{
    QTemporaryDir folder;
    struct TRecord {
        const char* Year;
        const char* Mark; // position 547
        const char* Code; // stored with payment amounts
    };
    // In 2011 the position holds a yes/no mark, where "1" becomes code A and a letter counts for
    // nothing. In 2012 the letter itself is the code.
    const TRecord records[] = {
        {"2011", "1", "A"}, // the former bankruptcy indicator
        {"2011", "B", ""},
        {"2012", "C", "C"},
        {"2012", " ", ""},
        {"2010", "D", ""}, // neither year: no code, the amounts all the same
    };
    QList<QByteArray> payees;
    // Completes the TIN: 100000000 for the first record up to 100000004 for the fifth, so each
    // payee has its own.
    int n = 0;
    // The year is also written as the payee's name at position 248, which lets the second import
    // be checked by name. Amounts are in cents, so 000000010000 is stored as 100. The blanks
    // around the descriptions are there to be trimmed.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(QLatin1String(record.Year),
                                    {{12, QStringLiteral("10000000%1").arg(n++)}, {248, QLatin1String(record.Year)},
                                     {488, "TX"}, {547, QLatin1String(record.Mark)}, {548, "20120315"},
                                     {556, "  MORTGAGE"}, {582, "LOAN 2 "}, {595, "1"},
                                     {67, "000000010000"}, {79, "000000000500"}, {127, "000000008000"}});
    const QString path = WriteIrstaxFile(folder, '5', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kCFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // The last argument chooses whether payment amounts are imported; here they are.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    QStringList codes;
    for (const TRecord& record : records)
        codes << QLatin1String(record.Code);
    EXPECT_EQ(Column("ACME", "ECode"), codes);
    // Five empty values, one for each record, used wherever a column must stay blank.
    const QStringList fives(5, QString());
    const auto all = [](const char* value) { return QStringList(5, QLatin1String(value)); };
    EXPECT_EQ(Column("ACME", "Canceled"), all("3/15/2012"));
    EXPECT_EQ(Column("ACME", "Description1"), all("MORTGAGE"));
    EXPECT_EQ(Column("ACME", "Description2"), all("LOAN 2"));
    // The record fills two descriptions, so the third stays empty.
    EXPECT_EQ(Column("ACME", "Description3"), fives);
    EXPECT_EQ(Column("ACME", "Liable"), all("True"));
    EXPECT_EQ(Column("ACME", "Amount"), all("100"));
    EXPECT_EQ(Column("ACME", "Interest"), all("5"));
    EXPECT_EQ(Column("ACME", "FairMarket"), all("80"));

    // Without payment amounts: the debtor only.
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The second import appended its rows, so mid(5) skips those of the first.
    EXPECT_EQ(Column("ACME", "Name1").mid(5), (QStringList{"2011", "2011", "2012", "2012", "2010"}));
    for (const char* field : {"Canceled", "Description1", "Description2", "ECode"})
        EXPECT_EQ(Column("ACME", field).mid(5), fives) << field;
    // Flags and amounts that were not imported read as False and 0, not as blanks.
    EXPECT_EQ(Column("ACME", "Liable").mid(5), all("False"));
    EXPECT_EQ(Column("ACME", "Amount").mid(5), all("0"));

    // With them, a blank date refuses the whole file.
    const QString blank = WriteIrstaxFile(
        folder, '5', {payees[0], IrstaxPayeeRecord(QStringLiteral("2012"), {{12, "100000009"}, {248, "NO DATE"}})});
    prompter.Clear();
    AnswerIrstaxImport(prompter, blank, true);
    // The error comes out of the menu action as an EFwError, so it is expected here and not looked
    // for in a prompt.
    EXPECT_THROW(window->MenuItem(QStringLiteral("muMainFileImportIRSTAX"))->trigger(), EFwError);
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    // Five rows from each of the two good imports and none from the refused file.
    EXPECT_EQ(Rows(kCFilesRow), 10);
    Close(window);
}

// Rolls the same two prior returns forward twice, keeping the data first and initializing it
// second. The four rows that result can be compared side by side.
TEST_F(CFiles, RollForwardGivesEventCodeAFromLastYearsBankruptcyMarkUnlessInitializing)
{
    // Stores no return. It comes before the next line, which reads the layout of the client's
    // table T005ACME.
    AddReturns(kCFilesRow, QStringLiteral("ACME"), {});
    const TTableDef current = Module().ZOZEVidiRuroBase.tableDef(QStringLiteral("T005ACME"));
    // ALPHA fills every field that initializing should reset. BRAVO has neither a date nor a set
    // mark and shows the defaults.
    AddPriorTable(CFilesPriorLayout(current, true),
                  {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Canceled", QDate(2011, 6, 30)}, {"Bankrupt", true},
                    {"Liable", true}, {"Amount", 500.0}, {"Interest", 5.0}, {"FairMarket", 400.0},
                    {"Description1", "MORTGAGE"}, {"Description2", "LOT 9"}, {"Description3", "LOAN 2"},
                    {"Printed", true}},
                   {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"Bankrupt", false}}});
    TFormTemplate* window = OpenForm(kCFilesRow);
    ASSERT_NE(window, nullptr);
    // The result is the state the option had when the dialog opened. Passing nullopt leaves it as
    // it was, so this run keeps the data.
    EXPECT_FALSE(RollForward(window, std::nullopt)); // unticked at first, as for 1099-A
    RollForward(window, true);
    // The second run adds its rows after the first. Kept, ALPHA's mark becomes code A and BRAVO's
    // unset mark gives none; initialized, neither has a code. BRAVO had no date, so it gets
    // 1/1/2012 even when its data is kept.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // Row by row: kept: ALPHA, BRAVO; initialized: ALPHA, BRAVO
    ExpectColumns("ACME", {
        {"ECode", {"A", "", "", ""}},
        {"Canceled", {"6/30/2011", "1/1/2012", "1/1/2012", "1/1/2012"}},
        {"Description1", {"MORTGAGE", "", "", ""}},
        {"Description2", {"LOT 9", "", "", ""}},
        {"Description3", {"LOAN 2", "", "", ""}},
        {"Liable", {"True", "False", "False", "False"}},
        {"Amount", {"500", "0", "0", "0"}},
        {"Interest", {"5", "0", "0", "0"}},
        {"FairMarket", {"400", "0", "0", "0"}},
        {"Printed", {"True", "False", "False", "False"}},
        {"TIN", {"100000000", "200000000", "100000000", "200000000"}},
    });
}

// Last year's table without the bankruptcy mark: every return fails in the
// step that reads it and is counted as excluded; nothing is stored.
TEST_F(CFiles, APriorYearTableWithoutTheBankruptcyMarkExcludesEachReturn)
{
    AddReturns(kCFilesRow, QStringLiteral("ACME"), {});
    // The second argument leaves out the mark as well as the event code, so the field that the
    // step looks for does not exist.
    AddPriorTable(CFilesPriorLayout(Module().ZOZEVidiRuroBase.tableDef(QStringLiteral("T005ACME")), false),
                  {{{"TIN", "100000000"}, {"Name1", "ALPHA"}}, {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(kCFilesRow);
    ASSERT_NE(window, nullptr);
    RollForward(window, std::nullopt); // "Initialize for a new calendar year" unticked: the step reads the mark
    EXPECT_EQ(Rows(kCFilesRow), 0);
    // The finish text carries two counts: 0 returns brought over and 2 excluded.
    EXPECT_EQ(prompter.Last().Text, TRollForwardAvi::FinishText(TRollForwardAvi::ModeImport, 0, 2));
    // The failing returns must not leave a transaction behind.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
}

// Writes the backup for one client and restores it for another, so the columns can be compared
// between the two tables and nothing is left over from the first.
TEST_F(CFiles, ABackupWritesTheStoredOrderAndRestoresByNameUnderAnotherClient)
{
    // The comma in the name would split the column if the file did not quote it.
    AddReturns(kCFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "SMITH, JOHN"}, {"Canceled", QDate(2012, 3, 15)},
                 {"Amount", 1250.5}, {"Description3", "LOAN 2"}, {"Liable", true}, {"ECode", "G"},
                 {"Email", "j@s.com"}}});
    TFormTemplate* window = OpenForm(kCFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    // The name is made of the year, client and form, with the form's number padded to three digits
    // as the extension: "5" gives .005.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-C"), QStringLiteral("5")),
              u"FW2012_ACME_1099-C.005");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-C.005"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // The header and the one return.
    ASSERT_EQ(lines.size(), 2);
    // The full column list is pinned here. A field added to the table changes this count, the list
    // below and the backup format with it.
    EXPECT_EQ(lines[0].size(), 41);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
              "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,CANCELED,AMOUNT,INTEREST,"
              "DESCRIPTION1,DESCRIPTION2,DESCRIPTION3,LIABLE,ECODE,FAIRMARKET,CREATEDATE,CREATEUSER,UPDATEDATE,"
              "UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    Close(window);

    TFormTemplate* beta = OpenForNewClient(kCFilesRow, QStringLiteral("BETA"));
    ASSERT_NE(beta, nullptr);
    Restore(beta, file);
    // The file holds ACME in this column, but a restored return belongs to the client it is
    // restored for.
    EXPECT_EQ(Column("BETA", "ID"), QStringList{"BETA"});
    // Comparing with the table of ACME and not with literals checks that nothing changed on the
    // way through the file.
    for (const char* field : {"TIN", "Name1", "Canceled", "Amount", "Description3", "Liable", "ECode", "Email"})
        EXPECT_EQ(Column("BETA", field), Column("ACME", field)) << field;
}

// The two outputs name their columns separately, so each list is pinned in full and in its own
// order.
TEST_F(CFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    // The name and descriptions are in mixed or lower case, so the capitals in the print-and-mail
    // row come from the export.
    AddReturns(kCFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Canceled", QDate(2012, 3, 15)},
                 {"Amount", 1250.5}, {"Description1", "mortgage"}, {"Description3", "loan 2"}, {"Liable", true},
                 {"ECode", "D"}, {"FairMarket", 80.0}}});
    TFormTemplate* window = OpenForm(kCFilesRow);
    ASSERT_NE(window, nullptr);
    const QStringList available = ExportFields(window, QStringLiteral("1099-C"));
    // The dialog lists them in alphabetical order.
    EXPECT_EQ(available.join(u','),
              u"Account,Amount,BulkTinResult,Canceled,CreateDate,CreateUser,Description1,Description2,Description3,"
              "ECode,Email,FairMarket,Interest,Liable,NameControl,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("5")), u"005_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("005_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns come before the form's own, so both the header and the row are cut at
    // the same place and index 14 is the date in each.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.size(), 23);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Canceled,Amount,Interest,Description1,Description2,Description3,Liable,ECode,FairMarket");
    const QStringList row = lines[1].mid(13);
    EXPECT_EQ(lines[1][0], u"1099-C");
    // Unlike the date shown by the table, 3/15/2012, this one has two digits for the month.
    // Amounts likewise get a thousands comma and two decimals.
    EXPECT_EQ(row[14], u"03/15/2012");
    EXPECT_EQ(row[15], u"1,250.50");
    EXPECT_EQ(row[19], u"LOAN 2");
    // A set mark is written as X, the same letter the text import reads as true.
    EXPECT_EQ(row[20], u"X");
    EXPECT_EQ(row[21], u"D");
    EXPECT_EQ(row[22], u"80.00");
}
