#include "forms/1098e/T98ERawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right. The borrower's TIN stands a column left of
// the other 1099 forms'.
constexpr TRawItem kT98EDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawPayerTin(9, 9),
    RawRecipientTin(9, 25),
    RawAmount(9, 41, "Box1", RawMask10),
    RawText(11, 7, "Name1", 32),
    RawText(12, 7, "Name2", 32),
    RawStreet(14, 7, 32),
    RawCity(16, 7, 32, 32),
    RawText(18, 7, "Account"),
    RawFlag(18, 66, "Box2"),
};
constexpr auto kT98EDotMatrixItems = RawJoinByLine(RawDotMatrixPayerHead(), kT98EDotMatrixOwnItems);

// Box 1 prints right after the TINs, before the borrower's block.
constexpr TRawItem kT98ELaserOwnItems[] = {
    RawAmount(9.8, 38, "Box1", RawMask10),
    RawRecipient(11.8, 3, 1),
    RawRecipient(12.8, 3, 2),
    RawRecipient(13.8, 3, 3),
    RawRecipient(14.8, 3, 4),
    RawRecipient(15.8, 3, 5),
    RawRecipient(16.8, 3, 6),
    RawWhen(FedCopyA, RawText(11.7, 3, "Name1")),
    RawWhen(FedCopyA, RawText(12.7, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(14.7, 3, 40)),
    RawWhen(FedCopyA, RawCity(16.7, 3, 0, 40)),
    RawText(18.7, 4, "Account"),
    RawFlag(19, 63, "Box2"),
};
constexpr auto kT98ELaserItems = RawJoin(RawLaserPayerHead(22), kT98ELaserOwnItems);

constexpr const char* kT98EAlignmentFlags[] = {"Box2"};

// No federal withholding box on the transmittal; the 1098-E's box is in its upper row.
const TRawLayouts kT98ERawLayouts = {
    .DotMatrix = {22, 3, kT98EDotMatrixItems, {7, 20, 0, 18, 27}},
    .Laser = {22, 3, kT98ELaserItems, {18, 4, 0, 24.25, 24}},
    .Alignment = {.Flags = kT98EAlignmentFlags},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& T98ERawLayouts()
{
    return kT98ERawLayouts;
}
