#include "forms/oid/OidRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right; box 9 has room for eleven characters.
constexpr TRawItem kOidDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(4, 41, "Original", RawMask8),
    RawAmount(7, 41, "Other", RawMask8),
    RawAmount(9, 41, "Early", RawMask8),
    RawAmount(9, 55, "Federal", RawMask8),
    RawText(11, 41, "Description1"),
    RawText(12, 41, "Description2"),
    RawAmount(14, 41, "OriginalUS", RawMask8),
    RawAmount(16, 41, "Investment", RawMask8),
    RawText(18, 7, "Account"),
    RawFlag(18, 36, "SecondTINNotice"),
    RawText(18, 40, "State1"),
    RawText(18, 44, "PayerState1Number", 11),
    RawAmount(18, 56, "State1IncomeTax", RawMask8),
};
constexpr auto kOidDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kOidDotMatrixOwnItems);

// Box 7 is one figure narrower beside the six-line block than beside the
// recipient's own lines of the federal copy A.
constexpr TRawItem kOidLaserOwnItems[] = {
    RawAmount(4.5, 38, "Original", RawMask9),
    RawAmount(7.5, 38, "Other", RawMask9),
    RawAmount(9.8, 38, "Early", RawMask9),
    RawAmount(9.8, 52, "Federal", RawMask9),
    RawText(11.8, 40, "Description1"),
    RawText(12.8, 40, "Description2"),
    RawAmount(14.8, 38, "OriginalUS", RawMask9),
    RawWhen(AddressBlock, RawAmount(16.8, 38, "Investment", RawMask7)),
    RawWhen(FedCopyA, RawAmount(16.8, 38, "Investment", RawMask9)),
    RawText(18.8, 4, "Account"),
    RawFlag(18.8, 33, "SecondTINNotice"),
    RawText(18.8, 37.5, "State1"),
    // Box 9 takes thirteen characters in the normal font.
    RawStateNumber(18.8, 41, "PayerState1Number", 13),
    RawAmount(18.8, 54, "State1IncomeTax", RawMask8),
};
constexpr auto kOidLaserItems = RawJoin(RawLaserHead(11.8, 9.8), kOidLaserOwnItems);

constexpr const char* kOidAlignmentFlags[] = {"SecondTINNotice"};

const TRawLayouts kOidRawLayouts = {
    .DotMatrix = {22, 3, kOidDotMatrixItems, {7, 20, 46, 22, 22}},
    .Laser = {22, 3, kOidLaserItems, {18, 4, 43, 28.25, 19}},
    .Alignment = {.Flags = kOidAlignmentFlags},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& OidRawLayouts()
{
    return kOidRawLayouts;
}
