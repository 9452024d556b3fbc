// The dot-matrix run of the form windows, read back from the file port line
// by line and checked item by item against each form's layout table.
#include "RawLayoutsFixture.h"

#include <QDate>
#include <QSet>

#include "foundation/FormTypeTable.h"
#include "foundation/ProgramSettings.h"
#include "platform/Field.h"

namespace {

// One parameter of the suite. Row picks the form, Returns how many records are filled, and the
// other two fields give the vertical grid: the form at position n starts at line n * LinesPerForm,
// and LinesPerForm * FormsPerPage is 66 for each entry of the table.
struct TDotMatrixCase {
    const char* Name;
    int Row;
    int Returns;
    int LinesPerForm;
    int FormsPerPage;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const TDotMatrixCase& form, std::ostream* os)
{
    *os << form.Name;
}

// Returns is one more than FormsPerPage in each entry, so a run fills one page and starts a second
// with a single form, which makes the feed to the end of a partly filled page part of the check.
// Names become test name suffixes: they must be unique and hold letters and digits. Row 4 stands
// twice, as MadeUp with 33 lines a form and as OID with 22, so a case is told apart by its name
// and not by its row.
const TDotMatrixCase kDotMatrixCases[] = {
    {"MISC", 0, 3, 33, 2}, {"DIV", 1, 3, 33, 2}, {"INT", 2, 4, 22, 3},
    {"K", 3, 3, 33, 2},    {"MadeUp", 4, 3, 33, 2}, {"A", 6, 4, 22, 3}, {"B", 7, 3, 33, 2},
    {"C", 8, 4, 22, 3},    {"CAP", 9, 4, 22, 3}, {"G", 10, 4, 22, 3},
    {"H", 11, 4, 22, 3},   {"OID", 4, 4, 22, 3}, {"LTC", 15, 4, 22, 3},
    {"R", 13, 3, 33, 2},   {"PATR", 5, 4, 22, 3}, {"Q", 12, 4, 22, 3},
    {"S", 14, 4, 22, 3},   {"T98C", 18, 2, 66, 1},
    {"SA", 16, 4, 22, 3},
    {"ESA", 24, 4, 22, 3},
    {"SA5498", 25, 4, 22, 3},
    {"T98", 17, 4, 22, 3},
    {"T98E", 19, 4, 22, 3},
    {"T98T", 20, 4, 22, 3},
    {"F3921", 21, 4, 22, 3},
    {"F3922", 22, 4, 22, 3},
    {"P5498", 23, 3, 33, 2}, // three returns: the third page's top 33 lines down
    {"W2G", 28, 4, 22, 3},
};

// Combines the raw-layouts fixture with the table above, so one test body runs once for each
// entry.
class DotMatrixForms : public RawLayoutsTest, public ::testing::WithParamInterface<TDotMatrixCase> {
protected:
    void SetUp() override
    {
        // The base prepares the fixture first; the made-up layout is put in place on top of that.
        RawLayoutsTest::SetUp();
        // The name decides here because row 4 also serves the OID case, which must keep its own
        // layout.
        if (qstrcmp(GetParam().Name, "MadeUp") == 0)
            StandMadeUp();
    }
};

// The dialog of a run the operator stops while the second return prints.
class TStopAtSecondReturnDlg : public TDotMatrixDlg {
public:
    using TDotMatrixDlg::TDotMatrixDlg;
    // The progress messages are the hook for the stop: the base handles the text first, then a
    // text starting with "Printing " is counted, and the second one sets the abort flag. Other
    // messages don't reach the increment, because && stops at the failed prefix test.
    void ShowMessage(const QString& text) override
    {
        TDotMatrixDlg::ShowMessage(text);
        if (text.startsWith(QStringLiteral("Printing ")) && ++Printing == 2)
            FAborted = true;
    }
    // Counts the progress messages seen so far. The comparison with 2 is an equality, so a third
    // message would not set the flag again.
    int Printing = 0;
};

// The setup callback handed to RunDotMatrix for an ordinary run of forms. It clicks the button
// instead of setting its state, because click() also emits clicked() and so runs what is connected
// to that signal.
void CheckForms(TDotMatrixDlg& dialog)
{
    dialog.chForm->click();
}

// Walks the whole table and so leaves it at its end; a caller that needs a certain record must
// move there again. An empty table gives 0. The alignment tests take the value before and after a
// run to see that no return with a new number was left behind.
int MaxCounter(TTable& table)
{
    int highest = 0;
    for (table.First(); !table.Eof(); table.Next())
        highest = std::max(highest, table.FieldByName(QStringLiteral("Counter")).AsInteger());
    return highest;
}

} // namespace

TEST_P(DotMatrixForms, EveryItemLandsAtItsLineAndColumnAndThePageIsFilled)
{
    const TDotMatrixCase& form = GetParam();
    // Records are numbered from 1 here, so the zeros go to the third return. One list of field
    // names serves the whole table of forms. A case with two returns, such as T98C, doesn't reach
    // this branch.
    TFormTemplate* window = OpenFilled(form.Row, form.Returns, [](int record, QVariantHash& values) {
        if (record == 3) // a zero amount prints nothing while SuppressZero is on
            for (const char* field : {"Rents", "Ordinary", "Gross", "InterestIncome", "Original", "Balance", "Stocks",
                                      "Amount", "Receipts", "Box1"})
                values.insert(QLatin1String(field), QVariant::fromValue(TCurrency(0)));
    });
    // These have to be ASSERTs, since the window is dereferenced and jobs[0] is indexed below; an
    // EXPECT would let the test run on into both.
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Name, window->windowTitle());
    const TDotMatrixStream stream = ReadDotMatrixStream(jobs[0].Bytes);
    EXPECT_TRUE(stream.Error.isEmpty()) << stream.Error.toStdString();
    const int pageLength = form.LinesPerForm * form.FormsPerPage;
    // Rounds up in integers, so a partly filled page counts as a whole one: 4 returns at 3 a page
    // give 6 / 3 = 2.
    const int pages = (form.Returns + form.FormsPerPage - 1) / form.FormsPerPage;
    EXPECT_EQ(stream.Lines.size(), pages * pageLength) << "the last page is fed to its end";
    EXPECT_FALSE(jobs[0].Bytes.contains('\f')) << "line feeds, never a form feed";
    const auto& items = window->Form().RawLayouts->DotMatrix.Items;
    window->Returns().First();
    // The table and the line offset advance together, so record n is compared with the block
    // starting at n * LinesPerForm. This needs the returns to be printed in the table's own order,
    // from the first one on.
    for (int record = 0; record < form.Returns; ++record, window->Returns().Next())
        ExpectDotMatrixForm(stream.Lines, record * form.LinesPerForm, items, *window);
    for (int line = form.Returns * form.LinesPerForm; line < stream.Lines.size(); ++line)
        EXPECT_TRUE(stream.Lines[line].trimmed().isEmpty()) << "line " << line + 1;
    // The message counts forms and not pages: 3 for MISC, although two pages are fed.
    EXPECT_EQ(LastMessage, QStringLiteral("Total forms printed: %1").arg(form.Returns));
}

