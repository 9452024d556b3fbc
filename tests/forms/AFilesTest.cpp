// The files of the 1099-A window: its 23-column text import with any TIN
// type and the acquisition date, roll forward with the new year's defaults,
// backup and restore across clients, export and print-and-mail columns.
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/a/fmA.h"
#include "forms/misc/fmMISC.h"
#include "foundation/Errors.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/TextImport.h"
#include "platform/Abort.h"

namespace {

// Selects the 1099-A in the shared fixture's helpers. It is not the form's number, which is 4 and
// appears in table names such as T004ACME and in the backup extension .004.
constexpr int kAFilesRow = 6;

using AFiles = OneFormFilesTest<kAFilesRow>;

// A 1099-A line that passes every check, with the given columns (1-based) set.
QStringList AFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // Exactly 23 fields, the count the import demands. Column 11 is the TIN type, 12 the TIN, 15
    // the acquisition date, here as six digits for 3/15/2012, 19 the balance and 22 the e-mail
    // address.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1", "031512", "", "LOT 7", "", "100", "80", "", "", ""};
    // Columns count from 1 and the list from 0, so {11, "XYZ"} replaces fields[10], the "SSN". A
    // column has to lie between 1 and 23, and a later pair for the same column wins.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

} // namespace

// Checks the column table first, then feeds single lines to CheckImportLine without a window or a
// file. The 1099-MISC serves as the contrast: it refuses the TIN type that the 1099-A lets
// through.
TEST_F(AFiles, TheTextImportLineHas23ColumnsAndTakesAnyTinType)
{
    const TFormDescription& a = ADescription();
    const QList<TImportColumn> columns = TextImportColumns(a);
    ASSERT_EQ(columns.size(), 23);
    // The index is one less than the column number: columns[10] is column 11.
    EXPECT_STREQ(columns[10].Field, "TINType");
    EXPECT_STREQ(columns[14].Field, "Acquired");
    EXPECT_EQ(columns[14].Reader, TImportReader::Date);
    EXPECT_STREQ(columns[21].Field, "Email");

    struct TCase {
        const char* Name;
        QStringList Line;
        int LineNumber;
        QString Refusal; // empty: the line passes
    };
    QStringList shortLine = AFilesLine();
    shortLine.removeLast();
    const TCase cases[] = {
        {"22 fields on line 1", shortLine, 1, LoadStr(1023)},
        {"24 fields on line 3", AFilesLine() << QString(), 3, QStringLiteral("Bad schema")},
        {"any TIN type", AFilesLine({{11, "XYZ"}}), 2, QString()},
        {"N/A with a TIN", AFilesLine({{11, "N/A"}}), 2, LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"eight digits", AFilesLine({{15, "03152012"}}), 2, QString()},
        {"as written", AFilesLine({{15, "3/15/2012"}}), 2, QString()},
        {"no such day", AFilesLine({{15, "02302012"}}), 5, QStringLiteral("'02/30/2012' is not a valid date")},
        {"no date", AFilesLine({{15, ""}}), 5, QStringLiteral("'' is not a valid date")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            // Both outcomes are checked: if the line passes, the expected refusal must be empty,
            // and if it throws, the message must equal the refusal. A case that unexpectedly
            // passes or throws therefore fails either way.
            CheckImportLine(a, c.Line, c.LineNumber);
            EXPECT_EQ(c.Refusal, QString());
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), c.Refusal);
        }
    }
    // The TIN type the other forms refuse.
    QStringList misc;
    // Builds one field per column from the column's reader, so that the field count is right and
    // the TIN, the TIN type and the amounts are filled. The TIN type is the one value meant to be
    // refused, and the message checked below confirms that it was.
    for (const TImportColumn& column : TextImportColumns(MiscDescription()))
        misc << (column.Reader == TImportReader::Tin ? QStringLiteral("123456789")
                 : column.Reader == TImportReader::TinType ? QStringLiteral("XYZ")
                 : column.Reader == TImportReader::Amount ? QStringLiteral("1")
                                                          : QString());
    try {
        CheckImportLine(MiscDescription(), misc, 2);
        ADD_FAILURE() << "1099-MISC took the TIN type XYZ";
    } catch (const EBadImportData& error) {
        EXPECT_EQ(error.Message(), LoadStrFmt(1024, {QStringLiteral("XYZ")}));
    }

    // January 1 two years on ends the command before anything is written.
    prompter.Clear();
    // 010114 is read as 01/01/2014, one day past the maximum of 12/31/2013, and the 4 passed as
    // line number returns as the record number in the prompt. The refusal is an EAbort after a
    // prompt, not an error carrying a message as in the cases above.
    EXPECT_THROW(CheckImportLine(a, AFilesLine({{15, "010114"}}), 4), EAbort);
    EXPECT_EQ(prompter.Last().Text, u"Date 01/01/2014 on record 4 exceeds maximum 12/31/2013.");
}

