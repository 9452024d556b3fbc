// The files of the 1099-PATR window: its 30-column text import with the
// engine's TIN type check and box 10's type of credit cut to 15; the IRSTAX
// import with the ten amounts of a 2011 or 2012 record, the second TIN notice
// and the CFSP state, never a type of credit; roll forward; backup in the
// stored order; export and print-and-mail under the file code 007.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/patr/fmPATR.h"
#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// Runs the 1099-PATR window's file actions from end to end: a test writes an input file or adds
// returns, triggers the menu command and reads back the stored columns or the file produced.
// Answers to the dialogs are queued before the command is triggered, because the command asks for
// them while it runs. Expected columns are lists with one value per return in stored order, so the
// same position in each list belongs to the same return. PatrFilesLine supplies the text import's
// lines, and kPatrFilesBoxes gives the ten amount fields in the order in which those lines carry
// them.
constexpr int kPatrFilesRow = 5;

using PatrFiles = OneFormFilesTest<kPatrFilesRow>;

// A 1099-PATR line that passes every check, with the given columns (counted from 0) set.
QStringList PatrFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Columns 0 to 13 hold the recipient, 14 the CFSP state, 15 the second TIN notice, 16 to 25
    // the amounts, 26 the type of credit, and 27 to 29 Printed, Email and the client id. The ten
    // amounts all differ, so a shifted column cannot go unnoticed; box 4 is 10 and box 10 is 11.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1", "CA", "",
                       // boxes 1 to 10, then box 10's type of credit
                       "100", "20", "3", "10", "5", "6", "7", "8", "9", "11", "ENERGY",
                       "", "", ""};
    // Replaces existing fields only, so a column must lie between 0 and 29. Cases that need a
    // wrong number of fields shorten or extend the returned list instead.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

// Boxes 1 to 10 in the table's order.
constexpr const char* kPatrFilesBoxes[] = {"Patronage",        "NonPatronage",          "PerUnitRetain",
                                           "Federal",          "Redemption",            "DomesticDeduction",
                                           "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment",
                                           "Box10"};

} // namespace

// Checks the column layout first and then the rules applied to a single line, without opening the
// window.
TEST_F(PatrFiles, TheTextImportLineHas30ColumnsAndTheEngineChecksTheTinType)
{
    const TFormDescription& patr = PatrDescription();
    const QList<TImportColumn> columns = TextImportColumns(patr);
    ASSERT_EQ(columns.size(), 30);
    // Keeps the helper in step with the form: if the layout gained a column, every line built here
    // would fail for its length and hide the real cause.
    ASSERT_EQ(PatrFilesLine().size(), 30);
    EXPECT_STREQ(columns[14].Field, "CFSP");
    EXPECT_STREQ(columns[15].Field, "SecondTINNotice");
    // Amount i sits in column 16 + i, so Patronage is column 16 and Box10 column 25.
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(columns[16 + i].Field, kPatrFilesBoxes[i]) << 16 + i;
        EXPECT_EQ(columns[16 + i].Reader, TImportReader::Amount) << 16 + i;
    }
    EXPECT_STREQ(columns[26].Field, "Box10Type");
    EXPECT_STREQ(columns[27].Field, "Printed");
    EXPECT_STREQ(columns[28].Field, "Email");
    EXPECT_EQ(columns[14].Reader, TImportReader::Cfsp);
    EXPECT_EQ(columns[15].Reader, TImportReader::Flag);
    EXPECT_EQ(columns[26].Reader, TImportReader::Text);
    EXPECT_EQ(columns[29].Reader, TImportReader::ClientId);
    // With this off, a return found again during a rollup does not have the new amounts added to
    // it; the rollup test below shows the effect.
    EXPECT_FALSE(patr.TextImport.AddAmountsOnRollup);

    const TImportLineCase cases[] = {
        {"29 fields on line 1", PatrFilesLine().mid(1), 1, LoadStr(1023)},
        {"31 fields on line 1", PatrFilesLine() << QString(), 1, LoadStr(1023)},
        {"29 fields on a later line", PatrFilesLine().mid(1), 2, LoadStr(1022)},
        {"31 fields on a later line", PatrFilesLine() << QString(), 2, LoadStr(1022)},
        {"an ITIN", PatrFilesLine({{10, "ITIN"}}), 2, LoadStrFmt(1024, {QStringLiteral("ITIN")})},
        {"a lower-case type", PatrFilesLine({{10, "ssn"}}), 2, LoadStrFmt(1024, {QStringLiteral("ssn")})},
        {"N/A without a TIN", PatrFilesLine({{10, "N/A"}, {11, ""}}), 2, QString()},
        {"an EIN", PatrFilesLine({{10, "EIN"}}), 2, QString()},
        // Not a number: the second pass's conversion error.
        {"an empty amount", PatrFilesLine({{25, ""}}), 2, QString()},
    };
    ExpectImportLineChecks(patr, cases);
}

