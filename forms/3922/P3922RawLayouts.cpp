#include "forms/3922/P3922RawLayouts.h"

#include "forms/StockOptionRawLayouts.h"

namespace {

// Line by line, left to right. Box 8 prints only when not zero, whatever the zero rule.
constexpr TRawItem k3922DotMatrixOwnItems[] = {
    RawAmount(10, 41, "FMVG", RawMask8),
    RawAmount(10, 55, "FMVE", RawMask8),
    RawAmount(12, 41, "SharePrice", RawMask8),
    RawDecimal(12, 55, "SharesTransferred", kStockOptionRawSharesMask, "0000000"),
    RawDate(15, 49, "TransferDate"),
    RawNonZero(18, 41, "SharePriceDetermined", RawMask8),
};
constexpr auto k3922DotMatrixItems = RawJoinByLine(StockOptionDotMatrixHead(), k3922DotMatrixOwnItems);

constexpr TRawItem k3922LaserOwnItems[] = {
    RawAmount(10.5, 38, "FMVG", RawMask8),
    RawAmount(10.5, 52, "FMVE", RawMask8),
    RawAmount(12.75, 38, "SharePrice", RawMask8),
    RawDecimal(12.75, 52, "SharesTransferred", kStockOptionRawSharesMask, "00000000"),
    RawDate(15.25, 46, "TransferDate"),
    RawNonZero(18.7, 38, "SharePriceDetermined", RawMask8),
};
constexpr auto k3922LaserItems = RawJoin(StockOptionLaserHead(), k3922LaserOwnItems);

// No federal withholding box on the transmittal; the 3922's box is in its lower row.
const TRawLayouts k3922RawLayouts =
    StockOptionRawLayouts(k3922DotMatrixItems, k3922LaserItems, {7, 20, 0, 22, 58}, {18, 4, 0, 28.25, 55});

} // namespace

const TRawLayouts& P3922RawLayouts()
{
    return k3922RawLayouts;
}
