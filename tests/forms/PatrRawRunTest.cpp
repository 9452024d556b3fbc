// The 1099-PATR on the raw engines, read back from the port: every box at
// its place on the dot matrix and the laser, box 10's type of credit without
// its amount, the alignment form and the 1096 of each engine.
#include "RawLayoutsFixture.h"

#include <cmath>

#include "foundation/ProgramSettings.h"
#include "platform/Field.h"

namespace {

// The same row has to go to AddReturns, OpenFilled and OpenForm, so that the window opened is the
// one for the returns just added.
constexpr int kPatrRawRow = 5;

// The text sent after the move to (row, column) of any 22-line slot on `page`; "<no move>" when none.
QByteArray PatrRawTextAt(const TPclJob& job, double row, double column, int page = 0)
{
    // Rows are reduced modulo 22, so a text in any slot answers to its row within the form: row
    // 23.75 is found as 1.75. Columns are stored at 30 units each, so column 29.5 is 885. The
    // first matching move wins, which makes this unfit for telling one slot from another.
    for (const TPclMove& move : job.Moves)
        if (move.Page == page && std::abs(std::fmod(move.Row, 22) - row) < 1e-5
            && std::abs(move.Column - column * 30.0) < 1e-3)
            return move.Text;
    // A marker instead of an empty result keeps a position that was never moved to apart from a
    // move followed by no text.
    return QByteArray("<no move>");
}

// Amounts are given in whole cents: 123450 becomes 1234.50.
QVariant PatrRawMoney(qint64 cents)
{
    return QVariant::fromValue(CurrencyFromCents(cents));
}

// A distinct amount in every box, the second TIN notice and a correction;
// the second return carries a type of credit without its amount.
void PatrRawEveryBox(int record, QVariantHash& values)
{
    // Records count from 1. The first has the notice, an apartment and a box 10 amount; the second
    // has none of these but still names a credit type. InvestmentCredit is negative so that the
    // parentheses are covered as well.
    values.insert("CorrectedG", true);
    values.insert("SecondTINNotice", record == 1);
    values.insert("Street", "1 MAIN ST");
    values.insert("Apartment", record == 1 ? "4B" : "");
    values.insert("Patronage", PatrRawMoney(123450));
    values.insert("NonPatronage", PatrRawMoney(200));
    values.insert("PerUnitRetain", PatrRawMoney(300));
    values.insert("Federal", PatrRawMoney(400));
    values.insert("Redemption", PatrRawMoney(500));
    values.insert("DomesticDeduction", PatrRawMoney(600));
    values.insert("InvestmentCredit", PatrRawMoney(-700));
    values.insert("WorkOpportunityCredit", PatrRawMoney(800));
    values.insert("PatronAMTAdjustment", PatrRawMoney(900));
    values.insert("Box10", PatrRawMoney(record == 1 ? 1000 : 0));
    values.insert("Box10Type", record == 1 ? "SMALL EMP HLTHC" : "BIODIESEL");
}

class PatrRawRun : public RawLayoutsTest {
protected:
    TPclJob LaserJob(TFormTemplate& window, const char* overlayFile, const std::function<void(TLaserDlg&)>& choose)
    {
        // A null overlayFile stands for preprinted stock: nothing is written and the job is read
        // with an empty overlay. Otherwise the file is written before the run, and its bytes go to
        // the reader along with the job.
        const QByteArray overlay = overlayFile ? WriteOverlay(QLatin1String(overlayFile)) : QByteArray();
        // EXPECT_TRUE is used because an ASSERT macro returns without a value and will not compile
        // in a function that returns one. The reading therefore goes on after a failed run.
        EXPECT_TRUE(RunLaser(window, choose)) << LastError.toStdString();
        return ReadPclJob(Jobs().value(Jobs().size() - 1).Bytes, overlay);
    }
    QStringList DotMatrixLines(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose)
    {
        EXPECT_TRUE(RunDotMatrix(window, choose)) << LastError.toStdString();
        // The last job sent is the one just run, so earlier jobs of the same test do not matter.
        return ReadDotMatrixStream(Jobs().value(Jobs().size() - 1).Bytes).Lines;
    }
    // Boxes 4 and 6 to 10 report nothing in the total; a return without the
    // 1096 mark and a void one add nothing.
    TFormTemplate* OpenFor1096()
    {
        // ONE adds 100 + 20 + 3 + 0.5 = 123.50 to the total and 10 to the federal tax; TWO adds 1
        // to the tax, which makes 11, and nothing to the total. Two forms are counted. The large
        // amounts on UNMARKED and VOID would show at once if either return were let in.
        AddReturns(kPatrRawRow, QStringLiteral("ACME"),
                   {{{"Name1", "ONE"}, {"Patronage", 100.0}, {"NonPatronage", 20.0}, {"PerUnitRetain", 3.0},
                     {"Redemption", 0.5}, {"Federal", 10.0}, {"DomesticDeduction", 60.0}, {"Box10", 70.0},
                     {"Summary", true}},
                    {{"Name1", "TWO"}, {"Federal", 1.0}, {"InvestmentCredit", 7.0}, {"PatronAMTAdjustment", 9.0},
                     {"WorkOpportunityCredit", 8.0}, {"Summary", true}},
                    {{"Name1", "UNMARKED"}, {"Patronage", 500.0}, {"Federal", 500.0}},
                    {{"Name1", "VOID"}, {"Patronage", 1000.0}, {"Federal", 1000.0}, {"Summary", true}, {"Void", true}}});
        return OpenForm(kPatrRawRow);
    }
};

void PatrRawCheckForms(TDotMatrixDlg& dialog)
{
    dialog.chForm->click();
}

} // namespace

