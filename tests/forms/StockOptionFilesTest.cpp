// The files of the 3921 and 3922 windows: their 26- and 25-column text
// imports with dates that may be empty and a share count that may not,
// every line its own return; the IRSTAX import of the boxes of the record's
// year; roll forward; Totals with the shares summed as they stand; backup,
// restore, export and print-and-mail columns.
#include <QFile>
#include <QTemporaryDir>

#include "FormFilesTestSupport.h"
#include "foundation/CsvWriter.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/StrTable.h"
#include "frame/FormDates.h"
#include "frame/FormFiles.h"
#include "frame/RollFwd.h"
#include "frame/TextImport.h"
#include "platform/Abort.h"

namespace {

// The tests run the file commands of two forms from the windows' own menu items, with the prompter
// giving the answers, and then read the stored returns back as text. StockOptionLine builds a
// valid import line for either form, and each case alters just the columns it is about. Most tests
// loop over a table of cases, one per form, opening and closing a window in each round. Row counts
// and list positions build up within a test, so the order of its imports matters.
constexpr int kStockOption3921 = 21;
constexpr int kStockOption3922 = 22;
using StockOptionFiles = FormFileCommandsTest;

// Gives one text per ACME return; the tests index it in the order the returns were added.
QStringList StockOptionColumn(int row, const char* field)
{
    return ReturnsColumn(row, QStringLiteral("ACME"), field);
}

// A line of the form that passes every check, with the given columns (1-based) set.
QStringList StockOptionLine(int row, std::initializer_list<std::pair<int, QString>> values = {})
{
    // The first 16 columns are common to both forms. Ten more make 26 for the 3921 and nine more
    // make 25 for the 3922, so a column number above 16 means a different field on each form: the
    // shares are column 19 on one and 20 on the other.
    QStringList fields{"JANE DOE", "", "1 MAIN ST", "", "AUSTIN", "TX", "78701", "", "", "", "SSN",
                       "123456789", "DOE", "ACCT-1", "040112", "06302012"};
    if (row == kStockOption3921)
        fields << QStringList{"10.5", "20", "100.5", "ACME CORP", "", "", "", "", "", ""};
    else
        fields << QStringList{"10", "12", "8.5", "100.5", "09302012", "9", "", "", ""};
    // Applied last, so a given value wins over the default. A column must lie within the form's
    // count, since the list is indexed and does not grow.
    for (const auto& [column, value] : values)
        fields[column - 1] = value;
    return fields;
}

// The refusal quotes the column after ImportDateText has had it, not necessarily as the file
// spells it, so the expected text takes the same path.
QString StockOptionDateRefusal(const QString& column)
{
    return QStringLiteral("'") + ImportDateText(column) + QStringLiteral("' is not a valid date");
}

} // namespace

