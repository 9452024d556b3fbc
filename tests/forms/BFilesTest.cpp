// The files of the 1099-B window: its 42-column text import with blank
// dates, a strict quantity and both marks of a pair as read; the IRSTAX
// import by the payee record's own year; roll forward; backup and restore
// by column name; print-and-mail with the reporting state's id.
#include <QFile>
#include <QTemporaryDir>
#include <string_view>

#include "FormFilesTestSupport.h"
#include "forms/b/fmB.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/IrstaxImport.h"
#include "frame/TextImport.h"
#include "platform/Abort.h"

namespace {

// The fixture takes this row as its template argument, and the tests pass the same number when
// they open the window or add returns, so both sides mean the same form.
constexpr int kBFilesRow = 7;

using BFiles = OneFormFilesTest<kBFilesRow>;

// A 1099-B line that passes every check, with the given columns (1-based) set.
QStringList BFilesLine(std::initializer_list<std::pair<int, QString>> values = {})
{
    // The 42 values stand in column order. Dates are written MMDDYY, so column 18 holds January 5,
    // 2011. Columns 20 and 24 already carry an X, which a test must clear if it wants LongTerm or
    // Gp off.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN", "123456789",
                       "DOE", "ACCT-1", "", "123456AB7", "031512", "010511", "", "X", "ACME", "100", "1000",
                       "X", "", "", "800", "0", "0", "", "", "0", "100 SH ACME", "0", "0", "0", "0", "", "0", "",
                       "", ""};
    // Columns count from 1 and the list from 0, so {17, ""} blanks fields[16], the date of sale.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

QString BFilesCents(qint64 cents)
{
    // Either way the result is twelve characters, as long as the amount fits: 100000 gives
    // "000000100000", and -500 gives a minus and eleven digits, "-00000000500". A different length
    // would shift or leave part of the record's fixed positions.
    return cents < 0 ? u'-' + QStringLiteral("%1").arg(-cents, 11, 10, QChar(u'0'))
                     : QStringLiteral("%1").arg(cents, 12, 10, QChar(u'0'));
}

// Amount code's twelve positions.
int BFilesCode(char code)
{
    // Code '1' starts at position 55 and each later code twelve further on: '2' at 67, 'A' at 163,
    // 'C' at 187. The sixteen codes end at position 246, just short of the name at 248. The code
    // must be one of those listed, as any other has no position.
    return 55 + 12 * int(std::string_view("123456789ABCDEFG").find(code));
}

} // namespace

