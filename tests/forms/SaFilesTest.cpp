// The files of the 1099-SA window: its 24-column text import with the TIN
// type and the distribution code checked in the first pass; the IRSTAX
// import of the code always and of the amounts and box 5 marks of the year;
// roll forward; backup; export and print-and-mail.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/sa/FmMSA.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// Runs the import, roll forward, backup and export commands of one form and compares the stored
// columns or the files written. The first test gives the form's description straight to the column
// list and the line checks; the others open a window on its table. Import files are built in a
// temporary folder, and the answers to the prompts are set up before the menu command is
// triggered, since the command asks for them while it runs. Stored values are compared as lists of
// texts, one entry per return in row order, so the order in which rows are added matters.
constexpr int kSaFilesRow = 16;

using SaFiles = OneFormFilesTest<kSaFilesRow>;

// A 1099-SA line that passes every check, with the given columns (counted from 0) set.
QStringList SaFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Index 10 is the TIN type, 11 the TIN, 14 and 15 boxes 1 and 2, 16 the code, 17 box 4, 18 to
    // 20 the HSA, Archer and MSA marks, 21 printed, 22 the e-mail and 23 the client id.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1",
                       // boxes 1, 2, the code, box 4, the three of box 5
                       "1000", "25", "1", "0", "X", "", "",
                       // printed, e-mail, client id
                       "", "", ""};
    // Only replaces fields, so each index must lie between 0 and 23 and the line keeps its length.
    // Lines of a wrong length are made by the callers, with mid(1) or an appended field.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

} // namespace