TEST_F(StockOptionFiles, TheTextImportLinesHaveTheirDatesSharesAndColumnCounts)
{
    struct TColumnCase {
        int Row;
        int Count;
        int Shares; // 1-based
        std::vector<int> Dates;
    };
    for (const TColumnCase& form : {TColumnCase{kStockOption3921, 26, 19, {15, 16}},
                                    TColumnCase{kStockOption3922, 25, 20, {15, 16, 21}}}) {
        SCOPED_TRACE(form.Row);
        const QList<TImportColumn> columns = TextImportColumns(*FormDescriptionOfRow(form.Row));
        // Asserted, because the lookups below index into the list and would run past its end if it
        // were shorter.
        ASSERT_EQ(columns.size(), form.Count);
        EXPECT_STREQ(columns[form.Shares - 1].Field, "SharesTransferred");
        // The two readers differ on an empty column: StrictDecimal refuses it, while DateOrKept
        // lets it through, as the "no shares" and "no dates" cases below show.
        EXPECT_EQ(columns[form.Shares - 1].Reader, TImportReader::StrictDecimal);
        for (int date : form.Dates) {
            EXPECT_EQ(columns[date - 1].Reader, TImportReader::DateOrKept) << date;
            EXPECT_TRUE(columns[date - 1].AnyLatestDate) << date;
        }
        // The next-to-last column in both forms: index 24 is column 25 of 26, and index 23 is
        // column 24 of 25.
        EXPECT_STREQ(columns[form.Count - 2].Field, "Email");
    }

    QStringList shortLine = StockOptionLine(kStockOption3921);
    shortLine.removeLast();
    const TImportLineCase cases3921[] = {
        {"25 fields on line 1", shortLine, 1, LoadStr(1023)},
        {"25 fields on line 5", shortLine, 5, QStringLiteral("Bad schema")},
        {"a TIN without a type", StockOptionLine(kStockOption3921, {{11, "N/A"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("N/A"), QStringLiteral("123456789")})},
        {"an SSN written as an EIN", StockOptionLine(kStockOption3921, {{12, "12-3456789"}}), 2,
         LoadStrFmt(1025, {QStringLiteral("SSN"), QStringLiteral("12-3456789")})},
        {"blanks in the TIN", StockOptionLine(kStockOption3921, {{12, "123 45 6789"}}), 2, QString()},
        {"MMDDYYYY", StockOptionLine(kStockOption3921, {{15, "04012012"}}), 2, QString()},
        {"with slashes", StockOptionLine(kStockOption3921, {{15, "04/01/2012"}}), 2, QString()},
        // Eight characters, but not MMDDYYYY: read as written.
        {"one-digit month and day", StockOptionLine(kStockOption3921, {{15, "4/1/2012"}}), 2, QString()},
        {"no such day", StockOptionLine(kStockOption3921, {{16, "02302012"}}), 2,
         StockOptionDateRefusal(QStringLiteral("02302012"))},
        {"no dates", StockOptionLine(kStockOption3921, {{15, ""}, {16, ""}}), 2, QString()},
        // The option's calendars have no latest day.
        {"a date years ahead", StockOptionLine(kStockOption3921, {{16, "12312030"}}), 2, QString()},
        {"no shares", StockOptionLine(kStockOption3921, {{19, ""}}), 2,
         QStringLiteral("'' is not a valid floating point value")},
        {"shares as text", StockOptionLine(kStockOption3921, {{19, "12a"}}), 2,
         QStringLiteral("'12a' is not a valid floating point value")},
        {"a whole number of shares", StockOptionLine(kStockOption3921, {{19, "100"}}), 2, QString()},
    };
    ExpectImportLineChecks(*FormDescriptionOfRow(kStockOption3921), cases3921);
    // Column 21 is the transfer date here and may be empty; the required share count has moved to
    // column 20.
    const TImportLineCase cases3922[] = {
        {"the line as it stands", StockOptionLine(kStockOption3922), 2, QString()},
        {"no transfer date", StockOptionLine(kStockOption3922, {{21, ""}}), 2, QString()},
        {"no such transfer date", StockOptionLine(kStockOption3922, {{21, "13012012"}}), 2,
         StockOptionDateRefusal(QStringLiteral("13012012"))},
        {"no shares", StockOptionLine(kStockOption3922, {{20, ""}}), 2,
         QStringLiteral("'' is not a valid floating point value")},
    };
    ExpectImportLineChecks(*FormDescriptionOfRow(kStockOption3922), cases3922);
}

// Every line is a return of its own, rollup chosen or not: two lines of one
// employee are two transfers of stock.
TEST_F(StockOptionFiles, EveryImportedLineIsANewReturnEvenWithRollupChosen)
{
    TFormTemplate* window = OpenForm(kStockOption3921);
    ASSERT_NE(window, nullptr);
    QTemporaryDir folder;
    // Both lines carry the same TIN, one written with blanks, which would be the natural pair to
    // merge under rollup. The second line also varies the rest: a short ZIP, a date with slashes,
    // no exercise date, and the company name moved from column 20 to 21.
    AnswerTwoPassImport(
        WriteImportLines(folder,
                         {StockOptionLine(kStockOption3921, {{12, "123 45 6789"}, {7, "12345-6789"}, {24, "X"},
                                                             {25, "a@b.com"}}),
                          StockOptionLine(kStockOption3921, {{7, "1234"}, {15, "04/01/2012"}, {16, ""}, {19, "2.25"},
                                                             {20, ""}, {21, "ACME CORP"}, {24, "x"}})}),
        true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "TIN"), (QStringList{"123456789", "123456789"}));
    // "12345-6789" is split into ZIP and extension. "1234" is too short to be a ZIP and leaves
    // both fields empty without stopping the import.
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "Zip"), (QStringList{"12345", ""}));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "ZipExt"), (QStringList{"6789", ""}));
    // "040112" and "04/01/2012" are stored as the same day.
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "OptionGranted"), (QStringList{"4/1/2012", "4/1/2012"}));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "OptionExercised"), (QStringList{"6/30/2012", ""}));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "SharePrice"), (QStringList{"10.5", "10.5"}));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "SharesTransferred"), (QStringList{"100.5", "2.25"}));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "Other1"), (QStringList{"ACME CORP", ""}));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "Other2"), (QStringList{"", "ACME CORP"}));
    // The mark is case-sensitive: a capital X sets Printed, a small x does not.
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "Printed"), (QStringList{"True", "False"}));
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "Email"), (QStringList{"a@b.com", ""}));

    // An empty grant date keeps the window's new-record value.
    AnswerTwoPassImport(WriteImportLines(folder, {StockOptionLine(kStockOption3921, {{15, "05152011"}}),
                                                  StockOptionLine(kStockOption3921, {{15, ""}})}),
                        true);
    Trigger(window, QStringLiteral("muMainFileImportText"));
    // The first two entries belong to the import before, so mid(2) leaves the two new returns.
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "OptionGranted").mid(2), (QStringList{"5/15/2011", "1/1/2012"}));

    // No shares on the second line stop the first pass: nothing is written.
    prompter.Clear();
    // Just the file question is answered, because the import ends in its first pass. The good line
    // comes first, so a return named NEVER would show that writing had begun too early.
    prompter.AnswerFile(WriteImportLines(
        folder, {StockOptionLine(kStockOption3921, {{1, "NEVER"}}), StockOptionLine(kStockOption3921, {{19, ""}})}));
    Trigger(window, QStringLiteral("muMainFileImportText"));
    EXPECT_TRUE(prompter.Told(QStringLiteral("'' is not a valid floating point value")))
        << prompter.Texts().join(u'|').toStdString();
    // Two imports of two lines each; the refused file added none.
    EXPECT_EQ(Rows(kStockOption3921), 4);

    // An amount that is no number stops the second pass; the line before stays.
    AnswerTwoPassImport(WriteImportLines(folder, {StockOptionLine(kStockOption3921, {{1, "KEPT"}}),
                                                  StockOptionLine(kStockOption3921, {{17, "many"}})}),
                        false);
    // The action is triggered directly so the EFwError reaches EXPECT_THROW. The text "many"
    // stands in column 17, the share price, which the first pass lets through.
    EXPECT_THROW(window->MenuItem(QStringLiteral("muMainFileImportText"))->trigger(), EFwError);
    // Four returns were there before, so KEPT is the single one added: the second pass stores line
    // by line and does not take earlier lines back.
    EXPECT_EQ(StockOptionColumn(kStockOption3921, "Name1").mid(4), QStringList{"KEPT"});
    // A transaction left open by the error would hold up or swallow the writes that follow.
    EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
    Close(window);

    TFormTemplate* form3922 = OpenForm(kStockOption3922);
    ASSERT_NE(form3922, nullptr);
    // The second line drops the transfer date in column 21 and sets three shares in column 20; the
    // other columns keep their defaults, which is why the prices below come in equal pairs.
    AnswerTwoPassImport(WriteImportLines(folder, {StockOptionLine(kStockOption3922),
                                                  StockOptionLine(kStockOption3922, {{21, ""}, {20, "3"}})}),
                        true);
    Trigger(form3922, QStringLiteral("muMainFileImportText"));
    EXPECT_EQ(StockOptionColumn(kStockOption3922, "TransferDate"), (QStringList{"9/30/2012", ""}));
    EXPECT_EQ(StockOptionColumn(kStockOption3922, "FMVG"), (QStringList{"10", "10"}));
    EXPECT_EQ(StockOptionColumn(kStockOption3922, "SharePrice"), (QStringList{"8.5", "8.5"}));
    EXPECT_EQ(StockOptionColumn(kStockOption3922, "SharesTransferred"), (QStringList{"100.5", "3"}));
    EXPECT_EQ(StockOptionColumn(kStockOption3922, "SharePriceDetermined"), (QStringList{"9", "9"}));
}

