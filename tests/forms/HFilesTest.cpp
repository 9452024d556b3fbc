// The files of the 1099-H window: its 30-column text import with the months
// eligible in column 15 and the amounts rolled up by TIN; the IRSTAX import of
// box 1, the months and box 2 only with amounts; roll forward; backup in the
// stored order with a months value the field refuses restored as 0; export
// and the print-and-mail columns. The table has no account number.
#include <QFile>
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/h/fmH.h"
#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"

namespace {

// Runs the 1099-H file commands through the window's menu and compares the stored rows, or the
// files written, with exact values. Answers to the prompts are queued before a command is
// triggered, because the command runs through its dialogs before control returns to the test.
// Results are read with Column, which gives one text per row of a client in row order, so the
// position in an expected list identifies the return. Failed imports are also checked for leaving
// neither rows nor an open transaction behind.
constexpr int kHFilesRow = 11;

using HFiles = OneFormFilesTest<kHFilesRow>;

// Field names in calendar order. The import test pairs entry i with column 16 + i, so the order
// must not change.
constexpr const char* kHFilesMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A 1099-H line that passes every check, with the given columns (1-based) set:
// box 1 of 300 spread over three months.
QStringList HFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Column 14 is box 1 with 300, column 15 the three months, and columns 16 to 18 hold 100 each;
    // the other nine months are 0. The last three, for the printed mark, the e-mail and the client
    // id, are empty.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "300", "3", "100", "100", "100", "0", "0", "0", "0", "0", "0", "0", "0", "0", "", "", ""};
    // Columns count from 1 and the list from 0, so {15, "13"} replaces fields[14]. A column
    // outside 1 to 30 would index past the list.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

} // namespace

TEST_F(HFiles, TheTextImportLineHas30ColumnsWithTheMonthsEligibleInColumn15)
{
    const TFormDescription& h = HDescription();
    const QList<TImportColumn> columns = TextImportColumns(h);
    // An ASSERT, since the checks below index up to columns[29] and must not run on a shorter
    // list.
    ASSERT_EQ(columns.size(), 30);
    EXPECT_STREQ(columns[12].Field, "NameControl");
    EXPECT_STREQ(columns[13].Field, "HCTCAdvance");
    EXPECT_EQ(columns[13].Reader, TImportReader::Amount);
    EXPECT_STREQ(columns[14].Field, "Months");
    EXPECT_EQ(columns[14].Reader, TImportReader::BoundedWhole);
    // Indexes 15 to 26, which are columns 16 to 27 of the line, hold January to December.
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(columns[15 + i].Field, kHFilesMonths[i]);
        EXPECT_EQ(columns[15 + i].Reader, TImportReader::Amount);
    }
    EXPECT_STREQ(columns[27].Field, "Printed");
    EXPECT_STREQ(columns[28].Field, "Email");
    EXPECT_EQ(columns[29].Reader, TImportReader::ClientId);

    const TImportLineCase cases[] = {
        {"29 fields on the first line", HFilesLine().mid(1), 1, LoadStr(1023)},
        {"31 fields on the first line", HFilesLine() << QString(), 1, LoadStr(1023)},
        {"29 fields on a later line", HFilesLine().mid(1), 2, LoadStr(1022)},
        {"31 fields on a later line", HFilesLine() << QString(), 2, LoadStr(1022)},
        {"no months", HFilesLine({{15, ""}}), 2, QString()},
        {"none", HFilesLine({{15, "0"}}), 2, QString()},
        {"twelve", HFilesLine({{15, "12"}}), 2, QString()},
        {"thirteen", HFilesLine({{15, "13"}}), 2, QStringLiteral("Months Eligible: \"13\"")},
        {"a letter", HFilesLine({{15, "x"}}), 2, QStringLiteral("Months Eligible: \"x\"")},
        {"negative", HFilesLine({{15, "-1"}}), 2, QStringLiteral("Months Eligible: \"-1\"")},
        {"a fraction", HFilesLine({{15, "2.5"}}), 2, QStringLiteral("Months Eligible: \"2.5\"")},
        {"a TIN typed in groups", HFilesLine({{12, "123 45 6789"}}), 2, QString()},
        {"N/A with a TIN", HFilesLine({{11, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"the engine's TIN type check", HFilesLine({{11, "XYZ"}}), 2, LoadStrFmt(1024, {QStringLiteral("XYZ")})},
    };
    ExpectImportLineChecks(h, cases);
}

// Rolled up by TIN, box 1 and each month are the sums in whole units; the
// months and the texts stay those of the first line, the e-mail is replaced.
TEST_F(HFiles, ARollupAddsBoxOneAndEachMonthAndKeepsTheFirstLinesMonths)
{
    TFormTemplate* window = OpenForm(kHFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    const QString path = WriteImportLines(
        folder, {HFilesLine({{15, ""}, {14, "0.1"}, {16, "0.1"}, {29, "a@b.com"}}),
                 HFilesLine({{1, "JOHN ROE"}, {12, "100000002"}, {15, "5"}, {28, "X"}}),
                 HFilesLine({{1, "JANE LATER"}, {15, "7"}, {14, "0.2"}, {16, "0.2"}, {27, "12.5"}, {29, "new@b.com"}}),
                 // the TIN typed in groups: the same recipient
                 HFilesLine({{12, "123 45 6789"}, {15, "12"}, {29, ""}})});
    // Queued before the trigger, which runs both passes of the import before it returns.
    AnswerTwoPassImport(path, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    ASSERT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "100000002"}));
    EXPECT_EQ(Column("ACME", "Name1"), (QStringList{"JANE DOE", "JOHN ROE"}));
    EXPECT_EQ(Column("ACME", "Months"), (QStringList{"0", "5"}));
    // 0.1 + 0.2 + 300 gives 300.3. Binary floating point does not add 0.1 and 0.2 to exactly 0.3,
    // so the sum also shows that no rounding residue is stored.
    EXPECT_EQ(Column("ACME", "HCTCAdvance"), (QStringList{"300.3", "300"}));
    EXPECT_EQ(Column("ACME", "Jan"), (QStringList{"100.3", "100"}));
    // February was not overridden in any line, so the three lines of the first TIN add their 100
    // each.
    EXPECT_EQ(Column("ACME", "Feb"), (QStringList{"300", "100"}));
    EXPECT_EQ(Column("ACME", "Mar"), (QStringList{"300", "100"}));
    EXPECT_EQ(Column("ACME", "Dec"), (QStringList{"12.5", "0"}));
    // The third line's address replaces the first one's, but the empty e-mail of the fourth line
    // does not blank it.
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"new@b.com", ""}));
    EXPECT_EQ(Column("ACME", "Printed"), (QStringList{"False", "True"}));

    // A bad months value stops the first pass: nothing of the file is written.
    const QString bad = WriteImportLines(folder, {HFilesLine({{12, "100000009"}}), HFilesLine({{15, "13"}})});
    // Forgets the messages of the successful import, so that the texts looked for below can only
    // come from the bad file.
    prompter.Clear();
    prompter.AnswerFile(bad);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Bad or missing import data!")));
    EXPECT_TRUE(prompter.Told(QStringLiteral("Months Eligible: \"13\""))) << prompter.Last().Text.toStdString();
    // The first line of the bad file was valid, yet its TIN must not show up as a third row.
    EXPECT_EQ(Rows(kHFilesRow), 2);
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);
}