TEST_F(SaFiles, TheTextImportLineHas24ColumnsTheTinTypeAndARequiredCodeOfOneToSix)
{
    const TFormDescription& sa = MsaDescription();
    const QList<TImportColumn> columns = TextImportColumns(sa);
    // Both sizes are asserted before anything is indexed, and together they show that the sample
    // line fits the importer's layout.
    ASSERT_EQ(columns.size(), 24);
    ASSERT_EQ(SaFilesLine().size(), 24);
    // These ten follow the shared columns 0 to 12, so own[0] is column 13 and own[9] column 22,
    // which leaves 23 for the client id.
    const char* const own[] = {"Account", "Box1", "Box2", "DistributionCode", "Box4", "Box5HSA", "Box5Archer",
                               "Box5MSA", "Printed", "Email"};
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[13 + i].Field, own[i]) << 13 + i;
    EXPECT_EQ(columns[10].Reader, TImportReader::TinType);
    EXPECT_EQ(columns[11].Reader, TImportReader::Tin);
    EXPECT_EQ(columns[14].Reader, TImportReader::Amount);
    EXPECT_EQ(columns[18].Reader, TImportReader::Flag);
    EXPECT_EQ(columns[23].Reader, TImportReader::ClientId);

    const QString required = QStringLiteral("Distribution code required");
    const TImportLineCase cases[] = {
        {"23 fields on line 1", SaFilesLine().mid(1), 1, LoadStr(1023)},
        {"25 fields on line 1", SaFilesLine() << QString(), 1, LoadStr(1023)},
        {"23 fields on a later line", SaFilesLine().mid(1), 2, LoadStr(1022)},
        {"25 fields on a later line", SaFilesLine() << QString(), 2, LoadStr(1022)},
        {"a lower-case TIN type", SaFilesLine({{10, "ssn"}}), 2, LoadStrFmt(1024, {QStringLiteral("ssn")})},
        {"N/A without a TIN", SaFilesLine({{10, "N/A"}, {11, ""}}), 2, QString()},
        {"N/A with a TIN", SaFilesLine({{10, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        // The TIN checks come first.
        {"a bad TIN and no code", SaFilesLine({{11, "1234"}, {16, ""}}), 2,
         LoadStrFmt(1025, {QStringLiteral("SSN"), QStringLiteral("1234")})},
        {"code 1", SaFilesLine({{16, "1"}}), 2, QString()},
        {"code 6", SaFilesLine({{16, "6"}}), 2, QString()},
        {"code 12: only its first character is tested", SaFilesLine({{16, "12"}}), 2, QString()},
        {"no code", SaFilesLine({{16, ""}}), 2, required},
        {"code 7", SaFilesLine({{16, "7"}}), 2, QStringLiteral("Bad distribution code 7")},
        {"code 0", SaFilesLine({{16, "0"}}), 2, QStringLiteral("Bad distribution code 0")},
        {"code A1", SaFilesLine({{16, "A1"}}), 2, QStringLiteral("Bad distribution code A1")},
    };
    ExpectImportLineChecks(sa, cases);
}

// A code of two characters keeps its first; rollup by TIN keeps the row
// found but takes a new e-mail; a bad code on a later line stops the first
// pass with nothing stored.
TEST_F(SaFiles, TheWindowStoresTheCodesFirstCharacterRollsUpByTinAndABadCodeStopsBeforeAnyLine)
{
    TFormTemplate* window = OpenForm(kSaFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = WriteImportLines(
        folder, {SaFilesLine({{16, "12"}, {18, ""}, {19, "X"}, {20, "X"}, {21, "X"}, {22, "a@b.com"}}),
                 SaFilesLine({{11, "100000002"}, {14, "50.25"}, {15, "0"}, {16, "6"}, {17, "700"}, {18, "x"}}),
                 SaFilesLine({{14, "999"}, {16, "3"}, {22, "new@b.com"}})});
    AnswerTwoPassImport(path, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Asserted first, because the lists below are read by row position.
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002"}));
    ExpectColumns("ACME", {{"Box1", {"1000", "50.25"}},
                           {"Box2", {"25", "0"}},
                           {"DistributionCode", {"1", "6"}},
                           {"Box4", {"0", "700"}},
                           {"Box5HSA", {"False", "False"}},
                           {"Box5Archer", {"True", "False"}},
                           {"Box5MSA", {"True", "False"}},
                           {"Printed", {"True", "False"}},
                           {"Email", {"new@b.com", ""}},
                           {"Apartment", {"", ""}}});
    // The import must have ended its transaction on the shared connection; one left open would
    // take in later writes.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());

    // A missing code and one outside 1 to 6 are refused with different texts, so both are tried.
    for (const auto& [code, refusal] : {std::pair{"", "Distribution code required"},
                                        std::pair{"9", "Bad distribution code 9"}}) {
        SCOPED_TRACE(code);
        // The first line is good and only the second is bad, which shows whether anything is
        // stored before the whole file has been checked.
        const QString bad = WriteImportLines(
            folder, {SaFilesLine({{11, "100000009"}}), SaFilesLine({{11, "100000010"}, {16, QLatin1String(code)}})});
        prompter.Clear();
        prompter.AnswerFile(bad);
        Trigger(window, QStringLiteral("muMainFileImportText"));
        EXPECT_TRUE(prompter.Told(QStringLiteral("Bad or missing import data!")));
        EXPECT_TRUE(prompter.Told(QLatin1String(refusal))) << prompter.Last().Text.toStdString();
        // Still the two returns of the first import: not even the good line with TIN 100000009 was
        // added.
        EXPECT_EQ(Rows(kSaFilesRow), 2);
    }
    Close(window);
}

// The code at 545 always, as it stands (7 too); with payment amounts the
// amounts 1, 2 and 4 and the marks 547 MA MSA, 548 HSA, 549 Archer, but only
// of a 2011 or 2012 record.
TEST_F(SaFiles, TheIrstaxImportReadsTheCodeAlwaysAndTheAmountsAndMarksOnlyWithTheOptionAndOfTheYear)
{
    QTemporaryDir folder;
    // Marks holds exactly three characters, one for each position from 547 to 549, with blanks for
    // unset marks. Without the leading blanks a lone 1 would land on 547 instead of 549.
    struct TRecord {
        const char* Year;
        const char* Code;  // 545
        const char* Marks; // 547-549
    };
    // The first three records set one mark each, to tell the positions apart. Code 7, which the
    // text import refuses, is taken here. The last record has all three marks but a year outside
    // the accepted ones, so only its code should arrive.
    const TRecord records[] = {
        {"2012", "1", "1  "},
        {"2011", "7", " 1 "},
        {"2012", "4", "  1"},
        {"2010", "2", "111"},
    };
    QList<QByteArray> payees;
    // Numbers the payees from 100000000 to 100000003. The pattern adds one digit to eight, so it
    // gives nine-digit TINs for up to ten records.
    int n = 0;
    // Amounts are twelve digits in cents, one after the other from position 55: 000000100000 is
    // 1000.00, and 000000002500 at 67 is 25.00. Box 4 takes its 500.00 from position 91. The 7.00
    // at 79 differs from the other amounts, so reading it by mistake would show.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(QLatin1String(record.Year),
                                    {{12, QStringLiteral("10000000%1").arg(n++)}, {248, QLatin1String(record.Year)},
                                     {488, "TX"}, {55, "000000100000"}, {67, "000000002500"},
                                     {79, "000000000700"}, {91, "000000050000"}, {545, QLatin1String(record.Code)},
                                     {547, QLatin1String(record.Marks)}});
    const QString path = WriteIrstaxFile(folder, 'M', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kSaFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // The last argument answers the question about payment amounts; the second import below
    // repeats the file with false.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The 2010 record keeps its code 2 but gets zero amounts and no marks, although the option is
    // on.
    ExpectColumns("ACME", {{"DistributionCode", {"1", "7", "4", "2"}},
                           {"Box1", {"1000", "1000", "1000", "0"}},
                           {"Box2", {"25", "25", "25", "0"}},
                           {"Box4", {"500", "500", "500", "0"}},
                           {"Box5MSA", {"True", "False", "False", "False"}},
                           {"Box5HSA", {"False", "True", "False", "False"}},
                           {"Box5Archer", {"False", "False", "True", "False"}}});

    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The same file adds four more returns instead of updating the first four, so mid(4) skips to
    // the rows of this import. The codes arrive without the option too.
    EXPECT_EQ(Column("ACME", "DistributionCode").mid(4), (QStringList{"1", "7", "4", "2"}));
    for (const char* field : {"Box5HSA", "Box5Archer", "Box5MSA"})
        EXPECT_EQ(Column("ACME", field).mid(4), QStringList(4, QStringLiteral("False"))) << field;
    for (const char* field : {"Box1", "Box2", "Box4"})
        EXPECT_EQ(Column("ACME", field).mid(4), QStringList(4, QStringLiteral("0"))) << field;
    Close(window);
}

// Initializing is offered first (the form keeps no amounts): the rows come
// without boxes or code, and the user's next save of one is refused for its
// code; without initializing every box comes along.
TEST_F(SaFiles, RollForwardInitializesFirstAndAnInitializedRowsNextSaveWantsItsCode)
{
    // ALPHA has a value in nearly every box and BRAVO only the Archer mark, so between them each
    // of the three marks is set once and an initialized row differs from a kept one.
    AddPriorReturns(kSaFilesRow,
                    {{{"TIN", "100000000"}, {"TINType", "SSN"}, {"Name1", "ALPHA"}, {"Street", "1 MAIN ST"},
                      {"State", "TX"}, {"Box1", 500.0}, {"Box2", 20.0}, {"DistributionCode", "3"},
                      {"Box4", 900.0}, {"Box5HSA", true}, {"Box5MSA", true}, {"CorrectedG", true},
                      {"Printed", true}, {"Email", "a@b.com"}, {"Notes", "kept here"}},
                     {{"TIN", "200000000"}, {"TINType", "EIN"}, {"Name1", "BRAVO"}, {"Box5Archer", true}}});
    TFormTemplate* window = OpenForm(kSaFilesRow);
    ASSERT_NE(window, nullptr);
    // The first run leaves the question about initializing without a given answer and its rows
    // come initialized; the second declines. Both runs add both prior returns, which makes four
    // rows.
    EXPECT_TRUE(RollForward(window, std::nullopt));
    RollForward(window, false);
    // Fixes the row order on which the lists below depend. The e-mail survives initializing while
    // the correction mark is cleared; the notes come along in neither run.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    ExpectColumns("ACME", {{"Email", {"a@b.com", "", "a@b.com", ""}},
                           {"Box1", {"0", "0", "500", "0"}},
                           {"Box2", {"0", "0", "20", "0"}},
                           {"DistributionCode", {"", "", "3", ""}},
                           {"Box4", {"0", "0", "900", "0"}},
                           {"Box5HSA", {"False", "False", "True", "False"}},
                           {"Box5Archer", {"False", "False", "False", "True"}},
                           {"Box5MSA", {"False", "False", "True", "False"}},
                           {"CorrectedG", {"False", "False", "True", "False"}},
                           {"Notes", {"", "", "", ""}}});

    TTable& table = window->Returns();
    // The first row is the initialized ALPHA, whose code is blank; the kept ALPHA in third place
    // has code 3 and would not show the refusal.
    table.First();
    ASSERT_EQ(table.FieldByName(QStringLiteral("Name1")).AsString(), u"ALPHA");
    table.Edit();
    // A change that has nothing to do with the code is enough to make the save check the whole
    // return.
    table.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("TRUSTEE"));
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    EXPECT_EQ(prompter.Texts(), QStringList{"Distribution code required."});
    // The refused return stays open for editing, so it has to be cancelled before the window
    // closes.
    EXPECT_EQ(table.State(), TDataSetState::Edit);
    table.Cancel();
    Close(window);
}

TEST_F(SaFiles, ABackupHoldsEveryStoredFieldUnderTheFileCode00MAndRestoresAlike)
{
    // The comma in the first name and the quotation marks in the second test the quoting of the
    // file. The second return also holds zeros, False and a blank code, which must come back as
    // such.
    AddReturns(kSaFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"Box1", 250.5},
                 {"Box2", 10.0}, {"DistributionCode", "4"}, {"Box4", 12.0}, {"Box5HSA", true},
                 {"Box5Archer", false}, {"Box5MSA", true}, {"Email", "j@s.com"}},
                {{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "ROE \"HSA\" PLAN"}, {"Box1", 0.0},
                 {"Box2", 0.0}, {"DistributionCode", ""}, {"Box4", 0.0}, {"Box5HSA", false}, {"Box5Archer", true},
                 {"Box5MSA", false}, {"Email", ""}}});
    TFormTemplate* window = OpenForm(kSaFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    // The name joins the year, client and form, and the extension is 00 followed by the form's
    // letter.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-SA"), QStringLiteral("M")),
              u"FW2012_ACME_1099-SA.00M");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-SA.00M"));
    const QList<QStringList> lines = ReadCsvFile(file);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,"
              "DISTRIBUTIONCODE,BOX4,BOX5HSA,BOX5ARCHER,BOX5MSA,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,"
              "BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    // The TIN and its type are scrambled.
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("123456789")), -1);
    Close(window);

    // The list includes the TIN and its type, so the scrambled values must be readable again after
    // the restore. The creation and update stamps are left out of the comparison.
    const QStringList compared{"TIN",     "TINType",    "Name1",   "Box1", "Box2", "DistributionCode",
                               "Box4",    "Box5HSA",    "Box5Archer", "Box5MSA", "Email"};
    // The file of ACME is restored into another client, BETA, so the originals cannot be mistaken
    // for restored rows.
    ExpectRestoresAlike({{"BETA", file}}, compared);
}