TEST_F(StockOptionFiles, TheIrstaxImportReadsTheBoxesOfTheRecordsYearOnlyWithAmounts)
{
    // Boxes pairs a 1-based position in the payee record with the raw text laid there; Read pairs
    // a field with the text expected after the import with amounts.
    struct TIrstaxCase {
        int Row;
        char Type;
        std::initializer_list<std::pair<int, QString>> Boxes;
        std::vector<std::pair<const char*, const char*>> Read; // with amounts
    };
    // Amounts are twelve digits in cents, so "000000001050" reads as 10.5. Dates are YYYYMMDD, and
    // eight blanks give an empty date. The share count at 563 is a whole number, not cents:
    // "00000011" is 11. Text boxes lose their trailing blanks. The 3922 uses position 575
    // differently, as its transfer date already starts at 571.
    const TIrstaxCase forms[] = {
        {kStockOption3921, 'N',
         {{79, "000000001050"}, {91, "000000002000"}, {547, "20110415"}, {555, "        "}, {563, "00000011"},
          {575, "ACME CORP                "}, {600, "EIN 12-3456789 "}},
         {{"SharePrice", "10.5"}, {"FMV", "20"}, {"OptionGranted", "4/15/2011"}, {"OptionExercised", ""},
          {"SharesTransferred", "11"}, {"Other1", "ACME CORP"}, {"Other2", "EIN 12-3456789"}, {"Other3", ""}}},
        {kStockOption3922, 'Z',
         {{79, "000000001000"}, {91, "000000001200"}, {103, "000000000850"}, {139, "000000000900"},
          {547, "20110415"}, {555, "20120630"}, {563, "00000100"}, {571, "20120930"}},
         {{"FMVG", "10"}, {"FMVE", "12"}, {"SharePrice", "8.5"}, {"SharePriceDetermined", "9"},
          {"OptionGranted", "4/15/2011"}, {"OptionExercised", "6/30/2012"}, {"SharesTransferred", "100"},
          {"TransferDate", "9/30/2012"}}},
    };
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("999888777"));
    for (const TIrstaxCase& form : forms) {
        SCOPED_TRACE(form.Row);
        QTemporaryDir folder;
        QByteArray payee = IrstaxPayeeRecord(QStringLiteral("2012"), {{12, "100000001"}, {248, "JANE DOE"}});
        // Positions count from 1 and the byte array from 0. Exactly as many bytes are replaced as
        // the text has, so the record keeps its length and the later positions stay right.
        for (const auto& [position, text] : form.Boxes)
            payee.replace(position - 1, text.size(), text.toLatin1());
        const QString path = WriteIrstaxFile(folder, form.Type, {payee});
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr);
        prompter.Clear();
        // The same file is imported twice, first with amounts and then without. That makes two
        // returns, so read[0] below is the one with amounts and read[1] the one without.
        AnswerIrstaxImport(prompter, path, true);
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
        prompter.Clear();
        AnswerIrstaxImport(prompter, path, false);
        Trigger(window, QStringLiteral("muMainFileImportIRSTAX"));
        ASSERT_EQ(Rows(form.Row), 2) << prompter.Texts().join(u'|').toStdString();
        for (const auto& [field, value] : form.Read) {
            const QStringList read = StockOptionColumn(form.Row, field);
            EXPECT_EQ(read[0], QLatin1String(value)) << field;
            // Without amounts, the new return's values; its grant date the last one posted.
            if (QLatin1String(field) != u"OptionGranted") {
                // Dates and texts stay empty and numbers are empty or zero, depending on the
                // field, so both count as not taken from the file.
                EXPECT_TRUE(read[1].isEmpty() || read[1] == u"0") << field << " " << read[1].toStdString();
            }
        }

        // A date or a share count that is no such thing refuses the whole file.
        for (const auto& [position, text] : {std::pair{555, "2012063X"}, std::pair{563, "0000001X"}}) {
            // Each bad value is eight bytes with a letter at the end, the width of the date and of
            // the share count alike.
            QByteArray bad = payee;
            bad.replace(position - 1, 8, text);
            // Offset 11 is position 12, the TIN, so the bad record belongs to another person than
            // the good one before it.
            bad.replace(11, 9, "100000009");
            const QString badPath = WriteIrstaxFile(folder, form.Type, {payee, bad});
            prompter.Clear();
            AnswerIrstaxImport(prompter, badPath, true);
            EXPECT_THROW(window->MenuItem(QStringLiteral("muMainFileImportIRSTAX"))->trigger(), EFwError) << position;
            EXPECT_FALSE(FWDM->ZOZEVidiRuroBase.inTransaction());
            // The good record stands first in the file, so an unchanged count proves that it was
            // taken back together with the bad one. The two returns are those of the imports
            // above.
            EXPECT_EQ(Rows(form.Row), 2) << position;
        }
        Close(window);
    }
}

