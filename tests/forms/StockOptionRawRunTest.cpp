// The 3921 and 3922 on the raw engines, read back from the port: box 6 of
// the 3921 closed up, the shares in the picture their fraction asks for, no
// date where none is set, box 8 of the 3922 only when not zero, the filer's
// telephone by the client's choice, the alignment's box 6, and the box of
// each form on the 1096's lower row.
#include "RawLayoutsFixture.h"

#include <cmath>

#include "foundation/ProgramSettings.h"
#include "platform/Field.h"

namespace {

constexpr int kRawRun3921 = 21;
constexpr int kRawRun3922 = 22;

// Return 1: box 6 with a blank first and third line, 1000 shares, no exercise
// date; return 2: 10.5 shares and box 8 of 12.50.
void StockOptionRawFill(int record, QVariantHash& values)
{
    const bool first = record == 1;
    values.insert("Other1", first ? " " : "FIRST LINE");
    values.insert("Other2", "ACME CORP");
    values.insert("Other3", first ? "" : "THIRD LINE");
    values.insert("Other4", "12-3456789");
    values.insert("SharesTransferred", first ? 1000.0 : 10.5);
    if (first)
        values.insert("OptionExercised", QVariant());
    values.insert("SharePriceDetermined", QVariant::fromValue(CurrencyFromCents(first ? 0 : 1250)));
}

// The texts sent after the moves to (row, column) of any slot of 22 lines, but the empty ones.
QList<QByteArray> StockOptionTextsAt(const TPclJob& job, double row, double column)
{
    QList<QByteArray> found;
    for (const TPclMove& move : job.Moves)
        if (std::abs(move.Column - column * 30) < 1e-3 && std::abs(std::fmod(move.Row, 22) - row) < 1e-5
            && !move.Text.isEmpty())
            found << move.Text;
    return found;
}

class StockOptionRawRun : public RawLayoutsTest {
protected:
    QStringList DotMatrixLines(TFormTemplate& window, const std::function<void(TDotMatrixDlg&)>& choose)
    {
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

TEST_F(StockOptionRawRun, DotMatrix3921ClosesUpBoxSixAndPrintsTheSharesByTheirFraction)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), false);
    TFormTemplate* window = OpenFilled(kRawRun3921, 2, StockOptionRawFill);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[6].trimmed(), "") << "no telephone line and no exercise date";
    EXPECT_EQ(lines[11].mid(40, 7), "   1000") << "the whole-number picture";
    EXPECT_EQ(lines[14].mid(41), "ACME CORP");
    EXPECT_EQ(lines[15].mid(41), "12-3456789");
    EXPECT_EQ(lines[16].mid(41), "");
    EXPECT_EQ(lines[17].mid(41), "");
    EXPECT_EQ(lines[22 + 11].mid(40, 11), "     10.500") << "three decimals";
    EXPECT_EQ(lines[22 + 6].mid(41, 10), "03/02/2012");
    for (int line = 0; line < 4; ++line)
        EXPECT_FALSE(lines[22 + 14 + line].mid(41).isEmpty()) << "four lines on the second form";
}

TEST_F(StockOptionRawRun, DotMatrix3922PrintsBoxEightOnlyWhenNotZeroWhateverTheZeroRule)
{
    DesktopSettings().SuppressZero = false;
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PrintTelephone"), true);
    TFormTemplate* window = OpenFilled(kRawRun3922, 2, StockOptionRawFill);
    ASSERT_NE(window, nullptr);
    const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chForm->click(); });
    ASSERT_EQ(lines.size(), 66);
    EXPECT_EQ(lines[6].mid(6, 23), "Telephone: 217-555-0100");
    EXPECT_EQ(lines[11].mid(54, 7), "   1000");
    EXPECT_EQ(lines[17].mid(40), "") << "a zero box 8";
    EXPECT_EQ(lines[22 + 17].mid(40, 11), "      12.50");
    EXPECT_EQ(lines[22 + 11].mid(54, 11), "     10.500");
}

