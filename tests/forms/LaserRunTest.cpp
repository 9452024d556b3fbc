// The laser run of the form windows, read back from the file port as PCL
// and checked move by move against each form's layout table.
#include "RawLayoutsFixture.h"

#include <QDate>
#include <cmath>
#include <stdexcept>

#include "frame/FormTokens.h"
#include "platform/Field.h"

namespace {

// One row of the parameter table. ExpectForms uses it for the geometry of a page, and the tests
// use it to pick the window, the offsets and the overlay file.
struct TLaserCase {
    const char* Name;
    // Doubles as the argument of OpenFilled and as the index into RowOffsets and ColOffsets. It is
    // not unique in the table: the MadeUp and OID cases both use 4.
    int Row;
    const char* CopyB; // its overlay file
    // Height of one slot in rows: the return in slot s is expected s times this many rows below
    // the layout's own row. With 22 lines, an item of row 9.7 stands at 31.7 in slot 1.
    int LinesPerForm;
    int FormsPerPage;
    // On preprinted paper, when it differs (0: as over the overlay).
    int PreprintedLines = 0;
    // Read only when PreprintedLines is above zero, and then used as a divisor, so the two have to
    // be set together.
    int PreprintedForms = 0;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TLaserCase. Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const TLaserCase& form, std::ostream* os)
{
    *os << form.Name;
}

// The first column becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. Rows that give only five values leave both preprinted fields 0 and keep
// the overlay's geometry. MadeUp and T98C go from two slots of 33 lines to one form of 66 lines on
// preprinted paper.
const TLaserCase kLaserCases[] = {
    {"MISC", 0, "MISB.OVR", 33, 2}, {"DIV", 1, "DIVB.OVR", 33, 2}, {"INT", 2, "INTB.OVR", 22, 3},
    {"K", 3, "KB.OVR", 33, 2},      {"MadeUp", 4, "OIDB.OVR", 33, 2, 66, 1}, {"A", 6, "AB.OVR", 22, 3},
    {"B", 7, "BB.OVR", 33, 2},      {"C", 8, "CB.OVR", 22, 3},    {"CAP", 9, "CAPB.OVR", 22, 3},
    {"G", 10, "GB.OVR", 22, 3},     {"H", 11, "HB.OVR", 22, 3},     {"OID", 4, "OIDB.OVR", 22, 3},
    {"LTC", 15, "LTCB.OVR", 22, 3}, {"R", 13, "RB.OVR", 33, 2},  {"PATR", 5, "PATB.OVR", 22, 3}, {"Q", 12, "QB.OVR", 22, 3},
    {"S", 14, "SB.OVR", 22, 3},     {"T98C", 18, "1098CB.OVR", 33, 2, 66, 1},
    {"SA", 16, "SAB.OVR", 22, 3},
    {"ESA", 24, "5498EB.OVR", 22, 3},
    {"SA5498", 25, "5498SB.OVR", 22, 3},
    {"T98", 17, "1098B.OVR", 22, 3},
    {"T98E", 19, "1098EB.OVR", 22, 3},
    {"T98T", 20, "1098TB.OVR", 22, 3},
    {"F3921", 21, "3921B.OVR", 22, 3},
    {"F3922", 22, "3922B.OVR", 22, 3},
    {"P5498", 23, "5498B.OVR", 33, 2},
};

class LaserForms : public RawLayoutsTest, public ::testing::WithParamInterface<TLaserCase> {
protected:
    // The base set-up has to run first, because StandMadeUp changes what it has prepared. The case
    // is told by its name, not by its row, since OID uses the same row and must keep the ordinary
    // set-up.
    void SetUp() override
    {
        RawLayoutsTest::SetUp();
        if (qstrcmp(GetParam().Name, "MadeUp") == 0)
            StandMadeUp();
    }
    // Every form of a job against the table, slot by slot, page by page.
    void ExpectForms(const TPclJob& job, TFormTemplate& window, int returns, bool overlay, bool fedCopyA,
                     bool truncate, float rowAdjust = 0, float columnAdjust = 0)
    {
        // Works out from the case which item list and page geometry apply, checks the totals, then
        // walks the window's returns in step with the moves. The ASSERT below leaves only this
        // method, so the calling test goes on after it.
        const TLaserCase& form = GetParam();
        const TRawLayouts& layouts = *window.Form().RawLayouts;
        // The separate preprinted table counts only when no overlay is printed and the case gives
        // a preprinted height. A case with PreprintedLines 0 is checked against the Laser items on
        // preprinted paper too.
        const bool ownPage = !overlay && form.PreprintedLines > 0;
        const auto& items = ownPage ? layouts.LaserPreprinted.Items : layouts.Laser.Items;
        const int lines = ownPage ? form.PreprintedLines : form.LinesPerForm;
        const int forms = ownPage ? form.PreprintedForms : form.FormsPerPage;
        // The number of table items that apply to this kind of copy. An item with nothing to show
        // still counts as one move with an empty text, which is what lets record * perForm find
        // the first move of any return.
        const int perForm = ApplicableCount(items, overlay, fedCopyA);
        ASSERT_EQ(job.Moves.size(), returns * perForm);
        // Rounds up to whole pages: 4 returns at 3 a page give (4 + 2) / 3 = 2, and 2 returns at 1
        // a page give 2.
        EXPECT_EQ(job.PageStarts.size(), (returns + forms - 1) / forms);
        // The expected texts come from the window's current return, so its cursor starts at the
        // first one and moves along with record. The moves are expected in that same order.
        window.Returns().First();
        for (int record = 0; record < returns; ++record, window.Returns().Next()) {
            SCOPED_TRACE(record);
            EXPECT_EQ(job.Moves[record * perForm].Page, record / forms);
            // The remainder is the slot on the page and the quotient above is the page: with three
            // forms a page, record 3 is slot 0 of page 1.
            ExpectLaserForm(job.Moves, record * perForm, items, window, record % forms, lines, overlay, fedCopyA,
                            truncate, rowAdjust, columnAdjust);
        }
    }
};

// Has the signature of RunLaser's set-up callback, so tests pass it by name. click() emits the
// button's clicked signal as a user's click would, which setChecked() does not.
void CheckCopyB(TLaserDlg& dialog)
{
    dialog.chB->click();
}

// The dialog of a run the operator stops as the copy C pass starts.
class TStopAtCopyCDlg : public TLaserDlg {
public:
    using TLaserDlg::TLaserDlg;
    // Uses the run's own progress message as the moment to abort. The text must equal the message
    // exactly; otherwise the flag stays unset and the run goes through copy C.
    void ShowMessage(const QString& text) override
    {
        TLaserDlg::ShowMessage(text);
        if (text == QStringLiteral("Printing copy C"))
            FAborted = true;
    }
};

// The literal is split because a hex escape takes in all hex digits that follow it: written as one
// piece, the E would be read as part of the number and not as the letter of the PCL reset.
const QByteArray kLaserReset("\x1b" "E");

} // namespace

// Prints one return more than a page holds, so every slot of the first page is used and the last
// return has to start a second page: three returns for a form of two slots, four for a form of
// three.
TEST_P(LaserForms, CopyBPrintsEveryItemOverItsOverlaySlotBySlot)
{
    const TLaserCase& form = GetParam();
    TFormTemplate* window = OpenFilled(form.Row, form.FormsPerPage + 1);
    ASSERT_NE(window, nullptr);
    // The file must exist before the run, since a missing overlay aborts the job. The returned
    // bytes are handed to ReadPclJob below so that it can tell the overlay from the form's own
    // moves.
    const QByteArray overlay = WriteOverlay(QLatin1String(form.CopyB));
    DesktopSettings().TruncateSSN = true;
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Name, window->windowTitle() + " (B)");
    const TPclJob job = ReadPclJob(jobs[0].Bytes, overlay);
    EXPECT_TRUE(job.EndsWithReset) << "the page is released";
    // The three flags are, in order, overlay, fedCopyA and truncate. The last one has to agree
    // with TruncateSSN as set above, or the expected TINs would differ from the printed ones.
    ExpectForms(job, *window, form.FormsPerPage + 1, true, true, true);
    EXPECT_EQ(LastMessage, QStringLiteral("Total returns printed for each designated form: %1").arg(form.FormsPerPage + 1));
}