TEST_F(StockOptionFiles, RollForwardCarriesTheBoxesDatesAndMarksUnlessInitializing)
{
    // Called without returns, just so the table exists and its definition can be copied into the
    // prior year's database.
    AddReturns(kStockOption3921, QStringLiteral("ACME"), {});
    const TTableDef current = Module().ZOZEVidiRuroBase.tableDef(QStringLiteral("T00NACME"));
    {
        // The inner block closes the prior year's table and database before the window opens and
        // rolls forward from them.
        TDatabase prior(data.PriorYearPath());
        prior.open();
        // A table of that name may already be there, and createTable needs the name free.
        if (prior.tableExists(current.Name))
            prior.dropTable(current.Name);
        prior.createTable(current);
        TTable table(&prior);
        table.SetTableName(current.Name);
        table.Open();
        table.Append();
        table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
        for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"TIN", "100000000"}, {"Name1", "ALPHA"}, {"OptionGranted", QDate(2010, 6, 30)},
                 {"SharePrice", 10.5}, {"FMV", 20.0}, {"SharesTransferred", 12.25}, {"Other1", "ACME CORP"},
                 {"Other4", "EIN 12-3456789"}, {"Printed", true}, {"CorrectedG", true}, {"Email", "a@b.com"}})
            table.FieldByName(QLatin1String(field)).SetValue(value);
        table.Post();
    }
    TFormTemplate* window = OpenForm(kStockOption3921);
    ASSERT_NE(window, nullptr);
    // Starts as true so that the check below fails if the dialog is never run.
    bool thirdBoxEnabled = true;
    prompter.Clear();
    // The prompter's next dialog is cast without a check, so the roll forward command must be the
    // next thing to open one. Rejecting it leaves the table empty; the lists of two further down
    // depend on that.
    prompter.OnDialog([&](QDialog& dialog) {
        auto& options = static_cast<TfwRollForwardDlg&>(dialog);
        options.show();
        thirdBoxEnabled = options.chErase1098Box4->isEnabled();
        options.hide();
        return int(QDialog::Rejected);
    });
    window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    EXPECT_FALSE(thirdBoxEnabled);
    EXPECT_FALSE(RollForward(window, std::nullopt)); // unticked at first: the boxes are carried
    // A second run on the same window adds a second return for the same TIN, now with the boxes
    // initialized. Index 0 is therefore the carried return and index 1 the initialized one.
    RollForward(window, true);
    // Row by row: carried, initialized.
    const QString tin = QStringLiteral("100000000");
    // Initializing empties dates and texts, zeroes the numbers and takes the marks off, while the
    // person's TIN and email come over either way. OptionExercised was not set in the prior year,
    // so it is empty in both.
    for (const auto& [field, values] : std::initializer_list<std::pair<const char*, QStringList>>{
             {"TIN", {tin, tin}},
             {"OptionGranted", {"6/30/2010", ""}},
             {"OptionExercised", {"", ""}},
             {"SharePrice", {"10.5", "0"}},
             {"FMV", {"20", "0"}},
             {"SharesTransferred", {"12.25", "0"}},
             {"Other1", {"ACME CORP", ""}},
             {"Other4", {"EIN 12-3456789", ""}},
             {"Printed", {"True", "False"}},
             {"CorrectedG", {"True", "False"}},
             {"Email", {"a@b.com", "a@b.com"}}}) {
        if (QLatin1String(field) == u"OptionGranted") {
            // Initialized, the new return keeps its default grant date.
            EXPECT_EQ(StockOptionColumn(kStockOption3921, field)[0], values[0]);
            continue;
        }
        EXPECT_EQ(StockOptionColumn(kStockOption3921, field), values) << field;
    }
}