TEST_F(BFiles, TheTextImportLineHas42ColumnsWithBlankDatesAndTheTinTypeCheck)
{
    const TFormDescription& b = BDescription();
    const QList<TImportColumn> columns = TextImportColumns(b);
    // A wrong count ends the test here, before the checks below index as far as the last column.
    ASSERT_EQ(columns.size(), 42);
    // A selection of columns, numbered from 1 as in BFilesLine. The quantity in 22 has a stricter
    // reader than the amounts, and the two dates have one that lets a blank through.
    const std::pair<int, TImportReader> readers[] = {
        {15, TImportReader::Flag},        {17, TImportReader::DateOrBlank}, {18, TImportReader::DateOrBlank},
        {22, TImportReader::StrictWhole}, {23, TImportReader::Amount},      {38, TImportReader::Text},
        {39, TImportReader::Amount},      {40, TImportReader::Flag},        {42, TImportReader::ClientId}};
    for (const auto& [column, reader] : readers)
        EXPECT_EQ(columns[column - 1].Reader, reader) << column;
    // These two indexes count from 0, so they are columns 38 and 41 of the line.
    EXPECT_STREQ(columns[37].Field, "ReportingState");
    EXPECT_STREQ(columns[40].Field, "Email");

    struct TCase {
        const char* Name;
        QStringList Line;
        int LineNumber;
        QString Refusal; // empty: the line passes
    };
    QStringList shortLine = BFilesLine();
    shortLine.removeLast();
    const TCase cases[] = {
        {"41 fields on line 1", shortLine, 1, LoadStr(1023)},
        {"43 fields on line 3", BFilesLine() << QString(), 3, QStringLiteral("Bad schema")},
        {"a TIN type of none of the three", BFilesLine({{11, "XYZ"}}), 2, LoadStrFmt(1024, {QStringLiteral("XYZ")})},
        {"N/A with a TIN", BFilesLine({{11, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"both dates empty", BFilesLine({{17, ""}, {18, ""}}), 2, QString()},
        {"eight digits", BFilesLine({{17, "06302012"}, {18, "12312013"}}), 2, QString()},
        {"no such day of sale", BFilesLine({{17, "02302012"}}), 5, QStringLiteral("'02/30/2012' is not a valid date")},
        {"no such day of acquisition", BFilesLine({{18, "13012011"}}), 5,
         QStringLiteral("'13/01/2011' is not a valid date")},
        // The quantity, amounts, marks and state are read in the second pass only.
        {"no quantity", BFilesLine({{22, ""}, {23, ""}, {19, "x"}, {38, "ZZ"}}), 2, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both ways out are checked: a line that passes must have an empty Refusal, and one that
        // throws must carry exactly the expected message. A missing refusal and an unexpected one
        // therefore both fail.
        try {
            CheckImportLine(b, c.Line, c.LineNumber);
            EXPECT_EQ(c.Refusal, QString());
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), c.Refusal);
        }
    }
    // Each date against its own box's latest date.
    for (const int column : {17, 18}) {
        // The prompter is cleared in each round so that the message for column 17 cannot pass for
        // the one for column 18. 010114 is one day past the limit, while the limit itself,
        // 12312013, passed above. The reason goes to the operator as a message, and the exception
        // is a plain EAbort.
        prompter.Clear();
        EXPECT_THROW(CheckImportLine(b, BFilesLine({{column, "010114"}}), 4), EAbort) << column;
        EXPECT_EQ(prompter.Last().Text, u"Date 01/01/2014 on record 4 exceeds maximum 12/31/2013.");
    }
}

TEST_F(BFiles, TheWindowImportsBothMarksOfAPairAndStopsAtAQuantityThatIsNoWholeNumber)
{
    TFormTemplate* window = OpenForm(kBFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    QStringList shortLine = BFilesLine();
    shortLine.removeLast();
    prompter.Clear();
    // A file of one 41-field line is turned away as a whole, with a message naming the file and
    // the form; the later check of the TINs shows that nothing of it was stored.
    const QString bad = WriteImportLines(folder, {shortLine});
    prompter.AnswerFile(bad);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(1010, {bad, QStringLiteral("1099-B")}));

    // The first line marks both halves of each pair: short and long term in 19 and 20, Gp and Gplc
    // in 24 and 25, and the noncovered marks in 30 and 31. The second line changes fewer columns,
    // so its remaining values come from BFilesLine.
    const QString path = WriteImportLines(
        folder, {BFilesLine({{15, "X"}, {17, ""}, {18, ""}, {19, "X"}, {20, "X"}, {24, "X"}, {25, "X"}, {30, "X"},
                             {31, "X"}, {34, "-1234.56"}, {38, "ZZ"}, {39, "12.50"}, {41, "a@b.com"}}),
                 BFilesLine({{1, "SECOND"}, {12, "987654321"}, {17, "063012"}, {22, "0"}, {26, "X"}, {33, "lower"}})});
    AnswerTwoPassImport(path, false);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(Column("ACME", "TIN"), (QStringList{"123456789", "987654321"}));
    for (const char* flag : {"SecondTINNotice", "ShortTerm", "LongTerm", "Gp", "Gplc", "Noncovered", "NoncoveredReported"})
        EXPECT_EQ(Column("ACME", flag).first(), "True") << flag;
    // The second line leaves column 19 blank, which shows that the mark is read for each line and
    // not carried over from the line before.
    EXPECT_EQ(Column("ACME", "ShortTerm").last(), "False");
    EXPECT_EQ(Column("ACME", "LossNotAllowed"), (QStringList{"False", "True"}));
    // A blank date is stored as no date at all. The second line's 063012 is read as June 30, 2012,
    // and its date of acquisition is the 010511 that BFilesLine supplies.
    EXPECT_EQ(Column("ACME", "Sale"), (QStringList{"", "6/30/2012"}));
    EXPECT_EQ(Column("ACME", "Acquisition"), (QStringList{"", "1/5/2011"}));
    // Zero is a valid quantity; it is an empty one that stops the import, as the loop below shows.
    EXPECT_EQ(Column("ACME", "QtySold"), (QStringList{"100", "0"}));
    EXPECT_EQ(Column("ACME", "Profit"), (QStringList{"-1234.56", "0"}));
    EXPECT_EQ(Column("ACME", "ReportingState"), (QStringList{"ZZ", ""}));
    EXPECT_EQ(Column("ACME", "StateTax"), (QStringList{"12.5", "0"}));
    EXPECT_EQ(Column("ACME", "Symbol"), (QStringList{"ACME", "ACME"}));
    EXPECT_EQ(Column("ACME", "Description"), (QStringList{"100 SH ACME", "lower"}));
    EXPECT_EQ(Column("ACME", "Email"), (QStringList{"a@b.com", ""}));

    // An empty or unreadable quantity stops the second pass at its line; the lines before it stay.
    for (const QString& quantity : {QString(), QStringLiteral("12x"), QStringLiteral("1.5"), QStringLiteral("3000000000")}) {
        SCOPED_TRACE(quantity.toStdString());
        // The bad quantity sits between two good lines, so the test sees both what stays and what
        // is never reached. 3000000000 is all digits but exceeds 2147483647, the largest signed
        // 32-bit integer.
        const QString stops = WriteImportLines(
            folder, {BFilesLine({{1, "KEPT"}}), BFilesLine({{1, "STOPS"}, {22, quantity}}), BFilesLine({{1, "NEVER"}})});
        AnswerTwoPassImport(stops, false);
        try {
            // The menu item's handler is called directly, so the exception travels straight to the
            // catch below.
            window->muMainFileImportTextClick();
            ADD_FAILURE() << "the quantity was taken";
        } catch (const EFwError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("'%1' is not a valid integer value").arg(quantity));
        }
        // The import must not leave a transaction open when it stops, or the next round would
        // start inside it.
        EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    }
    // Two rows come from the good import and one KEPT from each of the four that stopped. No STOPS
    // or NEVER row was stored.
    EXPECT_EQ(Column("ACME", "Name1"), (QStringList{"JANE DOE", "SECOND", "KEPT", "KEPT", "KEPT", "KEPT"}));
}

// Each payee record's own year picks its layout; another year, or no
// payment amounts, gives no box data.
TEST_F(BFiles, TheIrstaxImportReadsTheLayoutOfTheRecordsOwnYear)
{
    QTemporaryDir folder;
    // Each pair is a position and the text put there. Codes '5' and 'C' hold 9.99, an amount that
    // must not turn up in any box. Positions 608 to 630 are filled as in the 2012 layout, with a
    // quantity that is not a number, to show that a 2011 record ignores them; its own loss mark at
    // 626 is the B of "NUMBER" and so counts as unset.
    const QByteArray of2011 = IrstaxPayeeRecord(
        QStringLiteral("2011"),
        {{12, "100000011"}, {248, "YEAR 2011"}, {488, "NY"}, {544, "2"}, {545, "2"}, {546, "2"}, {547, "1"},
         {548, "20111230"}, {556, "123456AB7"}, {569, "OLD LAYOUT"}, {608, "        "}, {616, "1"},
         {617, "NOT A NUMBER "}, {630, "SYM"}, {BFilesCode('2'), BFilesCents(100000)},
         {BFilesCode('3'), BFilesCents(25000)}, {BFilesCode('4'), BFilesCents(1000)},
         {BFilesCode('5'), BFilesCents(999)}, {BFilesCode('6'), BFilesCents(-500)},
         {BFilesCode('7'), BFilesCents(100)}, {BFilesCode('8'), BFilesCents(-200)},
         {BFilesCode('9'), BFilesCents(300)}, {BFilesCode('A'), BFilesCents(80000)},
         {BFilesCode('B'), BFilesCents(2000)}, {BFilesCode('C'), BFilesCents(999)},
         {723, BFilesCents(700)}});
    // The same codes feed other boxes in 2012: '3' is now Cost instead of Bartering, and '9' is
    // Profit instead of Aggregate. Here '6' and '8' hold the 9.99 that must be ignored. The
    // quantity "0000000000042" becomes 42, and the symbol loses its leading blanks.
    const QByteArray of2012 = IrstaxPayeeRecord(
        QStringLiteral("2012"),
        {{12, "100000012"}, {248, "YEAR 2012"}, {488, "CA"}, {545, "2"}, {546, "1"}, {547, "2"},
         {548, "20120630"}, {608, "20120105"}, {616, "1"}, {617, "0000000000042"},
         {630, "        XYZ"}, {BFilesCode('2'), BFilesCents(50000)}, {BFilesCode('3'), BFilesCents(60000)},
         {BFilesCode('5'), BFilesCents(2000)}, {BFilesCode('6'), BFilesCents(999)},
         {BFilesCode('7'), BFilesCents(25000)}, {BFilesCode('8'), BFilesCents(999)},
         {BFilesCode('9'), BFilesCents(-123456)}, {BFilesCode('A'), BFilesCents(10000)},
         {BFilesCode('B'), BFilesCents(-5000)}, {BFilesCode('C'), BFilesCents(-138456)}});
    // 2010 has neither layout, so its marks, sale date and amounts must all be dropped; only the
    // recipient and the 2nd TIN notice at 544 are taken.
    const QByteArray of2010 = IrstaxPayeeRecord(QStringLiteral("2010"), {{12, "100000010"}, {248, "YEAR 2010"}, {488, "TX"},
                                                                         {544, "2"}, {546, "1"}, {548, "20100101"},
                                                                         {BFilesCode('2'), BFilesCents(100)},
                                                                         {723, BFilesCents(700)}});
    // 2011's loss mark stood at 626, inside 2012's quantity.
    const QByteArray lossOf2011 = IrstaxPayeeRecord(QStringLiteral("2011"), {{12, "100000013"}, {248, "LOSS 2011"},
                                                                             {488, "TX"}, {626, "1"}});
    const QString path = WriteIrstaxFile(folder, 'B', {of2011, of2012, of2010, lossOf2011});
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    TFormTemplate* window = OpenForm(kBFilesRow);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    AnswerIrstaxImport(prompter, path, true);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    // The rows must stand in the order of the file, because every comparison below goes by
    // position.
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"YEAR 2011", "YEAR 2012", "YEAR 2010", "LOSS 2011"}));
    struct TColumn {
        const char* Field;
        QStringList Values; // 2011, 2012, 2010; the last 2011 record's only where it matters
    };
    // Amounts are in cents in the file and in dollars here: code '2' of the 2011 record holds
    // 100000, which is Stocks 1000. Profit comes from code '6' in 2011, -500 as -5, and from code
    // '9' in 2012, -123456 as -1234.56.
    const TColumn columns[] = {
        {"SecondTINNotice", {"True", "False", "True"}},
        {"Noncovered", {"False", "False", "False"}},
        {"NoncoveredReported", {"False", "True", "False"}},
        {"ShortTerm", {"False", "True", "False"}},
        {"LongTerm", {"True", "False", "False"}},
        {"Gp", {"True", "False", "False"}},
        {"Gplc", {"False", "True", "False"}},
        {"Sale", {"12/30/2011", "6/30/2012", ""}},
        {"Acquisition", {"", "1/5/2012", ""}},
        {"Cusip", {"123456AB7", "", ""}},
        {"Description", {"OLD LAYOUT", "", ""}},
        {"LossNotAllowed", {"False", "True", "False", "True"}},
        {"QtySold", {"0", "42", "0"}},
        {"Symbol", {"", "XYZ", ""}},
        {"Stocks", {"1000", "500", "0"}},
        {"Cost", {"800", "600", "0"}},
        {"Federal", {"10", "0", "0"}},
        {"Wash", {"20", "20", "0"}},
        {"Bartering", {"250", "250", "0"}},
        {"Profit", {"-5", "-1234.56", "0"}},
        {"UnrealLastYear", {"1", "100", "0"}},
        {"UnrealThisYear", {"-2", "-50", "0"}},
        {"Aggregate", {"3", "-1384.56", "0"}},
        {"StateTax", {"7", "0", "0"}},
        // With state tax withheld the recipient's state is the reporting state.
        {"ReportingState", {"NY", "", ""}},
    };
    // Only as many rows are compared as there are values, so three values leave the fourth record
    // unchecked. LossNotAllowed lists four because that record exists for its sake.
    for (const TColumn& column : columns)
        EXPECT_EQ(Column("ACME", column.Field).mid(0, column.Values.size()), column.Values) << column.Field;

    // Without payment amounts only the recipient and the 2nd TIN notice come in.
    prompter.Clear();
    // The second import of the same file adds four more rows instead of replacing the first four,
    // which is why the checks below start at index 4.
    AnswerIrstaxImport(prompter, path, false);
    Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
    EXPECT_EQ(Column("ACME", "SecondTINNotice").mid(4), (QStringList{"True", "False", "True", "False"}));
    for (const char* field : {"Stocks", "Profit", "QtySold"})
        EXPECT_EQ(Column("ACME", field).mid(4), (QStringList{"0", "0", "0", "0"})) << field;
    EXPECT_EQ(Column("ACME", "Sale").mid(4), (QStringList{"", "", "", ""}));
    // Even the records whose loss mark was read the first time come in unmarked, since the marks
    // belong to the box data that was declined.
    EXPECT_EQ(Column("ACME", "LossNotAllowed").mid(4), (QStringList{"False", "False", "False", "False"}));
    Close(window);
}