// The imports build on each other: the refused file adds nothing, the second file adds two
// returns, the rollup touches the first of them, and the two stopped runs append one return each.
// The last check counts on all of these rows.
TEST_F(AFiles, TheWindowImportsTheColumnsRollsUpOnlyTheEmailAndKeepsLinesBeforeABadAmount)
{
    TFormTemplate* window = OpenForm(kAFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // A 22-field file is no 1099-A import file.
    QStringList shortLine = AFilesLine();
    shortLine.removeLast();
    // Clearing comes before AnswerFile, so that the queued file answer is still there when the
    // menu command asks for it.
    prompter.Clear();
    const QString bad = WriteImportLines(folder, {shortLine});
    prompter.AnswerFile(bad);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(1010, {bad, QStringLiteral("1099-A")}));

    // The first line puts a small x into the flag columns 9, 16 and 21, the second a capital X
    // into 16 and 21; the checks below show that only the capital counts as True. The first also
    // has a nine-digit ZIP, which is split into 12345 and 6789, and a TIN with blanks, which are
    // removed.
    const QString path = WriteImportLines(
        folder, {AFilesLine({{7, "123456789"}, {9, "x"}, {12, "123 45 6789"}, {16, "x"}, {21, "x"}, {22, "a@b.com"}}),
                 AFilesLine({{1, "SECOND"}, {11, "XYZ"}, {12, "987654321"}, {15, "3/1/2012"}, {16, "X"},
                             {17, " Two "}, {18, "lines"}, {19, "1250.5"}, {21, "X"}})});
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "987654321"}));
    EXPECT_EQ(Column("ACME", "TINType"), (QStringList{"SSN", "XYZ"}));
    EXPECT_EQ(Column("ACME", "Zip"), (QStringList{"12345", "78701"}));
    EXPECT_EQ(Column("ACME", "ZipExt"), (QStringList{"6789", ""}));
    for (const char* flag : {"Foreign", "Responsible", "Printed"})
        EXPECT_EQ(Column("ACME", flag).first(), "False") << flag;
    EXPECT_EQ(Column("ACME", "Responsible").last(), "True");
    EXPECT_EQ(Column("ACME", "Printed").last(), "True");
    EXPECT_EQ(Column("ACME", "Acquired"), (QStringList{"3/15/2012", "3/1/2012"}));
    // The blanks around " Two " are trimmed.
    EXPECT_EQ(Column("ACME", "Description1"), (QStringList{"LOT 7", "Two"}));
    EXPECT_EQ(Column("ACME", "Balance"), (QStringList{"100", "1250.5"}));
    EXPECT_EQ(Column("ACME", "Mag"), (QStringList{"True", "True"}));

    // A rollup on a known TIN changes only the e-mail address.
    const QString rollup = WriteImportLines(folder, {AFilesLine({{1, "CHANGED"}, {19, "999"}, {22, "new@b.com"}})});
    AnswerTwoPassImport(rollup, true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(Column("ACME", "Name1"), (QStringList{"JANE DOE", "SECOND"}));
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"new@b.com", ""}));
    EXPECT_EQ(Column("ACME", "Balance").first(), "100");

    // An empty or a separated amount stops the second pass; the lines before it stay.
    for (const QString& amount : {QString(), QStringLiteral("\"1,250.00\"")}) {
        const QString stops =
            WriteImportLines(folder, {AFilesLine({{1, "KEPT"}}), AFilesLine({{1, "STOPS"}, {20, amount}}),
                                 AFilesLine({{1, "NEVER"}})});
        AnswerTwoPassImport(stops, false);
        // Calls the handler directly, so that the error it throws arrives here to be checked.
        EXPECT_THROW(window->muMainFileImportTextClick(), EFwError);
        // A run that stops halfway must not leave its transaction open, or the next round of the
        // loop would start inside it.
        EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    }
    // Two returns from the first import and one KEPT from each of the two rounds. STOPS and NEVER
    // are missing, and the repeated TIN is added as a new return because these runs are not
    // rollups.
    EXPECT_EQ(Column("ACME", "Name1"), (QStringList{"JANE DOE", "SECOND", "KEPT", "KEPT"}));
}

