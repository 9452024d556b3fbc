// The files of the 1099-CAP window: its 21-column text import with a date
// that may be blank and the share count within what the payee record holds;
// the IRSTAX import with the boxes of the record's year; roll forward
// without a default date; backup, export and print-and-mail columns.
#include <QFile>
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "forms/cap/fmCAP.h"
#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "foundation/uExportOptions.h"
#include "frame/FormFiles.h"
#include "frame/RollFwd.h"
#include "frame/TextImport.h"
#include "frame/uTwoPass.h"
#include "platform/Abort.h"

namespace {

// Exercises the files of the 1099-CAP window by firing its menu commands and comparing the stored
// columns, the messages and the written files. Apart from the check of single import lines, the
// tests open the window by its form row, queue the prompter's answers, trigger a menu item and
// read the client's table back with Column. The answers have to be queued first, because a command
// asks for them while it runs.
constexpr int kCapFilesRow = 9;
using CapFiles = OneFormFilesTest<kCapFilesRow>;

// A 1099-CAP line that passes every check, with the given columns (1-based) set.
QStringList CapFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // The date has six digits here, month, day and two-digit year: "031512" is stored as
    // 3/15/2012. Column 11 is the TIN type, 12 the TIN, 17 the shares and 19 the printed mark.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN",
                       "123456789", "DOE", "ACCT-1", "031512", "2500.5", "1500", "COMMON", "", "", ""};
    // Columns count from 1 as in the import layout, so {17, "0"} sets fields[16]. A column must
    // lie within 1 to 21, and a later pair for the same column wins.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

} // namespace

TEST_F(CapFiles, TheTextImportLineHas21ColumnsABlankDateAndTheSharesThePayeeRecordHolds)
{
    const TFormDescription& cap = CapDescription();
    const QList<TImportColumn> columns = TextImportColumns(cap);
    // An assertion rather than an expectation, because the checks below index up to columns[19].
    ASSERT_EQ(columns.size(), 21);
    // Index 14 is column 15 of CapFilesLine. Its DateOrBlank reader fits the "no date" case below,
    // which passes, while a date that is filled in must still be a real day.
    EXPECT_STREQ(columns[14].Field, "TransactionDate");
    EXPECT_EQ(columns[14].Reader, TImportReader::DateOrBlank);
    EXPECT_EQ(columns[15].Reader, TImportReader::Amount);
    EXPECT_STREQ(columns[16].Field, "Shares");
    EXPECT_EQ(columns[16].Reader, TImportReader::StrictWhole);
    EXPECT_STREQ(columns[17].Field, "Classes");
    EXPECT_STREQ(columns[19].Field, "Email");

    struct TCase {
        const char* Name;
        QStringList Line;
        QString Refusal; // empty: the line passes
    };
    // One field is removed from an otherwise good line, so that the count of 20 is the only thing
    // to refuse.
    QStringList shortLine = CapFilesLine();
    shortLine.removeLast();
    // The shares cases walk along both ends of the range: 0 and 99999999 pass, -1 and 100000000 do
    // not. The twenty-digit count does not fit 64 bits either, yet must be reported as out of
    // range and not be taken for text. Text such as "12a" passes this check, because only the
    // second pass converts it.
    const TCase cases[] = {
        {"20 fields on line 3", shortLine, QStringLiteral("Bad schema")},
        {"the engine's TIN type check", CapFilesLine({{11, "XYZ"}}), LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"no date", CapFilesLine({{15, ""}}), QString()},
        {"no such day", CapFilesLine({{15, "02302012"}}), QStringLiteral("'02/30/2012' is not a valid date")},
        {"no shares", CapFilesLine({{17, "0"}}), QString()},
        {"the most shares", CapFilesLine({{17, "99999999"}}), QString()},
        {"one share too many", CapFilesLine({{17, "100000000"}}),
         QStringLiteral("Shares 100000000 on record 3 is outside 0 to 99999999")},
        {"beyond any integer", CapFilesLine({{17, "99999999999999999999"}}),
         QStringLiteral("Shares 99999999999999999999 on record 3 is outside 0 to 99999999")},
        {"a negative count", CapFilesLine({{17, "-1"}}), QStringLiteral("Shares -1 on record 3 is outside 0 to 99999999")},
        // Not a number: the second pass's conversion error.
        {"empty shares", CapFilesLine({{17, ""}}), QString()},
        {"shares as text", CapFilesLine({{17, "12a"}}), QString()},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        try {
            // The 3 is the record number that the refusals quote, as in "on record 3".
            CheckImportLine(cap, test.Line, 3);
            // Reached only when nothing was thrown. A line that should have been refused fails
            // here, since its expected text is not empty, and a good line that is refused fails in
            // the handler.
            EXPECT_EQ(test.Refusal, QString());
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), test.Refusal);
        }
    }
}

