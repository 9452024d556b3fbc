#include "forms/sa/SaRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right.
constexpr TRawItem kSaDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(9, 41, "Box1", RawMask9),
    RawAmount(9, 55, "Box2", RawMask9),
    RawText(12, 46, "DistributionCode"),
    RawAmount(12, 55, "Box4", RawMask9),
    RawFlag(13, 47, "Box5HSA"),
    RawFlag(14, 47, "Box5Archer"),
    RawFlag(16, 47, "Box5MSA"),
    RawText(18, 7, "Account"),
};
constexpr auto kSaDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kSaDotMatrixOwnItems);

// The recipient's block stands a twentieth of a line higher than the shared
// head's, the TINs a twentieth lower than the boxes beside them.
constexpr TRawItem kSaLaserOwnItems[] = {
    RawRecipient(11.75, 3, 1),
    RawRecipient(12.75, 3, 2),
    RawRecipient(13.75, 3, 3),
    RawRecipient(14.75, 3, 4),
    RawRecipient(15.75, 3, 5),
    RawRecipient(16.75, 3, 6),
    RawWhen(FedCopyA, RawText(11.75, 3, "Name1")),
    RawWhen(FedCopyA, RawText(12.75, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(14.75, 3, 40)),
    RawWhen(FedCopyA, RawCity(16.75, 3, 0, 40)),
    RawText(18.75, 4, "Account"),
    RawAmount(9.75, 38, "Box1", RawMask10),
    RawAmount(9.75, 52, "Box2", RawMask10),
    RawText(12.3, 43, "DistributionCode"),
    RawAmount(12.75, 52, "Box4", RawMask10),
    RawFlag(14, 43.5, "Box5HSA"),
    RawFlag(15.2, 43.5, "Box5Archer"),
    RawFlag(16.6, 43.5, "Box5MSA"),
};
constexpr auto kSaLaserItems = RawJoin(RawLaserPayerHead(23, 9.8), kSaLaserOwnItems);

// No federal withholding box on the transmittal; the alignment test fills the
// template's fields alone.
const TRawLayouts kSaRawLayouts = {
    .DotMatrix = {22, 3, kSaDotMatrixItems, {7, 20, 0, 22, 48}},
    .Laser = {22, 3, kSaLaserItems, {18, 4, 0, 28.25, 45}},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& SaRawLayouts()
{
    return kSaRawLayouts;
}
