// The files of the 1099-S window: its 25-column text import with any TIN type
// and the date of closing, an empty one keeping the window's last date; the
// IRSTAX import of the date, box 4 and the description over two lines, a
// blank date refusing the file; roll forward; backup and restore, a return
// without its date coming back without one; export and print-and-mail.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/s/fmS.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"
#include "platform/Abort.h"

namespace {

// Takes 1099-S returns through the window's file commands and compares the client's stored
// columns, or the file written, with what is expected. A test builds its input file in a temporary
// folder, queues the answers the command will ask for, and then triggers the menu item; the
// answers must be queued first. SFilesLine supplies the text import lines, with single columns
// replaced by position. Expected columns list the rows in stored order, so returns added before
// the window opens come first. The row number below picks the form in the fixture and in the
// helper calls.
constexpr int kSFilesRow = 14;

using SFiles = OneFormFilesTest<kSFilesRow>;

// A 1099-S line that passes every check, with the given columns (counted from 0) set.
QStringList SFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Counted from 0, the TIN type is column 10, the TIN 11, the account 13 and the date of
    // closing 14; the client id, column 24, is last. Tests refer to these positions by number, so
    // inserting a column here shifts all of them.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ESC-1",
                       // date of closing, box 4, the four description lines, boxes 2 and 5
                       "061512", "", "LOT 7", "", "", "", "250000", "1200",
                       // printed, e-mail, client id
                       "", "", ""};
    // A column must lie between 0 and 24: the assignment replaces an existing field and never
    // lengthens the line.
    for (const auto& [column, value] : values)
        fields[column] = value;
    return fields;
}

} // namespace