// The lambda makes the entry's name the suffix of the test name, so one form can be picked with a
// test filter instead of an index that shifts when the table changes.
INSTANTIATE_TEST_SUITE_P(Forms, DotMatrixForms, ::testing::ValuesIn(kDotMatrixCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RawLayoutsTest, DotMatrixMiscPrintsTinsAmountsAndCutsWhereThePaperFormHasThem)
{
    // The name is longer than its 32-character box, and -1250 cents is there for the negative
    // layout: the parentheses take the outer places of the 11, with 12.50 right-aligned between
    // them.
    TFormTemplate* window = OpenFilled(0, 1, [](int, QVariantHash& values) {
        values.insert("Name1", QStringLiteral("A RECIPIENT WHOSE NAME IS LONGER THAN THE BOX"));
        values.insert("Rents", QVariant::fromValue(CurrencyFromCents(-1250)));
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms));
    // value(0) gives a default job when the list is empty, so a run without a job fails at the
    // size check below instead of indexing past the end.
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(8, 10), "36-1234567");
    EXPECT_EQ(lines[12].mid(25, 11), "123-45-6781");
    // mid(6) has no length on purpose: it compares up to the end of the line, so even one
    // character beyond the 32nd would fail.
    EXPECT_EQ(lines[14].mid(6), "A RECIPIENT WHOSE NAME IS LONGER") << "cut to 32";
    EXPECT_EQ(lines[3].mid(40, 11), "(    12.50)");
    EXPECT_EQ(lines[8].mid(6, 23), "Telephone: 217-555-0100");
    EXPECT_EQ(lines[26].mid(54, 13), "NY/1234567890") << "state line cut to 13";
    EXPECT_TRUE(lines[27].mid(54, 13).trimmed().isEmpty()) << "no second state";
    EXPECT_FALSE(lines[27].mid(40, 11).trimmed().isEmpty()) << "its tax still prints";
}

// Record 1 is void and record 2 already printed, so both reasons for leaving a return out are met
// in one run. The run still succeeds: no printable return is an empty job and not an error.
TEST_F(RawLayoutsTest, DotMatrixPrintsNothingWhenEveryReturnIsPrintedOrVoid)
{
    TFormTemplate* window = OpenFilled(0, 2, [](int record, QVariantHash& values) {
        values.insert(record == 1 ? "Void" : "Printed", true);
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms));
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1) << "the job is started and ended";
    EXPECT_TRUE(jobs[0].Bytes.isEmpty()) << "nothing is fed";
    EXPECT_EQ(LastMessage, "Total forms printed: 0");
}

// Runs the same window twice with a selected record, first an ordinary one and then the void one.
// Selecting a void return doesn't override its exclusion: the second run reports 0 forms and
// leaves an empty job.
TEST_F(RawLayoutsTest, DotMatrixSelectedRecordPrintsAloneAndNotWhenItIsVoid)
{
    TFormTemplate* window = OpenFilled(0, 3, [](int record, QVariantHash& values) {
        if (record == 3)
            values.insert("Void", true);
    });
    for (const int record : {2, 3}) {
        window->Returns().First();
        // Steps on from the first record, so record 3 takes two moves. The counter and the
        // bookmark set below are then both taken from that same record.
        for (int i = 1; i < record; ++i)
            window->Returns().Next();
        window->PrintRun().SelectedCounter = window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger();
        window->PrintRun().SelectedBookmark = window->Returns().GetBookmark();
        ASSERT_TRUE(RunDotMatrix(*window, CheckForms));
        EXPECT_EQ(LastMessage, QStringLiteral("Total forms printed: %1").arg(record == 2 ? 1 : 0));
    }
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 2);
    const QStringList lines = ReadDotMatrixStream(jobs[0].Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[14].mid(6, 11), "RECIPIENT 2");
    EXPECT_TRUE(jobs[1].Bytes.isEmpty());
}

// Covers three ends of a run with marking turned on: stopped by the operator, refused by the
// printer, and completed. The order matters, since the successful run leaves its returns marked as
// printed and later runs would skip them.
TEST_F(RawLayoutsTest, DotMatrixMarksStayOnlyWhenTheJobEnded)
{
    TFormTemplate* window = OpenFilled(0, 3);
    const auto printedCount = [&] { return PrintedCount(*window); };
    // Shared by the three runs. The marking box is enabled and ticked after the click on chForm,
    // so it is set when the run begins whatever state the dialog gave it before.
    const auto markAsPrinted = [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.SetCanModify(true);
        dialog.chMarkPrinted->setEnabled(true);
        dialog.chMarkPrinted->setChecked(true);
    };
    // Stopped by the operator while the second return prints: rest of the
    // page fed, the job dropped, no completion message, no mark kept.
    EXPECT_FALSE(RunDotMatrix(*window, markAsPrinted,
                              [](QWidget* parent) { return std::make_unique<TStopAtSecondReturnDlg>(parent); }));
    EXPECT_TRUE(Jobs().isEmpty());
    // Compares the first 12 characters, which is the length of "Total forms ", so a completion
    // message with any count in it would be caught.
    EXPECT_NE(LastMessage.left(12), "Total forms ");
    EXPECT_EQ(printedCount(), 0);

    // A job the printer refuses at its end takes its marks back too.
    Queue = QStringLiteral("Spooled Forms");
    // The refusal comes at the very end, after the data has gone out: the recorded job holds all
    // 132 lines, which is 3 returns on two pages of 66. Marks must therefore wait for the job's
    // end and not for the last form sent.
    prints.RefuseFinish = true;
    EXPECT_FALSE(RunDotMatrix(*window, markAsPrinted));
    EXPECT_EQ(printedCount(), 0);
    ASSERT_EQ(prints.Jobs.size(), 1u);
    EXPECT_EQ(ReadDotMatrixStream(prints.Jobs[0].Bytes).Lines.size(), 132);

    prints.RefuseFinish = false;
    // This also proves that the two failed runs left nothing behind: a return still marked from
    // one of them would be skipped here. All three are printed and marked.
    ASSERT_TRUE(RunDotMatrix(*window, markAsPrinted));
    EXPECT_EQ(printedCount(), 3);
}

// The alignment form is filled with sample values and must not reach the client's data. The row
// count, the highest counter, the read-only state and the browse state are compared with what they
// were before the run.
TEST_F(RawLayoutsTest, DotMatrixAlignmentTestNeverTouchesTheClientsTable)
{
    TFormTemplate* window = OpenFilled(0, 2);
    // A read-only table is the hard case: the sample return has to be produced without unlocking
    // the form for good, and the flag has to be set again or still set afterwards.
    window->Returns().SetReadOnly(true); // a locked form
    const int rows = Rows(0);
    const int highest = MaxCounter(window->Returns());
    // Both clicks are needed: chForm chooses the forms rather than the 1096, and chAlign turns
    // that choice into its alignment test.
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    EXPECT_EQ(Rows(0), rows);
    EXPECT_EQ(MaxCounter(window->Returns()), highest);
    EXPECT_TRUE(window->Returns().ReadOnly());
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    // The samples print zero amounts as 0.00, while this setting normally blanks them. The flag is
    // shared by the printing code, so the run has to put it back, or later forms would show their
    // zeros.
    EXPECT_TRUE(PrinterSuppressZeros) << "back to the setting";
    EXPECT_EQ(LastMessage, "The alignment you requested is now printing!");

    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1);
    const QStringList lines = ReadDotMatrixStream(jobs[0].Bytes).Lines;
    ASSERT_EQ(lines.size(), 33) << "one form";
    const QString x32(32, u'X');
    EXPECT_EQ(lines[0].mid(24, 1), "X") << "void";
    EXPECT_EQ(lines[14].mid(6), x32);
    EXPECT_EQ(lines[15].mid(6), x32);
    EXPECT_EQ(lines[18].mid(6), x32);
    EXPECT_EQ(lines[19].mid(6, 32), x32) << "Street2 of the 1099-MISC";
    EXPECT_EQ(lines[19].mid(51, 1), "X") << "direct sales";
    // The expected line is built by the formatter itself from the sample parts, so this checks
    // which parts are used and where they land and not the formatting rules.
    EXPECT_EQ(lines[21].mid(6), FormatCityStateZip32(QString(15, u'X'), "XX", "XXXXX", "XXXX"));
    EXPECT_EQ(lines[24].mid(35, 1), "X") << "second TIN notice";
    EXPECT_EQ(lines[3].mid(40, 11), "       0.00") << "amounts show as blanks and 0.00";
    EXPECT_EQ(lines[27].mid(6, 13), "         0.00");
}