// A 2012 quantity that is no whole number, blanks included, refuses the
// whole file; a 2011 record never reads those positions.
TEST_F(BFiles, AQuantityOf2012ThatIsNoWholeNumberRollsTheWholeImportBack)
{
    QTemporaryDir folder;
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    // Each text is thirteen characters long and fills positions 617 to 629, up to the symbol at
    // 630. A minus sign is refused even before digits, and thirteen nines are too large a number.
    for (const char* quantity : {"             ", "00000000000X1", "-000000000001", "9999999999999"}) {
        SCOPED_TRACE(quantity);
        // The 2011 record carries the same bad quantity and must not be what stops the import.
        // GOOD is read before BAD, so a row of it left behind would show that the import was not
        // undone.
        const QString path = WriteIrstaxFile(
            folder, 'B',
            {IrstaxPayeeRecord(QStringLiteral("2011"), {{12, "100000011"}, {248, "OLD"}, {617, quantity}}),
             IrstaxPayeeRecord(QStringLiteral("2012"), {{12, "100000001"}, {248, "GOOD"}, {617, "0000000000001"}}),
             IrstaxPayeeRecord(QStringLiteral("2012"), {{12, "100000002"}, {248, "BAD"}, {617, quantity}})});
        TFormTemplate* window = OpenForm(kBFilesRow);
        ASSERT_NE(window, nullptr);
        prompter.Clear();
        AnswerIrstaxImport(prompter, path, true);
        try {
            window->MenuItem(QStringLiteral("muMainFileImportIRSTAX"))->trigger();
            ADD_FAILURE() << "the quantity was taken";
        } catch (const EFwError& error) {
            // The message quotes all thirteen positions untrimmed, so the blank quantity appears
            // as thirteen blanks between the quotes.
            EXPECT_EQ(error.Message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(quantity)));
        }
        EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
        // Unlike the text import, which keeps the lines before the bad one, this import leaves no
        // row at all. That is also what lets every round start from an empty table.
        EXPECT_EQ(Rows(kBFilesRow), 0);
        Close(window);
    }
}

