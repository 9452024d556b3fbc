/*
 * Places the 1099-S fields by line and column for raw printing, once for dot matrix and once for
 * laser. Each layout joins a shared head with the form's own items, and SRawLayouts returns both
 * with the alignment test's fields.
 */
#include "forms/s/SRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right.
constexpr TRawItem kSRawDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawDate(4, 42, "Closing"),
    RawAmount(7, 41, "Gross", RawMask9),
    RawText(10, 41, "Description1"),
    RawText(11, 41, "Description2"),
    RawText(12, 41, "Description3"),
    RawText(13, 41, "Description4"),
    RawFlag(16, 66, "Receive"),
    RawText(18, 7, "Account"),
    RawAmount(18, 41, "Tax", RawMask9),
};
constexpr auto kSRawDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kSRawDotMatrixOwnItems);

// The same fields as the dot-matrix items except Void, at fractional positions and with the wider
// RawMask10; a field added to one table usually belongs in both.
constexpr TRawItem kSRawLaserOwnItems[] = {
    RawText(18.8, 4, "Account"),
    RawDate(4.5, 40, "Closing"),
    RawAmount(7.8, 38, "Gross", RawMask10),
    RawText(11, 39, "Description1"),
    RawText(12, 39, "Description2"),
    RawText(13, 39, "Description3"),
    RawText(14, 39, "Description4"),
    RawFlag(16.4, 62.5, "Receive"),
    RawAmount(18.8, 38, "Tax", RawMask10),
};
// 11.8 is the line where the recipient's block starts, 9.8 the line of the TINs.
constexpr auto kSRawLaserItems = RawJoin(RawLaserHead(11.8, 9.8), kSRawLaserOwnItems);

constexpr const char* kSRawAlignmentFlags[] = {"Receive"};
constexpr const char* kSRawAlignmentDates[] = {"Closing"};

// No federal withholding on the transmittal; the form's box on its lower row.
const TRawLayouts kSRawLayouts = {
    .DotMatrix = {22, 3, kSRawDotMatrixItems, {7, 20, 0, 22, 43}},
    .Laser = {22, 3, kSRawLaserItems, {18, 4, 0, 28.25, 40}},
    .Alignment = {.Flags = kSRawAlignmentFlags, .Dates = kSRawAlignmentDates},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& SRawLayouts()
{
    return kSRawLayouts;
}
