// The W-2G on the raw engines, read back from the port: its own dot-matrix
// form (cuts of 28, the date won), every laser copy over its overlay with the
// apartment line that moves the city line, copy A with the whole TIN, its
// transmittal with the federal total, and its alignment form.
#include "RawLayoutsFixture.h"

#include <QDate>
#include <cmath>

#include "foundation/ProgramSettings.h"
#include "platform/Field.h"

namespace {

// The form's row in the program's tables: OpenFilled takes it to open the window, and the print
// offsets are indexed by it. The bare 28s in the tests below are character widths, so the two
// numbers agree by chance and must not be merged.
constexpr int kW2GRawRow = 28;

// Two winners: the first with long name and street, no date won (an IRSTAX
// import leaves one so); the second with an apartment.
void W2GRawFill(int record, QVariantHash& values)
{
    // Records count from 1, so two winners hold 100.00 and 200.00, the 300.00 the transmittal test
    // expects as federal total.
    values.insert("Box2", QVariant::fromValue(CurrencyFromCents(record * 10000)));
    if (record == 1) {
        // 32 characters, of which the first 28 end at "THIRTY". The street below has 31 and its
        // cut ends inside "CASINO", so a cut at another width shows up in both.
        values.insert("Name1", QStringLiteral("WINNER WITH A NAME OF THIRTY-TWO"));
        values.insert("Street", QStringLiteral("12345 LONG STREET OF THE CASINO"));
        // An invalid QVariant leaves the date null, which is a different case from a date of zero.
        values.insert("Box4", QVariant());
    } else {
        // Records 3 and 4 of the laser test come through here too, so only the first record lacks
        // a date.
        values.insert("Apartment", QStringLiteral("4B"));
        values.insert("Box4", QDate(2012, 7, 4));
    }
}

class W2GRawRun : public RawLayoutsTest {
protected:
    // Prints through the dot-matrix dialog, where the callback ticks what to print, and splits the
    // newest job into lines. Reading the last job lets a test print more than once. A failed run
    // is recorded but does not stop the test, since a method with a return value cannot use
    // ASSERT.
    QStringList DotMatrixLines(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose)
    {
        EXPECT_TRUE(RunDotMatrix(window, choose)) << LastError.toStdString();
        return ReadDotMatrixStream(Jobs().value(Jobs().size() - 1).Bytes).Lines;
    }
    // The laser counterpart. The overlay bytes go to the reader along with the job, so a caller
    // that prints without an overlay passes an empty array.
    TPclJob LaserJob(TFormTemplate& window, const QByteArray& overlay, const std::function<void(TLaserDlg&)>& choose)
    {
        EXPECT_TRUE(RunLaser(window, choose)) << LastError.toStdString();
        return ReadPclJob(Jobs().value(Jobs().size() - 1).Bytes, overlay);
    }
};

// The text printed at (row, column): a move with nothing after it prints nothing.
QByteArray W2GRawAt(const TPclJob& job, double row, double column)
{
    // Three outcomes stay apart: this marker when nothing moved to the place, an empty string when
    // a move printed nothing, and the text itself. The tests for a missing date rely on the
    // difference.
    QByteArray found = "(no move)";
    for (const TPclMove& move : job.Moves)
        if (std::abs(move.Row - row) < 1e-4 && std::abs(move.Column - column * 30) < 1e-3) {
            // Several moves may hit the same place, so an empty one does not end the search. A
            // later move with text still wins.
            if (!move.Text.isEmpty())
                return move.Text;
            found.clear();
        }
    return found;
}

} // namespace

TEST_F(W2GRawRun, DotMatrixCutsToTwentyEightAndPrintsTheDateWonOnlyWhenThereIsOne)
{
    TFormTemplate* window = OpenFilled(kW2GRawRow, 2, W2GRawFill);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); });
    // A page of 66 lines holds three forms of 22, so the second winner's lines are the first one's
    // plus 22. Indexes count from 0.
    ASSERT_EQ(lines.size(), 66);
    // The window of 31 characters is three wider than the cut, so a name printed too long would
    // fail here instead of being hidden by mid().
    EXPECT_EQ(lines[10].mid(4, 31).trimmed(), "WINNER WITH A NAME OF THIRTY") << "the name cut to 28";
    EXPECT_EQ(lines[12].mid(4, 31).trimmed(), "12345 LONG STREET OF THE CAS");
    EXPECT_TRUE(lines[4].mid(51).trimmed().isEmpty()) << "no date won: nothing, never 12 30 1899";
    EXPECT_EQ(lines[22 + 4].mid(51, 10), "07 04 2012");
    // On this form the apartment joins the street line. The laser copies give it a row of its own.
    EXPECT_EQ(lines[22 + 12].mid(4, 28).trimmed(), "2 MAIN ST #4B");
    EXPECT_EQ(lines[22 + 13].mid(4), FormatCityStateZip32("ALBANY", "NY", "12207", "0001").left(28));
    // From below the first form's city line to the top of the second form nothing may print.
    for (int line = 15; line < 22; ++line)
        EXPECT_TRUE(lines[line].trimmed().isEmpty()) << "line " << line + 1;
}