TEST_F(SaFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    AddReturns(kSaFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "Jane Doe"}, {"Box1", 1250.5},
                 {"Box2", 15.0}, {"DistributionCode", "2"}, {"Box4", 3000.0}, {"Box5Archer", true}}});
    TFormTemplate* window = OpenForm(kSaFilesRow);
    ASSERT_NE(window, nullptr);
    // The dialog lists them in alphabetical order; never the raw TINs, no CFSP.
    EXPECT_EQ(ExportFields(window, QStringLiteral("1099-SA")).join(u','),
              u"Account,Box1,Box2,Box4,Box5Archer,Box5HSA,Box5MSA,BulkTinResult,CreateDate,CreateUser,"
              "DistributionCode,Email,NameControl,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    // Here the code comes before the client, the reverse of the backup's name.
    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("M")), u"00M_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00M_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns are skipped, so the comparison starts at the correction mark.
    EXPECT_EQ(lines[0].mid(13).join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Box1,Box2,DistributionCode,Box4,Box5HSA,Box5Archer,Box5MSA");
    EXPECT_EQ(lines[1][0], u"1099-SA");
    // Skips the same 13 columns as the header, so the positions match its list: 14 is box 1, 16
    // the code and 17 box 4.
    const QStringList row = lines[1].mid(13);
    // Amounts are written with a thousands comma and two decimals, 1250.5 as 1,250.50. The comma
    // lies inside the value and must not split it into two fields.
    EXPECT_EQ(row[14], u"1,250.50");
    EXPECT_EQ(row[16], u"2");
    EXPECT_EQ(row[17], u"3,000.00");
    Close(window);
}