// Runs the transmittal for several forms and both kinds of taxpayer number, because the column of
// the number, the federal column and the ticked box depend on them. Each page must come out at 66
// lines.
TEST_F(RawLayoutsTest, DotMatrix1096HasEachFormsColumnsAndFillsItsPage)
{
    // Lines and columns count from 1, as on the paper form, so the checks below subtract 1. A
    // FederalColumn of 0 means the form has no federal figure and the area must stay blank.
    struct TCase {
        int Row;
        const char* TinType;
        int TinColumn;
        int FederalColumn; // 0: none
        int TypeLine, TypeColumn;
    };
    // Some rows come twice, once as EIN and once as SSN, and row 2 does so with other rows in
    // between. Row 2 also has its own number columns, 8 and 22, where other rows use 7 and 20.
    const TCase cases[] = {
        {0, "EIN", 7, 46, 22, 17}, {2, "EIN", 8, 46, 18, 74}, {1, "SSN", 20, 47, 18, 58},
        {3, "EIN", 7, 0, 22, 7},   {2, "SSN", 22, 46, 18, 74}, {6, "EIN", 7, 0, 18, 38},
        {6, "SSN", 20, 0, 18, 38}, {7, "EIN", 7, 46, 18, 43},   {7, "SSN", 20, 46, 18, 43},
        {8, "EIN", 7, 0, 18, 48},    {8, "SSN", 20, 0, 18, 48},
        {14, "EIN", 7, 0, 22, 43},   {14, "SSN", 20, 0, 22, 43},
        {17, "EIN", 7, 0, 18, 17},   {17, "SSN", 20, 0, 18, 17},
        {18, "EIN", 7, 0, 18, 22},   {18, "SSN", 20, 0, 18, 22},
        {19, "EIN", 7, 0, 18, 27},   {19, "SSN", 20, 0, 18, 27},
        {20, "EIN", 7, 0, 18, 32},   {20, "SSN", 20, 0, 18, 32},
        {21, "EIN", 7, 0, 22, 53},   {21, "SSN", 20, 0, 22, 53},   {22, "EIN", 7, 0, 22, 58},
    };
    int job = 0;
    // Remembers which rows already have their returns. A row that comes again is only opened, so
    // its table still holds the two returns of the first visit and the expected count of 1 stays
    // right.
    QSet<int> filled;
    for (const TCase& form : cases) {
        SCOPED_TRACE(form.Row);
        // The type is changed before the window is opened, so the window and the run both see the
        // client as it is meant to be for this case.
        SetClientField("ACME", "TINType", form.TinType);
        // Gives record 1 a federal amount of 10.00 and record 2 one of 20.00, then takes record 2
        // off the transmittal. The sheet must show a count of 1 and 10.00; a count of 2 or 30.00
        // would mean the Summary flag was ignored.
        const auto adjust = [](int record, QVariantHash& values) {
            values.insert("Federal", QVariant::fromValue(CurrencyFromCents(record * 1000)));
            if (record == 2)
                values.insert("Summary", false); // not on the transmittal
        };
        TFormTemplate* window = filled.contains(form.Row) ? OpenForm(form.Row) : OpenFilled(form.Row, 2, adjust);
        filled.insert(form.Row);
        ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); }));
        const QList<TRawJob> jobs = Jobs();
        ASSERT_EQ(jobs.size(), job + 1);
        EXPECT_EQ(jobs[job].Name, "1096 ACME");
        // The jobs of earlier cases stay in the list, so the index moves on by one here and the
        // next case expects one job more.
        const QStringList lines = ReadDotMatrixStream(jobs[job++].Bytes).Lines;
        ASSERT_EQ(lines.size(), 66);
        EXPECT_EQ(lines[0].mid(7), "ACME SUPPLY CO");
        EXPECT_EQ(lines[6].mid(7), FormatCityStateZip40("SPRINGFIELD", "IL", "62701", QString())) << "no ZIP extension";
        EXPECT_EQ(lines[10].mid(5, 27), "pat.lee@acme-supply.example") << "e-mail cut to 27";
        EXPECT_EQ(lines[10].mid(34), "217-555-0199") << "fax trimmed";
        // The same nine digits are grouped in two ways: 2 and 7 for an EIN, which takes 10
        // characters, and 3, 2 and 4 for an SSN, which takes 11. The comparison below uses the
        // string's own length for that reason.
        const QString tin = form.TinType == QStringLiteral("EIN") ? "36-1234567" : "361-23-4567";
        EXPECT_EQ(lines[12].mid(form.TinColumn - 1, tin.size()), tin);
        EXPECT_EQ(lines[12].mid(37, 1), "1") << "forms tallied";
        if (form.FederalColumn) {
            EXPECT_EQ(lines[12].mid(form.FederalColumn - 1, 11), "      10.00");
        } else {
            EXPECT_TRUE(lines[12].mid(40, 20).trimmed().isEmpty()) << "no federal box";
        }
        EXPECT_EQ(lines[13].mid(74, 1), "X") << "final return";
        // With no length given, the rest of the line has to be exactly this X, so a second box
        // ticked further right would fail.
        EXPECT_EQ(lines[form.TypeLine - 1].mid(form.TypeColumn - 1), "X");
        EXPECT_EQ(LastMessage, "Transmittal 1096 is complete and is now printing");
        Close(window);
    }
}

// The two returns in the table are there to be ignored: the nines come from the alignment, and
// FormCount still holds 9999 afterwards, where a tally would have left 2.
TEST_F(RawLayoutsTest, DotMatrixAlignment1096ShowsNinesAndTotalsNothing)
{
    TFormTemplate* window = OpenFilled(0, 2);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chSummary->click();
        dialog.chAlign->click();
    }));
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 4), "9999");
    EXPECT_EQ(lines[12].mid(45, 11), " 9999999.99");
    // The total has 13 places and the federal figure 11, so the same 9999999.99 is preceded by
    // three blanks here and by one above.
    EXPECT_EQ(lines[12].mid(62, 13), "   9999999.99");
    EXPECT_EQ(window->PrintRun().FormCount, 9999) << "nothing totalled";
    EXPECT_EQ(LastMessage, "The alignment you requested is now printing!");
}

// The client is changed inside the dialog setup, after the window was opened for ACME, so the
// failure strikes during the run itself. The run must report false and leave no job behind.
TEST_F(RawLayoutsTest, DotMatrixFailing1096AbortsItsJobAndLeavesThePrintingState)
{
    TFormTemplate* window = OpenFilled(0, 1);
    EXPECT_FALSE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chSummary->click();
        SessionState().ActiveClientId = QStringLiteral("NOBODY"); // the client's row cannot be read
    }));
    // Put back at once, so that whatever reads the session from here on finds the real client
    // again.
    SessionState().ActiveClientId = QStringLiteral("ACME");
    EXPECT_TRUE(Jobs().isEmpty()) << "the job is aborted";
}

// This form has room for four payer lines, so the fifth, the city, takes the fourth place: index 5
// on a form whose payer block starts at index 2. The shared PayerAddressBlock must hold its five
// lines again afterwards, or the next user of it would print a shortened address.
TEST_F(RawLayoutsTest, DotMatrixIntPrintsFourPayerLinesWithTheCityAndGivesTheBlockBackItsFive)
{
    TFormTemplate* window = OpenFilled(2, 1);
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms));
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    TClientAddressRecord five;
    // A second, independent read of the client's address serves as the reference, since the shared
    // block is the very thing that might have been changed.
    FWDM->GetClientAddressNarrow(five, true);
    // With an empty last line, the comparison below could pass without the city having been moved
    // up at all.
    ASSERT_FALSE(five.Lines[4].isEmpty()) << "the client has five lines";
    EXPECT_EQ(lines[5].mid(6), five.Lines[4]) << "payer line 4 is the city line";
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(PayerAddressBlock.Lines[line], five.Lines[line]);
}