// Follows one import that fails halfway through its second pass, then one that is already refused
// in the first pass.
TEST_F(PatrFiles, TheWindowStoresEveryColumnCutsTheTypeOfCreditAndStopsAtAnEmptyAmount)
{
    TFormTemplate* window = OpenForm(kPatrFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The first three lines are good and vary the flags, the state, the zip and the credit type.
    // The fourth has an empty column 21, DomesticDeduction, and the fifth is good again, to show
    // whether anything after the failure is read.
    const QString path = WriteImportLines(
        folder, {PatrFilesLine({{15, "X"}, {26, "SMALL ETHANOL PRODUCER"}, {27, "X"}, {28, "a@b.com"}}),
                 PatrFilesLine({{11, "100000002"}, {14, "NY"}, {16, "0"}, {26, ""}}),
                 PatrFilesLine({{11, "100000003"}, {6, "787011234"}, {8, "X"}, {9, "LONDON UK"}, {25, "0"}}),
                 PatrFilesLine({{11, "100000004"}, {21, ""}}),
                 PatrFilesLine({{11, "100000005"}})});
    // The second argument chooses whether returns are rolled up by TIN; here each line becomes a
    // return of its own.
    AnswerTwoPassImport(path, false);
    QString stopped;
    // The empty amount passes the line checks and fails only when it is converted, so the error
    // leaves the menu action as an exception and is caught here for its text.
    try {
        Trigger(window, QStringLiteral("muMainFileImportText"));
    } catch (const EFwError& error) {
        stopped = error.Message();
    }
    EXPECT_EQ(stopped, u"'' is not a valid amount");
    // The returns written before the failing line stay, and the fifth line is never reached.
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002", "100000003"}));
    // Some values change on the way in. "SMALL ETHANOL PRODUCER" is cut to its first 15
    // characters, "SMALL ETHANOL P"; the state NY leaves CFSP empty; and the zip 787011234 is
    // split into 78701 and 1234. Summary and Mag are set although the line has no column for them.
    ExpectColumns("ACME", {{"CFSP", {"CA", "", "CA"}},
                           {"SecondTINNotice", {"True", "False", "False"}},
                           {"Patronage", {"100", "0", "100"}},
                           {"NonPatronage", {"20", "20", "20"}},
                           {"PerUnitRetain", {"3", "3", "3"}},
                           {"Federal", {"10", "10", "10"}},
                           {"Redemption", {"5", "5", "5"}},
                           {"DomesticDeduction", {"6", "6", "6"}},
                           {"InvestmentCredit", {"7", "7", "7"}},
                           {"WorkOpportunityCredit", {"8", "8", "8"}},
                           {"PatronAMTAdjustment", {"9", "9", "9"}},
                           {"Box10", {"11", "11", "0"}},
                           {"Box10Type", {"SMALL ETHANOL P", "", "ENERGY"}},
                           {"Printed", {"True", "False", "False"}},
                           {"Email", {"a@b.com", "", ""}},
                           {"Zip", {"78701", "78701", "78701"}},
                           {"ZipExt", {"", "", "1234"}},
                           {"Foreign", {"False", "False", "True"}},
                           {"Street3", {"", "", "LONDON UK"}},
                           {"Apartment", {"", "", ""}},
                           {"Summary", {"True", "True", "True"}},
                           {"Mag", {"True", "True", "True"}},
                           {"Void", {"False", "False", "False"}}});
    // The exception must not leave a transaction open, or later work on the same database would
    // run inside it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());

    // An ITIN stops the first pass: nothing of the file is written.
    const QString bad = WriteImportLines(folder, {PatrFilesLine({{11, "100000009"}}), PatrFilesLine({{10, "ITIN"}})});
    // Earlier messages are cleared so that the checks below can only match what this import says.
    prompter.Clear();
    prompter.AnswerFile(bad);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Bad or missing import data!")));
    EXPECT_TRUE(prompter.Told(LoadStrFmt(1024, {QStringLiteral("ITIN")}))) << prompter.Last().Text.toStdString();
    // The good line ahead of the ITIN was not written either: the three returns of the first
    // import are still all there is.
    EXPECT_EQ(Rows(kPatrFilesRow), 3);
    Close(window);
}

// Rolled up by TIN, a found return keeps its boxes and type of credit and
// takes only a new, non-blank e-mail.
TEST_F(PatrFiles, ARollupKeepsTheBoxesAndTakesOnlyADifferentEmail)
{
    TFormTemplate* window = OpenForm(kPatrFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // All three lines mean the same TIN, the last one written with blanks. The second brings a new
    // name, amounts and credit type but no e-mail; the third brings a notice and a different
    // e-mail.
    const QString path = WriteImportLines(
        folder, {PatrFilesLine({{28, "a@b.com"}}),
                 PatrFilesLine({{0, "JANE LATER"}, {16, "900"}, {25, "99"}, {26, "OTHER"}, {28, ""}}),
                 PatrFilesLine({{11, "123 45 6789"}, {15, "X"}, {28, "new@b.com"}})});
    // True asks for the rollup, so lines with a known TIN go to the return already stored.
    AnswerTwoPassImport(path, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Lists of one value prove that no second return was added. The blank e-mail of the second
    // line did not erase the first address, and only the third line's address replaced it.
    ExpectColumns("ACME", {{"TIN", {"123456789"}},
                           {"Name1", {"JANE DOE"}},
                           {"Patronage", {"100"}},
                           {"Box10", {"11"}},
                           {"Box10Type", {"ENERGY"}},
                           {"SecondTINNotice", {"False"}},
                           {"Email", {"new@b.com"}}});
    Close(window);
}

// With payment amounts the ten amounts of a 2011 or 2012 record only (not a
// number: 0); the second TIN notice and the CFSP state always; box 10's type
// of credit is not in the payee record.
TEST_F(PatrFiles, TheIrstaxImportReadsTheTenAmountsOfTheYearAndNeverATypeOfCredit)
{
    QTemporaryDir folder;
    struct TRecord {
        const char* Year;
        const char* Code;   // 747-748
        const char* Notice; // 544
    };
    // The four records vary one thing at a time: two years whose amounts are read, 2010 whose
    // amounts are not, and a blank state code. The codes 06, 34 and 04 become CA, NJ and AZ. Only
    // "2" sets the notice; a blank and "1" do not.
    const TRecord records[] = {{"2012", "06", "2"}, {"2011", "34", " "}, {"2010", "04", "2"}, {"2012", "  ", "1"}};
    QList<QByteArray> payees;
    int n = 0;
    // The keys are positions in the payee record. The TIN at 12 ends in the running number, which
    // keeps the payees apart. From 55 on, each amount takes 12 characters and is in cents, so
    // 000000012345 at 163 is 123.45. The eleventh amount, at 175, is 14.00 and must turn up in no
    // box.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(
            QLatin1String(record.Year),
            {{12, QStringLiteral("10000000%1").arg(n++)}, {248, QLatin1String(record.Year)}, {488, "TX"},
             {544, QLatin1String(record.Notice)}, {747, QLatin1String(record.Code)}, {55, "000000010000"},
             {67, "0000000ABC00"}, {79, "000000000300"}, {91, "000000000100"}, {103, "000000099900"},
             {115, "000000000700"}, {127, "000000000900"}, {139, "000000001100"}, {151, "000000001200"},
             {163, "000000012345"}, {175, "000000001400"}});
    const QString path = WriteIrstaxFile(folder, '7', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kPatrFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // The last argument says whether payment amounts are imported as well.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The third return is the 2010 record: its amounts are all zero, yet it keeps its notice and
    // state. NonPatronage is zero in every return because "0000000ABC00" is not a number.
    ExpectColumns("ACME", {{"CFSP", {"CA", "NJ", "AZ", ""}},
                           {"SecondTINNotice", {"True", "False", "True", "False"}},
                           {"Patronage", {"100", "100", "0", "100"}},
                           {"NonPatronage", {"0", "0", "0", "0"}},
                           {"PerUnitRetain", {"3", "3", "0", "3"}},
                           {"Federal", {"1", "1", "0", "1"}},
                           {"Redemption", {"999", "999", "0", "999"}},
                           {"DomesticDeduction", {"7", "7", "0", "7"}},
                           {"InvestmentCredit", {"9", "9", "0", "9"}},
                           {"WorkOpportunityCredit", {"11", "11", "0", "11"}},
                           {"PatronAMTAdjustment", {"12", "12", "0", "12"}},
                           {"Box10", {"123.45", "123.45", "0", "123.45"}},
                           {"Box10Type", {"", "", "", ""}},
                           {"Printed", {"False", "False", "False", "False"}}});

    // Without payment amounts: the recipient, the notice and the CFSP state only.
    prompter.Clear();
    // The file is imported a second time, so its four payees are added again behind the first four
    // instead of replacing them.
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // Skipping the first four values leaves only the returns of this second import.
    EXPECT_EQ(Column("ACME", "CFSP").mid(4), (QStringList{"CA", "NJ", "AZ", ""}));
    EXPECT_EQ(Column("ACME", "SecondTINNotice").mid(4), (QStringList{"True", "False", "True", "False"}));
    for (const char* field : kPatrFilesBoxes)
        EXPECT_EQ(Column("ACME", field).mid(4), QStringList(4, QStringLiteral("0"))) << field;

    // The same payees under a 1099-R payer: nothing for this form.
    const QString other = WriteIrstaxFile(folder, '9', payees);
    prompter.Clear();
    prompter.AnswerFile(other);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("does not contain any 1099-PATR returns")))
        << prompter.Texts().join(u'|').toStdString();
    // Four returns from each of the two earlier imports, and none from the file with the other
    // payer type.
    EXPECT_EQ(Rows(kPatrFilesRow), 8);
    Close(window);
}

// Runs the roll forward twice from the same prior returns. The notice, the e-mail and a valid CFSP
// state come across both times. Amounts, credit type, correction mark and printed mark come across
// only when nothing is initialized, and the notes never do.
TEST_F(PatrFiles, RollForwardKeepsTheNoticeAndCarriesTheBoxesAndTypeOnlyWithoutInitializing)
{
    // ALPHA has a value in every field that is checked, so whatever is dropped shows. BRAVO has
    // hardly any, and its NY is lost in both runs.
    AddPriorReturns(kPatrFilesRow,
                    {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"CFSP", "CA"}, {"SecondTINNotice", true},
                      {"Patronage", 500.0}, {"NonPatronage", 25.0}, {"PerUnitRetain", 3.0}, {"Federal", 4.0},
                      {"Redemption", 5.0}, {"DomesticDeduction", 6.0}, {"InvestmentCredit", 7.0},
                      {"WorkOpportunityCredit", 8.0}, {"PatronAMTAdjustment", 9.0}, {"Box10", 10.0},
                      {"Box10Type", "ENERGY"}, {"CorrectedG", true}, {"Printed", true}, {"Email", "a@b.com"},
                      {"Notes", "call first"}},
                     {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"CFSP", "NY"}}});
    TFormTemplate* window = OpenForm(kPatrFilesRow);
    ASSERT_NE(window, nullptr);
    // Passing no choice leaves the check box as the dialog shows it, and the result tells that it
    // was ticked.
    EXPECT_TRUE(RollForward(window, std::nullopt)); // "Initialize for a new calendar year" ticked at first
    RollForward(window, false);
    // The second run adds its two returns after those of the first instead of merging them, so the
    // first two positions are the initialized copies and the last two the kept ones.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    ExpectColumns("ACME", {{"CFSP", {"CA", "", "CA", ""}},
                           {"SecondTINNotice", {"True", "False", "True", "False"}},
                           {"Email", {"a@b.com", "", "a@b.com", ""}},
                           {"Patronage", {"0", "0", "500", "0"}},
                           {"NonPatronage", {"0", "0", "25", "0"}},
                           {"PerUnitRetain", {"0", "0", "3", "0"}},
                           {"Federal", {"0", "0", "4", "0"}},
                           {"Redemption", {"0", "0", "5", "0"}},
                           {"DomesticDeduction", {"0", "0", "6", "0"}},
                           {"InvestmentCredit", {"0", "0", "7", "0"}},
                           {"WorkOpportunityCredit", {"0", "0", "8", "0"}},
                           {"PatronAMTAdjustment", {"0", "0", "9", "0"}},
                           {"Box10", {"0", "0", "10", "0"}},
                           {"Box10Type", {"", "", "ENERGY", ""}},
                           {"CorrectedG", {"False", "False", "True", "False"}},
                           {"Printed", {"False", "False", "True", "False"}},
                           {"Notes", {"", "", "", ""}}});
    Close(window);
}