TEST_F(BFiles, RollForwardCarriesTheRecipientAndTheBoxesButNeverTheFiveLeftOut)
{
    // The five columns that are never carried, NoncoveredReported, Symbol, QtySold, ReportingState
    // and StateTax, all have a value here. Otherwise their empty result would prove nothing.
    AddPriorReturns(kBFilesRow,
                    {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Street2", "REAR"}, {"SecondTINNotice", true},
                      {"Cusip", "123456AB7"}, {"Sale", QDate(2011, 6, 30)}, {"Acquisition", QDate(2010, 1, 5)},
                      {"ShortTerm", true}, {"Gp", true}, {"Stocks", 500.0}, {"Cost", 400.0}, {"Profit", -12.5},
                      {"Noncovered", true}, {"NoncoveredReported", true}, {"Symbol", "XYZ"}, {"QtySold", 10},
                      {"ReportingState", "OR"}, {"StateTax", 5.0}, {"Description", "WIDGETS"},
                      {"Printed", true}, {"Email", "a@b.com"}}});
    TFormTemplate* window = OpenForm(kBFilesRow);
    ASSERT_NE(window, nullptr);
    // The first call keeps the box amounts and the second initializes them. Each adds its own row,
    // so the order of the calls is the order of the two values in each list below. Street2, Email
    // and the 2nd TIN notice survive both.
    RollForward(window, false);
    RollForward(window, true);
    ASSERT_EQ(Column("ACME", "Name1"), (QStringList{"ALPHA", "ALPHA"}));
    // Row by row: kept, initialized
    ExpectColumns("ACME", {
        {"Street2", {"REAR", "REAR"}},
        {"Email", {"a@b.com", "a@b.com"}},
        {"SecondTINNotice", {"True", "True"}},
        {"Printed", {"True", "False"}},
        {"Cusip", {"123456AB7", ""}},
        {"Sale", {"6/30/2011", ""}},
        {"Acquisition", {"1/5/2010", ""}},
        {"ShortTerm", {"True", "False"}},
        {"Gp", {"True", "False"}},
        {"Stocks", {"500", "0"}},
        {"Cost", {"400", "0"}},
        {"Profit", {"-12.5", "0"}},
        {"Noncovered", {"True", "False"}},
        {"Description", {"WIDGETS", ""}},
        {"NoncoveredReported", {"False", "False"}},
        {"Symbol", {"", ""}},
        {"QtySold", {"0", "0"}},
        {"ReportingState", {"", ""}},
        {"StateTax", {"0", "0"}},
    });
}

