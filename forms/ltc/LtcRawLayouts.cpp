/*
 * Places the form's items by line and column for two raw printing engines, dot matrix and laser.
 * Each engine has a list of this form's own items, joined at compile time to a shared head, and
 * both lists end up in one TRawLayouts constant that LtcRawLayouts hands out. Positions are line
 * first, then column.
 */
#include "forms/ltc/LtcRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Month, day and four-digit year run together: 7 April 2023 becomes 04072023.
constexpr const char* kLtcRawCertified = "MMddyyyy";
// Foreign: InsStreet3; else "InsCity, InsState InsZip", the ZIP whole.
constexpr const char* kLtcRawInsuredCity = "InsStreet3|InsCity|InsState|InsZip";

// Line by line, left to right; the insured's column beside the policyholder's.
constexpr TRawItem kLtcDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(4, 41, "Box1", RawMask8),
    RawAmount(7, 41, "Box2", RawMask8),
    RawFlag(9, 41, "PerDiem"),
    RawFlag(9, 46, "Reimbursed"),
    RawSsn(9, 56, "InsTIN"),
    RawText(11, 41, "InsName1"),
    RawText(12, 41, "InsName2"),
    RawText(14, 41, "InsStreet"),
    RawPlainCity(16, 41, kLtcRawInsuredCity),
    RawFlag(17, 52, "Chronic"),
    RawText(18, 7, "Account"),
    RawFlag(18, 30, "Qualified"),
    RawFlag(18, 52, "Terminal"),
    RawDate(18, 60, "Certified", kLtcRawCertified),
};
constexpr auto kLtcDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kLtcDotMatrixOwnItems);

// Lines may be fractions here. The FedCopyA items use the same column, 37.5, as the RawSecond
// lines and sit 0.1 line higher, so a shift of the insured's area has to be made in both groups.
constexpr TRawItem kLtcLaserOwnItems[] = {
    RawAmount(4.8, 38, "Box1", RawMask8),
    RawAmount(7.8, 38, "Box2", RawMask8),
    RawFlag(9.75, 37.4, "PerDiem"),
    RawFlag(9.75, 42.4, "Reimbursed"),
    RawSsn(9.8, 53, "InsTIN"),
    RawSecond(11.8, 37.5, 1),
    RawSecond(12.8, 37.5, 2),
    RawSecond(13.8, 37.5, 3),
    RawSecond(14.8, 37.5, 4),
    RawSecond(15.8, 37.5, 5),
    RawSecond(16.8, 37.5, 6),
    RawWhen(FedCopyA, RawText(11.7, 37.5, "InsName1")),
    RawWhen(FedCopyA, RawText(12.7, 37.5, "InsName2")),
    RawWhen(FedCopyA, RawText(14.7, 37.5, "InsStreet")),
    RawWhen(FedCopyA, RawPlainCity(16.7, 37.5, kLtcRawInsuredCity)),
    RawText(18.8, 4, "Account"),
    RawFlag(18.7, 26.25, "Qualified"),
    RawFlag(18, 48.4, "Chronic"),
    RawFlag(18.9, 48.4, "Terminal"),
    RawDate(18.8, 56.6, "Certified", kLtcRawCertified),
};
constexpr auto kLtcLaserItems = RawJoin(RawLaserHead(11.7), kLtcLaserOwnItems);

// These are the own flag items of both layouts apart from Void, with both marks of each pair.
constexpr const char* kLtcAlignmentFlags[] = {"PerDiem", "Reimbursed", "Qualified", "Chronic", "Terminal"};

// No federal withholding on the transmittal.
const TRawLayouts kLtcRawLayouts = {
    .DotMatrix = {22, 3, kLtcDotMatrixItems, {7, 20, 0, 22, 12}},
    .Laser = {22, 3, kLtcLaserItems, {18, 4, 0, 28.25, 8.75}},
    .Alignment = {.Flags = kLtcAlignmentFlags},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

// The caller gets a reference to the one file-level constant, and the form description keeps its
// address.
const TRawLayouts& LtcRawLayouts()
{
    return kLtcRawLayouts;
}