// Four forms at 22 lines, three to a page, take 66 + 22 lines, and two empty slots of 22 complete
// the second page to 132. Three forms end exactly on the page boundary and must not cause another
// page.
TEST_F(RawLayoutsTest, DotMatrixAFeedsTheRestOfItsPageOnlyAfterAPartlyFilledOne)
{
    TFormTemplate* window = OpenFilled(6, 4);
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    // The fourth form's account (line 18) ends its text: the slot's lines
    // 18 to 22 end, then 44 line feeds finish the page.
    const QByteArray four = Jobs().value(0).Bytes;
    EXPECT_EQ(ReadDotMatrixStream(four).Lines.size(), 132);
    QByteArray feeds;
    // Five line ends finish the last form's own slot and 44 cover the two unused ones. Text stands
    // directly before them, so the pair of endsWith checks pins the number to exactly 49.
    for (int line = 0; line < 5 + 44; ++line)
        feeds += "\r\n";
    EXPECT_TRUE(four.endsWith(feeds));
    EXPECT_FALSE(four.endsWith("\r\n" + feeds)) << "no more feeds than that";
    EXPECT_FALSE(four.contains('\f'));

    // Marks the fourth return as printed so that the next run leaves it out. The field can be set
    // only between Edit and Post, and Post stores it.
    window->Returns().Last();
    window->Returns().Edit();
    window->Returns().FieldByName(QStringLiteral("Printed")).SetAsBoolean(true);
    window->Returns().Post();
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    EXPECT_EQ(ReadDotMatrixStream(Jobs().value(1).Bytes).Lines.size(), 66) << "three returns fill their page";
}

// The table is locked again, as in the test for MISC, but this form has values of its own to fill:
// a date, a mark and zero amounts. They are looked for in one slot of 22 lines.
TEST_F(RawLayoutsTest, DotMatrixAAlignmentPrintsTodayTheMarksAndZerosAndLeavesTheTableAlone)
{
    TFormTemplate* window = OpenFilled(6, 2);
    window->Returns().SetReadOnly(true);
    const int rows = Rows(6);
    const int highest = MaxCounter(window->Returns());
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    EXPECT_EQ(Rows(6), rows);
    EXPECT_EQ(MaxCounter(window->Returns()), highest);
    EXPECT_TRUE(window->Returns().ReadOnly());
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 22) << "one form";
    const QString x32(32, u'X');
    EXPECT_EQ(lines[0].mid(24).trimmed(), "X") << "VOID alone on line 1";
    EXPECT_EQ(lines[8].mid(41, 10), QDate::currentDate().toString("MM/dd/yyyy")) << "acquired today";
    EXPECT_EQ(lines[8].mid(54, 11), "       0.00") << "a zero balance shows";
    EXPECT_EQ(lines[11].mid(54, 11), "       0.00") << "a zero fair market value shows";
    EXPECT_EQ(lines[10].mid(6), x32);
    // This one is limited to 32 characters because box text follows on the same line, the mark at
    // column 66; the name line above has nothing after it and is compared to its end.
    EXPECT_EQ(lines[13].mid(6, 32), x32);
    EXPECT_EQ(lines[13].mid(65, 1), "X") << "personally liable";
    EXPECT_EQ(lines[15].mid(6, 32), FormatCityStateZip32(QString(15, u'X'), "XX", "XXXXX", "XXXX"));
}

// The federal area between the count and the total must stay blank even in an alignment, where a
// sample figure would be easy to print by mistake. The nines therefore appear only for the count
// and the total.
TEST_F(RawLayoutsTest, DotMatrixAAlignment1096ShowsNinesInTheTotalColumnAndNoFederal)
{
    TFormTemplate* window = OpenFilled(6, 2);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chSummary->click();
        dialog.chAlign->click();
    }));
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 4), "9999");
    EXPECT_TRUE(lines[12].mid(41, 21).trimmed().isEmpty()) << "1099-A has no federal box";
    EXPECT_EQ(lines[12].mid(62, 13), "   9999999.99");
    EXPECT_EQ(lines[17].mid(37).trimmed(), "X") << "the 1099-A box";
}

TEST_F(RawLayoutsTest, DotMatrixBCutsTheStateIdShowsNoZeroQuantityAndPrintsTheTinInFull)
{
    // Zeros are shown for this run, so the empty quantity checked below can't be put down to zero
    // suppression: the form itself leaves it out. TruncateSSN is on for the same kind of reason,
    // to show that the recipient's number is printed in full regardless.
    DesktopSettings().SuppressZero = false;
    DesktopSettings().TruncateSSN = true;
    TTable& ids = Module().Csid;
    // Gives the client a 16-character NJ identification, longer than the 12 places of its box. It
    // is stored before the window is opened and is matched with the return through ReportingState.
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NJ"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("1234567890123456"));
    ids.Post();
    TFormTemplate* window = OpenFilled(7, 1, [](int, QVariantHash& values) {
        values.insert("ReportingState", "NJ");
        values.insert("QtySold", 0);
        values.insert("Sale", QVariant());
        values.insert("Profit", QVariant::fromValue(CurrencyFromCents(-123456)));
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[25].mid(68), "123456789012") << "the first 12 characters";
    EXPECT_TRUE(lines[8].mid(60).trimmed().isEmpty()) << "no quantity, even with zeros shown";
    EXPECT_TRUE(lines[2].mid(38).trimmed().isEmpty()) << "no date of sale";
    EXPECT_EQ(lines[24].mid(40, 12), "(   1234.56)");
    EXPECT_EQ(lines[12].mid(25, 11), "123-45-6781") << "never masked";
    EXPECT_EQ(lines[23].mid(72, 2), "NJ");
}

TEST_F(RawLayoutsTest, DotMatrixBAlignmentSetsTheEightMarksAndHasNoVoidBox)
{
    TFormTemplate* window = OpenFilled(7, 2);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 33) << "one form";
    EXPECT_TRUE(lines[0].trimmed().isEmpty()) << "no VOID mark, no correction";
    // Lines and columns count from 1, so {7, 48} is read as lines[6].mid(47, 1).
    const struct {
        int Line, Column;
    } marks[] = {{7, 48}, {8, 48}, {10, 58}, {11, 58}, {12, 72}, {17, 56}, {18, 56}, {25, 36}};
    for (const auto& mark : marks)
        EXPECT_EQ(lines[mark.Line - 1].mid(mark.Column - 1, 1), "X") << mark.Line << "," << mark.Column;
    EXPECT_EQ(lines[11].mid(40, 12), "        0.00") << "zeros show";
    EXPECT_EQ(lines[14].mid(6), QString(32, u'X'));
}

// The transmittal of box 2a 1,000.00, box 7 250.00 and box 4 100.00 (the other engines' tests share the figures).
TEST_F(RawLayoutsTest, DotMatrixB1096ReportsBoxes2aAnd7AsTheTotalAndBox4AsFederal)
{
    // The amounts are in two different fields of two returns: 1000.00 in Stocks and 250.00 in
    // Bartering must be added up to 1250.00, while Federal goes to its own column and not into the
    // total.
    AddReturns(7, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Stocks", 1000.0}, {"Federal", 100.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Bartering", 250.0}, {"Summary", true}}});
    TFormTemplate* window = OpenForm(7);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); }));
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 1), "2");
    EXPECT_EQ(lines[12].mid(45, 11), "     100.00");
    EXPECT_EQ(lines[12].mid(62, 13), "      1250.00");
    EXPECT_EQ(lines[17].mid(42).trimmed(), "X") << "the 1099-B box";
}

