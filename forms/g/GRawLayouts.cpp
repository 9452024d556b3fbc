#include "forms/g/GRawLayouts.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right; the recipient's TIN is never masked here and
// box 10b has room for ten characters.
constexpr TRawItem kGDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawPayer(4, 7, 2, 32),
    RawAmount(4, 41, "Box1", RawMask8),
    RawPayer(5, 7, 3, 32),
    RawPayer(6, 7, 4, 32),
    RawTelephone(7, 7),
    RawAmount(7, 41, "Box2", RawMask8),
    RawPayerTin(9, 9),
    RawRecipientTin(9, 26),
    RawText(9, 45, "Box3"),
    RawAmount(9, 55, "Box4", RawMask8),
    RawText(11, 7, "Name1", 32),
    RawText(12, 7, "Name2", 32),
    RawAmount(12, 41, "Box5", RawMask8),
    RawAmount(12, 55, "Box6", RawMask8),
    RawStreet(14, 7, 32),
    RawAmount(14, 41, "Box7", RawMask8),
    RawFlag(14, 65, "Box8"),
    RawCity(16, 7, 32, 32),
    RawAmount(16, 41, "Box9", RawMask8),
    RawText(18, 7, "Account"),
    RawText(18, 42, "State1"),
    RawText(18, 47, "PayerState1Number", 10),
    RawAmount(18, 57, "State1IncomeTax", RawMask7),
};

// The filer's-use text stays off the federal copy A.
constexpr TRawItem kGLaserItems[] = {
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(3.8, 3, 1),
    RawPayer(4.8, 3, 2),
    RawPayer(5.8, 3, 3),
    RawPayer(6.8, 3, 4),
    RawTelephone(7.8, 3),
    RawPayerTin(9.7, 7),
    RawRecipientTin(9.7, 23),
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