TEST_F(PatrRawRun, DotMatrixPrintsEveryBoxAtItsColumnAndTheTypeOfCreditWithoutItsAmount)
{
    DesktopSettings().TruncateSSN = true; // the dot-matrix form prints the TIN in full all the same
    TFormTemplate* window = OpenFilled(kPatrRawRow, 2, PatrRawEveryBox);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, PatrRawCheckForms);
    // A page is three slots of 22 lines, so two returns still give 66 lines.
    ASSERT_EQ(lines.size(), 66);
    const struct {
        int Line;
        int Column;
        const char* Text;
    } items[] = {
        {1, 33, "X"},
        {3, 41, "    1234.50"},
        {5, 41, "       2.00"},
        {7, 41, "       3.00"},
        {9, 9, "36-1234567"},
        {9, 26, "123-45-6781"},
        {9, 41, "       4.00"},
        {12, 41, "       5.00"},
        {12, 55, "       6.00"},
        {14, 7, "1 MAIN ST #4B"},
        {14, 55, "(     7.00)"},
        {16, 41, "       8.00"},
        {16, 55, "       9.00"},
        {18, 7, "ACCT-1"},
        {18, 36, "X"},
        {18, 41, "      10.00"},
        {18, 53, "SMALL EMP HLTHC"},
    };
    for (const auto& item : items)
        EXPECT_EQ(lines[item.Line - 1].mid(item.Column - 1, int(qstrlen(item.Text))), item.Text)
            << "line " << item.Line << " column " << item.Column;
    // The first 32 columns take in column 25, where the VOID mark goes, and stop just short of the
    // correction X in column 33.
    EXPECT_TRUE(lines[0].left(32).trimmed().isEmpty()) << "no VOID mark on a return";
    const QString second = lines[22 + 17];
    EXPECT_TRUE(second.mid(35, 17).trimmed().isEmpty()) << "no mark and no box 10 amount: " << second.toStdString();
    EXPECT_EQ(second.mid(52).trimmed(), "BIODIESEL") << "the type of credit alone";
}

TEST_F(PatrRawRun, LaserPrintsEveryBoxAtItsRowAndColumnAndTheTypeOfCreditWithoutItsAmount)
{
    TFormTemplate* window = OpenFilled(kPatrRawRow, 2, PatrRawEveryBox);
    ASSERT_NE(window, nullptr);
    const TPclJob copyB = LaserJob(*window, "PATB.OVR", [](TLaserDlg& dialog) { dialog.chB->click(); });
    const struct {
        double Row, Column;
        const char* Text;
    } items[] = {
        {1.75, 29.5, "X"},
        {3.8, 38, "     1234.50"},
        {5.8, 38, "        2.00"},
        {7.8, 38, "        3.00"},
        {9.7, 7, "36-1234567"},
        {9.7, 23, "123-45-6781"},
        {9.8, 38, "        4.00"},
        {12.8, 38, "        5.00"},
        {12.8, 52, "        6.00"},
        {14.8, 52, "(      7.00)"},
        {16.8, 38, "        8.00"},
        {16.8, 52, "        9.00"},
        {18.8, 4, "ACCT-1"},
        {18.75, 33, "X"},
        {18.8, 38, "       10.00"},
        {18.8, 51, "SMALL EMP HLTHC"},
    };
    // Both returns print the same amounts in boxes 1 to 9, so a match in either slot will do. Box
    // 10 and the notice mark differ, which is why the second return is checked separately below.
    for (const auto& item : items)
        EXPECT_EQ(PatrRawTextAt(copyB, item.Row, item.Column), item.Text)
            << "row " << item.Row << " column " << item.Column;
    // The second return, in the next slot: the type and no amount.
    QHash<double, QByteArray> secondSlot; // column -> text on row 18.8
    // The slot height is taken off instead of using a remainder, so this matches the second slot
    // alone; PatrRawTextAt would also accept the first return's row.
    for (const TPclMove& move : copyB.Moves)
        if (std::abs(move.Row - 22 - 18.8) < 1e-5)
            secondSlot.insert(move.Column / 30, move.Text);
    // value() gives an empty text for a column that is not in the hash, so this passes whether
    // there was no move or a move with nothing after it.
    EXPECT_EQ(secondSlot.value(38), "") << "box 10 of 0";
    EXPECT_EQ(secondSlot.value(51), "BIODIESEL");
}

