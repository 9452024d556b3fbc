// The grid printer on a device of known resolution: positions, slots, the
// slot register, clip adjustments and their notices, amounts by mask.
#include "frame/GridPrinter.h"

#include "RecordingDevice.h"
#include "support/QtPrinters.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Prints through the grid printer onto a recording device of 300 pixels per inch, so that each
// expected position can be worked out by hand. The fixture begins a painter on the device, gives
// the grid its clip, offsets and font, and collects the notices it sends. Tests then print and
// read back the recorded texts, with their position and font. A row is 50 pixels and a column 30;
// rows count from 0 and columns from 1.
constexpr int kDpi = 300;

class GridPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FPainter.begin(&FDevice);
        FGrid.SetPainter(&FPainter);
        // The clip ends at 3150 pixels, 10.5 inches down; the clip tests measure their overshoot
        // from there. The offsets of 25 and 50 set below are subtracted from each printed
        // position.
        FGrid.SetClipRect(QRect(0, 0, 2400, 3150));
        FGrid.SetPixelsPerInchX(kDpi);
        FGrid.SetPixelsPerInchY(kDpi);
        FGrid.SetPrinterOffsetX(25);
        FGrid.SetPrinterOffsetY(50);
        FGrid.SetPrinterFont(12);
        // The texts add up, so a test can count its notices, but the colour is that of the latest
        // one.
        FGrid.SetMessagePane([this](const QString& text, const QColor& color) {
            FNotices << text;
            FColor = color;
        });
    }
    void TearDown() override { FPainter.end(); }

    const std::vector<TRecordedText>& Texts() const { return FDevice.Engine().Texts; }
    // Measured in bold on the recording device, because the grid prints in bold and the metrics
    // depend on the device's resolution.
    int Descent() const
    {
        QFont bold = FGrid.PrinterFont();
        bold.setBold(true);
        return QFontMetrics(bold, &FDevice).descent();
    }

    // The device is declared before the painter and so outlives it; TearDown ends the painting
    // while both still exist.
    TRecordingDevice FDevice{kDpi, 2400, 3150};
    QPainter FPainter;
    TGridPrinter FGrid;
    QStringList FNotices;
    QColor FColor;
};

} // namespace

TEST_F(GridPrinterTest, RowZeroColumnOneIsThePrintableCornerLessTheOffsets)
{
    FGrid.PrintTextAt(QStringLiteral("A"), {0, 1});
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].At, QPointF(-25, -50));
    EXPECT_TRUE(Texts()[0].Font.bold());
    EXPECT_EQ(Texts()[0].Font.family(), TGridPrinter::FixedPitchFamily());
}

TEST_F(GridPrinterTest, PositionsFollowTheGridAdjustmentsAndSlots)
{
    struct TCase {
        double Row, Column, Slot, SlotHeight, HAdjust, VAdjust;
        int VReg;
        QPointF Expected;
    };
    // The second case has (21 - 1 + 0.5) * 30 = 615 across and (3 - 1) * 50 = 100 down, before the
    // offsets. The register counts hundredths of an inch and is multiplied by the slot: 12 on slot
    // 1 gives 36 pixels, -10 on slot 2 gives -60.
    const std::vector<TCase> cases{
        {6, 11, 0, 0, 0, 0, 0, {300 - 25, 300 - 50}},
        {3, 21, 0, 0, 0.5, -1, 0, {615 - 25, 100 - 50}},
        // The second form of a page: one slot height and the register lower.
        {6, 11, 1, 3.5, 0, 0, 12, {275, 300 + 1050 + 36 - 50}},
        {0, 1, 2, 3.5, 0, 0, -10, {-25, 2100 - 60 - 50}},
    };
    for (const TCase& c : cases) {
        // The grid keeps these values between prints, so each case sets all of them; one left out
        // would carry over from the case before.
        FGrid.SetFormSlot(c.Slot);
        FGrid.SetFormSlotHeight(c.SlotHeight);
        FGrid.SetHorizontalAdjust(c.HAdjust);
        FGrid.SetVerticalAdjust(c.VAdjust);
        FGrid.SetSettings({false, true, c.VReg});
        FGrid.PrintTextAt(QStringLiteral("X"), {c.Row, c.Column});
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().back().At, c.Expected) << c.Row << "," << c.Column << " slot " << c.Slot;
    }
    EXPECT_TRUE(FNotices.isEmpty());
}