// The backup holds every stored field in the table's order, the TIN and its
// type scrambled; restored into new clients the returns come back alike.
TEST_F(PatrFiles, ABackupWritesTheStoredOrderUnderTheFileCode007AndRestoresAlike)
{
    // The comma in "SMITH, JOHN" and the quotation marks in the credit type would break the file's
    // columns unless they are quoted on writing and undone on reading. The two returns also pair
    // set values with empty ones, so both have to survive.
    AddReturns(kPatrFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"CFSP", "CA"},
                 {"SecondTINNotice", true}, {"Patronage", 250.5}, {"PatronAMTAdjustment", 0.0}, {"Box10", 9.0},
                 {"Box10Type", "ENERGY \"B\""},
                 {"Email", "j@s.com"}},
                {{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "ROE COOP"}, {"CFSP", ""},
                 {"SecondTINNotice", false}, {"Patronage", 0.0}, {"PatronAMTAdjustment", 1.25}, {"Box10", 0.0},
                 {"Box10Type", ""}, {"Email", ""}}});
    TFormTemplate* window = OpenForm(kPatrFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    // The file code is passed as "7" and padded to three digits for the extension.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-PATR"), QStringLiteral("7")),
              u"FW2012_ACME_1099-PATR.007");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-PATR.007"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One heading line and one line for each of the two returns.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,PATRONAGE,"
              "NONPATRONAGE,PERUNITRETAIN,FEDERAL,REDEMPTION,DOMESTICDEDUCTION,INVESTMENTCREDIT,WORKOPPORTUNITYCREDIT,"
              "PATRONAMTADJUSTMENT,BOX10,BOX10TYPE,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,"
              "EMAIL,W9DATE,NOTES");
    // The position is taken from the heading, not fixed. The search compares whole entries, so
    // TINTYPE, which stands just before, is not mistaken for TIN.
    const int tin = int(lines[0].indexOf(QStringLiteral("TIN")));
    EXPECT_NE(lines[1][tin], u"123456789");
    Close(window);

    // TIN and TINType are among the compared fields, so the scrambling has to be undone by the
    // restore and not merely carried along.
    const QStringList compared{"TIN",       "TINType", "Name1",    "CFSP",      "SecondTINNotice", "Patronage",
                               "PatronAMTAdjustment", "Box10", "Box10Type", "Email"};
    // The file of ACME is restored into another client, BETA, so the comparison cannot succeed
    // just because the old rows are still in place.
    ExpectRestoresAlike({{"BETA", file}}, compared);
}