// Runs the same two returns twice on one window, with and without the federal copy A choice, which
// changes both the job's name and the set of items that apply.
TEST_P(LaserForms, PreprintedCopyAPrintsWithTheOffsetsWithAndWithoutFedCopyA)
{
    const TLaserCase& form = GetParam();
    TFormTemplate* window = OpenFilled(form.Row, 2);
    ASSERT_NE(window, nullptr);
    // Both offsets are exact in binary, so they add no rounding error of their own to the single
    // precision positions. They have different sizes and signs, so a mix-up of rows and columns
    // would show.
    PrintOffsets().RowOffsets[form.Row] = 0.5;
    PrintOffsets().ColOffsets[form.Row] = -0.25;
    for (const bool fedCopyA : {true, false}) {
        SCOPED_TRACE(fedCopyA);
        ASSERT_TRUE(RunLaser(*window, [&](TLaserDlg& dialog) {
            dialog.chIRSCopy->setChecked(fedCopyA);
            dialog.chA->click();
        })) << LastError.toStdString();
        const QList<TRawJob> jobs = Jobs();
        // Guards the back() calls below, which must not be made on an empty list. The last job is
        // the one wanted because the jobs of earlier runs stay in the list.
        ASSERT_FALSE(jobs.isEmpty());
        EXPECT_EQ(jobs.back().Name, window->windowTitle() + (fedCopyA ? " (A)" : " (Preprinted)"));
        // No overlay is printed on preprinted paper, so the reader is given an empty one and each
        // move belongs to the form.
        const TPclJob job = ReadPclJob(jobs.back().Bytes, QByteArray());
        // The full TIN on the federal copy, whatever the truncation choice.
        ExpectForms(job, *window, 2, false, fedCopyA, false, 0.5f, -0.25f);
    }
    // Takes back the two settings above, so that whatever reads the offsets of this row next
    // starts from zero.
    PrintOffsets().RowOffsets[form.Row] = 0;
    PrintOffsets().ColOffsets[form.Row] = 0;
}

// The generator turns a case into a readable test name. GoogleTest rejects duplicate names, which
// is why the second case on row 4 needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Forms, LaserForms, ::testing::ValuesIn(kLaserCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Five returns at two a page need three pages, the last half empty. Two copies in one run must
// give two jobs, each with its own overlay and a single reset at the end, and not one long job.
TEST_F(RawLayoutsTest, LaserCopiesBAndCAreOneJobEachWithTheOverlayBeforeEveryPage)
{
    TFormTemplate* window = OpenFilled(0, 5);
    const QByteArray misb = WriteOverlay("MISB.OVR");
    const QByteArray misc = WriteOverlay("MISC.OVR");
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) {
        dialog.chB->click();
        dialog.chC->click();
    }));
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].Name, "1099-MISC - ACME (B)");
    EXPECT_EQ(jobs[1].Name, "1099-MISC - ACME (C)");
    for (int copy = 0; copy < 2; ++copy) {
        // Each job has to be read with the overlay of its own copy; the bytes of the other one
        // would not match at the page starts.
        const TPclJob job = ReadPclJob(jobs[copy].Bytes, copy == 0 ? misb : misc);
        ASSERT_EQ(job.PageStarts.size(), 3);
        EXPECT_EQ(job.PageStarts[0], 0) << "the job starts with the overlay";
        // A page start is an index into Tokens, and the token right after it must select the font.
        // value() gives an empty token past the end, so a truncated job fails the comparison and
        // does not stop the test run.
        for (const int start : job.PageStarts)
            EXPECT_EQ(job.Tokens.value(start + 1).Bytes, "(11U") << "the normal font after the overlay";
        EXPECT_FALSE(jobs[copy].Bytes.contains('\f')) << "no form feed";
        EXPECT_TRUE(job.EndsWithReset);
        EXPECT_EQ(job.Resets, 1);
        // Payer TIN of each form: slots 0, 1, 0, 1, 0.
        QList<double> rows;
        for (const TPclMove& move : job.Moves)
            if (move.Column == 210)
                rows << move.Row;
        // Column 210 is layout column 7 at 30 units a column. Slot 1 adds 33 rows, 13.5 + 33 =
        // 46.5. Both values are exact in binary, so the lists can be compared without a tolerance.
        EXPECT_EQ(rows, (QList<double>{13.5, 46.5, 13.5, 46.5, 13.5}));
    }
    EXPECT_EQ(LastMessage, "Total returns printed for each designated form: 5");
}

// Searches the raw bytes and not the parsed moves, because the digits themselves are being
// checked: the rows are single precision values written out with 15 significant digits.
TEST_F(RawLayoutsTest, LaserCursorNumbersAreTheSinglePrecisionValues)
{
    TFormTemplate* window = OpenFilled(2, 2);
    const QByteArray overlay = WriteOverlay("INTB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB));
    const QByteArray bytes = Jobs().value(0).Bytes;
    // Row 9.7 plus the 22 lines of a slot is 31.7, whose nearest single precision value prints as
    // 31.7000007629395.
    EXPECT_TRUE(bytes.contains("\x1b&a31.7000007629395R\x1b*p210X")) << "payer TIN of slot 1";
    // The window is closed before another form is opened into the same variable. The job of the
    // first run stays in the list, so the next run's job is number 1.
    Close(window);

    window = OpenFilled(0, 1, [](int, QVariantHash& values) { values.insert("DirectSalesIndicator", true); });
    WriteOverlay("MISB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB));
    // Column 48.8 is rounded to single precision first and multiplied by 30 in double precision:
    // 48.7999992370605 times 30 gives 1463.99997711182. A product in single precision would round
    // to 1464. The first X ends the cursor command and the second is the printed mark.
    EXPECT_TRUE(Jobs().value(1).Bytes.contains("\x1b&a20.7999992370605R\x1b*p1463.99997711182XX")) << "box 9";
}

// Only MISBI.OVR is written, so a run that looked for the ordinary copy B overlay would fail for
// want of the file. MISC normally puts two forms on a page; here three returns must take three
// pages.
TEST_F(RawLayoutsTest, LaserInstructionsPrintOneFormAPageUnderTheirOverlay)
{
    TFormTemplate* window = OpenFilled(0, 3);
    const QByteArray overlay = WriteOverlay("MISBI.OVR");
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) {
        dialog.chB->click();
        dialog.chInstructions->setChecked(true);
    })) << LastError.toStdString();
    const TPclJob job = ReadPclJob(Jobs().value(0).Bytes, overlay);
    EXPECT_EQ(job.PageStarts.size(), 3) << "the overlay before each form";
    for (const TPclMove& move : job.Moves) {
        if (move.Column == 210) {
            // Without the instructions the second return would stand at 46.5.
            EXPECT_EQ(move.Row, 13.5) << "every form in slot 0";
        }
    }
}