TEST_F(CapFiles, TheWindowImportsABlankDateAndStopsAtTooManySharesBeforeWriting)
{
    TFormTemplate* window = OpenForm(kCapFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // The second line leaves the date and the classes blank and has no shares, so every box column
    // is tried both filled and at its empty or zero value, except the receipts.
    AnswerTwoPassImport(WriteImportLines(folder, {CapFilesLine({{19, "X"}, {20, "a@b.com"}}),
                                                     CapFilesLine({{1, "SECOND"}, {12, "987654321"}, {15, ""},
                                                                   {17, "0"}, {18, ""}})}), false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "987654321"}));
    // The blank date stays blank; no default date takes its place.
    EXPECT_EQ(Column("ACME", "TransactionDate"), (QStringList{"3/15/2012", ""}));
    EXPECT_EQ(Column("ACME", "Receipts"), (QStringList{"2500.5", "2500.5"}));
    EXPECT_EQ(Column("ACME", "Shares"), (QStringList{"1500", "0"}));
    EXPECT_EQ(Column("ACME", "Classes"), (QStringList{"COMMON", ""}));
    EXPECT_EQ(Column("ACME", "Printed"), (QStringList{"True", "False"}));
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"a@b.com", ""}));

    // Too many shares on the second line stop the first pass: nothing of the file is written.
    prompter.Clear();
    // Only the file is answered here, since the first pass refuses the file before the second
    // begins.
    prompter.AnswerFile(WriteImportLines(folder, {CapFilesLine({{1, "NEVER"}}), CapFilesLine({{17, "100000000"}})}));
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // The prompter was cleared before this import, so a match can only come from it. Records count
    // from 1, which makes the bad second line record 2.
    bool told = false;
    for (const TPromptRequest& request : prompter.Requests())
        told = told || request.Text.contains(u"Shares 100000000 on record 2 is outside 0 to 99999999");
    EXPECT_TRUE(told) << prompter.Last().Text.toStdString();
    // Still the two rows of the first import. The line NEVER is good and stands before the bad
    // one, so a third row would mean that writing began before the whole file was checked.
    EXPECT_EQ(Rows(kCapFilesRow), 2);

    // Shares that are no number stop the second pass; the line before stays.
    AnswerTwoPassImport(WriteImportLines(folder, {CapFilesLine({{1, "KEPT"}}), CapFilesLine({{17, "many"}})}), false);
    // "many" gets through the first pass, like "12a" in the line check, and fails when the second
    // pass converts it. The action is triggered directly and the error is expected to come out of
    // it.
    EXPECT_THROW(window->MenuItem(QStringLiteral("muMainFileImportText"))->trigger(), EFwError);
    // mid(2) skips the rows of the first import. What remains is the line written before the
    // failing one, and nothing of the failing line itself.
    EXPECT_EQ(Column("ACME", "Name1").mid(2), QStringList{"KEPT"});
    // The stopped import must not leave the shared database inside a transaction, or later writes
    // would become part of it.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
}