// Checks the column list first, then single lines without a window. The number after each line is
// its record number, and an empty expected text means that the line passes.
TEST_F(SFiles, TheTextImportLineHas25ColumnsAnyTinTypeAndTheDateOfClosing)
{
    const TFormDescription& s = SDescription();
    const QList<TImportColumn> columns = TextImportColumns(s);
    ASSERT_EQ(columns.size(), 25);
    ASSERT_EQ(SFilesLine().size(), 25);
    // The form's own columns. The first is column 14, so the ten names cover 14 to 23, between the
    // account and the client id.
    const char* const own[] = {"Closing", "Receive", "Description1", "Description2", "Description3",
                               "Description4", "Gross", "Tax", "Printed", "Email"};
    for (int i = 0; i < int(std::size(own)); ++i)
        EXPECT_STREQ(columns[14 + i].Field, own[i]) << 14 + i;
    EXPECT_STREQ(columns[13].Field, "Account");
    // This reader is what allows a blank date: the column is then filled from the window's last
    // date and not refused.
    EXPECT_EQ(columns[14].Reader, TImportReader::DateOrKept);
    EXPECT_EQ(columns[15].Reader, TImportReader::Flag);
    EXPECT_EQ(columns[20].Reader, TImportReader::Amount);
    EXPECT_EQ(columns[24].Reader, TImportReader::ClientId);

    const TImportLineCase cases[] = {
        {"24 fields on line 1", SFilesLine().mid(1), 1, LoadStr(1023)},
        {"26 fields on line 1", SFilesLine() << QString(), 1, LoadStr(1023)},
        {"24 fields on a later line", SFilesLine().mid(1), 2, LoadStr(1022)},
        {"26 fields on a later line", SFilesLine() << QString(), 2, LoadStr(1022)},
        {"any TIN type", SFilesLine({{10, "XYZ"}}), 2, QString()},
        {"N/A with a TIN", SFilesLine({{10, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"another type without nine digits", SFilesLine({{10, "XYZ"}, {11, "1234 5678"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("XYZ"), QStringLiteral("12345678")})},
        {"six digits", SFilesLine({{14, "061512"}}), 2, QString()},
        {"eight digits", SFilesLine({{14, "06152012"}}), 2, QString()},
        {"as written", SFilesLine({{14, "6/15/2012"}}), 2, QString()},
        {"the last day allowed", SFilesLine({{14, "123113"}}), 2, QString()},
        {"no date", SFilesLine({{14, ""}}), 2, QString()},
        {"blanks", SFilesLine({{14, "   "}}), 2, QString()},
        {"no such day", SFilesLine({{14, "02302012"}}), 5, QStringLiteral("'02/30/2012' is not a valid date")},
    };
    ExpectImportLineChecks(s, cases);

    // January 1 two years on ends the command before anything is written; there is no earliest date.
    prompter.Clear();
    // 010114 is read as 01/01/2014, one day past the limit that 123113 just meets. The 4 passed as
    // record number must appear in the message.
    EXPECT_THROW(CheckImportLine(s, SFilesLine({{14, "010114"}}), 4), EAbort);
    EXPECT_EQ(prompter.Last().Text, u"Date 01/01/2014 on record 4 exceeds maximum 12/31/2013.");
    EXPECT_NO_THROW(CheckImportLine(s, SFilesLine({{14, "01011950"}}), 4));
}

// Both date forms alike, an empty column the last date of closing, any TIN
// type and a TIN with blanks; a date past the limit on a later line stops
// the import before any line is stored, naming that line.
TEST_F(SFiles, TheWindowStoresTheDateAndAnEmptyColumnKeepsTheLastDateOfClosing)
{
    // This return gives the window its last date of closing, 3/1/2012, which the import line with
    // the empty date must receive.
    AddReturns(kSFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "POSTED"}, {"Closing", QDate(2012, 3, 1)}}});
    TFormTemplate* window = OpenForm(kSFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The first line keeps the six-digit date 061512 and tries a foreign TIN type, blanks in the
    // TIN and both flags. The second has the eight-digit form of the same day, and the third has
    // no date.
    const QString path = WriteImportLines(
        folder, {SFilesLine({{10, "XYZ"}, {11, "123 45 6789"}, {15, "X"}, {16, "LOT 7"}, {17, "BLOCK 2"},
                             {18, "TRAVIS COUNTY"}, {19, "TX"}, {21, "1200.5"}, {22, "X"}, {23, "a@b.com"}}),
                 SFilesLine({{11, "100000002"}, {14, "06152012"}, {15, "x"}}),
                 SFilesLine({{11, "100000003"}, {14, ""}})});
    // Queued before the menu item is triggered, since the command takes its answers while it runs.
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // The posted return comes first, then the lines in file order, and the blanks in 123 45 6789
    // are gone. The third line gets 3/1/2012, so the kept date is not the 6/15/2012 of the line
    // before it. A small x in the second line does not set Receive; a capital X does.
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"111111111", "123456789", "100000002", "100000003"}));
    // The posted return was stored as given, its other fields empty.
    ExpectColumns("ACME", {{"Closing", {"3/1/2012", "6/15/2012", "6/15/2012", "3/1/2012"}},
                           {"TINType", {"", "XYZ", "SSN", "SSN"}},
                           {"Receive", {"", "True", "False", "False"}},
                           {"Description1", {"", "LOT 7", "LOT 7", "LOT 7"}},
                           {"Description2", {"", "BLOCK 2", "", ""}},
                           {"Description3", {"", "TRAVIS COUNTY", "", ""}},
                           {"Description4", {"", "TX", "", ""}},
                           {"Gross", {"", "250000", "250000", "250000"}},
                           {"Tax", {"", "1200.5", "1200", "1200"}},
                           {"Printed", {"", "True", "False", "False"}},
                           {"Email", {"", "a@b.com", "", ""}}});
    // The command must finish its transaction, whether it stored lines or stopped early.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());

    // The first line is good and the second is one day past the limit. If lines were stored as
    // they are read, the first would remain in the table.
    const QString late = WriteImportLines(
        folder, {SFilesLine({{11, "100000009"}}), SFilesLine({{11, "100000010"}, {14, "010114"}})});
    prompter.Clear();
    prompter.AnswerFile(late);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Date 01/01/2014 on record 2 exceeds maximum 12/31/2013.")))
        << prompter.Texts().join(u'|').toStdString();
    // The date message is the whole report; the general failure text must not follow it.
    EXPECT_FALSE(prompter.Told(QStringLiteral("Import failed!")));
    // Still the posted return and the three lines of the first import.
    EXPECT_EQ(Rows(kSFilesRow), 4);
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());

    // A 24-column file is no 1099-S import file.
    const QString shortFile = WriteImportLines(folder, {SFilesLine().mid(1)});
    prompter.Clear();
    prompter.AnswerFile(shortFile);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // The message names both the file and the form, so the path is part of what is compared.
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(1010, {shortFile, QStringLiteral("1099-S")}));
    EXPECT_EQ(Rows(kSFilesRow), 4);
    Close(window);
}