// With every return void, the copy B pass prints nothing and the run stops there, although it
// still counts as successful. MISC.OVR is not written, so the run would also miss a file if it
// went on to copy C.
TEST_F(RawLayoutsTest, LaserPassThatPrintsNothingEndsTheRun)
{
    TFormTemplate* window = OpenFilled(0, 2, [](int, QVariantHash& values) { values.insert("Void", true); });
    WriteOverlay("MISB.OVR");
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& shown) {
        shown.chB->click();
        shown.chC->click();
    }));
    EXPECT_EQ(LastMessage, "Nothing to print?");
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1) << "copy C is not printed";
    EXPECT_FALSE(jobs[0].Bytes.contains(kLaserReset)) << "nothing to release";
}

// Three runs on one window: the first aborted between its passes, the second refused when its job
// finishes, the third successful. The count must stay 0 until the third, so the order of the runs
// matters.
TEST_F(RawLayoutsTest, LaserMarksOnlyInTheLastPassAndOnlyWhenItsJobEnded)
{
    TFormTemplate* window = OpenFilled(0, 3);
    WriteOverlay("MISB.OVR");
    WriteOverlay("MISC.OVR");
    // Counts anew at each call, so the same lambda serves after each of the three runs.
    const auto printedCount = [&] { return PrintedCount(*window); };
    const auto copiesBAndC = [](TLaserDlg& dialog) {
        dialog.chB->click();
        dialog.chC->click();
        dialog.chMarkPrinted->setEnabled(true);
        dialog.chMarkPrinted->setChecked(true);
    };
    // The last argument replaces the dialog by the one that aborts itself. By then copy B is
    // complete, but it is not the last pass asked for, so it must leave the returns unmarked.
    EXPECT_FALSE(RunLaser(*window, copiesBAndC,
                          [](QWidget* parent) { return std::make_unique<TStopAtCopyCDlg>(parent); }));
    EXPECT_EQ(Jobs().size(), 1) << "copy B ended, copy C aborted";
    EXPECT_EQ(printedCount(), 0) << "copy B marks nothing";

    // Moves the output from the file port to the named queue, whose jobs go to the prints object;
    // only there can the end of a job be made to fail.
    Queue = QStringLiteral("Spooled Forms");
    prints.RefuseFinish = true;
    // Copy B is the only pass here and so also the last one, the one that marks. That makes the
    // refused finish a test of taking marks back and not just of never setting them.
    EXPECT_FALSE(RunLaser(*window, [](TLaserDlg& dialog) {
        dialog.chB->click();
        dialog.chMarkPrinted->setEnabled(true);
        dialog.chMarkPrinted->setChecked(true);
    }));
    EXPECT_EQ(printedCount(), 0) << "a failed job takes its marks back";

    prints.RefuseFinish = false;
    ASSERT_TRUE(RunLaser(*window, copiesBAndC));
    // Two passes over three returns give three marks.
    EXPECT_EQ(printedCount(), 3);
}

// The one copy B test that leaves out WriteOverlay. The run must report failure, name the file and
// leave no partial job behind.
TEST_F(RawLayoutsTest, LaserMissingOverlayAbortsTheJobAndReportsTheFile)
{
    TFormTemplate* window = OpenFilled(0, 2);
    EXPECT_FALSE(RunLaser(*window, CheckCopyB));
    EXPECT_TRUE(LastError.contains("MISB.OVR")) << LastError.toStdString();
    EXPECT_TRUE(Jobs().isEmpty()) << "the job is aborted";
}

// The payer's block has five lines but this form has room for four, so the last line, the city,
// has to move up to the fourth place. The shared PayerAddressBlock is changed for that during the
// run and must have its five lines again afterwards.
TEST_F(RawLayoutsTest, LaserIntPrintsFourPayerLinesWithTheCityAndGivesTheBlockBackItsFive)
{
    TFormTemplate* window = OpenFilled(2, 1);
    const QByteArray overlay = WriteOverlay("INTB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB));
    const TPclJob job = ReadPclJob(Jobs().value(0).Bytes, overlay);
    TClientAddressRecord five;
    FWDM->GetClientAddress(five, true);
    // With an empty fifth line the comparison below could succeed without the city having been
    // printed at all.
    ASSERT_FALSE(five.Lines[4].isEmpty());
    bool found = false;
    // The row is compared as text: 6.8 in single precision prints as 6.80000019073486. Column 90
    // is layout column 3. With one return in the job there is no second slot to consider.
    for (const TPclMove& move : job.Moves)
        if (move.RowText == "6.80000019073486" && move.Column == 90)
            found = move.Text == five.Lines[4].toLatin1();
    EXPECT_TRUE(found) << "payer line 4 is the city line";
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(PayerAddressBlock.Lines[line], five.Lines[line]);
}

// Both raw runs failing in the second slot: the guard gives the payer block
// its five lines back, so copy B of the form images prints both name lines.
TEST_F(RawLayoutsTest, RawRunsFailingInSlotOneGiveThePayerBlockBackItsFive)
{
    TFormTemplate* window = OpenFilled(2, 3);
    WriteOverlay("INTB.OVR");
    Queue = QStringLiteral("Spooled Forms");
    // Throws once the second return's name has been written, that is, after slot 0 is through and
    // while the payer block is still in its four-line state. A failure before the first slot would
    // not show whether the block is restored.
    prints.AfterWrite = [](const QByteArray& bytes) {
        if (bytes.contains("RECIPIENT 2"))
            throw std::runtime_error("The printer went away");
    };
    for (const bool dotMatrix : {true, false}) {
        SCOPED_TRACE(dotMatrix ? "dot matrix" : "PCL");
        // Drops the job of the previous round, so that index 0 is this run's job in both rounds.
        prints.Jobs.clear();
        EXPECT_FALSE(dotMatrix ? RunDotMatrix(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); })
                               : RunLaser(*window, CheckCopyB));
        EXPECT_EQ(LastError, "The printer went away");
        ASSERT_EQ(prints.Jobs.size(), 1u);
        EXPECT_TRUE(prints.Jobs[0].Bytes.contains("ACME SUPPLY CO"));
        // The missing second name line proves that the block really was cut to four lines before
        // the failure; without this check a run that never changed it would pass too.
        EXPECT_FALSE(prints.Jobs[0].Bytes.contains("PAYROLL DEPT")) << "slot 0 had four payer lines";
        TClientAddressRecord five;
        // The dot matrix run fills the block from the narrow form of the address, so each engine
        // is compared with its own source.
        if (dotMatrix)
            FWDM->GetClientAddressNarrow(five, true);
        else
            FWDM->GetClientAddress(five, true);
        for (int line = 0; line < 5; ++line)
            EXPECT_EQ(PayerAddressBlock.Lines[line], five.Lines[line]) << line;
    }
    // Removes the hook, then reads the block the way the form images do, through their tokens.
    prints.AfterWrite = {};
    const TFormTokenSources sources = window->PrintSources();
    EXPECT_EQ(FormTokenText(window->Form().Printing.Tokens, QStringLiteral("~F.1"), sources), "ACME SUPPLY CO");
    EXPECT_EQ(FormTokenText(window->Form().Printing.Tokens, QStringLiteral("~F.2"), sources), "PAYROLL DEPT");
}