// The backup writes the table's 57 stored columns in its order; a file with
// the columns in another order, EMAIL before the stamps, restores the same rows.
TEST_F(BFiles, ABackupInTheTablesOrderAndAFileInAnotherOrderRestoreTheSameRows)
{
    // The first return holds what is hard to keep in such a file: a comma in the name, a line
    // break in the notes, a negative amount and both term marks. The second leaves most columns
    // empty, to show that empty values come back too.
    AddReturns(kBFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "SMITH, JOHN"}, {"Sale", QDate(2012, 3, 15)}, {"ShortTerm", true},
                 {"LongTerm", true}, {"QtySold", 100}, {"Profit", -1234.56}, {"ReportingState", "OR"},
                 {"StateTax", 25.0}, {"Email", "j@s.com"}, {"Notes", "one\r\ntwo"}},
                {{"TIN", "987654321"}, {"Name1", "DOE, JANE"}, {"Symbol", "XYZ"}, {"Acquisition", QDate(2011, 1, 5)}}});
    TFormTemplate* window = OpenForm(kBFilesRow);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    UtilityFolders().ClientBackupFolder = folder.path();
    EXPECT_EQ(BackupFileName(QStringLiteral("ACME"), QStringLiteral("1099-B"), QStringLiteral("B")),
              u"FW2012_ACME_1099-B.00B");
    Backup(window, folder.path());
    const QString file = folder.filePath(QStringLiteral("FW2012_ACME_1099-B.00B"));
    const QList<QStringList> lines = ReadCsvFile(file);
    // The header and two returns make three records; the line break inside the notes must not be
    // counted as the start of another.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 57);
    EXPECT_EQ(lines[0].join(u','),
              u"ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
              "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,CUSIP,SALE,"
              "ACQUISITION,SHORTTERM,LONGTERM,SYMBOL,QTYSOLD,STOCKS,GP,GPLC,LOSSNOTALLOWED,COST,FEDERAL,WASH,"
              "NONCOVERED,NONCOVEREDREPORTED,BARTERING,DESCRIPTION,PROFIT,UNREALLASTYEAR,UNREALTHISYEAR,AGGREGATE,"
              "REPORTINGSTATE,STATETAX,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,"
              "W9DATE,NOTES");

    // The same file with EMAIL moved to the place the window's field order gives it.
    const int email = int(lines[0].indexOf(QStringLiteral("EMAIL")));
    const int stamps = int(lines[0].indexOf(QStringLiteral("CREATEDATE")));
    QList<QStringList> moved = lines;
    // The header and the data lines are moved alike, so each value stays under its own name. EMAIL
    // goes from index 54 to 48, and the six columns from CREATEDATE to BULKTINID each move one
    // place to the right.
    for (QStringList& line : moved)
        line.move(email, stamps);
    ASSERT_EQ(moved[0][48], u"EMAIL");
    const QString reordered = folder.filePath(QStringLiteral("reordered.00B"));
    {
        // The inner block closes the file at its end, so everything is on disk before the restore
        // reads it.
        QFile out(reordered);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QString text;
        for (const QStringList& line : moved) {
            // Every value is put in quotes, which keeps the comma in "SMITH, JOHN" and the line
            // break in the notes within one field. None of the values contains a quote that would
            // need doubling.
            QStringList quoted;
            for (const QString& value : line)
                quoted << u'"' + value + u'"';
            text += quoted.join(u',') + QStringLiteral("\r\n");
        }
        out.write(text.toLatin1());
    }
    Close(window);

    // Each file goes to a client of its own, so neither restore can meet the other's rows or those
    // of ACME, and the two results can be compared column by column.
    const auto restore = [&](const QString& clientId, const QString& path) {
        TFormTemplate* other = OpenForNewClient(kBFilesRow, clientId);
        ASSERT_NE(other, nullptr);
        Restore(other, path);
        Close(other);
    };
    restore(QStringLiteral("BETA"), file);
    restore(QStringLiteral("GAMMA"), reordered);
    for (const QString& name : lines[0]) {
        // The row's ID and the four create and update stamps are left out, as they belong to the
        // stored row and not to the return's data.
        if (name == u"ID" || name.startsWith(u"CREATE") || name.startsWith(u"UPDATE"))
            continue;
        const QByteArray field = name.toLatin1();
        EXPECT_EQ(Column("GAMMA", field.constData()), Column("BETA", field.constData())) << field.constData();
    }
    // Equal rows for BETA and GAMMA could still be wrong in the same way, so the restored values
    // are also compared with the original return.
    for (const char* field : {"TIN", "Name1", "Sale", "Acquisition", "ShortTerm", "QtySold", "Profit", "Symbol",
                              "ReportingState", "StateTax", "Email", "Notes"})
        EXPECT_EQ(Column("GAMMA", field).first(), Column("ACME", field).first()) << field;
    EXPECT_EQ(Column("GAMMA", "Email"), (QStringList{"j@s.com", ""}));
    EXPECT_EQ(Column("GAMMA", "Profit"), (QStringList{"-1234.56", "0"}));
}

