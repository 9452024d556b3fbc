#include "forms/g/GRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right; the recipient's TIN is never masked here and
// box 10b has room for ten characters.
constexpr TRawItem kGDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(4, 41, "Box1", RawMask8),
    RawAmount(7, 41, "Box2", RawMask8),
    RawText(9, 45, "Box3"),
    RawAmount(9, 55, "Box4", RawMask8),
    RawAmount(12, 41, "Box5", RawMask8),
    RawAmount(12, 55, "Box6", RawMask8),
    RawAmount(14, 41, "Box7", RawMask8),
    RawFlag(14, 65, "Box8"),
    RawAmount(16, 41, "Box9", RawMask8),
    RawText(18, 7, "Account"),
    RawText(18, 42, "State1"),
    RawText(18, 47, "PayerState1Number", 10),
    RawAmount(18, 57, "State1IncomeTax", RawMask7),
};
constexpr auto kGDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kGDotMatrixOwnItems);

// The filer's-use text stays off the federal copy A.
constexpr TRawItem kGLaserOwnItems[] = {
    RawText(18.7, 4, "Account"),
    RawText(18.7, 39, "State1"),
    // Box 10b takes eleven characters in the normal font.
    RawStateNumber(18.7, 43.5, "PayerState1Number", 11),
    RawAmount(18.7, 55, "State1IncomeTax", RawMask7),
    RawAmount(4.7, 38, "Box1", RawMask9),
    RawAmount(7.7, 38, "Box2", RawMask9),
    RawText(9.7, 42, "Box3"),
    RawAmount(9.7, 52, "Box4", RawMask9),
    RawAmount(12.7, 38, "Box5", RawMask9),
    RawAmount(12.7, 52, "Box6", RawMask9),
    RawAmount(14.7, 38, "Box7", RawMask9),
    RawFlag(14.85, 62.5, "Box8"),
    RawAmount(16.7, 38, "Box9", RawMask9),
    RawWhen(AddressBlock, RawText(16.7, 51.5, "PMailBlankBox")),
};
constexpr auto kGLaserItems = RawJoin(RawLaserHead(11.7), kGLaserOwnItems);

// Box 4 is the transmittal's federal figure; the form reports no total amount,
// a zero the dot-matrix transmittal prints by the zero rule and the laser one not at all.
const TRawLayouts kGRawLayouts = {
    .DotMatrix = {22, 3, kGDotMatrixItems, {7, 20, 46, 18, 64}},
    .Laser = {22, 3, kGLaserItems, {18, 4, 44, 24.5, 61, false}},
    .Alignment = {},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& GRawLayouts()
{
    return kGRawLayouts;
}