// The transmittal takes its offset from index 30 and not from the form's own row, so 0.25 set
// there must show in each expected position: 8 becomes 8.25 and 24.25 becomes 24.5.
TEST_F(RawLayoutsTest, Laser1096IsAJobOfItsOwnOnAResetPage)
{
    TFormTemplate* window = OpenFilled(2, 2);
    PrintOffsets().RowOffsets[30] = 0.25;
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); }));
    PrintOffsets().RowOffsets[30] = 0;
    const QList<TRawJob> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Name, "1099-INT - ACME 1096");
    const TPclJob job = ReadPclJob(jobs[0].Bytes, QByteArray());
    ASSERT_EQ(job.PageStarts.size(), 1);
    EXPECT_TRUE(job.EndsWithReset);
    // Keyed by the numbers exactly as printed, so the keys below carry the single precision
    // digits: 19.8 + 0.25 is 20.05, printed as 20.0499992370605. The columns are 30 times the
    // layout's, 1020 for column 34 and 1350 for column 45.
    QHash<QByteArray, QByteArray> at; // "row,column" -> text
    for (const TPclMove& move : job.Moves)
        at.insert(move.RowText + ',' + move.ColumnText, move.Text);
    EXPECT_EQ(at.value("8.25,210"), "ACME SUPPLY CO");
    EXPECT_EQ(at.value("20.0499992370605,120"), "36-1234567") << "an EIN at column 4";
    EXPECT_EQ(at.value("20.0499992370605,1020"), "2") << "forms tallied";
    EXPECT_TRUE(at.contains("20.0499992370605,1350")) << "1099-INT's federal column 45";
    EXPECT_EQ(at.value("21.25,2160"), "X") << "final return";
    EXPECT_EQ(at.value("24.5,2160"), "X") << "the 1099-INT box";
    EXPECT_EQ(LastMessage, "Transmittal 1096 is complete and is now printing");
}

TEST_F(RawLayoutsTest, LaserABalanceOfSlotOneStandsAtItsRowAndInstructionsTakeAPageEach)
{
    // The record number counts from 1, so the second return's balance is 200,050 cents, printed as
    // 2000.50. A different amount for each return shows which one stands in which slot.
    TFormTemplate* window = OpenFilled(6, 3, [](int record, QVariantHash& values) {
        values.insert("Balance", QVariant::fromValue(CurrencyFromCents(record * 100'000 + 50)));
    });
    WriteOverlay("AB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    // Slot 1 of a 22-line form: 9.7 + 22 = 31.7. The amount is right-aligned in 13 characters,
    // hence the six blanks in front.
    EXPECT_TRUE(Jobs().value(0).Bytes.contains("\x1b&a31.7000007629395R\x1b*p1560X      2000.50")) << "slot 1";

    const QByteArray instructions = WriteOverlay("ABI.OVR");
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) {
        dialog.chB->click();
        dialog.chInstructions->setChecked(true);
    })) << LastError.toStdString();
    const TPclJob job = ReadPclJob(Jobs().value(1).Bytes, instructions);
    EXPECT_EQ(job.PageStarts.size(), 3) << "the instructions overlay before each return";
    for (const TPclMove& move : job.Moves)
        if (move.Column == 1560) {
            // A row below 22 can only belong to slot 0.
            EXPECT_LT(move.Row, 22) << "every return at the top of its page";
        }
}

// Runs the transmittal once for each type of TIN and checks that the number moves between columns
// 18 and 4 while the rest of the row stays the same.
TEST_F(RawLayoutsTest, LaserA1096PutsTheTinByItsTypeAndPrintsNoAmount)
{
    DesktopSettings().SuppressZero = false; // even a zero total would show
    const struct {
        const char* TinType;
        double TinColumn;
    } cases[] = {{"SSN", 18}, {"EIN", 4}};
    TFormTemplate* window = OpenFilled(6, 2);
    int job = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TinType);
        SetClientField("ACME", "TINType", c.TinType);
        // The client's record was changed behind the open table, so the table has to be refreshed
        // before the run reads it.
        Module().Client.Refresh();
        ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
        const TPclJob pcl = ReadPclJob(Jobs().value(job++).Bytes, QByteArray());
        EXPECT_TRUE(pcl.EndsWithReset) << "released while AutoRelease is on";
        // The rows are compared with a tolerance because 19.8 is printed as 19.7999992370605. The
        // columns serve as exact keys, which works since whole columns times 30 divide back
        // without a remainder: 1020 / 30 is 34.
        QHash<double, QByteArray> figures; // column -> text on the row of the figures
        for (const TPclMove& move : pcl.Moves)
            if (std::abs(move.Row - 19.8) < 1e-5)
                figures.insert(move.Column / 30, move.Text);
        const QString tin = QString::fromLatin1(c.TinType) == "SSN" ? "361-23-4567" : "36-1234567";
        ASSERT_TRUE(figures.contains(c.TinColumn)) << "the client's TIN";
        EXPECT_EQ(figures.value(c.TinColumn), tin.toLatin1());
        EXPECT_EQ(figures.value(34), "2") << "forms tallied";
        // Zero suppression is off, so an amount of zero would appear here as a third entry.
        EXPECT_EQ(figures.size(), 2) << "no federal or total amount";
        bool box = false;
        for (const TPclMove& move : pcl.Moves)
            box = box || (std::abs(move.Row - 24.25) < 1e-5 && std::abs(move.Column - 34.5 * 30) < 1e-3 && move.Text == "X");
        EXPECT_TRUE(box) << "the 1099-A box";
    }
    PrinterSettings().AutoRelease = false;
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); }));
    // The counter stands at 2 after the loop, the index of this third run's job.
    EXPECT_FALSE(ReadPclJob(Jobs().value(job).Bytes, QByteArray()).EndsWithReset) << "not released";
}

TEST_F(RawLayoutsTest, LaserBStateIdTakesTheSmallFontOnlyAboveElevenCharactersAndInstructionsTakeAPageEach)
{
    TTable& ids = Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NJ"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("123456789012"));
    ids.Post();
    // NY's id has eleven characters, NJ's twelve.
    TFormTemplate* window = OpenFilled(7, 2, [](int record, QVariantHash& values) {
        // The first return gets the state with the eleven-character id and the second the one with
        // twelve, so the two slots stand on either side of the limit for the small font.
        values.insert("ReportingState", record == 1 ? "NY" : "NJ");
    });
    const QByteArray overlay = WriteOverlay("BB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    QList<QPair<QByteArray, bool>> ids14;
    // Taking the row modulo the 33 lines of a slot finds the box in both: 26.75 in slot 0 and
    // 59.75 in slot 1. The moves come in print order, so the list reads NY, then NJ.
    for (const TPclMove& move : ReadPclJob(Jobs().value(0).Bytes, overlay).Moves)
        if (move.Column == 66 * 30 && std::abs(std::fmod(move.Row, 33) - 26.75) < 1e-5)
            ids14 << qMakePair(move.Text, move.Small);
    const QList<QPair<QByteArray, bool>> expected{{"12345678901", false}, {"123456789012", true}};
    EXPECT_EQ(ids14, expected) << "box 14 of each slot";

    const QByteArray instructions = WriteOverlay("BBI.OVR");
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) {
        dialog.chB->click();
        dialog.chInstructions->setChecked(true);
    })) << LastError.toStdString();
    const TPclJob job = ReadPclJob(Jobs().value(1).Bytes, instructions);
    EXPECT_EQ(job.PageStarts.size(), 2) << "the instructions overlay before each return";
    for (const TPclMove& move : job.Moves)
        if (move.Column == 210) {
            EXPECT_EQ(move.Row, 13.5) << "every return at the top of its page";
        }
}