TEST_F(PatrRawRun, PreprintedLaserCopyAPrintsTheNameLinesStreetAndCityAtFixedRowsWithFedCopyA)
{
    TFormTemplate* window = OpenFilled(kPatrRawRow, 1, PatrRawEveryBox);
    ASSERT_NE(window, nullptr);
    const TPclJob copyA = LaserJob(*window, nullptr, [](TLaserDlg& dialog) {
        dialog.chIRSCopy->setChecked(true);
        dialog.chA->click();
    });
    EXPECT_EQ(PatrRawTextAt(copyA, 11.8, 3), "RECIPIENT 1");
    EXPECT_EQ(PatrRawTextAt(copyA, 12.8, 3), "TRUSTEE");
    EXPECT_EQ(PatrRawTextAt(copyA, 14.8, 3), "1 MAIN ST #4B");
    EXPECT_EQ(PatrRawTextAt(copyA, 16.8, 3), "ALBANY NY 12207-0001");
    // Row 13.8 lies between the second name line and the street, where a block of consecutive
    // lines would have put its third. The marker shows that there was no move there at all.
    EXPECT_EQ(PatrRawTextAt(copyA, 13.8, 3), "<no move>") << "never the six-line block";
}

// The alignment form: VOID, the second TIN notice and box 10's type of 15 "X"; nothing is posted.
TEST_F(PatrRawRun, DotMatrixAlignmentShowsTheMarksAndFifteenXInTheTypeOfCredit)
{
    TFormTemplate* window = OpenFilled(kPatrRawRow, 1);
    ASSERT_NE(window, nullptr);
    // The stored value is read before the run, so that the sample X's can be shown not to have
    // reached the table.
    const QString before = window->Returns().FieldByName(QStringLiteral("Box10Type")).AsString();
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) {
        dialog.chForm->click();
        dialog.chAlign->click();
    });
    // The alignment run prints a single slot of 22 lines, not a full page of 66.
    ASSERT_EQ(lines.size(), 22) << "one form";
    EXPECT_EQ(lines[0].mid(24, 1), "X") << "VOID";
    EXPECT_EQ(lines[17].mid(35, 1), "X") << "second TIN notice";
    // Index 52 is column 53, where the real type of credit is printed, and 15 characters is just
    // the length of SMALL EMP HLTHC.
    EXPECT_EQ(lines[17].mid(52), QString(15, u'X')) << "box 10's type of credit";
    EXPECT_EQ(lines[10].mid(6, 32), QString(32, u'X'));
    // The cursor is put back on the first return, so the comparison does not depend on where the
    // run left it.
    window->Returns().First();
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Box10Type")).AsString(), before) << "nothing posted";
}

TEST_F(PatrRawRun, DotMatrix1096ReportsBoxesOneTwoThreeAndFiveWithBoxFourFederalAndTicksColumn27)
{
    TFormTemplate* window = OpenFor1096();
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[12].mid(37, 1), "2") << "forms tallied";
    // The federal tax is 10 from ONE and 1 from TWO, right-aligned in 11 columns. The unmarked
    // return would have made it 511.
    EXPECT_EQ(lines[12].mid(45, 11), "      11.00") << "box 4";
    EXPECT_EQ(lines[12].mid(62, 13), "       123.50") << "boxes 1, 2, 3 and 5";
    // One X from column 27 on and nothing to its left means that no other form's box is ticked on
    // this line.
    EXPECT_EQ(lines[21].mid(26).trimmed(), "X") << "the 1099-PATR box";
    EXPECT_EQ(lines[21].left(26).trimmed(), "");
}

TEST_F(PatrRawRun, Laser1096ReportsTheTotalsAndTicksRow28Point25Column24)
{
    TFormTemplate* window = OpenFor1096();
    ASSERT_NE(window, nullptr);
    const TPclJob job = LaserJob(*window, nullptr, [](TLaserDlg& dialog) { dialog.chSummary->click(); });
    QHash<double, QByteArray> figures; // column -> text on the row of the figures
    bool box = false;
    // The rows are compared as they stand, because the 1096 is longer than a 22-line slot:
    // PatrRawTextAt would reduce row 28.25 to 6.25 and never find the tick.
    for (const TPclMove& move : job.Moves) {
        if (std::abs(move.Row - 19.8) < 1e-5)
            figures.insert(move.Column / 30, move.Text);
        // Once found, the tick stays found, since later moves can only add to the result. Column
        // 24 is 720 units.
        box = box || (std::abs(move.Row - 28.25) < 1e-5 && std::abs(move.Column - 24 * 30) < 1e-3 && move.Text == "X");
    }
    EXPECT_EQ(figures.value(34), "2") << "forms tallied";
    EXPECT_EQ(figures.value(43), "      11.00");
    EXPECT_EQ(figures.value(60), "         123.50");
    EXPECT_TRUE(box) << "the 1099-PATR box";
}