// With payment amounts, a record of 2011 or 2012 gives its date, box 4, its
// 39-character description as 26 and 13 and both amounts; a 2010 record and
// a run without them the window's last date of closing and nothing else. The
// publication requires the date: a blank one refuses the whole file.
TEST_F(SFiles, TheIrstaxImportReadsTheDateBox4AndTheDescriptionOverTwoLines)
{
    // Again supplies the window's last date, 3/1/2012, which stands wherever the import does not
    // read a date.
    AddReturns(kSFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "POSTED"}, {"Closing", QDate(2012, 3, 1)}}});
    QTemporaryDir folder;
    // Builds one payee record from pairs of position and text. Amounts are twelve digits in cents:
    // 000025000000 is 250,000.00 and 000000120050 is 1,200.50. The year is passed for the record
    // and also written at 248.
    const auto payee = [](const char* year, const char* tin, const char* box4, const char* closing,
                          const char* description) {
        return IrstaxPayeeRecord(QLatin1String(year),
                                 {{11, "2"}, {12, QLatin1String(tin)}, {67, "000025000000"}, {103, "000000120050"},
                                  {248, QLatin1String(year)}, {368, "1 MAIN ST"}, {448, "AUSTIN"}, {488, "TX"},
                                  {490, "78701"}, {547, QLatin1String(box4)}, {548, QLatin1String(closing)},
                                  {556, QLatin1String(description)}, {723, "000000000500"}});
    };
    // The first description has 26 letters and then 13 characters, so it fills the first line
    // exactly and breaks before the 0. The second starts with blanks, which must be trimmed, and
    // has a blank box 4.
    const QString path = WriteIrstaxFile(
        folder, 'S',
        {payee("2012", "100000001", "1", "20120615", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABC"),
         payee("2011", "100000002", " ", "20111231", "  SHORT LOT"),
         payee("2010", "100000003", "1", "20100101", "OLD LOT")});
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kSFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    // The last argument says whether payment amounts are imported; the second run below passes
    // false.
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The 2010 record keeps its TIN but gets the window's date, a cleared box 4, no description
    // and zero amounts, although its record holds values for them.
    ExpectColumns("ACME", {{"TIN", {"111111111", "100000001", "100000002", "100000003"}},
                           {"Closing", {"3/1/2012", "6/15/2012", "12/31/2011", "3/1/2012"}},
                           {"Receive", {"", "True", "False", "False"}},
                           {"Description1", {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "SHORT LOT", ""}},
                           {"Description2", {"", "0123456789ABC", "", ""}},
                           {"Description3", {"", "", "", ""}},
                           {"Description4", {"", "", "", ""}},
                           {"Gross", {"", "250000", "250000", "0"}},
                           {"Tax", {"", "1200.5", "1200.5", "0"}}});

    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The second run adds the same three recipients again. Skipping four rows leaves just those,
    // and even the 2011 and 2012 records now have the window's date.
    EXPECT_EQ(Column("ACME", "Closing").mid(4), QStringList(3, QStringLiteral("3/1/2012")));
    EXPECT_EQ(Column("ACME", "Receive").mid(4), QStringList(3, QStringLiteral("False")));
    EXPECT_EQ(Column("ACME", "Description1").mid(4), QStringList(3, QString()));
    EXPECT_EQ(Column("ACME", "Gross").mid(4), QStringList(3, QStringLiteral("0")));

    // Blanks at 548-555 of the second record: nothing of the run is stored.
    const QString blank = WriteIrstaxFile(folder, 'S', {payee("2012", "100000004", " ", "20120615", "KEPT OUT"),
                                                        payee("2012", "100000005", " ", "        ", "NO DATE")});
    prompter.Clear();
    AnswerIrstaxImport(prompter, blank, true);
    // The refusal may leave the command as an EFwError or be handled inside it. Both are accepted,
    // because what counts is the table afterwards.
    try {
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    } catch (const EFwError&) {
    }
    // One posted return and two runs of three make 7. The good record before the blank date was
    // not kept either.
    EXPECT_EQ(Rows(kSFilesRow), 7);
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// Rolls the same prior return forward twice, first initialized and then with last year's values,
// so each expected pair shows the two results side by side.
TEST_F(SFiles, RollForwardStartsOnJanuaryFirstWithoutDescriptionsUnlessLastYearsAreKept)
{
    AddPriorReturns(kSFilesRow,
                    {{{"TIN", "100000000"}, {"TINType", "SSN"}, {"Name1", "ALPHA"}, {"Closing", QDate(2011, 6, 30)},
                      {"Receive", true}, {"Gross", 250000.0}, {"Tax", 1200.5}, {"Description1", "LOT 7"},
                      {"Description2", "BLOCK 2"}, {"Description3", "TRAVIS"}, {"Description4", "TX"},
                      {"CorrectedG", true}, {"Printed", true}, {"Account", "ESC-1"}, {"Email", "a@b.com"},
                      {"Notes", "kept here"}}});
    TFormTemplate* window = OpenForm(kSFilesRow);
    ASSERT_NE(window, nullptr);
    // True starts the return afresh: the date becomes January 1 of the new year, and the amounts,
    // descriptions and marks are cleared. Account and e-mail survive.
    RollForward(window, true);
    // False keeps the old values as they are. The date stays 6/30/2011 and is not moved to the new
    // year, and only the notes are dropped.
    RollForward(window, false);
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "ALPHA"}));
    // initialized, then kept
    ExpectColumns("ACME", {{"Closing", {"1/1/2012", "6/30/2011"}},
                           {"Receive", {"False", "True"}},
                           {"Gross", {"0", "250000"}},
                           {"Tax", {"0", "1200.5"}},
                           {"Description1", {"", "LOT 7"}},
                           {"Description2", {"", "BLOCK 2"}},
                           {"Description3", {"", "TRAVIS"}},
                           {"Description4", {"", "TX"}},
                           {"CorrectedG", {"False", "True"}},
                           {"Printed", {"False", "True"}},
                           {"Account", {"ESC-1", "ESC-1"}},
                           {"Email", {"a@b.com", "a@b.com"}},
                           {"Notes", {"", ""}}});
    Close(window);
}

