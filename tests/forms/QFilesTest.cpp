// The files of the 1099-Q window: its 27-column text import with any TIN
// type and the distribution code checked in the first pass; the IRSTAX import
// of the three amounts (the earnings keeping their sign) and the 547-549
// marks of the year; roll forward; backup; export and print-and-mail.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/q/fmQ.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// Row number of the 1099-Q, used for the fixture and again wherever a test opens the window, adds
// returns or counts them.
constexpr int kQFilesRow = 12;

using QFiles = OneFormFilesTest<kQFilesRow>;

// A 1099-Q line that passes every check, with the given columns (counted from 0) set.
QStringList QFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // The index of a field is its column, and the tests rely on it: TIN type 10, TIN 11, account
    // 13, boxes from 14 on, code 23, client id 26. Column 18 already holds an "X", so a line
    // without that mark has to clear it. The amounts agree with each other: -150 + 1150 = 1000.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1",
                       // boxes 1 to 3, 4, the three of box 5, 6, FMV, code
                       "1000", "-150", "1150", "", "X", "", "", "", "0", "2",
                       // printed, e-mail, client id
                       "", "", ""};
    // Assigning by index does not lengthen the list, so a column must lie between 0 and 26. If a
    // column is given twice, the later value stays.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

// Builds the complete refusal, line break included. The check of single lines and the import
// through the window both compare with it, so a change of the wording is made here once.
QString QFilesCodeRefused(const QString& code)
{
    return QStringLiteral("Distribution Code, ") + code + QStringLiteral(", is not acceptable!\r\n")
           + QStringLiteral("The following distribution codes are acceptable: 1,2,3,4,5,6");
}

} // namespace