TEST_F(BFiles, PrintAndMailWritesFortyColumnsWithTheReportingStatesId)
{
    // The state's id is stored per client and state, apart from the return. The export has to find
    // it by the return's ReportingState, OR, for the PayerState1Number column.
    Module().Csid.Append();
    Module().Csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    Module().Csid.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("OR"));
    Module().Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("12-345 67"));
    Module().Csid.Post();
    AddReturns(kBFilesRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"Sale", QDate(2012, 3, 15)}, {"LongTerm", true},
                 {"QtySold", 100}, {"Stocks", 1000.0}, {"Profit", -1234.56}, {"ReportingState", "OR"},
                 {"StateTax", 25.0}}});
    TFormTemplate* window = OpenForm(kBFilesRow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QStringLiteral("B")), u"00B_ACME.txt");
    QTemporaryDir folder;
    const QList<QStringList> lines = PrintAndMail(window, folder, QStringLiteral("00B_ACME.txt"));
    ASSERT_EQ(lines.size(), 2);
    // The first thirteen columns precede the form's own, so the indexes into `row` below count
    // from CorrectedG as 0: Sale is 16, LongTerm 19 and Profit 33.
    const QStringList columns = lines[0].mid(13);
    EXPECT_EQ(columns.size(), 40);
    EXPECT_EQ(columns.join(u','),
              u"CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
              "Account,Cusip,SecondTINNotice,Sale,Acquisition,ShortTerm,LongTerm,Symbol,QtySold,Stocks,Gp,Gplc,"
              "LossNotAllowed,Cost,Federal,Wash,Noncovered,NoncoveredReported,Bartering,Description,Profit,"
              "UnrealLastYear,UnrealThisYear,Aggregate,ReportingState,PayerState1Number,StateTax");
    const QStringList row = lines[1].mid(13);
    EXPECT_EQ(lines[1][0], u"1099-B");
    // This file has its own formats: dates have leading zeros, a mark is an X, the quantity is a
    // bare number, and amounts have two decimals and a comma for thousands, so -1234.56 becomes
    // "-1,234.56".
    EXPECT_EQ(row[16], u"03/15/2012");
    EXPECT_EQ(row[19], u"X");
    EXPECT_EQ(row[21], u"100");
    EXPECT_EQ(row[33], u"-1,234.56");
    EXPECT_EQ(row[37], u"OR");
    // The id is written exactly as it was entered, with its dash and its blank.
    EXPECT_EQ(row[38], u"12-345 67");
    EXPECT_EQ(row[39], u"25.00");
}
