#include "forms/5498sa/MsaRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// The preprinted form's account kinds take a double mark.
constexpr TRawItem MsaContribKindMark(double row, double column, const char* field)
{
    return {row, column, TRawItemKind::FirstFlagText, field, 0, "", 0, Always, "XX"};
}

// Line by line, left to right.
constexpr TRawItem kMsaContribDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(5, 41, "Box1", RawMask8),
    RawAmount(7, 41, "Box2", RawMask8),
    RawAmount(9, 41, "Box3", RawMask8),
    RawAmount(12, 41, "Box4", RawMask8),
    RawAmount(12, 55, "Box5", RawMask8),
    MsaContribKindMark(13, 48, "Box6HSA"),
    MsaContribKindMark(14, 48, "Box6Archer"),
    MsaContribKindMark(15, 48, "Box6MSA"),
    RawText(18, 7, "Account"),
};
constexpr auto kMsaContribDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kMsaContribDotMatrixOwnItems);

// Box 1 and the account kinds stand elsewhere over an overlay than on the
// preprinted paper; the amounts take one digit more than in dot matrix.
constexpr TRawItem kMsaContribLaserOwnItems[] = {
    RawWhen(NoOverlay, RawAmount(5.8, 38, "Box1", RawMask9)),
    RawWhen(Overlay, RawAmount(5, 38, "Box1", RawMask9)),
    RawAmount(7.8, 38, "Box2", RawMask9),
    RawAmount(9.8, 38, "Box3", RawMask9),
    RawAmount(12.5, 38, "Box4", RawMask9),
    RawAmount(12.5, 52, "Box5", RawMask9),
    RawWhen(NoOverlay, RawFlag(13.8, 45, "Box6HSA")),
    RawWhen(NoOverlay, RawFlag(14.8, 45, "Box6Archer")),
    RawWhen(NoOverlay, RawFlag(16.5, 45, "Box6MSA")),
    RawWhen(Overlay, RawFlag(14, 43, "Box6HSA")),
    RawWhen(Overlay, RawFlag(15.4, 43, "Box6Archer")),
    RawWhen(Overlay, RawFlag(16.8, 43, "Box6MSA")),
    RawText(18.8, 4, "Account"),
};
constexpr auto kMsaContribLaserItems = RawJoin(RawLaserHead(11.7, 9.8), kMsaContribLaserOwnItems);

// No federal withholding box on the transmittal; the alignment test is the
// template's alone.
const TRawLayouts kMsaContribRawLayouts = {
    .DotMatrix = {22, 3, kMsaContribDotMatrixItems, {7, 20, 0, 22, 75}},
    .Laser = {22, 3, kMsaContribLaserItems, {18, 4, 0, 28.25, 71.5}},
    .Alignment = {},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& MsaContribRawLayouts()
{
    return kMsaContribRawLayouts;
}
