#include "forms/c/CRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right; the debtor's TIN is never masked here.
constexpr TRawItem kCDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawDate(3, 42, "Canceled"),
    RawAmount(5, 41, "Amount", RawMask8),
    RawAmount(7, 41, "Interest", RawMask8),
    RawText(10, 41, "Description1"),
    RawText(11, 41, "Description2"),
    RawText(12, 41, "Description3"),
    RawFlag(14, 66, "Liable"),
    RawText(18, 7, "Account"),
    RawText(18, 46, "ECode"),
    RawAmount(18, 55, "FairMarket", RawMask8),
};
constexpr auto kCDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kCDotMatrixOwnItems);

constexpr TRawItem kCLaserOwnItems[] = {
    RawText(18.8, 4, "Account"),
    RawDate(3.8, 39, "Canceled"),
    RawAmount(5.6, 38, "Amount", RawMask9),
    RawAmount(7.8, 38, "Interest", RawMask9),
    RawText(10.3, 40, "Description1"),
    RawText(11.3, 40, "Description2"),
    RawText(12.3, 40, "Description3"),
    RawFlag(14.5, 62.5, "Liable"),
    RawText(18.9, 43, "ECode"),
    RawAmount(18.9, 52, "FairMarket", RawMask9),
};
constexpr auto kCLaserItems = RawJoin(RawLaserHead(11.8), kCLaserOwnItems);

constexpr const char* kCAlignmentFlags[] = {"Liable"};
constexpr const char* kCAlignmentDates[] = {"Canceled"};

// No federal withholding; the transmittal's total is box 2.
const TRawLayouts kCRawLayouts = {
    .DotMatrix = {22, 3, kCDotMatrixItems, {7, 20, 0, 18, 48}},
    .Laser = {22, 3, kCLaserItems, {18, 4, 0, 24.25, 45}},
    .Alignment = {.Flags = kCAlignmentFlags, .Dates = kCAlignmentDates},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& CRawLayouts()
{
    return kCRawLayouts;
}