TEST_F(StockOptionFiles, TotalsSumTheSharesAsTheyStandAndThe1096TakesItsBoxes)
{
    // AmountTotal is in ten-thousandths. The 3921 sums SharePrice and FMV of the returns that are
    // not void: 10 + 2.5 + 0.0001 = 12.5001, or 125,001; the void 99 stays out. The 3922 sums
    // FMVG, FMVE and SharePrice: 1 + 2 + 3 = 6, or 60,000, without the 50 of SharePriceDetermined.
    struct TTotalsCase {
        int Row;
        std::vector<std::vector<std::pair<const char*, QVariant>>> Returns;
        qint64 AmountTotal;
    };
    const TTotalsCase cases[] = {
        {kStockOption3921,
         {{{"TIN", "111111111"}, {"SharesTransferred", 100.5}, {"SharePrice", 10.0}, {"FMV", 2.5},
           {"OptionGranted", QDate(2011, 1, 1)}, {"OptionExercised", QDate(2012, 5, 1)}, {"Summary", true}},
          {{"TIN", "222222222"}, {"SharesTransferred", 200.25}, {"SharePrice", 0.0001}, {"Summary", true}},
          {{"TIN", "333333333"}, {"SharesTransferred", 7.0}, {"SharePrice", 99.0}, {"Void", true}}},
         125'001},
        // Box 8 is totalled on the screen, not in the 1096.
        {kStockOption3922,
         {{{"TIN", "111111111"}, {"SharesTransferred", 100.5}, {"FMVG", 1.0}, {"FMVE", 2.0}, {"SharePrice", 3.0},
           {"SharePriceDetermined", 50.0}, {"OptionGranted", QDate(2011, 1, 1)}, {"Summary", true}},
          {{"TIN", "222222222"}, {"SharesTransferred", 200.25}, {"Summary", true}}},
         60'000},
    };
    for (const TTotalsCase& test : cases) {
        SCOPED_TRACE(test.Row);
        AddReturns(test.Row, QStringLiteral("ACME"), test.Returns);
        TFormTemplate* window = OpenForm(test.Row);
        ASSERT_NE(window, nullptr);
        QStringList shown;
        // The totals are read from the window's current record while the InfoAt box is up, since
        // they are not stored as a return. Other questions are answered No so that the command
        // goes on to that box.
        prompter.SetResponder([&](const TPromptRequest& request) {
            if (request.Kind != TPromptKind::InfoAt)
                return int(idNo);
            TDataSet& phantom = window->Returns();
            for (const char* field : {"SharesTransferred", "OptionGranted", "OptionExercised", "SharePrice"})
                shown << phantom.FieldByName(QLatin1String(field)).AsString();
            return int(idOK);
        });
        Trigger(window, QStringLiteral("muMainFileTotals"));
        // Four fields for one box; a second InfoAt would have made eight.
        ASSERT_EQ(shown.size(), 4);
        // 100.5 + 200.25; the void return's 7 shares on the 3921 are left out.
        EXPECT_DOUBLE_EQ(shown[0].toDouble(), 300.75);
        // The first return does have a grant date, so this shows that the totals record does not
        // pick up a date from the returns.
        EXPECT_EQ(shown[1], QString());
        EXPECT_EQ(shown[2], QString());
        EXPECT_EQ(Rows(test.Row), int(test.Returns.size())); // nothing stored
        // With this set, the same command fills the print run's figures for the 1096.
        window->PrintRun().Totals1096 = true;
        Trigger(window, QStringLiteral("muMainFileTotals"));
        // The 3921 has three returns, one of them void, and the 3922 has two, so both count two.
        EXPECT_EQ(window->PrintRun().FormCount, 2);
        EXPECT_EQ(window->PrintRun().AmountTotal, test.AmountTotal);
        EXPECT_EQ(window->PrintRun().FederalTotal, 0);
        Close(window);
    }
}

// The backup holds the table's columns in its order; a file in the order
// the columns are listed for the form restores to the same returns.
TEST_F(StockOptionFiles, ABackupInTableOrderAndOneInTheListedOrderRestoreAlike)
{
    struct TBackupCase {
        int Row;
        const char* Name;
        const char* Code;
        const char* Header;
        const char* Listed; // the columns after ACCOUNT, as listed for the form
    };
    const char* const head = "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,"
                             "NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,";
    // For both forms the two orders differ in one column: SHARESTRANSFERRED follows the price
    // boxes in the table but comes after BULKTINID in the listed order. A restore that went by
    // position would put shares and later boxes into the wrong fields.
    const TBackupCase cases[] = {
        {kStockOption3921, "3921", "N",
         "OPTIONGRANTED,OPTIONEXERCISED,SHAREPRICE,FMV,SHARESTRANSFERRED,OTHER1,OTHER2,OTHER3,OTHER4,CREATEDATE,"
         "CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES",
         "OPTIONGRANTED,OPTIONEXERCISED,SHAREPRICE,FMV,OTHER1,OTHER2,OTHER3,OTHER4,CREATEDATE,CREATEUSER,UPDATEDATE,"
         "UPDATEUSER,BULKTINRESULT,BULKTINID,SHARESTRANSFERRED,EMAIL,W9DATE,NOTES"},
        {kStockOption3922, "3922", "Z",
         "OPTIONGRANTED,OPTIONEXERCISED,FMVG,FMVE,SHAREPRICE,SHARESTRANSFERRED,TRANSFERDATE,SHAREPRICEDETERMINED,"
         "CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES",
         "OPTIONGRANTED,OPTIONEXERCISED,FMVG,FMVE,SHAREPRICE,TRANSFERDATE,SHAREPRICEDETERMINED,CREATEDATE,CREATEUSER,"
         "UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,SHARESTRANSFERRED,EMAIL,W9DATE,NOTES"},
    };
    // Counts on across both forms, giving COPY1 to COPY4, so each restore goes into a client with
    // no returns of its own.
    int client = 0;
    for (const TBackupCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Set again in each round, since the round before ended with windows opened for other
        // clients.
        SessionState().ActiveClientId = QStringLiteral("ACME");
        // The comma in the name and the line break in the notes need quoting in the file. The
        // share count 0.1 has no exact binary form and would show any stray digits.
        AddReturns(test.Row, QStringLiteral("ACME"),
                   {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "SMITH, JOHN"},
                     {"OptionGranted", QDate(2011, 4, 15)}, {"SharesTransferred", 12.25}, {"SharePrice", 10.5},
                     {"Email", "j@s.com"}, {"Notes", "first\r\nsecond"}},
                    {{"TIN", "987654321"}, {"Name1", "NO DATES"}, {"SharesTransferred", 0.1}, {"SharePrice", 0.0}}});
        TFormTemplate* window = OpenForm(test.Row);
        ASSERT_NE(window, nullptr);
        QTemporaryDir folder;
        Backup(window, folder.path());
        const QString file = folder.filePath(BackupFileName(QStringLiteral("ACME"), QLatin1String(test.Name),
                                                            QLatin1String(test.Code)));
        EXPECT_TRUE(file.endsWith(QStringLiteral("FW2012_ACME_%1.00%2").arg(QLatin1String(test.Name), QLatin1String(test.Code))));
        const QList<QStringList> lines = ReadCsvFile(file);
        // The header and two returns; the line break inside the notes must not make a fourth
        // record.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].join(u','), QLatin1String(head) + QLatin1String(test.Header));
        // Looked up by name because the place differs: index 27 on the 3921 and 28 on the 3922,
        // which has one more price before it.
        const int shares = int(lines[0].indexOf(QStringLiteral("SHARESTRANSFERRED")));
        const int granted = int(lines[0].indexOf(QStringLiteral("OPTIONGRANTED")));
        EXPECT_EQ(lines[1][shares], u"12.25");
        EXPECT_EQ(lines[2][shares], u"0.1");
        // The file writes dates with two-digit month and day, unlike the 4/15/2011 form the stored
        // column reads as.
        EXPECT_EQ(lines[1][granted], u"04/15/2011");
        EXPECT_NE(lines[1][9], u"123456789"); // the TIN is scrambled
        Close(window);

        // The same file with its columns as listed for the form.
        const QStringList listed = (QLatin1String(head) + QLatin1String(test.Listed)).split(u',');
        // A first check that the two lists match. A listed name missing from the header would look
        // up index -1 and quietly write an empty value.
        ASSERT_EQ(listed.size(), lines[0].size());
        const QString listedFile = folder.filePath(QStringLiteral("LISTED.00") + QLatin1String(test.Code));
        TCsvWriter writer;
        ASSERT_TRUE(writer.Open(listedFile));
        // The header goes through the same reordering as the returns, so each name stays above its
        // values.
        for (const QStringList& line : lines) {
            QStringList row;
            for (const QString& name : listed)
                row << line.value(int(lines[0].indexOf(name)));
            writer.WriteLine(row);
        }
        // Closed before the restore reads it, so the whole file is on disk.
        ASSERT_TRUE(writer.Close());
        // Both files must give back what ACME still holds. The TIN is among the compared fields,
        // so the restore also has to undo the scrambling.
        for (const QString& restored : {file, listedFile}) {
            const QString id = QStringLiteral("COPY%1").arg(++client);
            TFormTemplate* other = OpenForNewClient(test.Row, id);
            ASSERT_NE(other, nullptr);
            Restore(other, restored);
            for (const char* field : {"TIN", "TINType", "Name1", "OptionGranted", "OptionExercised",
                                      "SharesTransferred", "SharePrice", "Email", "Notes"})
                EXPECT_EQ(ReturnsColumn(test.Row, id, field), StockOptionColumn(test.Row, field)) << field;
            // The files carry ACME in the ID column; the restore puts the new client's id in its
            // place.
            EXPECT_EQ(ReturnsColumn(test.Row, id, "ID"), (QStringList{id, id}));
            Close(other);
        }
    }
}