// The backup holds every stored field under the file code 00S; a return
// without its date of closing comes back without one, not with the last date.
TEST_F(SFiles, ABackupUnderTheFileCode00SRestoresAReturnWithoutItsDateWithoutOne)
{
    // The second return does not set Closing at all, and it has a TIN type outside the usual ones.
    // The quotation marks in LOT "7" have to survive the comma-separated file.
    AddReturns(kSFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"}, {"Closing", QDate(2012, 6, 15)},
                 {"Receive", true}, {"Gross", 250000.5}, {"Tax", 1200.0}, {"Description1", "LOT \"7\""},
                 {"Description4", "TX"}},
                {{"TIN", "987654321"}, {"TINType", "XYZ"}, {"Name1", "NO DATE"}, {"Receive", false}, {"Gross", 0.0},
                 {"Tax", 0.0}}});
    TFormTemplate* window = OpenForm(kSFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    // The name is made of the program and year, the client and the form, with the file code as
    // extension.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-S"), QStringLiteral("S")),
              u"FW2012_ACME_1099-S.00S");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-S.00S"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One heading line and one line for each of the two returns.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,CLOSING,GROSS,"
              "DESCRIPTION1,DESCRIPTION2,DESCRIPTION3,DESCRIPTION4,RECEIVE,TAX,CREATEDATE,CREATEUSER,UPDATEDATE,"
              "UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    // Found by heading, so the checks below do not depend on how many columns stand before it.
    const int closing = int(lines[0].indexOf(QStringLiteral("CLOSING")));
    EXPECT_EQ(lines[1][closing], u"06/15/2012");
    // An absent date is written as an empty field, which is what lets the restore tell it from a
    // real one.
    EXPECT_EQ(lines[2][closing], u"");
    // Six columns after CLOSING, past GROSS and the four description lines. Flags are written as
    // X.
    EXPECT_EQ(lines[1][closing + 6], u"X"); // RECEIVE
    // indexOf compares whole fields, so -1 means that no field of the line is the plain TIN.
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("123456789")), -1); // the TIN and its type are scrambled
    EXPECT_EQ(lines[2].indexOf(QStringLiteral("XYZ")), -1);
    Close(window);

    // The file is restored for another client, BETA, so the rows read next come from the backup
    // and not from ACME's own returns.
    ExpectRestoresAlike({{"BETA", file}}, {"TIN", "TINType", "Name1", "Closing", "Receive", "Gross", "Tax",
                                           "Description1", "Description2", "Description3", "Description4"});
    // The second return must stay blank even though a dated one stands before it; falling back on
    // a last date belongs to the imports.
    EXPECT_EQ(Column(QStringLiteral("BETA"), "Closing"), (QStringList{"6/15/2012", ""}));
}