// Box 1, the months and box 2 come only with amounts and only of a 2011 or
// 2012 record; the account positions are never read.
TEST_F(HFiles, TheIrstaxImportReadsBoxOneTheMonthsAndBoxTwoOnlyWithAmountsOfTheYear)
{
    // Three records differ in year and months but carry the same amounts, so any difference
    // between the imported rows comes from the year. The file is then imported a second time
    // without amounts.
    QTemporaryDir folder;
    struct TRecord {
        // Goes into the record as its year and also as the payee's name.
        const char* Year;
        const char* Months; // 547-548
    };
    const TRecord records[] = {{"2012", "05"}, {"2011", "12"}, {"2010", "03"}};
    QList<QByteArray> payees;
    int n = 0;
    // Amounts are twelve digits in cents, so "000000030000" is 300.00. The months begin at
    // position 67 and take twelve characters each, which puts December at 67 + 11 * 12 = 199. The
    // counter gives each payee its own TIN, from 100000000 to 100000002.
    for (const TRecord& record : records)
        payees << IrstaxPayeeRecord(QLatin1String(record.Year),
                                    {{12, QStringLiteral("10000000%1").arg(n++)}, {21, "ACCOUNT-1"},
                                     {248, QLatin1String(record.Year)}, {488, "TX"}, {55, "000000030000"},
                                     {67, "000000010000"}, {199, "000000020000"},
                                     {547, QLatin1String(record.Months)}});
    const QString path = WriteIrstaxFile(folder, 'J', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kHFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"100000000", "100000001", "100000002"}));
    // The 2010 record still becomes a return, but box 1, its months and box 2 stay 0 although the
    // record holds values for them.
    EXPECT_EQ(Column("ACME", "HCTCAdvance"), (QStringList{"300", "300", "0"}));
    EXPECT_EQ(Column("ACME", "Months"), (QStringList{"5", "12", "0"}));
    EXPECT_EQ(Column("ACME", "Jan"), (QStringList{"100", "100", "0"}));
    EXPECT_EQ(Column("ACME", "Dec"), (QStringList{"200", "200", "0"}));

    // The last argument is now false, for an import without amounts. The three payees are added
    // again below the first three, which is why mid(3) picks out the rows of this run.
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    for (const char* field : {"HCTCAdvance", "Months", "Jan", "Dec"})
        EXPECT_EQ(Column("ACME", field).mid(3), QStringList(3, QStringLiteral("0"))) << field;
    Close(window);
}