// 1000 shares: three blanks on the 3921, four on the 3922's wider laser box.
TEST_F(StockOptionRawRun, LaserCopyBPrintsTheSharesInEachFormsPictureAndBoxEightOnlyWhenNotZero)
{
    DesktopSettings().SuppressZero = false;
    TFormTemplate* transferor = OpenFilled(kRawRun3921, 2, StockOptionRawFill);
    ASSERT_NE(transferor, nullptr);
    const QByteArray overlay = WriteOverlay(QStringLiteral("3921B.OVR"));
    const TPclJob copyB = LaserJob(*transferor, overlay, [](TLaserDlg& dialog) { dialog.chB->click(); });
    EXPECT_EQ(StockOptionTextsAt(copyB, 12.75, 38), QList<QByteArray>({"   1000", "     10.500"}));
    EXPECT_EQ(StockOptionTextsAt(copyB, 15.5, 40), QList<QByteArray>({"ACME CORP", "FIRST LINE"}));
    EXPECT_EQ(StockOptionTextsAt(copyB, 18.5, 40), QList<QByteArray>({"12-3456789"}));
    EXPECT_EQ(StockOptionTextsAt(copyB, 7.25, 39), QList<QByteArray>({"03/02/2012"})) << "no date, nothing";
    Close(transferor);

    TFormTemplate* corporation = OpenFilled(kRawRun3922, 2, StockOptionRawFill);
    ASSERT_NE(corporation, nullptr);
    const QByteArray overlay3922 = WriteOverlay(QStringLiteral("3922B.OVR"));
    const TPclJob copy3922 = LaserJob(*corporation, overlay3922, [](TLaserDlg& dialog) { dialog.chB->click(); });
    EXPECT_EQ(StockOptionTextsAt(copy3922, 12.75, 52), QList<QByteArray>({"    1000", "     10.500"}));
    EXPECT_EQ(StockOptionTextsAt(copy3922, 18.7, 38), QList<QByteArray>({"      12.50"}));
}

// The alignment form of either form: the void mark and the "X" fills, box 6
// of the 3921 with 25 "X" a line; the table is left as it was.
TEST_F(StockOptionRawRun, DotMatrixAlignmentFillsItsFormAndLeavesTheTableAlone)
{
    for (const int row : {kRawRun3921, kRawRun3922}) {
        SCOPED_TRACE(row);
        TFormTemplate* window = OpenFilled(row, 1, StockOptionRawFill);
        ASSERT_NE(window, nullptr);
        window->Returns().SetReadOnly(true);
        const int rows = Rows(row);
        const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) {
            dialog.chForm->click();
            dialog.chAlign->click();
        });
        ASSERT_EQ(lines.size(), 22) << "one form";
        EXPECT_EQ(lines[0].mid(24, 1), "X") << "void";
        EXPECT_EQ(lines[10].mid(6), QString(32, u'X'));
        EXPECT_EQ(lines[13].mid(6, 32), QString(32, u'X'));
        for (int line = 14; line < 18; ++line)
            EXPECT_EQ(lines[line].mid(41, 25), row == kRawRun3921 ? QString(25, u'X') : QString()) << line + 1;
        EXPECT_EQ(Rows(row), rows);
        EXPECT_TRUE(window->Returns().ReadOnly());
        Close(window);
    }
}

// The box "X" on the lower row: dot-matrix line 22, laser row 28.25.
TEST_F(StockOptionRawRun, The1096TicksEachFormsBoxOnTheLowerRow)
{
    const struct {
        int Row;
        int DotMatrixColumn;
        double LaserColumn;
    } forms[] = {{kRawRun3921, 53, 50}, {kRawRun3922, 58, 55}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.Row);
        AddReturns(form.Row, QStringLiteral("ACME"), {{{"Name1", "ONE"}, {"SharePrice", 100.0}, {"Summary", true}}});
        TFormTemplate* window = OpenForm(form.Row);
        ASSERT_NE(window, nullptr);
        const QStringList lines = DotMatrixLines(*window, [](TDotMatrixDlg& dialog) { dialog.chSummary->click(); });
        ASSERT_EQ(lines.size(), 66);
        for (int line = 14; line < 21; ++line)
            EXPECT_EQ(lines[line].trimmed(), "") << line + 1;
        EXPECT_EQ(lines[21].mid(form.DotMatrixColumn - 1), "X");
        EXPECT_EQ(lines[21].left(form.DotMatrixColumn - 1).trimmed(), "");
        const TPclJob job = LaserJob(*window, QByteArray(), [](TLaserDlg& dialog) { dialog.chSummary->click(); });
        bool box = false;
        for (const TPclMove& move : job.Moves)
            box = box
                || (std::abs(move.Row - 28.25) < 1e-5 && std::abs(move.Column - form.LaserColumn * 30) < 1e-3
                    && move.Text == "X");
        EXPECT_TRUE(box) << "the form's box";
        Close(window);
    }
}
