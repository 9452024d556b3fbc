#include "forms/1098t/T98TRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right: the boxes beside the filer's and the student's lines.
constexpr TRawItem kT98TDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(4, 41, "Box1", RawMask8),
    RawAmount(7, 41, "Box2", RawMask8),
    RawFlag(9, 66, "Box3"),
    RawAmount(12, 41, "Box4", RawMask8),
    RawAmount(12, 55, "Box5", RawMask8),
    RawAmount(16, 41, "Box6", RawMask8),
    RawFlag(16, 66, "Box7"),
    RawText(18, 7, "Account"),
    RawFlag(18, 38, "Halftime"),
    RawFlag(18, 52, "Graduate"),
    RawAmount(18, 55, "Box10", RawMask8),
};
constexpr auto kT98TDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kT98TDotMatrixOwnItems);

// The account follows the student's block: a line lower under the six lines
// than under the federal copy A's name, street and city.
constexpr TRawItem kT98TLaserOwnItems[] = {
    RawRecipient(11.8, 3, 1),
    RawRecipient(12.8, 3, 2),
    RawRecipient(13.8, 3, 3),
    RawRecipient(14.8, 3, 4),
    RawRecipient(15.8, 3, 5),
    RawRecipient(16.8, 3, 6),
    RawWhen(AddressBlock, RawText(18.8, 3, "Account")),
    RawWhen(FedCopyA, RawText(11.7, 3, "Name1")),
    RawWhen(FedCopyA, RawText(12.7, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(14.7, 3, 40)),
    RawWhen(FedCopyA, RawCity(16.7, 3, 0, 40)),
    RawWhen(FedCopyA, RawText(18.7, 3, "Account")),
    RawAmount(4.75, 38, "Box1", RawMask10),
    RawAmount(7.75, 38, "Box2", RawMask10),
    RawFlag(9.75, 62.6, "Box3"),
    RawAmount(12.75, 38, "Box4", RawMask10),
    RawAmount(12.75, 52, "Box5", RawMask10),
    RawAmount(16.75, 38, "Box6", RawMask10),
    RawFlag(16.75, 62.5, "Box7"),
    RawFlag(18.7, 34.8, "Halftime"),
    RawFlag(18.7, 48.5, "Graduate"),
    RawAmount(18.75, 52, "Box10", RawMask10),
};
constexpr auto kT98TLaserItems = RawJoin(RawLaserPayerHead(23), kT98TLaserOwnItems);

constexpr const char* kT98TAlignmentFlags[] = {"Halftime", "Graduate"};

// No federal withholding box on the transmittal; the 1098-T's box is in its upper row.
const TRawLayouts kT98TRawLayouts = {
    .DotMatrix = {22, 3, kT98TDotMatrixItems, {7, 20, 0, 18, 32}},
    .Laser = {22, 3, kT98TLaserItems, {18, 4, 0, 24.25, 29}},
    .Alignment = {.Flags = kT98TAlignmentFlags},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& T98TRawLayouts()
{
    return kT98TRawLayouts;
}