// Months the field refuses, or that do not read, roll the whole import back;
// without amounts they are never read.
TEST_F(HFiles, AMonthsValueTheFieldRefusesRollsTheIrstaxImportBack)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    // A return that was there before, to show that a rollback takes back what the import added and
    // nothing more.
    AddReturns(kHFilesRow, QStringLiteral("ACME"), {{{"TIN", "900000000"}, {"Name1", "KEPT"}}});
    TFormTemplate* window = OpenForm(kHFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The first payee is good and the bad months value sits in the second, so FIRST would be left
    // in the table if the records were kept one by one.
    const auto file = [&folder](const char* months) {
        return WriteIrstaxFile(
            folder, 'J',
            {IrstaxPayeeRecord(QStringLiteral("2012"), {{12, "100000000"}, {248, "FIRST"}, {547, "01"}}),
             IrstaxPayeeRecord(QStringLiteral("2012"),
                               {{12, "100000001"}, {248, "SECOND"}, {547, QLatin1String(months)}})});
    };
    struct TCase {
        const char* Months;
        const char* Told;
    };
    // 13 is a number outside the field's range; two blanks and "5 " do not read as a number at
    // all, the trailing blank being enough to spoil the 5. The texts are parts of the message,
    // hence the search with contains below.
    const TCase cases[] = {
        {"13", "13 is not a valid value for field 'Months'. The allowed range is 0 to 12."},
        {"  ", "is not a valid integer value"},
        {"5 ", "is not a valid integer value"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Months);
        prompter.Clear();
        AnswerIrstaxImport(prompter, file(test.Months), true);
        // The error reaches the application's handler, which shows it.
        try {
            Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
            // Reached only if the import returns without throwing, which would mean that the bad
            // value was accepted.
            ADD_FAILURE() << "imported";
        } catch (const std::exception& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(test.Told))) << error.what();
        }
        // FIRST must be gone along with SECOND. The next round starts from this same state, so the
        // cases do not influence each other.
        EXPECT_EQ(Column("ACME", "Name1"), QStringList{"KEPT"});
        EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    }
    prompter.Clear();
    // The very value that failed above now passes, because without amounts the months positions
    // are not read; both payees arrive with 0.
    AnswerIrstaxImport(prompter, file("13"), false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_EQ(Column("ACME", "Name1"), (QStringList{"KEPT", "FIRST", "SECOND"}));
    EXPECT_EQ(Column("ACME", "Months").mid(1), (QStringList{"0", "0"}));
    Close(window);
}