TEST_F(QFiles, TheTextImportLineHas27ColumnsAnyTinTypeAndACodeOfOneToSix)
{
    const TFormDescription& q = QDescription();
    const QList<TImportColumn> columns = TextImportColumns(q);
    // The sizes are asserted first because the checks below index the columns up to 26.
    ASSERT_EQ(columns.size(), 27);
    ASSERT_EQ(QFilesLine().size(), 27);
    const char* const own[] = {"Box1", "Box2", "Box3", "Box4", "Box5P", "Box5S", "Box5C",
                               "Box6", "FMV",  "DistCode", "Printed", "Email"};
    // The form's own columns start at 14, after the account in 13. With twelve names the loop
    // covers 14 to 25, and the client id in 26 is checked separately.
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[14 + i].Field, own[i]) << 14 + i;
    EXPECT_STREQ(columns[13].Field, "Account");
    // The reader decides how a column's text is taken: amounts for the boxes and the FMV, flags
    // for the marks, and a reader of its own for the code.
    EXPECT_EQ(columns[15].Reader, TImportReader::Amount);
    EXPECT_EQ(columns[18].Reader, TImportReader::Flag);
    EXPECT_EQ(columns[22].Reader, TImportReader::Amount);
    EXPECT_EQ(columns[23].Reader, TImportReader::MaskedCode);
    EXPECT_EQ(columns[26].Reader, TImportReader::ClientId);

    const TImportLineCase cases[] = {
        {"26 fields on line 1", QFilesLine().mid(1), 1, LoadStr(1023)},
        {"28 fields on line 1", QFilesLine() << QString(), 1, LoadStr(1023)},
        {"26 fields on a later line", QFilesLine().mid(1), 2, LoadStr(1022)},
        {"28 fields on a later line", QFilesLine() << QString(), 2, LoadStr(1022)},
        {"29 fields of another form on line 1", QFilesLine() << QString() << QString(), 1, LoadStr(1023)},
        {"a lower-case TIN type", QFilesLine({{10, "ssn"}}), 2, QString()},
        {"any TIN type", QFilesLine({{10, "XYZ"}}), 2, QString()},
        {"N/A with a TIN", QFilesLine({{10, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"N/A without one", QFilesLine({{10, "N/A"}, {11, ""}}), 2, QString()},
        {"another type without nine digits", QFilesLine({{10, "XYZ"}, {11, "1234 5678"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("XYZ"), QStringLiteral("12345678")})},
        {"code 1", QFilesLine({{23, "1"}}), 2, QString()},
        {"code 5", QFilesLine({{23, "5"}}), 2, QString()},
        {"code 6", QFilesLine({{23, "6"}}), 2, QString()},
        {"no code", QFilesLine({{23, ""}}), 2, QString()},
        {"code 7", QFilesLine({{23, "7"}}), 2, QFilesCodeRefused(QStringLiteral("7"))},
        {"code 0", QFilesLine({{23, "0"}}), 2, QFilesCodeRefused(QStringLiteral("0"))},
        {"code A", QFilesLine({{23, "A"}}), 2, QFilesCodeRefused(QStringLiteral("A"))},
        {"code 12", QFilesLine({{23, "12"}}), 2, QFilesCodeRefused(QStringLiteral("12"))},
        // Not a number: the second pass's conversion error.
        {"an empty amount", QFilesLine({{14, ""}}), 2, QString()},
    };
    // Code 12 is refused although 1 and 2 are both acceptable, so the code is taken as a whole and
    // not character by character. An empty code passes.
    ExpectImportLineChecks(q, cases);
}

// "X" marks exactly ("x" is none), both box 5 marks of a line are kept, a
// negative box 2 and any TIN type are stored as read; a bad code on any line
// stops the first pass with nothing stored.
TEST_F(QFiles, TheWindowStoresEveryMarkAsReadAndABadCodeStopsTheImportBeforeAnyLine)
{
    TFormTemplate* window = OpenForm(kQFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The two lines carry opposite marks, so that boxes 4 to 6 and Printed are each seen once as
    // true and once as false. The first line has two box 5 marks, in columns 18 and 20, and both
    // must survive.
    const QString path = WriteImportLines(
        folder, {QFilesLine({{10, "ssn"}, {17, "x"}, {18, "X"}, {20, "X"}, {21, "X"}, {22, "500.25"}, {23, "5"},
                             {24, "X"}, {25, "a@b.com"}}),
                 QFilesLine({{10, "XYZ"}, {11, "100000002"}, {15, "0"}, {17, "X"}, {18, ""}, {19, "X"},
                             {23, ""}})});
    // The answers are prepared before the menu item is triggered, because the import asks its
    // questions while Trigger is still running.
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // Asserted first, since the columns below make sense only if both lines were stored, in the
    // order of the file.
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002"}));
    // Summary, Mag and Void have no column in the file; an imported return gets True, True and
    // False for them.
    ExpectColumns("ACME", {{"TINType", {"ssn", "XYZ"}},
                           {"Box1", {"1000", "1000"}},
                           {"Box2", {"-150", "0"}},
                           {"Box3", {"1150", "1150"}},
                           {"Box4", {"False", "True"}},
                           {"Box5P", {"True", "False"}},
                           {"Box5S", {"False", "True"}},
                           {"Box5C", {"True", "False"}},
                           {"Box6", {"True", "False"}},
                           {"FMV", {"500.25", "0"}},
                           {"DistCode", {"5", ""}},
                           {"Printed", {"True", "False"}},
                           {"Email", {"a@b.com", ""}},
                           {"Summary", {"True", "True"}},
                           {"Mag", {"True", "True"}},
                           {"Void", {"False", "False"}}});
    // The import must not leave the database inside a transaction once it has finished.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());

    for (const char* code : {"7", "A", "12"}) {
        SCOPED_TRACE(code);
        // The bad code stands on the second line behind a line without fault. This shows that the
        // good line is not stored before the bad one is found.
        const QString bad = WriteImportLines(
            folder, {QFilesLine({{11, "100000009"}}), QFilesLine({{11, "100000010"}, {23, QLatin1String(code)}})});
        // Clearing the prompter in every round keeps a refusal of the previous code from
        // satisfying the checks of this one.
        prompter.Clear();
        prompter.AnswerFile(bad);
        Trigger(window, QStringLiteral("muMainFileImportText"));
        EXPECT_TRUE(prompter.Told(QStringLiteral("Bad or missing import data!")));
        EXPECT_TRUE(prompter.Told(QFilesCodeRefused(QLatin1String(code)))) << prompter.Last().Text.toStdString();
        // The message also has to contain the number of the faulty line, which is 2.
        EXPECT_TRUE(prompter.Told(QStringLiteral("2"))) << prompter.Last().Text.toStdString();
        // The two rows are those of the successful import above; the refused files add none.
        EXPECT_EQ(Rows(kQFilesRow), 2);
    }
    Close(window);
}

// With payment amounts: the three amounts (the earnings keeping their sign,
// an unreadable field as 0) and the marks, but only of a 2011 or 2012 record;
// the box 5 code sets one of the three, any other none. Without: neither.
TEST_F(QFiles, TheIrstaxImportReadsTheAmountsAndMarksOnlyWithTheOptionAndOfTheYear)
{
    QTemporaryDir folder;
    // One payee record reduced to the parts that vary; the numbers beside the fields are positions
    // in the record.
    struct TRecord {
        const char* Year;
        const char* Marks;    // 547-549
        const char* Earnings; // 67-78
    };
    // The marks are read by position: the first is box 4, the second the box 5 code (1 sets Box5P,
    // 2 Box5S, 3 Box5C) and the third box 6. So " 21" sets Box5S and Box6, and "14 " sets Box4
    // alone. The earnings are in cents: "-00000015000" is -150, and "00000001500A" cannot be read
    // and gives 0. The 2010 record has all its marks set to show that the year shuts them out.
    const TRecord records[] = {
        {"2012", " 21", "-00000015000"},
        {"2011", "11 ", "00000001500A"},
        {"2011", " 3 ", "000000002500"},
        {"2012", "14 ", "000000000000"},
        {"2010", "111", "000000002500"},
    };
    QList<QByteArray> payees;
    int n = 0;
    // The counter gives the payees the TINs 100000000 to 100000004. The year is also written at
    // 248, from where it reaches Name1, so a stored return can be matched with its record. The
    // amount at 91 is 7.00, and none of the fields checked below may pick it up.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(QLatin1String(record.Year),
                                    {{12, QStringLiteral("10000000%1").arg(n++)}, {248, QLatin1String(record.Year)},
                                     {488, "TX"}, {55, "000000100000"}, {67, QLatin1String(record.Earnings)},
                                     {79, "000000115000"}, {91, "000000000700"}, {547, QLatin1String(record.Marks)},
                                     {747, "06"}});
    const QString path = WriteIrstaxFile(folder, 'Q', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kQFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The last value of every list belongs to the 2010 record, whose amounts stay 0 like its
    // marks, even though the option is on.
    ExpectColumns("ACME", {{"Box1", {"1000", "1000", "1000", "1000", "0"}},
                           {"Box2", {"-150", "0", "25", "0", "0"}},
                           {"Box3", {"1150", "1150", "1150", "1150", "0"}},
                           {"Box4", {"False", "True", "False", "True", "False"}},
                           {"Box5P", {"False", "True", "False", "False", "False"}},
                           {"Box5S", {"True", "False", "False", "False", "False"}},
                           {"Box5C", {"False", "False", "True", "False", "False"}},
                           {"Box6", {"True", "False", "False", "False", "False"}},
                           {"FMV", QStringList(5, QStringLiteral("0"))},
                           {"DistCode", QStringList(5, QString())}});

    prompter.Clear();
    // The same file is imported again with the option off. Its five returns are added behind the
    // first five, which is why the checks below start with mid(5).
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The names prove that the second import did add its five returns in file order. Without this
    // check, the comparisons below would not be known to look at the right rows.
    EXPECT_EQ(Column("ACME", "Name1").mid(5), (QStringList{"2012", "2011", "2011", "2012", "2010"}));
    for (const char* field : {"Box4", "Box5P", "Box5S", "Box5C", "Box6"})
        EXPECT_EQ(Column("ACME", field).mid(5), QStringList(5, QStringLiteral("False"))) << field;
    for (const char* field : {"Box1", "Box2", "Box3"})
        EXPECT_EQ(Column("ACME", field).mid(5), QStringList(5, QStringLiteral("0"))) << field;
    Close(window);
}

TEST_F(QFiles, RollForwardCarriesTheBoxesTheMarksAndTheCodeOnlyWithoutInitializing)
{
    // ALPHA has nearly everything filled in and BRAVO next to nothing, so a value that slipped
    // from one return into the next would be seen in BRAVO's columns.
    AddPriorReturns(kQFilesRow,
                    {{{"TIN", "100000000"}, {"TINType", "SSN"}, {"Name1", "ALPHA"}, {"Box1", 500.0},
                      {"Box2", -20.0}, {"Box3", 520.0}, {"Box4", true}, {"Box5S", true}, {"Box6", true},
                      {"FMV", 900.0}, {"DistCode", "3"}, {"CorrectedG", true}, {"Printed", true},
                      {"Email", "a@b.com"}, {"Notes", "kept here"}},
                     {{"TIN", "200000000"}, {"TINType", "EIN"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(kQFilesRow);
    ASSERT_NE(window, nullptr);
    // With no choice given, the tick box stays as the dialog shows it and its state is returned.
    // This run therefore initializes; the next one, given false, keeps the values.
    EXPECT_TRUE(RollForward(window, std::nullopt)); // "Initialize for a new calendar year" ticked at first
    RollForward(window, false);
    // Each run adds both returns, so the first two values of a column come from the initializing
    // run and the last two from the keeping one. TIN type and e-mail are carried by both runs and
    // the notes by neither; ALPHA's code "3" and its amounts appear in the third place alone.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    ExpectColumns("ACME", {{"TINType", {"SSN", "EIN", "SSN", "EIN"}},
                           {"Email", {"a@b.com", "", "a@b.com", ""}},
                           {"Box1", {"0", "0", "500", "0"}},
                           {"Box2", {"0", "0", "-20", "0"}},
                           {"Box3", {"0", "0", "520", "0"}},
                           {"Box4", {"False", "False", "True", "False"}},
                           {"Box5S", {"False", "False", "True", "False"}},
                           {"Box6", {"False", "False", "True", "False"}},
                           {"FMV", {"0", "0", "900", "0"}},
                           {"DistCode", {"", "", "3", ""}},
                           {"CorrectedG", {"False", "False", "True", "False"}},
                           {"Printed", {"False", "False", "True", "False"}},
                           {"Notes", {"", "", "", ""}}});
    Close(window);
}

TEST_F(QFiles, ABackupHoldsEveryStoredFieldUnderTheFileCode00QAndRestoresAlike)
{
    // The names contain a comma and quotation marks, which a CSV file has to quote to bring them
    // back unchanged. The marks differ between the two returns, and the second has zero amounts
    // and an empty code, so empty values go through the backup too.
    AddReturns(kQFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"Box1", 250.5},
                 {"Box2", -10.0}, {"Box3", 260.5}, {"Box4", false}, {"Box5P", true}, {"Box5S", false},
                 {"Box5C", true}, {"Box6", false}, {"FMV", 12.0}, {"DistCode", "4"}, {"Email", "j@s.com"}},
                {{"TIN", "987654321"}, {"TINType", "XYZ"}, {"Name1", "ROE \"529\" PLAN"}, {"Box1", 0.0},
                 {"Box2", 0.0}, {"Box3", 0.0}, {"Box4", true}, {"Box5P", false}, {"Box5S", false},
                 {"Box5C", false}, {"Box6", true}, {"FMV", 0.0}, {"DistCode", ""}, {"Email", ""}}});
    TFormTemplate* window = OpenForm(kQFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The backup folder is pointed at the temporary directory before the backup runs, so the file
    // is written there and goes away with it.
    UtilityFolders().ClientBackupFolder = folder.path();
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-Q"), QStringLiteral("Q")),
              u"FW2012_ACME_1099-Q.00Q");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-Q.00Q"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One heading line and two returns; asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,BOX3,BOX4,"
              "BOX5P,BOX5S,BOX5C,BOX6,FMV,DISTCODE,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
              "BULKTINID,EMAIL,W9DATE,NOTES");
    // The TIN and its type are scrambled.
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("123456789")), -1);
    // indexOf on the list looks for a cell that is equal as a whole. The first return is searched
    // for its TIN and the second for its type, "XYZ", which no other field of that return holds.
    EXPECT_EQ(lines[2].indexOf(QStringLiteral("XYZ")), -1);
    Close(window);

    // TIN and TINType are among the compared fields although the file holds them scrambled, so the
    // restore has to bring back their plain values.
    const QStringList compared{"TIN", "TINType", "Name1", "Box1",  "Box2", "Box3",     "Box4", "Box5P",
                               "Box5S", "Box5C", "Box6", "FMV", "DistCode", "Email"};
    // The file goes into another client, BETA, so the returns compared there must have come from
    // the file and not from ACME's own table.
    ExpectRestoresAlike({{"BETA", file}}, compared);
}