// The transmittal of box 2a 1,000.00, box 7 250.00 and box 4 100.00 (the other engines' tests share the figures).
TEST_F(RawLayoutsTest, LaserB1096ReportsBoxes2aAnd7AsTheTotalAndBox4AsFederal)
{
    // The total joins two different boxes from two returns, 1,000.00 + 250.00 = 1,250.00, while
    // box 4 must show only in the federal column and not enter the total.
    AddReturns(7, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Stocks", 1000.0}, {"Federal", 100.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Bartering", 250.0}, {"Summary", true}}});
    TFormTemplate* window = OpenForm(7);
    // No overlay is written here: the transmittal prints without one, and its job is read with
    // empty bytes.
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
    QHash<double, QByteArray> figures; // column -> text on the row of the figures
    bool box = false;
    for (const TPclMove& move : ReadPclJob(Jobs().value(0).Bytes, QByteArray()).Moves) {
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        box = box || (std::abs(move.Row - 24.25) < 1e-5 && std::abs(move.Column - 40 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(34), "2") << "forms tallied";
    EXPECT_EQ(figures.value(43), "     100.00");
    EXPECT_EQ(figures.value(60), "        1250.00");
    EXPECT_TRUE(box) << "the 1099-B box";
}

// The transmittal of 100.00 and 250.50 with a void 1,000.00 (the other engines' tests share the figures).
TEST_F(RawLayoutsTest, Laser1096ReportsTheFormsTotalBoxAndTicksItsTypeBox)
{
    // For each form: its window row, the field that makes up the total, and the column of its tick
    // box on the transmittal. The loop gives each form the same amounts, so one set of expected
    // figures serves them all.
    const struct {
        int Row;
        const char* BoxTwo;
        double TypeColumn;
    } forms[] = {{8, "Amount", 45}, {9, "Receipts", 50}, {11, "HCTCAdvance", 66}, {17, "Interest", 13.75},
                   {18, "Box4c", 18.75}, {19, "Box1", 24}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Row);
        AddReturns(form.Row, QStringLiteral("ACME"),
                   {{{"Name1", "ONE"}, {form.BoxTwo, 100.0}, {"Summary", true}},
                    {{"Name1", "TWO"}, {form.BoxTwo, 250.5}, {"Summary", true}},
                    {{"Name1", "VOID"}, {form.BoxTwo, 1000.0}, {"Summary", true}, {"Void", true}}});
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
        QHash<double, QByteArray> figures; // column -> text on the row of the figures
        bool box = false;
        // Takes the last job because the transmittals of the forms already checked are still in
        // the list.
        for (const TPclMove& move : ReadPclJob(Jobs().back().Bytes, QByteArray()).Moves) {
            if (std::abs(move.Row - 19.8) < 1e-5)
                figures.insert(move.Column / 30, move.Text);
            box = box
                || (std::abs(move.Row - 24.25) < 1e-5 && std::abs(move.Column - form.TypeColumn * 30) < 1e-3
                    && move.Text == "X");
        }
        EXPECT_EQ(figures.value(34), "2") << "forms tallied";
        // 100.00 + 250.50. The void return's 1,000.00 must be missing here, and the return itself
        // from the count of 2.
        EXPECT_EQ(figures.value(60), "         350.50");
        EXPECT_EQ(figures.size(), 3) << "the TIN, the forms and the total: no federal";
        EXPECT_TRUE(box) << "the form's box";
        // Closes this form's window before the next round opens another.
        Close(window);
    }
}