// Two kinds of emptiness are covered: a date without a value and a code that is an empty string.
// Both must leave blanks, and not a sample date or a placeholder, beside the other items of their
// lines.
TEST_F(RawLayoutsTest, DotMatrixCPrintsNoEmptyDateOrCodeAndTheDebtorsTinInFull)
{
    DesktopSettings().TruncateSSN = true;
    TFormTemplate* window = OpenFilled(8, 1, [](int, QVariantHash& values) {
        values.insert("Canceled", QVariant());
        values.insert("ECode", "");
        values.insert("FairMarket", QVariant::fromValue(CurrencyFromCents(-123456)));
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_TRUE(lines[2].mid(38).trimmed().isEmpty()) << "no date in box 1";
    EXPECT_TRUE(lines[17].mid(38, 16).trimmed().isEmpty()) << "no event code in box 6";
    EXPECT_EQ(lines[17].mid(54, 11), "(  1234.56)");
    EXPECT_EQ(lines[8].mid(25, 11), "123-45-6781") << "never masked";
}

TEST_F(RawLayoutsTest, DotMatrixCAlignmentCancelsTodayAndMarksTheDebtorLiable)
{
    TFormTemplate* window = OpenFilled(8, 2);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 22) << "one form";
    EXPECT_EQ(lines[0].mid(24).trimmed(), "X") << "VOID alone on line 1";
    EXPECT_EQ(lines[2].mid(41, 10), QDate::currentDate().toString("MM/dd/yyyy")) << "canceled today";
    EXPECT_EQ(lines[4].mid(40, 11), "       0.00") << "a zero amount shows";
    EXPECT_EQ(lines[13].mid(65, 1), "X") << "personally liable";
    EXPECT_EQ(lines[10].mid(6, 32), QString(32, u'X'));
}

// The share count is a whole number in nine places: 1500 comes out as five blanks and four digits,
// and the next five blanks reach up to the class at column 55. Name2 is filled on purpose, since
// this form has no line for it.
TEST_F(RawLayoutsTest, DotMatrixCapPrintsTheSharesRightAlignedNoEmptyDateAndNoSecondName)
{
    TFormTemplate* window = OpenFilled(9, 1, [](int, QVariantHash& values) {
        values.insert("TransactionDate", QVariant());
        values.insert("Shares", 1500);
        values.insert("Classes", "COMMON A");
        values.insert("Name2", "TRUSTEE");
        values.insert("Apartment", "4B");
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_TRUE(lines[2].mid(38).trimmed().isEmpty()) << "no date in box 1";
    EXPECT_EQ(lines[6].mid(40, 14), "     1500     ") << "nine places, leading zeros blanked";
    EXPECT_EQ(lines[6].mid(54).trimmed(), "COMMON A");
    EXPECT_EQ(lines[11].mid(6).trimmed(), "RECIPIENT 1");
    EXPECT_TRUE(lines[12].trimmed().isEmpty()) << "no Name2 on this form";
    EXPECT_EQ(lines[13].mid(6).trimmed(), "1 MAIN ST #4B");
}

// A zero amount of money and a zero share count behave differently here: the first prints 0.00,
// the second leaves its nine places blank. The date starts at column 43 on this form.
TEST_F(RawLayoutsTest, DotMatrixCapAlignmentSellsTodayWithZeroBoxesTwoAndThreeAndNoClasses)
{
    TFormTemplate* window = OpenFilled(9, 2);
    const int rows = Rows(9);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    EXPECT_EQ(Rows(9), rows) << "never posted";
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 22) << "one form";
    EXPECT_EQ(lines[0].mid(24).trimmed(), "X") << "VOID alone on line 1";
    EXPECT_EQ(lines[2].mid(42, 10), QDate::currentDate().toString("MM/dd/yyyy")) << "sold today";
    EXPECT_EQ(lines[4].mid(40, 11), "       0.00") << "a zero box 2 shows";
    EXPECT_TRUE(lines[6].mid(40).trimmed().isEmpty()) << "a zero count blanks its every digit, box 4 empty";
    EXPECT_EQ(lines[11].mid(6), QString(32, u'X'));
    EXPECT_TRUE(lines[12].trimmed().isEmpty()) << "no Name2";
}

// The transmittal of 100.00 and 250.50 with a void 1,000.00 (the other engines' tests share the figures).
TEST_F(RawLayoutsTest, DotMatrix1096ReportsTheFormsTotalBoxAndNoFederal)
{
    const struct {
        int Row;
        const char* BoxTwo;
        int TypeColumn;
    } forms[] = {{8, "Amount", 48}, {9, "Receipts", 53}, {11, "HCTCAdvance", 69}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Row);
        // The total must be 100.00 + 250.50 = 350.50 from two forms. Counting the void return as
        // well would give three forms and 1350.50.
        AddReturns(form.Row, QStringLiteral("ACME"),
                   {{{"Name1", "ONE"}, {form.BoxTwo, 100.0}, {"Summary", true}},
                    {{"Name1", "TWO"}, {form.BoxTwo, 250.5}, {"Summary", true}},
                    {{"Name1", "VOID"}, {form.BoxTwo, 1000.0}, {"Summary", true}, {"Void", true}}});
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); }));
        // The job list grows with each pass of the loop, so the newest job is the one to read.
        const QStringList lines = ReadDotMatrixStream(Jobs().back().Bytes).Lines;
        ASSERT_EQ(lines.size(), 66);
        EXPECT_EQ(lines[12].mid(37, 1), "2");
        EXPECT_TRUE(lines[12].mid(41, 21).trimmed().isEmpty()) << "no federal box";
        EXPECT_EQ(lines[12].mid(62, 13), "       350.50");
        EXPECT_EQ(lines[17].mid(form.TypeColumn - 1).trimmed(), "X") << "the form's box";
        Close(window);
    }
}

namespace {

// The stored identification has 12 characters and its place has 10. The tax amount is also
// narrower than elsewhere: -1234.56 takes 10 places with its parentheses, one blank inside instead
// of two.
TEST_F(RawLayoutsTest, DotMatrixGCutsTheStateIdToTenMarksBoxEightAndPrintsTheTinInFull)
{
    DesktopSettings().TruncateSSN = true;
    TTable& ids = Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NJ"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("123456789012"));
    ids.Post();
    TFormTemplate* window = OpenFilled(10, 1, [](int, QVariantHash& values) {
        values.insert("State1", "NJ");
        values.insert("Box3", "2011");
        values.insert("Box8", true);
        // The return carries an amount in BlankBox although this form has no place for that box;
        // the loop at the end of the test makes sure no line shows its caption.
        values.insert("BlankBox", QVariant::fromValue(CurrencyFromCents(2500)));
        values.insert("State1IncomeTax", QVariant::fromValue(CurrencyFromCents(-123456)));
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[17].mid(41, 2), "NJ");
    EXPECT_EQ(lines[17].mid(46, 10), "1234567890") << "the first 10 characters";
    EXPECT_EQ(lines[17].mid(56), "( 1234.56)");
    EXPECT_EQ(lines[13].mid(64), "X") << "box 8";
    EXPECT_EQ(lines[8].mid(44, 4), "2011");
    EXPECT_EQ(lines[8].mid(25, 11), "123-45-6781") << "never masked";
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("INTEREST"))) << "no filer's-use box on this form";
}

// The alignment return has no boxes of its own: they stay at their insert defaults, zeros shown.
TEST_F(RawLayoutsTest, DotMatrixGAlignmentFillsOnlyTheNamesAndAddressAndTheTransmittalShowsNines)
{
    // The two runs share one window, so the forms are job 0 and the transmittal job 1. That the
    // second one succeeds also shows that the first left the window fit for another run.
    TFormTemplate* window = OpenFilled(10, 2);
    const int rows = Rows(10);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    EXPECT_EQ(Rows(10), rows);
    QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 22) << "one form";
    const QString x32(32, u'X');
    EXPECT_EQ(lines[0].mid(24).trimmed(), "X") << "VOID alone on line 1";
    EXPECT_EQ(lines[10].mid(6), x32);
    EXPECT_EQ(lines[13].mid(6, 32), x32);
    // Compared to the end of the line, so a mark for box 8 at column 65 would fail the check as
    // well.
    EXPECT_EQ(lines[13].mid(40), "       0.00") << "box 7's zero shows, box 8 is not marked";
    EXPECT_EQ(lines[15].mid(6, 32).trimmed(), FormatCityStateZip32(QString(15, u'X'), "XX", "XXXXX", "XXXX"));
    EXPECT_TRUE(lines[17].left(56).trimmed().isEmpty()) << "no account, state or id";
    EXPECT_EQ(lines[17].mid(56), "      0.00") << "box 11";

    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chSummary->click();
        dialog.chAlign->click();
    }));
    lines = ReadDotMatrixStream(Jobs().value(1).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 4), "9999");
    EXPECT_EQ(lines[12].mid(45, 11), " 9999999.99");
    EXPECT_EQ(lines[12].mid(62, 13), "   9999999.99");
    EXPECT_EQ(lines[17].mid(63).trimmed(), "X") << "the 1099-G box";
}