TEST_F(SFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    // The name and descriptions are in small letters, so that the capitals in the print-and-mail
    // file can be told from the stored text.
    AddReturns(kSFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "Jane Doe"}, {"Closing", QDate(2012, 6, 15)},
                 {"Receive", true}, {"Gross", 1250.5}, {"Tax", 300.0}, {"Description1", "lot 7"},
                 {"Description3", "travis"}}});
    TFormTemplate* window = OpenForm(kSFilesRow);
    ASSERT_NE(window, nullptr);
    // The dialog lists them in alphabetical order; never the raw TINs, no CFSP.
    EXPECT_EQ(ExportFields(window, QStringLiteral("1099-S")).join(u','),
              u"Account,BulkTinResult,Closing,CreateDate,CreateUser,Description1,Description2,Description3,"
              "Description4,Email,Gross,NameControl,Receive,Tax,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("S")), u"00S_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00S_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first 13 columns are skipped here and again for the data row, so the positions below
    // count from CorrectedG as 0: Closing is 14, Gross 15 and Tax 21.
    EXPECT_EQ(lines[0].mid(13).join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Closing,Gross,Description1,Description2,Description3,Description4,Receive,Tax");
    EXPECT_EQ(lines[1][0], u"1099-S");
    const QStringList row = lines[1].mid(13);
    EXPECT_EQ(row[14], u"06/15/2012");
    // Amounts are written with a thousands separator and two decimals, so 1250.5 becomes 1,250.50,
    // unlike the bare numbers of the stored columns.
    EXPECT_EQ(row[15], u"1,250.50");
    // Stored as "lot 7" and written in capitals. Position 17 is the blank second line, so "travis"
    // is found at 18.
    EXPECT_EQ(row[16], u"LOT 7");
    EXPECT_EQ(row[18], u"TRAVIS");
    EXPECT_EQ(row[20], u"X");
    EXPECT_EQ(row[21], u"300.00");
    Close(window);
}