// Every copy, A included, over its overlay: the copy-A offsets move nothing,
// copy A shows the whole TIN with "Truncate" ticked, the other copies mask it.
TEST_F(W2GRawRun, EveryLaserCopyPrintsOverItsOverlayAndCopyAKeepsTheWholeTin)
{
    TFormTemplate* window = OpenFilled(kW2GRawRow, 4, W2GRawFill);
    ASSERT_NE(window, nullptr);
    // Both offsets are set away from zero on purpose: if the copies used them, the moves would
    // miss the places ExpectLaserForm looks at. They are shared settings, so they go back to zero
    // at the end.
    PrintOffsets().RowOffsets[kW2GRawRow] = 0.5;
    PrintOffsets().ColOffsets[kW2GRawRow] = -0.25;
    DesktopSettings().TruncateSSN = true;
    const auto& items = window->Form().RawLayouts->Laser.Items;
    const int perForm = ApplicableCount(items, true, true);
    for (const auto& [file, label, masked] : {std::tuple{"W2GA.OVR", "A", false}, {"W2GB.OVR", "B", true}}) {
        SCOPED_TRACE(label);
        const QByteArray overlay = WriteOverlay(QLatin1String(file));
        // The label is captured by an initializer because a structured binding cannot be captured
        // directly by a lambda before C++20.
        const TPclJob job = LaserJob(*window, overlay, [label = label](TLaserDlg& dialog) {
            (QByteArray(label) == "A" ? dialog.chA : dialog.chB)->click();
        });
        EXPECT_EQ(Jobs().back().Name, window->windowTitle() + " (" + label + ")");
        // This has to stop the test on failure, as the loop below reads the moves by index up to 4
        // * perForm.
        ASSERT_EQ(job.Moves.size(), 4 * perForm);
        // Three forms fit a page, so four records need two. The fourth is back in the top place,
        // which is what record % 3 gives below.
        EXPECT_EQ(job.PageStarts.size(), 2);
        // ExpectLaserForm gets the window, not a record, so the table's cursor has to advance in
        // step with the record number.
        window->Returns().First();
        for (int record = 0; record < 4; ++record, window->Returns().Next())
            ExpectLaserForm(job.Moves, record * perForm, items, *window, record % 3, 22, true, true, masked);
    }
    PrintOffsets().RowOffsets[kW2GRawRow] = 0;
    PrintOffsets().ColOffsets[kW2GRawRow] = 0;
}

TEST_F(W2GRawRun, TheApartmentLineMovesTheCityLineDownARow)
{
    TFormTemplate* window = OpenFilled(kW2GRawRow, 2, W2GRawFill);
    ASSERT_NE(window, nullptr);
    const QByteArray overlay = WriteOverlay("W2GC.OVR");
    const TPclJob job = LaserJob(*window, overlay, [](TLaserDlg& dialog) { dialog.chC->click(); });
    // The laser city line is built 40 wide, while the dot-matrix test takes the 32-wide one and
    // cuts it to 28.
    const QString city = FormatCityStateZip40("ALBANY", "NY", "12207", "0001");
    EXPECT_EQ(W2GRawAt(job, 14, 3), "12345 LONG STREET OF THE CASINO") << "the street whole";
    EXPECT_EQ(W2GRawAt(job, 15, 3), city.toLatin1()) << "no apartment: the city on row 15";
    EXPECT_EQ(W2GRawAt(job, 22 + 14, 3), "2 MAIN ST");
    // The second form starts 22 rows down. Its apartment takes row 15 of the form, where the first
    // form has its city, and pushes the city to row 16.
    EXPECT_EQ(W2GRawAt(job, 22 + 15, 3), "APT/SUITE # 4B");
    EXPECT_EQ(W2GRawAt(job, 22 + 16, 3), city.toLatin1());
    // An empty string and not "(no move)": the printer is still sent to the date's place, but no
    // text follows.
    EXPECT_EQ(W2GRawAt(job, 5.8, 50.5), "") << "no date won, nothing";
    EXPECT_EQ(W2GRawAt(job, 22 + 5.8, 50.5), "07/04/2012");
}