TEST_F(StockOptionFiles, ExportOffersTheFormsFieldsAndPrintAndMailItsColumns)
{
    struct TExchangeCase {
        int Row;
        const char* Name;
        const char* MailFile;
        const char* Box; // a text box of the form's own
        const char* Offered; // as the dialog lists them
        const char* Columns; // after the shared ones, through ACCOUNT
        QStringList Values;  // of the first return, in those columns
    };
    // The offered names are in alphabetical order with the TIN listed as TaxpayerID, while the
    // columns follow the form's boxes. The 3922 has no Other boxes, so its text goes into Notes,
    // which is in neither list and must not turn up in the values. Prices are written with a
    // thousands separator and two decimals, shares as they stand, and unset boxes stay blank.
    const TExchangeCase cases[] = {
        {kStockOption3921, "3921", "00N_ACME.txt", "Other1",
         "Account,CreateDate,CreateUser,Email,FMV,NameControl,OptionExercised,OptionGranted,Other1,Other2,Other3,"
         "Other4,SharePrice,SharesTransferred,TaxpayerID,UpdateDate,UpdateUser",
         "OptionGranted,OptionExercised,SharePrice,FMV,SharesTransferred,Other1,Other2,Other3,Other4",
         {"04/15/2011", "", "1,234.50", "", "12.25", "ACME CORP", "", "", ""}},
        {kStockOption3922, "3922", "00Z_ACME.txt", "Notes",
         "Account,CreateDate,CreateUser,Email,FMVE,FMVG,NameControl,OptionExercised,OptionGranted,SharePrice,"
         "SharePriceDetermined,SharesTransferred,TaxpayerID,TransferDate,UpdateDate,UpdateUser",
         "OptionGranted,OptionExercised,SharePrice,FMVG,FMVE,SharesTransferred,TransferDate,SharePriceDetermined",
         {"04/15/2011", "", "1,234.50", "", "", "12.25", "", ""}},
    };
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TelephoneForQuestions"), QStringLiteral("(214) 555-0199"));
    for (const TExchangeCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // One return to print, one already printed and one void, so a single line is expected
        // after the header.
        AddReturns(test.Row, QStringLiteral("ACME"),
                   {{{"TIN", "123456789"}, {"Name1", "Jane Doe"}, {"OptionGranted", QDate(2011, 4, 15)},
                     {"SharePrice", 1234.5}, {"SharesTransferred", 12.25}, {test.Box, "ACME CORP"}, {"Printed", false}},
                    {{"TIN", "987654321"}, {"Name1", "PRINTED"}, {"Printed", true}},
                    {{"TIN", "111111111"}, {"Name1", "GONE"}, {"Void", true}, {"Printed", false}}});
        TFormTemplate* window = OpenForm(test.Row);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(ExportFields(window, QLatin1String(test.Name)).join(u','), QLatin1String(test.Offered));

        QTemporaryDir folder;
        // mid(2, 1) takes the form's letter out of the expected name: "00N_ACME.txt" gives N.
        EXPECT_EQ(PrintAndMailFileName(QStringLiteral("ACME"), QString(QLatin1String(test.MailFile)).mid(2, 1)),
                  QLatin1String(test.MailFile));
        // The filer's telephone line only for a client who prints it.
        for (const bool telephone : {false, true}) {
            SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), telephone);
            const QList<QStringList> lines = PrintAndMail(window, folder, QLatin1String(test.MailFile));
            ASSERT_EQ(lines.size(), 2); // neither the printed nor the void return
            // Thirteen columns come before CorrectedG, where the return's own begin. Fourteen
            // shared ones follow through the account, so the form's boxes start at index 27.
            EXPECT_EQ(lines[0].mid(13, 3), (QStringList{"CorrectedG", "TaxpayerID", "Name1"}));
            EXPECT_EQ(lines[0].mid(13 + 14).join(u','), QLatin1String(test.Columns));
            EXPECT_EQ(lines[1].mid(13 + 14), test.Values);
            const int phone = int(lines[0].indexOf(QStringLiteral("FilerTelephone")));
            ASSERT_GE(phone, 0);
            // The column is there in both rounds; the client's setting decides whether it is
            // filled.
            EXPECT_EQ(lines[1][phone].isEmpty(), !telephone) << lines[1][phone].toStdString();
        }
        EXPECT_EQ(StockOptionColumn(test.Row, "Printed"), (QStringList{"False", "True", "False"})); // nothing marked
        Close(window);
    }
}