TEST_F(AFiles, RollForwardStartsTheYearOnJanuaryFirstWithoutDescriptionsUnlessLastYearsAreKept)
{
    // ALPHA has a value in each box that rolling forward may reset, while BRAVO has none, so the
    // defaults can be told from values carried over.
    AddPriorReturns(kAFilesRow, {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Acquired", QDate(2011, 6, 30)},
                             {"Responsible", true}, {"Balance", 500.0}, {"FairMarket", 400.0},
                             {"Description1", "HOUSE"}, {"Description2", "LOT 9"}, {"Printed", true}},
                            {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(kAFilesRow);
    ASSERT_NE(window, nullptr);
    // With nullopt the dialog's own setting stands. ALPHA then keeps its date, boxes and printed
    // mark, while BRAVO, who had no date, gets January 1 of the new year.
    EXPECT_FALSE(RollForward(window, std::nullopt)); // 1099-A keeps last year's boxes at first
    EXPECT_EQ(Column("ACME", "Acquired"), (QStringList{"6/30/2011", "1/1/2012"}));
    EXPECT_EQ(Column("ACME", "Description1"), (QStringList{"HOUSE", ""}));
    EXPECT_EQ(Column("ACME", "Balance"), (QStringList{"500", "0"}));
    EXPECT_EQ(Column("ACME", "Printed"), (QStringList{"True", "False"}));

    // The second run appends its returns behind the first two, which is why the checks below look
    // from index 2 on. Now ALPHA loses its date, descriptions, flags and balance too, and the TINs
    // remain.
    RollForward(window, true);
    EXPECT_EQ(Column("ACME", "Acquired").mid(2), (QStringList{"1/1/2012", "1/1/2012"}));
    EXPECT_EQ(Column("ACME", "Description1").mid(2), (QStringList{"", ""}));
    EXPECT_EQ(Column("ACME", "Description2").mid(2), (QStringList{"", ""}));
    EXPECT_EQ(Column("ACME", "Responsible").mid(2), (QStringList{"False", "False"}));
    EXPECT_EQ(Column("ACME", "Balance").mid(2), (QStringList{"0", "0"}));
    EXPECT_EQ(Column("ACME", "Printed").mid(2), (QStringList{"False", "False"}));
    EXPECT_EQ(Column("ACME", "TIN").mid(2), (QStringList{"100000000", "200000000"}));
}

TEST_F(AFiles, APriorYearTableWithoutAFieldTheRunReadsExcludesEachReturn)
{
    // Adds no returns; the call is there for the table, whose definition is read next and turned
    // into the prior year's.
    AddReturns(kAFilesRow, QStringLiteral("ACME"), {});
    TTableDef def = Module().ZOZEVidiRuroBase.tableDef(QStringLiteral("T004ACME"));
    std::erase_if(def.Fields, [](const TFieldDef& field) { return field.Name.compare(u"Description2", Qt::CaseInsensitive) == 0; });
    // The table has 39 fields, the 38 columns listed in the backup header below plus the counter,
    // and removing Description2 leaves 38. The assertion stops the test if the field was not
    // found, as the run would then have nothing to miss.
    ASSERT_EQ(def.Fields.size(), 38u); // the stored columns and the counter, less one
    AddPriorTable(def, {{{"TIN", "100000000"}}});
    TFormTemplate* window = OpenForm(kAFilesRow);
    ASSERT_NE(window, nullptr);
    RollForward(window, std::nullopt); // its boxes as the dialog sets them for 1099-A
    EXPECT_EQ(Rows(kAFilesRow), 0);
    // The counts say that no return was brought over and one was excluded: the missing field is
    // reported through the closing message rather than as an error.
    EXPECT_EQ(prompter.Last().Text, TRollForwardAvi::FinishText(TRollForwardAvi::ModeImport, 0, 1));
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
}

TEST_F(AFiles, ABackupOfOneClientRestoresUnderAnotherWithFreshStamps)
{
    // The name contains a comma to test the quoting in the CSV file, the creation date is old so
    // that a fresh stamp can be recognized, and the second return is void, which keeps it out of
    // the backup.
    AddReturns(kAFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "SMITH, JOHN"}, {"Acquired", QDate(2012, 3, 15)},
                 {"Balance", 1250.5}, {"Description1", "HOUSE"}, {"CreateDate", QDateTime(QDate(2001, 1, 1), {})}},
                {{"TIN", "111111111"}, {"Name1", "GONE"}, {"Void", true}}});
    TFormTemplate* window = OpenForm(kAFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    // The form's number, padded to three digits, becomes the extension: 4 gives .004.
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-A"), QStringLiteral("4")),
              u"FW2012_ACME_1099-A.004");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-A.004"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // The header and one return; the voided one is not written.
    ASSERT_EQ(lines.size(), 2);
    // The counter is not among the columns, so a restored return does not bring its old number
    // along.
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
              "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,ACQUIRED,RESPONSIBLE,BALANCE,"
              "FAIRMARKET,DESCRIPTION1,DESCRIPTION2,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
              "BULKTINID,EMAIL,W9DATE,NOTES");
    EXPECT_EQ(lines[1][23], u"03/15/2012");
    Close(window);

    TFormTemplate* beta = OpenForNewClient(kAFilesRow, QStringLiteral("BETA"));
    ASSERT_NE(beta, nullptr);
    Restore(beta, file);
    // The file says ACME in its ID column, but the restored return has to carry the client it was
    // restored into.
    EXPECT_EQ(Column("BETA", "ID"), QStringList{"BETA"});
    EXPECT_EQ(Column("BETA", "Name1"), QStringList{"SMITH, JOHN"});
    EXPECT_EQ(Column("BETA", "TIN"), QStringList{"123456789"});
    EXPECT_EQ(Column("BETA", "Acquired"), QStringList{"3/15/2012"});
    EXPECT_EQ(Column("BETA", "Balance"), QStringList{"1250.5"});
    // Reads the stamp as a date and time, so that its date part alone can be compared with today;
    // the file held January 1, 2001.
    TTable rows(&FWDM->ZOZEVidiRuroBase);
    rows.SetTableName(QStringLiteral("T004BETA"));
    rows.Open();
    rows.First();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CreateDate")).AsDateTime().date(), QDate::currentDate());
}