// The federal total between the count and the total, blank when zero under
// the zero rule; the W-2G's box in the transmittal's upper row.
TEST_F(W2GRawRun, TheTransmittalShowsTheFederalTotalAndTicksTheW2GBox)
{
    TFormTemplate* window = OpenFilled(kW2GRawRow, 2, [](int record, QVariantHash& values) {
        W2GRawFill(record, values);
        // 1,500.00 and 3,000.00, which add up to the 4500.00 expected below, printed without a
        // thousands separator.
        values.insert("Box1", QVariant::fromValue(CurrencyFromCents(record * 150000)));
        values.insert("Box7", QVariant::fromValue(TCurrency(0))); // the Totals' own tests hold box 7 out
    });
    ASSERT_NE(window, nullptr);
    SetClientField("ACME", "TINType", "EIN");
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 1), "2");
    EXPECT_EQ(lines[12].mid(45, 11), "     300.00") << "boxes 2 of both";
    EXPECT_EQ(lines[12].mid(62, 13), "      4500.00") << "boxes 1 of both";
    // Taken to the end of the line, so any second mark to the right of this one would fail the
    // test too.
    EXPECT_EQ(lines[17].mid(6), "X");

    // Keyed by column after division by 30, and looked up exactly: a move to 1290 gives 43. Rows
    // are compared with a tolerance instead.
    QHash<double, QByteArray> figures;
    bool box = false;
    // Binding the loop to a member of the returned job keeps the whole temporary alive until the
    // loop ends.
    for (const TPclMove& move : LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) { dialog.chSummary->click(); }).Moves) {
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        box = box || (std::abs(move.Row - 24.25) < 1e-5 && std::abs(move.Column - 3.6 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(43), "     300.00");
    EXPECT_TRUE(box);

}

TEST_F(W2GRawRun, AZeroFederalTotalIsLeftBlankUnderTheZeroRule)
{
    TFormTemplate* window = OpenFilled(kW2GRawRow, 2, [](int record, QVariantHash& values) {
        W2GRawFill(record, values);
        // Replaces the amount W2GRawFill has just set, so it must come after that call.
        values.insert("Box2", QVariant::fromValue(TCurrency(0)));
    });
    ASSERT_NE(window, nullptr);
    DesktopSettings().SuppressZero = true;
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
    ASSERT_EQ(lines.size(), 66);
    // The count still prints on this line, which shows that the blank below comes from the zero
    // rule and not from a line that was never printed.
    EXPECT_EQ(lines[12].mid(37, 1), "2");
    // Columns 40 to 59 cover the whole field of the federal total at 45 to 55 and stop short of
    // the next total at 62.
    EXPECT_TRUE(lines[12].mid(40, 20).trimmed().isEmpty()) << "a zero federal total left blank";
}

TEST_F(W2GRawRun, TheAlignmentFormShowsTodayAsTheDateWonAndLeavesTheTableAlone)
{
    TFormTemplate* window = OpenFilled(kW2GRawRow, 2, W2GRawFill);
    ASSERT_NE(window, nullptr);
    // Counted before printing, so that a sample record left behind in the table would show at the
    // end.
    const int rows = window->Returns().RecordCount();
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    });
    // One form of 22 lines instead of the full page of 66 that the returns print on.
    ASSERT_EQ(lines.size(), 22) << "one form";
    EXPECT_EQ(lines[4].mid(51, 10), QDate::currentDate().toString("MM dd yyyy"));
    // The comparison runs to the end of the line, so it fixes the sample name at exactly 28
    // characters.
    EXPECT_EQ(lines[10].mid(4), QString(28, u'X'));
    EXPECT_EQ(lines[2].mid(35, 11), "       0.00") << "amounts show as 0.00";
    EXPECT_EQ(window->Returns().RecordCount(), rows);
    // Browse state shows that no insert or edit is left pending in the table the user is working
    // on.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
}