TEST_F(CapFiles, TheIrstaxImportTakesTheBoxesOfTheRecordsYearOnlyWithAmounts)
{
    QTemporaryDir folder;
    QList<QByteArray> payees;
    int n = 0;
    // Each record carries its year twice, as the year of the record and as the name at position
    // 248, so the Name1 column later tells which record a row came from. The counter n keeps the
    // TINs apart: 100000000, 100000001, 100000002.
    for (const char* year : {"2011", "2012", "2010"})
        payees << IrstaxPayeeRecord(QLatin1String(year), {{12, QStringLiteral("10000000%1").arg(n++)},
                                                      {248, QLatin1String(year)}, {488, "TX"}, {548, "20120315"},
                                                      {608, "00001500"}, {616, " PREF A  B"}, {67, "000000250050"}});
    const QString path = WriteIrstaxFile(folder, 'P', payees);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kCapFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The 2010 record holds the same text at the same positions as the others, but its boxes are
    // not taken: the date and classes stay blank and the amount and shares are 0.
    EXPECT_EQ(Column("ACME", "TransactionDate"), (QStringList{"3/15/2012", "3/15/2012", ""}));
    // The amount is in cents without a decimal point: 000000250050 gives 2500.50.
    EXPECT_EQ(Column("ACME", "Receipts"), (QStringList{"2500.5", "2500.5", "0"}));
    EXPECT_EQ(Column("ACME", "Shares"), (QStringList{"1500", "1500", "0"}));
    // The leading blank and the double blank inside the description must survive the import
    // unchanged.
    EXPECT_EQ(Column("ACME", "Classes"), (QStringList{" PREF A  B", " PREF A  B", ""}));

    // Without payment amounts: the shareholder only.
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // mid(3) skips the rows of the import with amounts. All three records come in again, so the
    // empty boxes below are due to the answer given and not to records left out.
    EXPECT_EQ(Column("ACME", "Name1").mid(3), (QStringList{"2011", "2012", "2010"}));
    EXPECT_EQ(Column("ACME", "TransactionDate").mid(3), QStringList(3, QString()));
    EXPECT_EQ(Column("ACME", "Shares").mid(3), QStringList(3, QStringLiteral("0")));
    EXPECT_EQ(Column("ACME", "Classes").mid(3), QStringList(3, QString()));

    // With them, a blank date or a share count that is no number refuses the whole file.
    for (const auto& [position, text] : {std::pair{548, "        "}, std::pair{608, "    1500"}}) {
        // The pair under test comes last, after a good value for the same position, and has to
        // replace it. The first payee in the file is good, so it would show up as a new row if the
        // import wrote before finding the bad one.
        const QString bad = WriteIrstaxFile(
            folder, 'P', {payees[1], IrstaxPayeeRecord(QStringLiteral("2012"), {{12, "100000009"}, {248, "BAD"},
                                                                        {548, "20120315"}, {608, "00000001"},
                                                                        {position, QLatin1String(text)}})});
        prompter.Clear();
        AnswerIrstaxImport(prompter, bad, true);
        // The shares are stricter than a usual number conversion: "00001500" was accepted above,
        // while "    1500" with leading blanks is refused.
        EXPECT_THROW(window->MenuItem(QStringLiteral("muMainFileImportIRSTAX"))->trigger(), EFwError) << position;
        EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
        // The six rows are three from each earlier import. Unlike the text import, which keeps the
        // lines before a failure, this one keeps nothing of the file.
        EXPECT_EQ(Rows(kCapFilesRow), 6) << position;
    }
    Close(window);
}