// Interest of 25.00 and 1,500.00; NY's id has eleven characters, NJ's twelve.
TEST_F(RawLayoutsTest, LaserGFilersUseTextStaysOffTheFederalCopyAAndALongStateIdTakesTheSmallFont)
{
    TTable& ids = Module().Csid;
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NJ"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("123456789012"));
    ids.Post();
    // The two returns differ in three ways at once: the length of the state id, the size of the
    // amount and the mark in box 8. Each list collected below therefore shows which return it came
    // from.
    TFormTemplate* window = OpenFilled(10, 2, [](int record, QVariantHash& values) {
        values.insert("State1", record == 1 ? "NY" : "NJ");
        values.insert("BlankBox", QVariant::fromValue(CurrencyFromCents(record == 1 ? 2500 : 150000)));
        values.insert("Box8", record == 1);
    });
    struct TSeen {
        QList<QByteArray> FilersUse;
        QList<QPair<QByteArray, bool>> StateIds;
        int Box8 = 0;
    };
    // Reads whatever job is last, so it has to be called straight after the run it is meant to
    // check. Rows are folded by the form's 22 lines, so 38.7 in slot 1 counts as 16.7.
    const auto seen = [this](const QByteArray& overlay) {
        TSeen found;
        for (const TPclMove& move : ReadPclJob(Jobs().back().Bytes, overlay).Moves) {
            const double row = std::fmod(move.Row, 22);
            // Empty texts are left out because an item with nothing to print still produces a
            // move; otherwise the second return would add an empty entry.
            if (std::abs(move.Column - 51.5 * 30) < 1e-3 && std::abs(row - 16.7) < 1e-4 && !move.Text.isEmpty())
                found.FilersUse << move.Text;
            if (std::abs(move.Column - 43.5 * 30) < 1e-3 && std::abs(row - 18.7) < 1e-4)
                found.StateIds << qMakePair(move.Text, move.Small);
            if (std::abs(move.Column - 62.5 * 30) < 1e-3 && std::abs(row - 14.85) < 1e-4 && move.Text == "X")
                ++found.Box8;
        }
        return found;
    };
    const QByteArray overlay = WriteOverlay("GB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    TSeen copyB = seen(overlay);
    EXPECT_EQ(copyB.FilersUse, QList<QByteArray>{"INTEREST 25.00"}) << "nothing for 1,500.00";
    const QList<QPair<QByteArray, bool>> expected{{"12345678901", false}, {"123456789012", true}};
    EXPECT_EQ(copyB.StateIds, expected) << "box 10b of each slot";
    EXPECT_EQ(copyB.Box8, 1);
    // Both runs leave out the overlay and differ only in the federal copy choice, so that choice
    // alone must decide whether the text appears.
    for (const bool fedCopyA : {false, true}) {
        SCOPED_TRACE(fedCopyA);
        ASSERT_TRUE(RunLaser(*window, [&](TLaserDlg& dialog) {
            dialog.chIRSCopy->setChecked(fedCopyA);
            dialog.chA->click();
        })) << LastError.toStdString();
        EXPECT_EQ(seen(QByteArray()).FilersUse,
                  fedCopyA ? QList<QByteArray>{} : QList<QByteArray>{"INTEREST 25.00"});
    }
}

// The transmittal of box 4's 100.00 and 250.50 with a void 1,000.00 (the other engines' tests share the figures).
TEST_F(RawLayoutsTest, LaserG1096ReportsBoxFourAsFederalNoTotalAndTicksItsBoxAtColumn61)
{
    DesktopSettings().SuppressZero = false; // even a zero total would show
    // Box 1's 500.00 is there to show that it is not reported. The federal figure is 100.00 +
    // 250.50 = 350.50, without the void return. With zero suppression off, a total of zero would
    // raise the number of entries above three.
    AddReturns(10, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Box1", 500.0}, {"Box4", 100.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Box4", 250.5}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Box4", 1000.0}, {"Summary", true}, {"Void", true}}});
    TFormTemplate* window = OpenForm(10);
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
    QHash<double, QByteArray> figures; // column -> text on the row of the figures
    bool box = false;
    for (const TPclMove& move : ReadPclJob(Jobs().value(0).Bytes, QByteArray()).Moves) {
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        box = box || (std::abs(move.Row - 24.5) < 1e-5 && std::abs(move.Column - 61 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(34), "2") << "forms tallied";
    EXPECT_EQ(figures.value(44), "     350.50");
    EXPECT_EQ(figures.size(), 3) << "the TIN, the forms and the federal figure: no total";
    EXPECT_TRUE(box) << "the 1099-G box";
}

// The shareholder's block keeps its apartment line over the overlay and leaves it out on preprinted copy A.
TEST_F(RawLayoutsTest, LaserCapBlockKeepsTheApartmentOnlyOverTheOverlay)
{
    // The second name and street lines are emptied, so the apartment is the only optional line
    // left and its presence alone decides where the street stands.
    TFormTemplate* window = OpenFilled(9, 1, [](int, QVariantHash& values) {
        values.insert("Name2", QString());
        values.insert("Street2", QString());
        values.insert("Apartment", "4B");
    });
    const QByteArray overlay = WriteOverlay("CAPB.OVR");
    // The row is rounded to hundredths because it is a hash key: 12.8000001907349 becomes exactly
    // the 12.8 used in the lookups. The limit of 11 keeps out the texts printed higher up in the
    // same column.
    const auto texts = [this](const QByteArray& withOverlay) {
        QHash<double, QByteArray> rows; // row -> text at column 3
        for (const TPclMove& move : ReadPclJob(Jobs().back().Bytes, withOverlay).Moves)
            if (std::abs(move.Column - 3 * 30) < 1e-3 && move.Row > 11)
                rows.insert(std::round(move.Row * 100) / 100, move.Text);
        return rows;
    };
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    QHash<double, QByteArray> rows = texts(overlay);
    EXPECT_EQ(rows.value(12.8), "RECIPIENT 1");
    EXPECT_EQ(rows.value(13.8), "APT 4B");
    EXPECT_EQ(rows.value(14.8), "1 MAIN ST");
    for (const bool fedCopyA : {false, true}) {
        SCOPED_TRACE(fedCopyA);
        ASSERT_TRUE(RunLaser(*window, [&](TLaserDlg& dialog) {
            dialog.chIRSCopy->setChecked(fedCopyA);
            dialog.chA->click();
        })) << LastError.toStdString();
        rows = texts(QByteArray());
        // Without the federal choice the block closes up, so the street takes the row the
        // apartment has over the overlay. With it, the lines have fixed rows of their own and the
        // apartment is added to the street line.
        if (!fedCopyA) {
            EXPECT_FALSE(rows.contains(11.8)) << "line 1 is not printed";
            EXPECT_EQ(rows.value(12.8), "RECIPIENT 1") << "the name on line 2";
            EXPECT_EQ(rows.value(13.8), "1 MAIN ST") << "no apartment line";
        } else {
            EXPECT_EQ(rows.value(12.75), "RECIPIENT 1");
            EXPECT_EQ(rows.value(14.75), "1 MAIN ST #4B");
        }
        for (const QByteArray& text : rows)
            EXPECT_FALSE(text.startsWith("APT")) << text.toStdString();
    }
}

namespace {

// Over the copy B overlay the telephone and TINs stand a row lower, box 1 half a row, the recipient's block
// 0.2 and the last two month rows 0.3; box 2 shows its 0 on both.
TEST_F(RawLayoutsTest, LaserHRowsShiftOverTheOverlayAndBoxTwoShowsItsZero)
{
    // The empty name, street and apartment lines leave a short block, which puts the recipient's
    // name on its second line, as the table below expects. Months is 0 on purpose, to see that the
    // zero is printed.
    TFormTemplate* window = OpenFilled(11, 1, [](int, QVariantHash& values) {
        values.insert("Name2", QString());
        values.insert("Street2", QString());
        values.insert("Apartment", QString());
        values.insert("Name1", "HOLDER ONE");
        values.insert("Months", 0);
        values.insert("HCTCAdvance", QVariant::fromValue(CurrencyFromCents(60000)));
        values.insert("May", QVariant::fromValue(CurrencyFromCents(500)));
        values.insert("Dec", QVariant::fromValue(CurrencyFromCents(1200)));
    });
    // Each item has its two expected rows side by side, and the difference is the shift: 4.3
    // against 3.8 for box 1, 12.6 against 12.4 for the name. Box 2 has the same row twice because
    // it does not move.
    const struct {
        const char* What;
        double Column;
        double OverlayRow, PreprintedRow;
        QByteArray Text;
    } items[] = {
        {"telephone", 3, 7.8, 6.8, "Telephone: 217-555-0100"},
        {"payer TIN", 7, 9.8, 8.8, "36-1234567"},
        {"box 1", 38, 4.3, 3.8, "      600.00"},
        {"box 2", 44, 6.8, 6.8, "0"},
        {"recipient's name, on its block's second line", 3, 12.6, 12.4, "HOLDER ONE"},
        {"May", 38, 16.7, 16.4, "        5.00"},
        {"December", 52, 18.7, 18.4, "       12.00"},
    };
    // Looks an item up by column and complete text, padding included, and rounds the row so that
    // it can be compared with the literals.
    const auto rowOf = [](const QByteArray& pcl, const QByteArray& overlay, double column, const QByteArray& text) {
        for (const TPclMove& move : ReadPclJob(pcl, overlay).Moves)
            if (std::abs(move.Column - column * 30) < 1e-3 && move.Text == text)
                return std::round(move.Row * 100) / 100;
        // A row no item can have, so a text that was not printed fails the comparison.
        return -1.0;
    };
    const QByteArray overlay = WriteOverlay("HB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    const QByteArray copyB = Jobs().back().Bytes;
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) {
        dialog.chIRSCopy->setChecked(false);
        dialog.chA->click();
    })) << LastError.toStdString();
    const QByteArray copyA = Jobs().back().Bytes;
    for (const auto& item : items) {
        EXPECT_DOUBLE_EQ(rowOf(copyB, overlay, item.Column, item.Text), item.OverlayRow) << item.What;
        EXPECT_DOUBLE_EQ(rowOf(copyA, QByteArray(), item.Column, item.Text), item.PreprintedRow) << item.What;
    }
}

} // namespace

namespace {

// Adds the client's id for one state. It has to be posted before the run that is to print it.
void AddOidLaserStateId(TTable& ids, const char* state, const char* id)
{
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
    ids.Post();
}

// The moves at a place of any slot of 22 lines.
QList<TPclMove> OidMovesAt(const QByteArray& pcl, const QByteArray& overlay, double row, double column)
{
    QList<TPclMove> found;
    for (const TPclMove& move : ReadPclJob(pcl, overlay).Moves)
        if (std::abs(move.Column - column * 30) < 1e-3 && std::abs(std::fmod(move.Row, 22) - row) < 1e-5)
            found << move;
    return found;
}

// Box 7 of 7.00 is ten characters beside the six-line block and twelve beside the federal copy's own
// lines; CT's id has thirteen characters, NJ's fourteen.
TEST_F(RawLayoutsTest, LaserOidBoxSevenFollowsFedCopyAAndOnlyAStateIdAboveThirteenTakesTheSmallFont)
{
    AddOidLaserStateId(Module().Csid, "NJ", "12345678901234");
    AddOidLaserStateId(Module().Csid, "CT", "1234567890123");
    // The first return has the fourteen-character id and the second the one with thirteen, so the
    // small font is expected first and must be switched off again for the second slot.
    TFormTemplate* window = OpenFilled(4, 2, [](int record, QVariantHash& values) {
        values.insert("State1", record == 1 ? "NJ" : "CT");
        values.insert("Investment", QVariant::fromValue(CurrencyFromCents(700)));
        values.insert("Early", QVariant::fromValue(CurrencyFromCents(300)));
    });
    const QByteArray overlay = WriteOverlay("OIDB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    const QByteArray copyB = Jobs().back().Bytes;
    QList<QPair<QByteArray, bool>> ids;
    for (const TPclMove& move : OidMovesAt(copyB, overlay, 18.8, 41))
        ids << qMakePair(move.Text, move.Small);
    const QList<QPair<QByteArray, bool>> expected{{"12345678901234", true}, {"1234567890123", false}};
    EXPECT_EQ(ids, expected) << "box 9 of each slot";
    // Ten characters here against twelve for box 3 on the next line: the width goes with the place
    // on the form, not with the amount.
    EXPECT_EQ(OidMovesAt(copyB, overlay, 16.8, 38).value(0).Text, "      7.00") << "box 7 beside the block";
    EXPECT_EQ(OidMovesAt(copyB, overlay, 9.8, 38).value(0).Text, "        3.00") << "box 3 on the TINs' row";
    EXPECT_EQ(OidMovesAt(copyB, overlay, 9.8, 7).value(0).Text, "36-1234567");

    for (const bool fedCopyA : {true, false}) {
        SCOPED_TRACE(fedCopyA);
        ASSERT_TRUE(RunLaser(*window, [&](TLaserDlg& dialog) {
            dialog.chIRSCopy->setChecked(fedCopyA);
            dialog.chA->click();
        })) << LastError.toStdString();
        const QByteArray copyA = Jobs().back().Bytes;
        // Same box, same row; only the padding changes with the federal choice, so the texts are
        // compared with their blanks.
        EXPECT_EQ(OidMovesAt(copyA, QByteArray(), 16.8, 38).value(0).Text,
                  fedCopyA ? QByteArray("        7.00") : QByteArray("      7.00"));
        if (fedCopyA) {
            EXPECT_EQ(OidMovesAt(copyA, QByteArray(), 11.8, 3).value(0).Text, "RECIPIENT 1");
            EXPECT_EQ(OidMovesAt(copyA, QByteArray(), 14.8, 3).value(0).Text, "1 MAIN ST") << "the street line";
        }
    }
}

// The transmittal of boxes 1, 2 and 6 with box 4 federal; the type box at column 19 of row 28.25.
TEST_F(RawLayoutsTest, LaserOid1096ReportsBoxesOneTwoAndSixAndTicksItsTypeBox)
{
    // The total is 100 + 20 + 5 from the first return and 250.50 from the second, 375.50. Early
    // and Investment are filled in to show that they stay out of it, and the void return adds to
    // neither figure.
    AddReturns(4, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Original", 100.0}, {"Other", 20.0}, {"OriginalUS", 5.0}, {"Federal", 10.0},
                 {"Early", 70.0}, {"Investment", 80.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Original", 250.5}, {"Federal", 1.0}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Original", 1000.0}, {"Federal", 1000.0}, {"Summary", true}, {"Void", true}}});
    TFormTemplate* window = OpenForm(4);
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
    QHash<double, QByteArray> figures; // column -> text on the row of the figures
    bool box = false;
    for (const TPclMove& move : ReadPclJob(Jobs().back().Bytes, QByteArray()).Moves) {
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        box = box || (std::abs(move.Row - 28.25) < 1e-5 && std::abs(move.Column - 19 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(4), "36-1234567") << "an EIN at column 4";
    EXPECT_EQ(figures.value(34), "2") << "forms tallied";
    EXPECT_EQ(figures.value(43), "      11.00");
    EXPECT_EQ(figures.value(60), "         375.50");
    EXPECT_TRUE(box) << "the 1099-OID box";
}

// The insured's block at column 37.5: six closed-up lines over the overlay with the SSN masked when
// truncating; on copy A with "Fed Copy A" the insured's own lines, the ZIP unsplit and both SSNs whole.
TEST_F(RawLayoutsTest, LaserLtcPrintsTheInsuredsBlockOrItsOwnLinesOnFedCopyA)
{
    DesktopSettings().TruncateSSN = true;
    // The second name line is empty so that closing up can be seen: the street moves to the next
    // row over the overlay and stays in its own place on the federal copy.
    TFormTemplate* window = OpenFilled(15, 1, [](int, QVariantHash& values) {
        values.insert("InsTIN", "111223333");
        values.insert("InsName1", "SAM INSURED");
        values.insert("InsName2", "");
        values.insert("InsStreet", "9 OAK AVE");
        values.insert("InsCity", "TROY");
        values.insert("InsState", "NY");
        values.insert("InsZip", "121801234");
        values.insert("Certified", QDate(2012, 6, 15));
    });
    const QByteArray overlay = WriteOverlay("LTCB.OVR");
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) {
        // Suppression is asked for in both runs, so the whole numbers in the second one come from
        // the federal copy A and not from a different setting.
        dialog.chSuppressTIN->setChecked(true);
        CheckCopyB(dialog);
    })) << LastError.toStdString();
    const QByteArray copyB = Jobs().back().Bytes;
    EXPECT_EQ(OidMovesAt(copyB, overlay, 9.8, 53).value(0).Text, "XXX-XX-3333");
    EXPECT_EQ(OidMovesAt(copyB, overlay, 9.7, 23).value(0).Text, "XXX-XX-6781");
    EXPECT_EQ(OidMovesAt(copyB, overlay, 11.8, 37.5).value(0).Text, "SAM INSURED");
    EXPECT_EQ(OidMovesAt(copyB, overlay, 12.8, 37.5).value(0).Text, "9 OAK AVE") << "the street moves up";
    EXPECT_EQ(OidMovesAt(copyB, overlay, 13.8, 37.5).value(0).Text, "TROY NY 12180-1234");
    EXPECT_EQ(OidMovesAt(copyB, overlay, 18.8, 56.6).value(0).Text, "06152012");

    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) {
        dialog.chSuppressTIN->setChecked(true);
        dialog.chIRSCopy->setChecked(true);
        dialog.chA->click();
    })) << LastError.toStdString();
    const QByteArray copyA = Jobs().back().Bytes;
    EXPECT_EQ(OidMovesAt(copyA, QByteArray(), 9.8, 53).value(0).Text, "111-22-3333");
    EXPECT_EQ(OidMovesAt(copyA, QByteArray(), 11.7, 37.5).value(0).Text, "SAM INSURED");
    EXPECT_EQ(OidMovesAt(copyA, QByteArray(), 14.7, 37.5).value(0).Text, "9 OAK AVE");
    EXPECT_EQ(OidMovesAt(copyA, QByteArray(), 16.7, 37.5).value(0).Text, "TROY, NY 121801234");
    // The federal copy starts the insured's lines at 11.7, the block at 11.8. The tolerance of
    // 1e-5 keeps the two apart, and an empty list means that no move was made there, not even a
    // blank one.
    EXPECT_TRUE(OidMovesAt(copyA, QByteArray(), 11.8, 37.5).isEmpty()) << "no block on the federal copy A";
}