// The backup in the table's order and the print-and-mail file in the form's
// columns after the filer's, as laid out by hand: the void return in
// neither, the printed one in the backup only, the shares in plain decimals.
TEST_F(StockOptionFiles, BackupAndPrintAndMailAreTheFilesLaidOutByHand)
{
    // The client's fields are all fixed here because the print-and-mail file repeats them, and the
    // comparison with the stored files must not depend on what the test data holds.
    const std::pair<const char*, QVariant> filer[] = {
        {"Name1", "Acme Corp"}, {"Name2", ""},    {"Street1", "5 Main St"}, {"Street2", ""},
        {"Foreign", false},     {"Street3", ""},  {"City", "Dallas"},       {"State", "TX"},
        {"Zip", "75201"},       {"ZipExt", ""},   {"TIN", "999888777"},     {"TINType", "EIN"},
        {"TelephoneForQuestions", "(214) 555-0199"}, {"PrintContact", false}, {"PrintTelephone", true}};
    for (const auto& [field, value] : filer)
        SetClientField(QStringLiteral("ACME"), QLatin1String(field), value);
    // Set explicitly, since the way zero amounts are written has to match the stored files; the
    // 3922 case includes a box of 0.
    DesktopSettings().SuppressZero = false;
    struct TFilesCase {
        int Row;
        const char* Backup;
        const char* BackupGolden;
        const char* Mail;
        const char* MailGolden;
        std::vector<std::pair<const char*, QVariant>> Own; // of the first return
    };
    const TFilesCase cases[] = {
        {kStockOption3921, "FW2012_ACME_3921.00N", "backup_3921.txt", "00N_ACME.txt", "printandmail_3921.txt",
         {{"SharePrice", 10.5}, {"FMV", 1234.5}, {"Other1", "ACME, INC."}, {"Other3", "EIN 12-3456789"}}},
        {kStockOption3922, "FW2012_ACME_3922.00Z", "backup_3922.txt", "00Z_ACME.txt", "printandmail_3922.txt",
         {{"FMVG", 1.0}, {"FMVE", 2.25}, {"SharePrice", 10.5}, {"TransferDate", QDate(2012, 9, 30)},
          {"SharePriceDetermined", 0.0}}},
    };
    for (const TFilesCase& test : cases) {
        SCOPED_TRACE(test.Backup);
        // The values are chosen for their quoting: a comma in one name, quotation marks in another
        // and a line break in the notes. The second return has a foreign address and is already
        // printed.
        AddReturns(test.Row, QStringLiteral("ACME"),
                   {{{"Summary", true}, {"Mag", true}, {"Foreign", false}, {"TINType", "SSN"}, {"TIN", "123456789"},
                     {"Name1", "SMITH, JOHN"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"}, {"City", "AUSTIN"},
                     {"State", "TX"}, {"Zip", "78701"}, {"Account", "T-1"}, {"Email", "j@s.com"},
                     {"OptionGranted", QDate(2011, 4, 15)}, {"OptionExercised", QDate(2012, 6, 30)},
                     {"SharesTransferred", 12.25}, {"Notes", "line one\r\nline two"}},
                    {{"Printed", true}, {"Foreign", true}, {"TINType", "SSN"}, {"TIN", "987654321"},
                     {"Name1", "ROE \"JR\""}, {"Street", "9 RUE X"}, {"Street3", "PARIS FRANCE"},
                     {"SharesTransferred", 100.0}},
                    {{"Void", true}, {"TIN", "111111111"}, {"Name1", "GONE"}, {"SharesTransferred", 1.0}}});
        // The form's own boxes are written straight into the table, as the shared rows above suit
        // both forms. First must land on SMITH, the return that the mail file shows. The table is
        // posted and closed before the window opens, so the window reads the finished return.
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(FormTypeRow(test.Row).TablePrefix + QStringLiteral("ACME"));
        rows.Open();
        rows.First();
        rows.Edit();
        for (const auto& [field, value] : test.Own)
            rows.FieldByName(QLatin1String(field)).SetValue(value);
        rows.Post();
        rows.Close();
        TFormTemplate* window = OpenForm(test.Row);
        ASSERT_NE(window, nullptr);
        QTemporaryDir folder;
        Backup(window, folder.path());
        const QString backup = folder.filePath(QLatin1String(test.Backup));
        ExpectCsvGolden(test.BackupGolden, backup);
        // The backup holds taxpayers' data, so other users of the machine get no read permission
        // on it.
        EXPECT_FALSE(QFile::permissions(backup) & QFileDevice::ReadOther);
        PrintAndMail(window, folder, QLatin1String(test.Mail));
        ExpectCsvGolden(test.MailGolden, folder.filePath(QLatin1String(test.Mail)));
        Close(window);
    }
}