TEST_F(CapFiles, RollForwardCopiesTheFourBoxesUnlessInitializingAndSetsNoDate)
{
    // No returns are added; the current year's table only has to exist, since its definition is
    // read next and reused for the prior year.
    AddReturns(kCapFilesRow, QStringLiteral("ACME"), {});
    const TTableDef current = Module().ZOZEVidiRuroBase.tableDef(QStringLiteral("T00PACME"));
    {
        // The table and the database object live only in this block, so both are destroyed before
        // the window is opened and rolls forward from the same prior-year file.
        TDatabase prior(data.PriorYearPath());
        prior.open();
        // A table of that name may already be there, and creating it again would clash with it.
        if (prior.tableExists(current.Name))
            prior.dropTable(current.Name);
        prior.createTable(current);
        TTable table(&prior);
        table.SetTableName(current.Name);
        table.Open();
        // BRAVO sets nothing but its TIN and name, which shows what becomes of a date, amount and
        // count that were never filled in.
        for (const auto& record :
             {std::initializer_list<std::pair<const char*, QVariant>>{
                  {"TIN", "100000000"}, {"Name1", "ALPHA"}, {"TransactionDate", QDate(2011, 6, 30)},
                  {"Receipts", 500.0}, {"Shares", 1500}, {"Classes", "COMMON"}, {"Printed", true}},
              {{"TIN", "200000000"}, {"Name1", "BRAVO"}}}) {
            table.Append();
            table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
            for (const auto& [field, value] : record)
                table.FieldByName(QLatin1String(field)).SetValue(value);
            table.Post();
        }
    }
    TFormTemplate* window = OpenForm(kCapFilesRow);
    ASSERT_NE(window, nullptr);
    const auto roll = [&](std::optional<bool> initialize) {
        // Starts as true, so the check for an unticked box also fails if the dialog never appears.
        bool offered = true;
        prompter.Clear();
        prompter.OnDialog([&](QDialog& dialog) {
            auto& options = static_cast<TfwRollForwardDlg&>(dialog);
            // The dialog is shown before the box is read, so that a default set on showing is seen
            // too.
            options.show();
            offered = options.chZeroNumerics->isChecked();
            // Without a value the box keeps the state it was offered in, and the roll forward runs
            // with the default.
            if (initialize)
                options.chZeroNumerics->setChecked(*initialize);
            options.hide();
            return int(QDialog::Accepted);
        });
        window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
        return offered;
    };
    EXPECT_FALSE(roll(std::nullopt)); // unticked at first, as for 1099-A
    // The second run adds ALPHA and BRAVO once more instead of matching them by TIN, hence four
    // rows. Initializing keeps the TIN and name but resets the four boxes and the printed mark:
    // ALPHA's 500 and 1500 become 0.
    roll(true);
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "BRAVO", "ALPHA", "BRAVO"}));
    // Row by row: kept: ALPHA, BRAVO; initialized: ALPHA, BRAVO
    ExpectColumns("ACME", {
        {"TransactionDate", {"6/30/2011", "", "", ""}},
        {"Receipts", {"500", "0", "0", "0"}},
        {"Shares", {"1500", "0", "0", "0"}},
        {"Classes", {"COMMON", "", "", ""}},
        {"Printed", {"True", "False", "False", "False"}},
        {"TIN", {"100000000", "200000000", "100000000", "200000000"}},
    });
}