// The transmittal of box 4's 100.00 and 250.50 with a void 1,000.00 (the other engines' tests share the figures).
TEST_F(RawLayoutsTest, DotMatrixG1096ReportsBoxFourAsFederalAndAZeroTotal)
{
    // Zeros are shown so that the total can be read as 0.00; with suppression on, a blank would
    // not tell a zero total from a missing one. The 500.00 in Box1 must not turn up in it, while
    // 100.00 + 250.50 makes the federal figure.
    DesktopSettings().SuppressZero = false;
    AddReturns(10, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Box1", 500.0}, {"Box4", 100.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Box4", 250.5}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Box4", 1000.0}, {"Summary", true}, {"Void", true}}});
    TFormTemplate* window = OpenForm(10);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); }));
    const QStringList lines = ReadDotMatrixStream(Jobs().back().Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 1), "2");
    EXPECT_EQ(lines[12].mid(45, 11), "     350.50");
    EXPECT_EQ(lines[12].mid(62, 13), "         0.00") << "1099-G reports no total amount";
    EXPECT_EQ(lines[17].mid(63).trimmed(), "X") << "the form's box";
}

} // namespace

namespace {

// A foreign filer's third line is its foreign address; box 2 shows its 0; the block is five lines again after.
TEST_F(RawLayoutsTest, DotMatrixHPrintsTheShortFilerBlockAndBoxTwoEvenWhenZero)
{
    // The recipient's number is printed in full on this form in spite of the setting.
    DesktopSettings().TruncateSSN = true;
    // Being foreign changes which line comes third: Street3 takes that place, and the department
    // and suite lines are left out of the short block altogether, which the loop below checks.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Foreign"), true);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Street3"), QStringLiteral("12 RUE DE LA PAIX PARIS"));
    TFormTemplate* window = OpenFilled(11, 1, [](int, QVariantHash& values) {
        values.insert("Months", 0);
        values.insert("HCTCAdvance", QVariant::fromValue(CurrencyFromCents(60000)));
    });
    // Loads the shared block before the run and keeps a copy. The form prints a shortened version,
    // so the copy shows whether the full five lines are back afterwards.
    FWDM->GetClientAddressNarrow(PayerAddressBlock, true);
    const TClientAddressRecord five = PayerAddressBlock;
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[2].left(40).trimmed(), "ACME SUPPLY CO");
    EXPECT_EQ(lines[2].mid(40), "     600.00") << "box 1";
    EXPECT_EQ(lines[3].trimmed(), "100 FIRST AVE");
    EXPECT_EQ(lines[4].trimmed(), "12 RUE DE LA PAIX PARIS") << "the foreign line third";
    EXPECT_EQ(lines[5].mid(46), "0") << "box 2";
    EXPECT_EQ(lines[7].mid(25, 11), "123-45-6781") << "never masked";
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("PAYROLL DEPT")));
        EXPECT_FALSE(line.contains(QStringLiteral("SUITE 200")));
    }
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(PayerAddressBlock.Lines[line], five.Lines[line]);
}

// The alignment return has no 1099-H values: box 1 and the months show zeros, box 2 its 0.
TEST_F(RawLayoutsTest, DotMatrixHAlignmentShowsZeroAmountsAndBoxTwoZero)
{
    TFormTemplate* window = OpenFilled(11, 1);
    const int rows = Rows(11);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    EXPECT_EQ(Rows(11), rows);
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 22) << "one form";
    EXPECT_EQ(lines[0].mid(24).trimmed(), "X") << "VOID alone on line 1";
    EXPECT_EQ(lines[2].mid(40), "       0.00") << "box 1";
    EXPECT_EQ(lines[5].mid(46), "0") << "box 2";
    EXPECT_EQ(lines[17].mid(40, 11), "       0.00") << "June";
    EXPECT_EQ(lines[17].mid(54), "       0.00") << "December";
}

} // namespace

namespace {

// Adds one state identification for the client ACME to the table given. The row is posted right
// away, so it is in the table when the window is opened and the return's state is looked up.
void AddOidStateId(TTable& ids, const char* state, const char* id)
{
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
    ids.Post();
}

// A distinct amount in every box; NJ's id has fourteen characters; the second recipient is foreign.
TEST_F(RawLayoutsTest, DotMatrixOidPrintsEveryBoxAtItsColumnAndCutsTheStateIdToEleven)
{
    AddOidStateId(Module().Csid, "NJ", "12345678901234");
    TFormTemplate* window = OpenFilled(4, 2, [](int record, QVariantHash& values) {
        // Takes whole cents, so 123450 becomes 1234.50 without passing through floating point.
        const auto money = [](qint64 cents) { return QVariant::fromValue(CurrencyFromCents(cents)); };
        values.insert("CorrectedG", true);
        values.insert("Street", "1 MAIN ST");
        // The two records differ on purpose: the first has an apartment and no foreign line, the
        // second the reverse, so both forms of the address are printed in one run.
        values.insert("Apartment", record == 1 ? "4B" : "");
        values.insert("Foreign", record == 2);
        values.insert("Street3", record == 2 ? "12 RUE DE LA PAIX PARIS" : "");
        values.insert("Original", money(123450));
        values.insert("Other", money(2000));
        values.insert("Early", money(300));
        values.insert("Federal", money(400));
        values.insert("Description1", "BOND 2020");
        values.insert("Description2", "SERIES B");
        values.insert("OriginalUS", money(600));
        values.insert("Investment", money(-700));
        values.insert("SecondTINNotice", true);
        values.insert("State1", "NJ");
        values.insert("State1IncomeTax", money(1000));
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    // Line and Column count from 1. The amounts differ from box to box, so two boxes that were
    // swapped would be noticed.
    const struct {
        int Line;
        int Column;
        const char* Text;
    } items[] = {
        {1, 33, "X"},
        {4, 41, "    1234.50"},
        {7, 41, "      20.00"},
        {9, 9, "36-1234567"},
        {9, 26, "123-45-6781"},
        {9, 41, "       3.00"},
        {9, 55, "       4.00"},
        {11, 41, "BOND 2020"},
        {12, 41, "SERIES B"},
        {14, 7, "1 MAIN ST #4B"},
        {14, 41, "       6.00"},
        {16, 41, "(     7.00)"},
        {18, 7, "ACCT-1"},
        {18, 36, "X"},
        {18, 40, "NJ"},
        {18, 44, "12345678901 "},
        {18, 56, "      10.00"},
    };
    // Only the width of the expected text is compared. The blank at the end of "12345678901 " is
    // thus part of the check: it shows that the twelfth character of the identification was
    // dropped.
    for (const auto& item : items)
        EXPECT_EQ(lines[item.Line - 1].mid(item.Column - 1, int(qstrlen(item.Text))), item.Text)
            << "line " << item.Line << " column " << item.Column;
    EXPECT_EQ(lines[17].mid(55), "      10.00") << "nothing after box 10";
    EXPECT_EQ(lines[22 + 15].mid(6, 32).trimmed(), "12 RUE DE LA PAIX PARIS") << "the foreign line on line 16";
    EXPECT_EQ(lines[22 + 13].mid(6, 32).trimmed(), "1 MAIN ST") << "no apartment, no mark";
}

// Boxes 1, 2 and 6 are the total, box 4 the federal figure; a void return counts for nothing.
TEST_F(RawLayoutsTest, DotMatrixOid1096ReportsBoxesOneTwoAndSixAndTicksColumn22OfLine22)
{
    // The total is 100.00 + 20.00 + 5.00 + 250.50 = 375.50 and the federal figure 10.00 + 1.00 =
    // 11.00. Early and Investment are filled to show that they stay out, and the void return would
    // add 1000.00 to both figures.
    AddReturns(4, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Original", 100.0}, {"Other", 20.0}, {"OriginalUS", 5.0}, {"Federal", 10.0},
                 {"Early", 70.0}, {"Investment", 80.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Original", 250.5}, {"Federal", 1.0}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Original", 1000.0}, {"Federal", 1000.0}, {"Summary", true}, {"Void", true}}});
    TFormTemplate* window = OpenForm(4);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); }));
    const QStringList lines = ReadDotMatrixStream(Jobs().back().Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(6, 10), "36-1234567") << "an EIN at column 7";
    EXPECT_EQ(lines[12].mid(37, 1), "2");
    EXPECT_EQ(lines[12].mid(45, 11), "      11.00");
    EXPECT_EQ(lines[12].mid(62, 13), "       375.50");
    EXPECT_EQ(lines[21].mid(21).trimmed(), "X") << "the 1099-OID box";
    EXPECT_EQ(lines[21].left(21).trimmed(), "");
    for (const int line : {17, 18, 19, 20})
        EXPECT_TRUE(lines[line].trimmed().isEmpty()) << "line " << line + 1;
}

