/*
 * Describes where the 1099-Q's fields go when it is printed as raw text, once for dot matrix and
 * once for laser. Each list of the form's own items is joined at compile time with a payer head
 * shared between forms, and the joined lists go into one TRawLayouts. QRawLayouts hands that
 * object out by reference, and fmQ.cpp puts its address in the form's description.
 */
#include "forms/q/QRawLayouts.h"

#include "frame/RawLayoutHeads.h"

namespace {

using enum TRawPlacement;

// Has no leading space, unlike the tag for form images, because it is an item with its own column:
// 55 on dot matrix, 52 on laser.
constexpr const char* kQRawFmvTag = "(FMV)";
constexpr const char* kQRawCodePrefix = "DISTRIBUTION CODE ";

// Line by line, left to right.
constexpr TRawItem kQDotMatrixOwnItems[] = {
    RawFlag(1, 25, "Void"),
    RawAmount(4, 41, "Box1", RawMask8),
    RawAmount(7, 41, "Box2", RawMask8),
    RawAmount(9, 41, "Box3", RawMask8),
    RawFlag(9, 66, "Box4"),
    RawFlag(11, 66, "Box6"),
    RawFlag(12, 45, "Box5P"),
    RawFlag(12, 52, "Box5S"),
    RawFlag(13, 52, "Box5C"),
    RawNonZero(16, 41, "FMV", RawMask8),
    RawTextIfNonZero(16, 55, "FMV", kQRawFmvTag),
    RawPrefixed(17, 41, "DistCode", kQRawCodePrefix),
    RawText(18, 7, "Account"),
};
// The own items run in rising line order, from 1 to 18, and are merged with the head by line, so a
// new item belongs at its line's place in the list.
constexpr auto kQDotMatrixItems = RawJoinByLine(RawDotMatrixHead(), kQDotMatrixOwnItems);

// The recipient's block and the TINs stand a twentieth of a line higher than
// the shared head's.
constexpr TRawItem kQLaserOwnItems[] = {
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
    RawAmount(4.75, 38, "Box1", RawMask10),
    RawAmount(7.75, 38, "Box2", RawMask10),
    RawAmount(9.75, 38, "Box3", RawMask10),
    RawFlag(9.75, 62.7, "Box4"),
    RawFlag(12.65, 41.7, "Box5P"),
    RawFlag(12.65, 48.7, "Box5S"),
    RawFlag(13.75, 48.7, "Box5C"),
    RawFlag(11.95, 62.7, "Box6"),
    RawNonZero(16.75, 38, "FMV", RawMask10),
    RawTextIfNonZero(16.75, 52, "FMV", kQRawFmvTag),
    RawPrefixed(17.75, 42, "DistCode", kQRawCodePrefix),
};
constexpr auto kQLaserItems = RawJoin(RawLaserPayerHead(23, 9.75), kQLaserOwnItems);

// The alignment form ticks every box of the form.
constexpr const char* kQAlignmentFlags[] = {"Box4", "Box5P", "Box5S", "Box5C", "Box6"};

// No federal withholding box on the transmittal.
const TRawLayouts kQRawLayouts = {
    .DotMatrix = {22, 3, kQDotMatrixItems, {7, 20, 0, 22, 32}},
    .Laser = {22, 3, kQLaserItems, {18, 4, 0, 28.25, 29}},
    .Alignment = {.Flags = kQAlignmentFlags},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

// The object lives as long as the program, so callers may keep its address.
const TRawLayouts& QRawLayouts()
{
    return kQRawLayouts;
}