// Checks the names offered for export, then the heading and values of a print-and-mail file. In
// both the TIN goes by the name TaxpayerID.
TEST_F(PatrFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    AddReturns(kPatrFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Patronage", 1250.5}, {"NonPatronage", 80.0},
                 {"DomesticDeduction", 6.0}, {"Box10", 3.0}, {"Box10Type", "ENERGY"}}});
    TFormTemplate* window = OpenForm(kPatrFilesRow);
    ASSERT_NE(window, nullptr);
    // The second argument is the form's name. The list returned holds the fields on offer; name
    // and address fields are not among them.
    const QStringList available = ExportFields(window, QStringLiteral("1099-PATR"));
    // The dialog lists them in alphabetical order.
    EXPECT_EQ(available.join(u','),
              u"Account,Box10,Box10Type,BulkTinResult,CFSP,CreateDate,CreateUser,DomesticDeduction,Email,Federal,"
              "InvestmentCredit,NameControl,NonPatronage,PatronAMTAdjustment,Patronage,PerUnitRetain,Redemption,"
              "TaxpayerID,UpdateDate,UpdateUser,W9Date,WorkOpportunityCredit");

    // The code is padded to three digits here too, but stands in front of the client's name
    // instead of in the extension.
    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("7")), u"007_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("007_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns come before the form's own, so both the heading and the row are cut
    // there and the indexes below count from CorrectedG as 0.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Patronage,NonPatronage,PerUnitRetain,Federal,Redemption,DomesticDeduction,InvestmentCredit,"
              "WorkOpportunityCredit,PatronAMTAdjustment,Box10,Box10Type");
    const QStringList row = lines[1].mid(13);
    // The form's name is in the part cut off above, so it is read from the whole line.
    EXPECT_EQ(lines[1][0], u"1099-PATR");
    // Index 14 is Patronage, the first amount after Account. Amounts are written with a thousands
    // separator and two decimals, so 1250.5 becomes 1,250.50.
    EXPECT_EQ(row[14], u"1,250.50");
    EXPECT_EQ(row[15], u"80.00");
    EXPECT_EQ(row[19], u"6.00");
    // Indexes 23 and 24 are the last two columns, Box10 and its type of credit.
    EXPECT_EQ(row[23], u"3.00");
    EXPECT_EQ(row[24], u"ENERGY");
    Close(window);
}