// The insured's column beside the policyholder's: the 9-digit ZIP unsplit after the state, SSNs in full,
// the date certified as mmddyyyy; the foreign second return prints both foreign lines and no date.
TEST_F(RawLayoutsTest, DotMatrixLtcPrintsTheInsuredsColumnWithTheZipUnsplit)
{
    DesktopSettings().TruncateSSN = true; // the dot-matrix form prints them in full all the same
    // Record 1 gets a certification date and no foreign lines, record 2 foreign lines for both
    // people and no date. The city ends in a blank, which must be gone before the comma in "TROY,
    // NY".
    TFormTemplate* window = OpenFilled(15, 2, [](int record, QVariantHash& values) {
        values.insert("CorrectedG", true);
        values.insert("Foreign", record == 2);
        values.insert("Street3", record == 2 ? "12 RUE DE LA PAIX PARIS" : "");
        values.insert("Box1", QVariant::fromValue(CurrencyFromCents(123450)));
        values.insert("Box2", QVariant::fromValue(CurrencyFromCents(-2000)));
        values.insert("PerDiem", false);
        values.insert("Reimbursed", true);
        values.insert("Qualified", true);
        values.insert("Chronic", true);
        values.insert("Terminal", false);
        values.insert("InsTIN", "111223333");
        values.insert("InsName1", "SAM INSURED");
        values.insert("InsName2", "");
        values.insert("InsStreet", "9 OAK AVE");
        values.insert("InsCity", "TROY ");
        values.insert("InsState", "NY");
        values.insert("InsZip", "121801234");
        values.insert("InsStreet3", record == 2 ? "VIA ROMA 1 MILANO" : "");
        values.insert("Certified", record == 1 ? QVariant(QDate(2012, 6, 15)) : QVariant());
    });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    // Here Line is already zero-based while Column still counts from 1, so only the column is
    // reduced by one below.
    const struct {
        int Line; // counted from the form's line 0
        int Column;
        const char* Text;
    } items[] = {
        {0, 33, "X"},
        {3, 41, "    1234.50"},
        {6, 41, "(    20.00)"},
        {8, 26, "123-45-6781"},
        {8, 46, "X"},
        {8, 56, "111-22-3333"},
        {10, 41, "SAM INSURED"},
        {13, 41, "9 OAK AVE"},
        {15, 41, "TROY, NY 121801234"},
        {16, 52, "X"},
        {17, 30, "X"},
        {17, 60, "06152012"},
    };
    for (const auto& item : items)
        EXPECT_EQ(lines[item.Line].mid(item.Column - 1, int(qstrlen(item.Text))), item.Text)
            << "line " << item.Line << " column " << item.Column;
    // Per diem and reimbursed are separate marks on the same line, five columns apart; with only
    // the second one set, column 41 must be blank.
    EXPECT_TRUE(lines[8].mid(40, 1).trimmed().isEmpty()) << "no per diem mark";
    EXPECT_TRUE(lines[17].mid(51, 1).trimmed().isEmpty()) << "no terminally ill mark";
    EXPECT_EQ(lines[17].mid(59), "06152012") << "nothing after the date";
    EXPECT_TRUE(lines[11].mid(40).trimmed().isEmpty()) << "a blank second insured name";
    for (const int line : {18, 19, 20, 21})
        EXPECT_TRUE(lines[line].trimmed().isEmpty()) << "four empty lines end the form: " << line;
    EXPECT_EQ(lines[22 + 15].mid(6, 32).trimmed(), "12 RUE DE LA PAIX PARIS");
    EXPECT_EQ(lines[22 + 15].mid(40).trimmed(), "VIA ROMA 1 MILANO");
    EXPECT_EQ(lines[22 + 17].mid(59).trimmed(), "") << "no date certified";
}

// Boxes 1 and 2 are the total, no federal figure; the 1099-LTC box at column 12 of line 22.
TEST_F(RawLayoutsTest, DotMatrixLtc1096ReportsBoxesOneAndTwoAndTicksColumn12)
{
    // With zeros shown, a blank federal area means that the form has no such figure, and not that
    // a zero was suppressed. The total is 100.00 + 20.00 + 230.50 = 350.50, without the void
    // return.
    DesktopSettings().SuppressZero = false;
    AddReturns(15, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Box1", 100.0}, {"Box2", 20.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Box1", 230.5}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Box1", 1000.0}, {"Summary", true}, {"Void", true}}});
    TFormTemplate* window = OpenForm(15);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); }));
    const QStringList lines = ReadDotMatrixStream(Jobs().back().Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 1), "2");
    EXPECT_TRUE(lines[12].mid(39, 23).trimmed().isEmpty()) << "no federal figure: " << lines[12].toStdString();
    EXPECT_EQ(lines[12].mid(62, 13), "       350.50");
    EXPECT_EQ(lines[21].mid(11).trimmed(), "X") << "the 1099-LTC box";
    EXPECT_EQ(lines[21].left(11).trimmed(), "");
}

// The alignment form ticks every mark of boxes 3, 4 and 5; its 1096 shows nines with no federal figure.
TEST_F(RawLayoutsTest, DotMatrixLtcAlignmentTicksEveryMarkAndIts1096ShowsNines)
{
    TFormTemplate* window = OpenFilled(15, 1);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    const QStringList form = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(form.size(), 22) << "one form";
    EXPECT_EQ(form[0].mid(24, 1), "X") << "VOID";
    // The lines are zero-based and the columns count from 1. Per diem and reimbursed, at columns
    // 41 and 46 of one line, are both ticked, so the operator can see the place of each on the
    // paper.
    for (const auto& [line, column] : {std::pair{8, 41}, {8, 46}, {16, 52}, {17, 30}, {17, 52}})
        EXPECT_EQ(form[line].mid(column - 1, 1), "X") << "line " << line << " column " << column;
    EXPECT_EQ(form[10].mid(6, 32), QString(32, u'X'));

    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chSummary->click();
        dialog.chAlign->click();
    }));
    // The form's alignment is the first job of this window, so the transmittal is the last one in
    // the list.
    const QStringList lines = ReadDotMatrixStream(Jobs().back().Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 4), "9999");
    EXPECT_TRUE(lines[12].mid(41, 21).trimmed().isEmpty()) << "1099-LTC has no federal box";
    EXPECT_EQ(lines[12].mid(62, 13), "   9999999.99");
    EXPECT_EQ(lines[21].mid(11).trimmed(), "X") << "the 1099-LTC box";
}

} // namespace

// The amounts of this form take 12 places instead of 11, so a zero has eight blanks before it.
// VOID and the mark in box 4 are samples, and the locked table must keep its number of rows.
TEST_F(RawLayoutsTest, DotMatrixSAlignmentClosesTodayTicksVoidAndBoxFourAndLeavesTheTableAlone)
{
    TFormTemplate* window = OpenFilled(14, 2);
    window->Returns().SetReadOnly(true);
    const int rows = Rows(14);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    EXPECT_EQ(Rows(14), rows);
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 22) << "one form";
    EXPECT_EQ(lines[0].mid(24, 1), "X") << "VOID";
    EXPECT_EQ(lines[3].mid(41, 10), QDate::currentDate().toString("MM/dd/yyyy")) << "closed today";
    EXPECT_EQ(lines[6].mid(40, 12), "        0.00") << "a zero gross shows";
    EXPECT_EQ(lines[15].mid(65, 1), "X") << "property or services received";
    EXPECT_EQ(lines[17].mid(40, 12), "        0.00") << "a zero tax shows";
}