TEST_F(AFiles, ExportAndPrintAndMailNameTheFormsColumns)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("Acme Lender"));
    // Mixed-case texts and an amount with one decimal, so that the formatting done by print and
    // mail is visible below. The second return is already printed and has to be left out.
    AddReturns(kAFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Acquired", QDate(2012, 3, 15)},
                 {"Responsible", true}, {"Balance", 1250.5}, {"Description1", "house"}},
                {{"TIN", "987654321"}, {"Name1", "PRINTED"}, {"Printed", true}}});
    TFormTemplate* window = OpenForm(kAFilesRow);
    ASSERT_NE(window, nullptr);
    const QStringList available = ExportFields(window, QStringLiteral("1099-A"));
    // The dialog lists them in alphabetical order.
    EXPECT_EQ(available.join(u','),
              u"Account,Acquired,Balance,BulkTinResult,CreateDate,CreateUser,Description1,Description2,Email,"
              "FairMarket,NameControl,Responsible,TaxpayerID,UpdateDate,UpdateUser,W9Date");

    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("4")), u"004_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("004_ACME.txt"));
    ASSERT_EQ(lines.size(), 2); // the printed return stays out
    // The form's own columns begin after 13 others, so they are addressed as 13 plus their place
    // in this list: Name1 is at 13 + 2 and Acquired at 13 + 14. Moving a name in the list shifts
    // the indexes below.
    EXPECT_EQ(lines[0].mid(13).join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Acquired,Responsible,Balance,FairMarket,Description1,Description2");
    EXPECT_EQ(lines[1][0], u"1099-A");
    EXPECT_EQ(lines[1][13 + 2], u"JANE DOE");
    EXPECT_EQ(lines[1][13 + 14], u"03/15/2012");
    // A True flag is written as X, the mark that the text import also reads as True.
    EXPECT_EQ(lines[1][13 + 15], u"X");
    // Amounts get a thousands separator and two decimals: 1250.5 becomes 1,250.50.
    EXPECT_EQ(lines[1][13 + 16], u"1,250.50");
    EXPECT_EQ(lines[1][13 + 18], u"HOUSE");
}