// The transmittal of boxes 1 and 2 with no federal figure; the type box at column 8.75 of row 28.25.
TEST_F(RawLayoutsTest, LaserLtc1096ReportsBoxesOneAndTwoAndTicksItsTypeBox)
{
    // Boxes 1 and 2 are added together: 100 + 20 + 230.50 = 350.50, with the void return left out.
    AddReturns(15, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Box1", 100.0}, {"Box2", 20.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Box1", 230.5}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Box1", 1000.0}, {"Summary", true}, {"Void", true}}});
    TFormTemplate* window = OpenForm(15);
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
    QHash<double, QByteArray> figures;
    bool box = false;
    for (const TPclMove& move : ReadPclJob(Jobs().back().Bytes, QByteArray()).Moves) {
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        box = box || (std::abs(move.Row - 28.25) < 1e-5 && std::abs(move.Column - 8.75 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(34), "2");
    EXPECT_FALSE(figures.contains(43)) << "no federal figure";
    EXPECT_EQ(figures.value(60), "         350.50");
    EXPECT_TRUE(box) << "the 1099-LTC box";
}

// The transmittal of box 2 as the total, no federal figure, the type box at column 40 of row 28.25.
TEST_F(RawLayoutsTest, LaserS1096ReportsGrossAsTheTotalAndTicksItsTypeBox)
{
    // The total is 100 + 230.50. The Tax of 20.00 in the first return shows that only Gross is
    // counted.
    AddReturns(14, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Closing", QDate(2012, 6, 15)}, {"Gross", 100.0}, {"Tax", 20.0}, {"Summary", true}},
                {{"Name1", "TWO"}, {"Closing", QDate(2012, 7, 1)}, {"Gross", 230.5}, {"Summary", true}},
                {{"Name1", "VOID"}, {"Closing", QDate(2012, 7, 2)}, {"Gross", 1000.0}, {"Summary", true},
                 {"Void", true}}});
    TFormTemplate* window = OpenForm(14);
    ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
    QHash<double, QByteArray> figures;
    bool box = false;
    for (const TPclMove& move : ReadPclJob(Jobs().back().Bytes, QByteArray()).Moves) {
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        box = box || (std::abs(move.Row - 28.25) < 1e-5 && std::abs(move.Column - 40 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(34), "2");
    EXPECT_EQ(figures.value(60), "         330.50");
    EXPECT_EQ(figures.size(), 3) << "the TIN, the count and the total: no federal figure";
    EXPECT_TRUE(box) << "the 1099-S box";
}

// A return without a date of closing leaves box 1 empty; the next one prints its date there.
TEST_F(RawLayoutsTest, LaserSWithoutAClosingDatePrintsNothingInBoxOne)
{
    // The dated return comes second, so a date wrongly kept from one return to the next could not
    // hide: the first box must already be empty.
    AddReturns(14, QStringLiteral("ACME"),
               {{{"Name1", "NO DATE"}, {"Closing", QVariant()}, {"Gross", 100.0}, {"Receive", true},
                 {"Description1", "LOT 7"}, {"Description4", "ALBANY COUNTY"}},
                {{"Name1", "DATED"}, {"Closing", QDate(2012, 6, 15)}, {"Gross", 50.0}}});
    TFormTemplate* window = OpenForm(14);
    const QByteArray overlay = WriteOverlay("SB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    const QByteArray copyB = Jobs().back().Bytes;
    QList<QByteArray> dates;
    // Collects both slots in print order. The undated return gives an empty text and not a missing
    // entry, so the list has two elements.
    for (const TPclMove& move : OidMovesAt(copyB, overlay, 4.5, 40))
        dates << move.Text;
    EXPECT_EQ(dates, (QList<QByteArray>{"", "06/15/2012"})) << "box 1 of the dated return only";
    EXPECT_EQ(OidMovesAt(copyB, overlay, 16.4, 62.5).value(0).Text, "X") << "box 4";
    EXPECT_EQ(OidMovesAt(copyB, overlay, 11, 39).value(0).Text, "LOT 7");
    EXPECT_EQ(OidMovesAt(copyB, overlay, 14, 39).value(0).Text, "ALBANY COUNTY") << "the fourth line of box 3";
}


// The texts printed at an absolute row and column of the job.
QList<QByteArray> DonTextsAt(const QByteArray& pcl, const QByteArray& overlay, double row, double column)
{
    QList<QByteArray> found;
    for (const TPclMove& move : ReadPclJob(pcl, overlay).Moves)
        if (std::abs(move.Column - column * 30) < 1e-3 && std::abs(move.Row - row) < 1e-5)
            found << move.Text;
    return found;
}

// The second 1098-C of a page prints 33 rows below the first, its CORRECTED mark too;
// box 6a prints its yes or its no.
TEST_F(RawLayoutsTest, Laser1098CSecondSlotPrintsEveryFieldThirtyThreeRowsLower)
{
    // The two returns have opposite values for the correction mark, box 6a and the date. A field
    // printed in the wrong slot would therefore appear where the other return must be blank.
    AddReturns(18, QStringLiteral("ACME"),
               {{{"Name1", "FIRST"}, {"Box3", "1GCEK19T41E100001"}, {"Box6a", true}, {"Box4b", QVariant()}},
                {{"Name1", "SECOND"}, {"CorrectedG", true}, {"Box3", "1GCEK19T41E100002"}, {"Box6a", false},
                 {"Box4b", QDate(2012, 5, 6)}}});
    TFormTemplate* window = OpenForm(18);
    const QByteArray overlay = WriteOverlay("1098CB.OVR");
    ASSERT_TRUE(RunLaser(*window, CheckCopyB)) << LastError.toStdString();
    const QByteArray copyB = Jobs().back().Bytes;
    // value(0) gives an empty text when nothing was printed there, so a missing move and a blank
    // one both pass.
    EXPECT_TRUE(DonTextsAt(copyB, overlay, 1.8, 29.5).value(0).trimmed().isEmpty()) << "the first is no correction";
    EXPECT_EQ(DonTextsAt(copyB, overlay, 34.8, 29.5), QList<QByteArray>{"X"});
    EXPECT_EQ(DonTextsAt(copyB, overlay, 12.8, 40), QList<QByteArray>{"1GCEK19T41E100001"});
    // 12.8 + 33 = 45.8; the other second-slot rows are found in the same way.
    EXPECT_EQ(DonTextsAt(copyB, overlay, 45.8, 40), QList<QByteArray>{"1GCEK19T41E100002"});
    EXPECT_EQ(DonTextsAt(copyB, overlay, 17, 3), QList<QByteArray>{"FIRST"}) << "the block's second line";
    EXPECT_EQ(DonTextsAt(copyB, overlay, 50, 3), QList<QByteArray>{"SECOND"});
    EXPECT_TRUE(DonTextsAt(copyB, overlay, 16.6, 45).value(0).trimmed().isEmpty()) << "no date, no text";
    EXPECT_EQ(DonTextsAt(copyB, overlay, 49.6, 45), QList<QByteArray>{"05/06/2012"});
    // Box 6a: exactly one of its two marks.
    EXPECT_EQ(DonTextsAt(copyB, overlay, 26.52, 26.6), QList<QByteArray>{"X"}) << "yes";
    EXPECT_TRUE(DonTextsAt(copyB, overlay, 26.52, 32.8).value(0).trimmed().isEmpty());
    EXPECT_TRUE(DonTextsAt(copyB, overlay, 59.52, 26.6).value(0).trimmed().isEmpty());
    EXPECT_EQ(DonTextsAt(copyB, overlay, 59.52, 32.8), QList<QByteArray>{"X"}) << "no";
}

} // namespace

// The 1098-T reports no amount on the transmittal: its total is zero, blank
// under the zero rule and 0.00 without it; its box is the type row's column 29.
TEST_F(RawLayoutsTest, LaserT98T1096TicksColumn29AndItsTotalIsZero)
{
    // The same two returns are printed under both settings of the zero rule, so only the total may
    // change between the runs while the count and the tick stay.
    TFormTemplate* window = OpenFilled(20, 2);
    int job = 0;
    for (const bool suppressZero : {true, false}) {
        SCOPED_TRACE(suppressZero);
        DesktopSettings().SuppressZero = suppressZero;
        ASSERT_TRUE(RunLaser(*window, [](TLaserDlg& dialog) { dialog.chSummary->click(); })) << LastError.toStdString();
        QHash<double, QByteArray> figures; // column -> text on the row of the figures
        bool box = false;
        for (const TPclMove& move : ReadPclJob(Jobs().value(job++).Bytes, QByteArray()).Moves) {
            if (std::abs(move.Row - 19.8) < 1e-5)
                figures.insert(move.Column / 30, move.Text);
            box = box || (std::abs(move.Row - 24.25) < 1e-5 && std::abs(move.Column - 29 * 30) < 1e-3 && move.Text == "X");
        }
        EXPECT_EQ(figures.value(34), "2") << "forms tallied";
        // Trimmed because the figure is padded to its column. An empty text is accepted whether
        // the total was printed blank or left out.
        EXPECT_EQ(figures.value(60).trimmed(), suppressZero ? "" : "0.00");
        EXPECT_TRUE(box) << "the 1098-T box";
    }
}