TEST_F(GridPrinterTest, BlankTextPrintsNothingAndLeadingBlanksStay)
{
    FGrid.PrintTextAt(QStringLiteral("   "), {1, 1});
    FGrid.PrintTextAt(QString(), {1, 1});
    EXPECT_TRUE(Texts().empty());
    // Blankness is judged without trimming what is printed. The leading blanks have to survive
    // because amounts are padded with them to line up.
    FGrid.PrintTextAt(QStringLiteral("  12 "), {1, 1});
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].Text, QStringLiteral("  12 "));
}

TEST_F(GridPrinterTest, TextBelowThePrintableAreaIsRaisedAndReported)
{
    // Row 66 is 11 inches down: 3300 - 50 = 3250, 100 pixels below the clip.
    FGrid.PrintTextAt(QStringLiteral("LOW"), {66, 1});
    ASSERT_EQ(Texts().size(), 1u);
    // The 100 pixels of overshoot are reduced by the font's descent, plus one pixel, and the
    // notice gives that same distance in inches.
    const int raised = 100 - Descent() + 1;
    EXPECT_EQ(Texts()[0].At.y(), 3250 - raised);
    ASSERT_EQ(FNotices.size(), 1);
    EXPECT_EQ(FNotices[0], QStringLiteral("Clip adjustment ") + QString::asprintf("%3.3f inch", raised / 300.0));
    EXPECT_EQ(FColor, QColor(Qt::red));
}

TEST_F(GridPrinterTest, WithoutClipAdjustmentTheTextStaysAndIsReportedClipped)
{
    FGrid.SetSettings({false, false, 0});
    // Fractional rows are allowed: 64.74 * 50 = 3237, less the offset of 50 is 3187. The second
    // setting is off, so the position stays and the notice tells the overshoot, 37 / 300 = 0.123
    // inch.
    FGrid.PrintTextAt(QStringLiteral("LOW"), {64.74, 1}); // 37 pixels below
    ASSERT_EQ(Texts().size(), 1u);
    const int y = 3187;
    EXPECT_EQ(Texts()[0].At.y(), y);
    ASSERT_EQ(FNotices.size(), 1);
    EXPECT_EQ(FNotices[0], QStringLiteral("Data clipped ") + QString::asprintf("%3.3f inch", (y - 3150) / 300.0));
    EXPECT_EQ(FNotices[0], QStringLiteral("Data clipped 0.123 inch"));
}

TEST_F(GridPrinterTest, AmountsByMaskAndTheZeroRules)
{
    // Amounts are integers with four implied decimals, so -1234500 is -123.45. Both halves of the
    // mask are 13 characters wide, and unused leading places become blanks.
    const QString mask = QStringLiteral("0000000000.00;(00000000.00)");
    FGrid.PrintAmountAt(mask, {2, 10}, 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].Text, QStringLiteral("         0.00"));
    // The first setting suppresses zeros. The next two calls therefore record nothing and the
    // count stays at 1, until the show-zero flag overrides the setting.
    FGrid.SetSettings({true, true, 0});
    FGrid.PrintAmountAt(mask, {2, 10}, 0);
    FGrid.PrintAmountAtShowZero(mask, false, {2, 10}, 0);
    EXPECT_EQ(Texts().size(), 1u);
    FGrid.PrintAmountAtShowZero(mask, true, {2, 10}, 0);
    FGrid.PrintAmountAt(mask, {2, 10}, -1234500);
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_EQ(Texts()[2].Text, QStringLiteral("(     123.45)"));

    EXPECT_EQ(FGrid.FormatAmount(mask, 0), QString());
    EXPECT_EQ(FGrid.FormatAmountShowZero(mask, true, 0), QStringLiteral("         0.00"));
    // The second amount is not printed; it decides whether a zero in the first one shows. With 0
    // and 10000 the result is the first amount's 0.00.
    EXPECT_EQ(FGrid.FormatAmountIfEither(mask, 0, 0), QString());
    EXPECT_EQ(FGrid.FormatAmountIfEither(mask, 0, 10000), QStringLiteral("         0.00"));
    EXPECT_EQ(FGrid.FormatAmountIfEither(mask, 25000, 0), QStringLiteral("         2.50"));
}