TEST_F(HFiles, RollForwardStartsInitializingAndOtherwiseKeepsBoxOneTheMonthsAndBoxTwo)
{
    // ALPHA fills the boxes that the option decides about, and BRAVO leaves them out, so its zeros
    // must come out the same either way.
    AddPriorReturns(kHFilesRow, {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"HCTCAdvance", 500.0}, {"Months", 2},
                                  {"Jan", 200.0}, {"Feb", 300.0}, {"Email", "a@b.com"}},
                                 {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(kHFilesRow);
    ASSERT_NE(window, nullptr);
    // The empty option leaves the box as the dialog offers it, and the returned value is the state
    // found there: ticked.
    EXPECT_TRUE(RollForward(window, std::nullopt)); // "Initialize for a new calendar year" ticked at first
    // The second run adds to the first instead of replacing it, so both outcomes can be read from
    // one table, two rows per run. The e-mail is carried over by both.
    RollForward(window, false);
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // Row by row: initialized: ALPHA, BRAVO; kept: ALPHA, BRAVO
    ExpectColumns("ACME", {
        {"HCTCAdvance", {"0", "0", "500", "0"}},
        {"Months", {"0", "0", "2", "0"}},
        {"Jan", {"0", "0", "200", "0"}},
        {"Feb", {"0", "0", "300", "0"}},
        {"Dec", {"0", "0", "0", "0"}},
        {"Email", {"a@b.com", "", "a@b.com", ""}},
    });
    Close(window);
}

// 45 columns in the stored order; restored by name under another client, a
// months value the field refuses comes back as 0 and the restore goes on.
TEST_F(HFiles, ABackupWritesTheStoredOrderAndARefusedMonthsValueIsRestoredAsZero)
{
    // The names contain commas, so the file is read back correctly only if such fields are quoted.
    AddReturns(kHFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "SMITH, JOHN"}, {"HCTCAdvance", 250.5}, {"Months", 3},
                 {"Jan", 100.0}, {"Dec", 150.5}, {"Email", "j@s.com"}},
                {{"TIN", "223456789"}, {"Name1", "DOE, JANE"}, {"HCTCAdvance", 10.0}, {"Months", 12}, {"Jan", 10.0},
                 {"Dec", 0.0}}});
    TFormTemplate* window = OpenForm(kHFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-H"), QStringLiteral("J")),
              u"FW2012_ACME_1099-H.00J");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-H.00J"));
    QList<QStringList> lines = ReadCsvFile(file);
    // One header line and two returns.
    ASSERT_EQ(lines.size(), 3);
    ASSERT_EQ(lines[0].size(), 45);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
              "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,HCTCADVANCE,MONTHS,JAN,FEB,"
              "MAR,APR,MAY,JUN,JUL,AUG,SEP,OCT,NOV,DEC,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
              "BULKTINID,EMAIL,W9DATE,NOTES");
    Close(window);

    TFormTemplate* beta = OpenForNewClient(kHFilesRow, QStringLiteral("BETA"));
    ASSERT_NE(beta, nullptr);
    Restore(beta, file);
    // The file was written from ACME's rows, so the id has to be set to the client restored into
    // and not copied from the file.
    EXPECT_EQ(Column("BETA", "ID"), (QStringList{"BETA", "BETA"}));
    for (const char* field : {"TIN", "Name1", "HCTCAdvance", "Months", "Jan", "Dec", "Email"})
        EXPECT_EQ(Column("BETA", field), Column("ACME", field)) << field;

    // The first row's months edited to 13 and the second's to no number.
    const int months = int(lines[0].indexOf(QStringLiteral("MONTHS")));
    // One value is a number out of range and the other no number, so both kinds of refusal are
    // tried in a single restore.
    lines[1][months] = QStringLiteral("13");
    lines[2][months] = QStringLiteral("x");
    QFile edited(file);
    // Opening for writing alone empties the file first, so no part of the old contents stays
    // behind the edited lines.
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    for (const QStringList& line : lines)
        edited.write((JoinCsvLine(line) + QStringLiteral("\r\n")).toLatin1());
    // Closed before the restore so that the buffered lines are on disk when the file is read.
    edited.close();
    prompter.Clear();
    // The second yes erases the two returns already restored to BETA; without that the lists below
    // would hold four values.
    prompter.AnswerFile(file).Answer(idYes).Answer(idYes); // and the existing returns erased
    Trigger(beta, QStringLiteral("muMainFileRestore"));
    EXPECT_EQ(Column("BETA", "Months"), (QStringList{"0", "0"}));
    // The name and the December amount must match the original even in the rows whose months were
    // refused, so the refusal costs one field and not the row.
    EXPECT_EQ(Column("BETA", "Name1"), Column("ACME", "Name1"));
    EXPECT_EQ(Column("BETA", "Dec"), Column("ACME", "Dec"));
    Close(beta);
}

TEST_F(HFiles, ExportAndPrintAndMailNameTheFormsColumnsWithoutAnAccount)
{
    // Amounts with a single decimal, one above a thousand, so the formatting checked at the end
    // has something to add.
    AddReturns(kHFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"HCTCAdvance", 1250.5}, {"Months", 5},
                 {"Jan", 250.1}, {"Dec", 1000.4}}});
    TFormTemplate* window = OpenForm(kHFilesRow);
    ASSERT_NE(window, nullptr);
    const QStringList available = ExportFields(window, QStringLiteral("1099-H"));
    // The dialog lists them in alphabetical order.
    EXPECT_EQ(available.join(u','),
              u"Apr,Aug,BulkTinResult,CreateDate,CreateUser,Dec,Email,Feb,HCTCAdvance,Jan,Jul,Jun,Mar,May,"
              "Months,NameControl,Nov,Oct,Sep,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    // The print-and-mail name puts the form's suffix in front of the client's code, the other way
    // round from the backup name.
    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("J")), u"00J_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00J_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // Skips the thirteen columns ahead of the return's own. The row below is cut at the same
    // place, so an index means the same column in both lists.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.size(), 27);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "HCTCAdvance,Months,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec");
    const QStringList row = lines[1].mid(13);
    EXPECT_EQ(lines[1][0], u"1099-H");
    // Index 13 is box 1, 14 the months, 15 January and 26 December. Amounts get a thousands
    // separator and two decimals, while the months stay a plain whole number.
    EXPECT_EQ(row[13], u"1,250.50");
    EXPECT_EQ(row[14], u"5");
    EXPECT_EQ(row[15], u"250.10");
    EXPECT_EQ(row[26], u"1,000.40");
    Close(window);
}