TEST_F(RawLayoutsTest, DotMatrixSWithoutAClosingDateLeavesLineFourBesideTheFilerEmpty)
{
    TFormTemplate* window = OpenFilled(14, 1, [](int, QVariantHash& values) { values.insert("Closing", QVariant()); });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_GE(lines.size(), 22);
    // The whole line is compared, so anything printed in the date's place at column 42 would fail.
    // The payer's text is cut to the 32 characters of its own column first.
    EXPECT_EQ(lines[3].trimmed(), ExpectedPayerLine(2).left(32).trimmed()) << "the filer's line alone";
}

TEST_F(RawLayoutsTest, DotMatrix1098CFillsAPageCutsTheVehicleAndPrintsNoEmptyDate)
{
    // This form takes the full page of 66 lines, so one return leaves nothing to feed after its
    // slot. The make and model are longer than their places, and the amount of -12.50 fills 13
    // places including its parentheses.
    TFormTemplate* window = OpenFilled(18, 1, [](int, QVariantHash& values) {
        values.insert("CorrectedG", true);
        values.insert("Box1", QVariant());
        values.insert("Box2a", QStringLiteral("2009"));
        values.insert("Box2b", QStringLiteral("CHEVROLET X"));
        values.insert("Box2c", QStringLiteral("SILVERADO 1"));
        values.insert("Box4b", QDate(2012, 3, 4));
        values.insert("Box4c", QVariant::fromValue(CurrencyFromCents(-1250)));
        values.insert("Box6a", true);
        values.insert("Box7", true);
    });
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66) << "one form a page";
    EXPECT_EQ(lines[0].trimmed(), "X") << "CORRECTED alone: no VOID mark";
    EXPECT_EQ(lines[0].mid(32, 1), "X");
    EXPECT_EQ(lines[6].mid(6).trimmed(), ExpectedPayerLine(5).left(32).trimmed()) << "no date of contribution";
    EXPECT_EQ(lines[8].mid(6, 23), "Telephone: 217-555-0100");
    EXPECT_EQ(lines[8].mid(40, 4), "2009");
    // Nine characters are read although the make has only eight: the ninth must be the blank that
    // keeps it apart from what follows.
    EXPECT_EQ(lines[8].mid(47, 9), "CHEVROLE ") << "make cut to 8";
    EXPECT_EQ(lines[8].mid(57), "SILVERADO") << "model cut to 9";
    EXPECT_EQ(lines[17].mid(47, 10), "03/04/2012");
    EXPECT_EQ(lines[19].mid(44, 13), "(      12.50)");
    // Box 6a has a yes and a no place on the same line, at columns 61 and 65. The position found
    // here and the trimmed comparison below together show that just one of them is marked.
    EXPECT_EQ(lines[32].indexOf("XXX"), 60) << "box 6a yes";
    EXPECT_EQ(lines[32].trimmed(), "XXX") << "alone";
    EXPECT_EQ(lines[42].mid(64, 3), "XXX") << "box 7";
    for (int line = 43; line < 66; ++line)
        EXPECT_TRUE(lines[line].trimmed().isEmpty()) << "line " << line + 1;
}

// The counterpart to the set box: a value of false is an answer of its own and moves the mark to
// column 65, instead of leaving the line empty.
TEST_F(RawLayoutsTest, DotMatrix1098CBox6aPrintsItsNoWhenNotSet)
{
    TFormTemplate* window = OpenFilled(18, 1, [](int, QVariantHash& values) { values.insert("Box6a", false); });
    ASSERT_TRUE(RunDotMatrix(*window, CheckForms)) << LastError.toStdString();
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[32].indexOf("XXX"), 64) << "box 6a no";
    EXPECT_EQ(lines[32].trimmed(), "XXX") << "alone";
}

// The alignment ticks box 6a at its yes place, and box 6c takes two marks on consecutive lines.
// With one form to a page, its 66 lines are the same length as a real page.
TEST_F(RawLayoutsTest, DotMatrix1098CAlignmentTicksTheSixBoxesAndLeavesTheTableAlone)
{
    TFormTemplate* window = OpenFilled(18, 1);
    window->Returns().SetReadOnly(true);
    const int rows = Rows(18);
    ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    })) << LastError.toStdString();
    EXPECT_EQ(Rows(18), rows);
    const QStringList lines = ReadDotMatrixStream(Jobs().value(0).Bytes).Lines;
    ASSERT_EQ(lines.size(), 66) << "one form";
    EXPECT_EQ(lines[13].mid(41, 1), "X") << "4a";
    EXPECT_EQ(lines[20].mid(7, 1), "X") << "5a";
    EXPECT_EQ(lines[23].mid(7, 1), "X") << "5b";
    EXPECT_EQ(lines[32].mid(60, 3), "XXX") << "6a yes";
    EXPECT_EQ(lines[36].mid(64, 3), "XXX") << "6c";
    EXPECT_EQ(lines[37].mid(64, 3), "XXX") << "6c";
    EXPECT_EQ(lines[42].mid(64, 3), "XXX") << "7";
}

// The 1098-E's and 1098-T's alignment form: one form of 22 lines with the
// name, street and city lines of "X", the VOID box, the form's own marks and
// the zero amounts shown; the table keeps its rows and its read-only state.
TEST_F(RawLayoutsTest, DotMatrixT98EAndT98TAlignmentsFillOneFormAndLeaveTheTableAlone)
{
    // The positions count from 1. Marks lists the boxes that must be ticked, the VOID box at {1,
    // 25} among them, while ZeroAmount gives the column of the amount's last digit: an end of 53
    // means that "0.00" covers columns 50 to 53.
    const struct {
        int Row;
        std::vector<std::pair<int, int>> Marks; // line, column
        std::pair<int, int> ZeroAmount;         // where a box's 0.00 ends
    } cases[] = {
        {19, {{1, 25}, {18, 66}}, {9, 53}},
        {20, {{1, 25}, {18, 38}, {18, 52}}, {4, 51}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        TFormTemplate* window = OpenFilled(c.Row, 2);
        window->Returns().SetReadOnly(true);
        const int rows = Rows(c.Row);
        const int highest = MaxCounter(window->Returns());
        // The number of jobs before the run is the index of the one it will add, which keeps the
        // reading right on the second pass of the loop.
        const int jobs = int(Jobs().size());
        ASSERT_TRUE(RunDotMatrix(*window, [](TDotMatrixDlg& dialog) {
            dialog.chForm->click();
            dialog.chAlign->click();
        })) << LastError.toStdString();
        EXPECT_EQ(Rows(c.Row), rows);
        EXPECT_EQ(MaxCounter(window->Returns()), highest);
        EXPECT_TRUE(window->Returns().ReadOnly());
        const QStringList lines = ReadDotMatrixStream(Jobs().value(jobs).Bytes).Lines;
        ASSERT_EQ(lines.size(), 22) << "one form, no rest of the page";
        EXPECT_EQ(lines[10].mid(6), QString(32, u'X'));
        EXPECT_EQ(lines[13].mid(6), QString(32, u'X'));
        const QString city = FormatCityStateZip32(QString(15, u'X'), "XX", "XXXXX", "XXXX");
        // Only the start is compared, because other items of the form may follow the address on
        // this line.
        EXPECT_TRUE(lines[15].mid(6).startsWith(city)) << lines[15].toStdString();
        for (const auto& [line, column] : c.Marks)
            EXPECT_EQ(lines[line - 1].mid(column - 1, 1), "X") << line << ", " << column;
        const auto& [line, end] = c.ZeroAmount;
        EXPECT_EQ(lines[line - 1].mid(end - 4, 4), "0.00") << "zeros shown for the alignment";
        Close(window);
    }
}
