#include "forms/a/ARawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right.
constexpr TRawItem kADotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawDate(9, 42, "Acquired"),
    RawAmount(9, 55, "Balance", RawMask8),
    RawAmount(12, 55, "FairMarket", RawMask8),
    RawFlag(14, 66, "Responsible"),
    RawText(16, 41, "Description1"),
    RawText(17, 41, "Description2"),
    RawText(18, 7, "Account"),
};
constexpr auto kADotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kADotMatrixOwnItems);

constexpr TRawItem kALaserOwnItems[] = {
    RawText(18.7, 4, "Account"),
    RawDate(9.7, 39.5, "Acquired"),
    RawAmount(9.7, 52, "Balance", RawMask10),
    RawAmount(12.7, 52, "FairMarket", RawMask10),
    RawFlag(14.25, 62.5, "Responsible"),
    RawText(16.9, 40, "Description1"),
    RawText(17.9, 40, "Description2"),
};
constexpr auto kALaserItems = RawJoin(RawLaserHead(11.7), kALaserOwnItems);

constexpr const char* kAAlignmentFlags[] = {"Responsible"};
constexpr const char* kAAlignmentDates[] = {"Acquired"};

const TRawLayouts kARawLayouts = {
    .DotMatrix = {22, 3, kADotMatrixItems, {7, 20, 0, 18, 38}},
    // No amount on the transmittal: 1099-A reports none.
    .Laser = {22, 3, kALaserItems, {18, 4, 0, 24.25, 34.5, false}},
    .Alignment = {.Flags = kAAlignmentFlags, .Dates = kAAlignmentDates},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& ARawLayouts()
{
    return kARawLayouts;
}