TEST_F(QFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    AddReturns(kQFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "Jane Doe"}, {"Box1", 1250.5},
                 {"Box2", -150.0}, {"Box5S", true}, {"FMV", 3000.0}, {"DistCode", "2"}}});
    TFormTemplate* window = OpenForm(kQFilesRow);
    ASSERT_NE(window, nullptr);
    // The dialog lists them in alphabetical order; never the raw TINs, no CFSP.
    EXPECT_EQ(ExportFields(window, QStringLiteral("1099-Q")).join(u','),
              u"Account,Box1,Box2,Box3,Box4,Box5C,Box5P,Box5S,Box6,BulkTinResult,CreateDate,CreateUser,DistCode,"
              "Email,FMV,NameControl,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    // The code comes first in this name, unlike in a backup's, where it is the extension.
    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("Q")), u"00Q_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00Q_ACME.txt"));
    // A heading and one return are expected, and the indexing below needs both.
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns are skipped in the heading and in the row alike, so the positions
    // match: counted from CorrectedG as 0, Box1 is 14, FMV is 22 and DistCode is 23.
    EXPECT_EQ(lines[0].mid(13).join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Box1,Box2,Box3,Box4,Box5P,Box5S,Box5C,Box6,FMV,DistCode");
    EXPECT_EQ(lines[1][0], u"1099-Q");
    const QStringList row = lines[1].mid(13);
    // Amounts are written with a thousands comma and two decimals, so 1250.5 becomes "1,250.50".
    // It must still be read back as a single cell, or the positions after it would shift.
    EXPECT_EQ(row[14], u"1,250.50");
    EXPECT_EQ(row[22], u"3,000.00");
    EXPECT_EQ(row[23], u"2");
    Close(window);
}