TEST_F(CapFiles, ABackupWritesThe36StoredColumnsAndRestoresByNameUnderAnotherClient)
{
    // The comma in "SMITH, JOHN" makes the backup quote that field; were it split in two, the
    // columns after it would move by one. The shares take both ends of their range, 0 and
    // 99999999.
    AddReturns(kCapFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "SMITH, JOHN"}, {"TransactionDate", QDate(2012, 3, 15)},
                 {"Receipts", 1250.5}, {"Shares", 0}, {"Classes", "PREF B"}, {"Email", "j@s.com"}},
                {{"TIN", "987654321"}, {"Name1", "NO DATE"}, {"Receipts", 0.0}, {"Shares", 99999999}}});
    TFormTemplate* window = OpenForm(kCapFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-CAP"), QStringLiteral("P")),
              u"FW2012_ACME_1099-CAP.00P");
    prompter.Clear();
    prompter.AnswerFile(folder.path()).Answer(idYes);
    Trigger(window, QStringLiteral("muMainFileBackup"));
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-CAP.00P"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // One heading line and two returns.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 36);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
              "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,TRANSACTIONDATE,RECEIPTS,SHARES,"
              "CLASSES,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES");
    // Counted from 0, TRANSACTIONDATE is column 23, followed by the receipts, shares and classes.
    // The file writes 03/15/2012 with leading zeros, where Column shows 3/15/2012.
    EXPECT_EQ(lines[1].mid(23, 4), (QStringList{"03/15/2012", "1250.5", "0", "PREF B"}));
    EXPECT_EQ(lines[2].mid(23, 4), (QStringList{"", "0", "99999999", ""}));
    Close(window);

    AddClient(QStringLiteral("BETA"));
    // Switched before the window opens, so that the restore goes to BETA's table.
    SessionState().ActiveClientId = QStringLiteral("BETA");
    AddReturns(kCapFilesRow, QStringLiteral("BETA"), {});
    TFormTemplate* beta = OpenForm(kCapFilesRow);
    ASSERT_NE(beta, nullptr);
    prompter.Clear();
    prompter.AnswerFile(file).Answer(idYes);
    Trigger(beta, QStringLiteral("muMainFileRestore"));
    // The file says ACME in its ID column, so the restored rows must take the ID of the client
    // they are restored to.
    EXPECT_EQ(Column("BETA", "ID"), (QStringList{"BETA", "BETA"}));
    for (const char* field : {"TIN", "Name1", "TransactionDate", "Receipts", "Shares", "Classes", "Email"})
        EXPECT_EQ(Column("BETA", field), Column("ACME", field)) << field;
}

TEST_F(CapFiles, ExportAndPrintAndMailNameTheFormsColumnsWithTheSharesAsDigits)
{
    AddReturns(kCapFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"TransactionDate", QDate(2012, 3, 15)},
                 {"Receipts", 1250.5}, {"Shares", 1500}, {"Classes", "common"}},
                {{"TIN", "987654321"}, {"Name1", "No Shares"}, {"Receipts", 0.0}, {"Shares", 0}}});
    TFormTemplate* window = OpenForm(kCapFilesRow);
    ASSERT_NE(window, nullptr);
    QStringList available;
    prompter.Clear();
    // Only the list of fields is wanted; rejecting the dialog ends the export there.
    prompter.OnDialog([&](QDialog& dialog) {
        available = static_cast<TfmExportOptions&>(dialog).AvailableFields();
        return int(QDialog::Rejected);
    });
    WriteExportLists(QStringLiteral("1099-CAP"), {{}, {}});
    Trigger(window, QStringLiteral("muMainFileExport"));
    // The dialog lists them in alphabetical order.
    EXPECT_EQ(available.join(u','),
              u"Account,BulkTinResult,Classes,CreateDate,CreateUser,Email,NameControl,Receipts,Shares,TaxpayerID,"
              "TransactionDate,UpdateDate,UpdateUser,W9Date");

    QTemporaryDir folder;
    ProgramFolders().PmailDir = folder.path();
    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("P")), u"00P_ACME.txt");
    prompter.Clear();
    prompter.Answer(idYes);
    Trigger(window, QStringLiteral("muMainFilePrintandMail"));
    const QList<QStringList> lines = ReadCsvFile(folder.filePath(QStringLiteral("00P_ACME.txt")));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 31);
    // The first 13 of the 31 columns are skipped, which leaves the form's 18. TransactionDate is
    // the 15th of these, index 13 + 14 = 27 in the whole line.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,TransactionDate,Receipts,Shares,Classes");
    EXPECT_EQ(lines[1][0], u"1099-CAP");
    // The amount gets a thousands separator and two decimals, the shares stay plain digits, and
    // the classes entered as "common" come out in capitals.
    EXPECT_EQ(lines[1].mid(27), (QStringList{"03/15/2012", "1,250.50", "1500", "COMMON"}));
    // A zero amount is left empty; a zero count is written, as every whole number is.
    EXPECT_EQ(lines[2].mid(27), (QStringList{"", "", "0", ""}));
}
