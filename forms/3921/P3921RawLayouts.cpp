#include "forms/3921/P3921RawLayouts.h"

#include "forms/StockOptionRawLayouts.h"

namespace {

// Line by line, left to right. Box 6 prints the window's lines, closed up.
constexpr TRawItem k3921DotMatrixOwnItems[] = {
    RawAmount(10, 41, "SharePrice", RawMask8),
    RawAmount(10, 55, "FMV", RawMask8),
    RawDecimal(12, 41, "SharesTransferred", kStockOptionRawSharesMask, "0000000"),
    RawText(15, 42, "Description1"),
    RawText(16, 42, "Description2"),
    RawText(17, 42, "Description3"),
    RawText(18, 42, "Description4"),
};
constexpr auto k3921DotMatrixItems = RawJoinByLine(StockOptionDotMatrixHead(), k3921DotMatrixOwnItems);

constexpr TRawItem k3921LaserOwnItems[] = {
    RawAmount(10.5, 38, "SharePrice", RawMask8),
    RawAmount(10.5, 52, "FMV", RawMask8),
    RawDecimal(12.75, 38, "SharesTransferred", kStockOptionRawSharesMask, "0000000"),
    RawText(15.5, 40, "Description1"),
    RawText(16.5, 40, "Description2"),
    RawText(17.5, 40, "Description3"),
    RawText(18.5, 40, "Description4"),
};
constexpr auto k3921LaserItems = RawJoin(StockOptionLaserHead(), k3921LaserOwnItems);

// The alignment form fills box 6's four lines to the field's width.
constexpr TRawAlignmentText k3921AlignmentTexts[] = {
    {"Other1", "XXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"Other2", "XXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"Other3", "XXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"Other4", "XXXXXXXXXXXXXXXXXXXXXXXXX"},
};

// No federal withholding box on the transmittal; the 3921's box is in its lower row.
const TRawLayouts k3921RawLayouts = StockOptionRawLayouts(k3921DotMatrixItems, k3921LaserItems,
                                                          {7, 20, 0, 22, 53}, {18, 4, 0, 28.25, 50},
                                                          {.Texts = k3921AlignmentTexts});

} // namespace

const TRawLayouts& P3921RawLayouts()
{
    return k3921RawLayouts;
}
