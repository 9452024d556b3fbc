// The 1099-SA on the raw engines, read back from the port: box 5's three
// marks on their own lines in the window's order, the distribution code as
// stored, the recipient's TIN in full on dot matrix and masked on PCL, and
// the 1096's 1099-SA box.
#include "RawLayoutsFixture.h"

#include <cmath>

#include "foundation/ProgramSettings.h"
#include "platform/Field.h"

namespace {

// The form row that all three tests pass on when they add returns or open the window, so it must
// stay the row whose fields SaRawFill sets.
constexpr int kSaRawRow = 16;

// Return 1: an HSA with both amounts and code 1; return 2: an MA MSA with box 4 and code 4.
void SaRawFill(int record, QVariantHash& values)
{
    // Records count from 1, and any number other than 1 gets the second return's values. The two
    // differ in every amount, in the code and in the box 5 mark, so a value printed in the wrong
    // slot shows up.
    const bool first = record == 1;
    values.insert("TIN", "123456789");
    values.insert("TINType", "SSN");
    values.insert("Box1", QVariant::fromValue(CurrencyFromCents(first ? 150000 : 2000)));
    // The amounts are in cents. -1250 must come out as 12.50 in parentheses, and the second
    // return's 0 lets the zero rule be seen at work.
    values.insert("Box2", QVariant::fromValue(CurrencyFromCents(first ? -1250 : 0)));
    values.insert("DistributionCode", first ? "1" : "4");
    values.insert("Box4", QVariant::fromValue(CurrencyFromCents(first ? 0 : 987654)));
    values.insert("Box5HSA", first);
    // Archer stays false on both returns, so its line has to be empty in every slot while the
    // lines around it carry a mark.
    values.insert("Box5Archer", false);
    values.insert("Box5MSA", !first);
}

// The texts sent after the moves to (row, column) of any slot of 22 lines, but the empty ones.
QList<QByteArray> SaRawTextsAt(const TPclJob& job, double row, double column)
{
    // The remainder by 22 folds all slots onto the first: a move to row 31.8 counts as row 9.8.
    // Columns are compared at 30 units each, so column 23 means 690. The row tolerance is fine
    // enough to keep 9.75 and 9.8 apart. Texts keep the job's order, which puts the first return
    // before the second.
    QList<QByteArray> found;
    for (const TPclMove& move : job.Moves)
        if (std::abs(move.Column - column * 30) < 1e-3 && std::abs(std::fmod(move.Row, 22) - row) < 1e-5
            && !move.Text.isEmpty())
            found << move.Text;
    return found;
}

class SaRawRun : public RawLayoutsTest {
protected:
    QStringList DotMatrixLines(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose)
    {
        // EXPECT is used because an ASSERT cannot leave a function that returns a value. After a
        // failed run the reading below still goes on, and LastError tells why.
        EXPECT_TRUE(RunDotMatrix(window, choose)) << LastError.toStdString();
        return ReadDotMatrixStream(Jobs().value(Jobs().size() - 1).Bytes).Lines;
    }
    TPclJob LaserJob(TFormTemplate& window, const QByteArray& overlay, const std::function<void(TLaserDlg&)>& choose)
    {
        EXPECT_TRUE(RunLaser(window, choose)) << LastError.toStdString();
        return ReadPclJob(Jobs().value(Jobs().size() - 1).Bytes, overlay);
    }
};

} // namespace

TEST_F(SaRawRun, DotMatrixPrintsTheBoxesAtThePaperFormsColumnsAndTheTinInFull)
{
    // Truncation is switched on so that the full TIN expected below proves that dot matrix ignores
    // the setting.
    DesktopSettings().TruncateSSN = true;
    DesktopSettings().SuppressZero = true;
    TFormTemplate* window = OpenFilled(kSaRawRow, 2, SaRawFill);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[8].mid(25, 11), "123-45-6789") << "never masked here";
    EXPECT_EQ(lines[8].mid(40, 12), "     1500.00");
    EXPECT_EQ(lines[8].mid(54, 12), "(     12.50)");
    EXPECT_EQ(lines[11].mid(45, 1), "1");
    EXPECT_EQ(lines[11].mid(54).trimmed(), "") << "a zero box 4 under the zero rule";
    EXPECT_EQ(lines[12].mid(46, 1), "X") << "HSA";
    EXPECT_EQ(lines[13].mid(40).trimmed(), "") << "no Archer MSA";
    EXPECT_EQ(lines[15].mid(40).trimmed(), "") << "no MA MSA";
    EXPECT_EQ(lines[22 + 8].mid(54).trimmed(), "") << "a zero box 2 under the zero rule";
    EXPECT_EQ(lines[22 + 11].mid(54, 12), "     9876.54");
    EXPECT_EQ(lines[22 + 12].mid(40).trimmed(), "") << "no HSA";
    EXPECT_EQ(lines[22 + 15].mid(46, 1), "X") << "MA MSA";
}

TEST_F(SaRawRun, LaserCopyBMasksTheTinAndTicksBoxFiveAtItsRows)
{
    DesktopSettings().TruncateSSN = true;
    TFormTemplate* window = OpenFilled(kSaRawRow, 2, SaRawFill);
    ASSERT_NE(window, nullptr);
    const QByteArray overlay = WriteOverlay(QStringLiteral("SAB.OVR"));
    const TPclJob copyB = LaserJob(*window, overlay, [](TLaserDlg& dialog) { dialog.chB->click(); });
    // Two entries, because both slots fold onto the same row and both TINs are masked.
    EXPECT_EQ(SaRawTextsAt(copyB, 9.8, 23), QList<QByteArray>({"XXX-XX-6789", "XXX-XX-6789"}));
    EXPECT_EQ(SaRawTextsAt(copyB, 9.75, 38), QList<QByteArray>({"      1500.00", "        20.00"}));
    EXPECT_EQ(SaRawTextsAt(copyB, 12.3, 43), QList<QByteArray>({"1", "4"}));
    // One entry in the list also proves that the other return printed no mark on this row.
    EXPECT_EQ(SaRawTextsAt(copyB, 14, 43.5), QList<QByteArray>({"X"})) << "the first return's HSA";
    EXPECT_TRUE(SaRawTextsAt(copyB, 15.2, 43.5).isEmpty()) << "no Archer MSA";
    EXPECT_EQ(SaRawTextsAt(copyB, 16.6, 43.5), QList<QByteArray>({"X"})) << "the second return's MA MSA";
}

// The type box at line 22 column 48 and at PCL row 28.25 column 45.
TEST_F(SaRawRun, The1096TicksThe1099SaBox)
{
    AddReturns(kSaRawRow, QStringLiteral("ACME"),
               {{{"Name1", "ONE"}, {"Box1", 100.0}, {"DistributionCode", "1"}, {"Box5HSA", true}, {"Summary", true}}});
    TFormTemplate* window = OpenForm(kSaRawRow);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[21].mid(47).trimmed(), "X") << "the 1099-SA box";
    // Nothing stands left of the mark, so no other type box on this line is ticked.
    EXPECT_EQ(lines[21].left(47).trimmed(), "");
    const TPclJob job = LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) { dialog.chSummary->click(); });
    bool box = false;
    for (const TPclMove& move : job.Moves)
        box = box || (std::abs(move.Row - 28.25) < 1e-5 && std::abs(move.Column - 45 * 30) < 1e-3 && move.Text == "X");
    EXPECT_TRUE(box) << "the 1099-SA box";
}
