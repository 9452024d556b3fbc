#include "forms/5498esa/EsaRawLayouts.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right. No telephone line and no second street.
constexpr TRawItem kEsaDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawAmount(3, 41, "Box1", RawMask8),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawPayer(6, 7, 4, 32),
    RawAmount(6, 41, "Box2", RawMask8),
    RawPayerTin(8, 9),
    RawRecipientTin(8, 26),
    RawText(10, 7, "Name1", 32),
    RawText(11, 7, "Name2", 32),
    RawStreet(13, 7, 32),
    RawCity(15, 7, 32, 32),
    RawText(17, 7, "Account"),
};

// Over an overlay the VOID box and the telephone line print and the rows
// below the payer's block sit lower than on the preprinted paper.
constexpr TRawItem kEsaLaserItems[] = {
    RawWhen(Overlay, RawFlag(1.75, 21.5, "Void")),
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(3.85, 3, 1),
    RawPayer(4.85, 3, 2),
    RawPayer(5.85, 3, 3),
    RawPayer(6.85, 3, 4),
    RawWhen(Overlay, RawTelephone(7.85, 3)),
    RawWhen(NoOverlay, RawPayerTin(8.9, 7)),
    RawWhen(NoOverlay, RawRecipientTin(8.9, 23)),
    RawWhen(Overlay, RawPayerTin(9.75, 7)),
    RawWhen(Overlay, RawRecipientTin(9.75, 23)),
    RawWhen(FedCopyA, RawText(10.8, 3, "Name1")),
    RawWhen(FedCopyA, RawText(11.8, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(13.8, 3, 40)),
    RawWhen(FedCopyA, RawCity(15.8, 3, 0, 40)),
    RawWhen(PreprintedBlock, RawRecipient(10.9, 3, 1)),
    RawWhen(PreprintedBlock, RawRecipient(11.9, 3, 2)),
    RawWhen(PreprintedBlock, RawRecipient(12.9, 3, 3)),
    RawWhen(PreprintedBlock, RawRecipient(13.9, 3, 4)),
    RawWhen(PreprintedBlock, RawRecipient(14.9, 3, 5)),
    RawWhen(PreprintedBlock, RawRecipient(15.9, 3, 6)),
    RawWhen(Overlay, RawRecipient(11.75, 3, 1)),
    RawWhen(Overlay, RawRecipient(12.75, 3, 2)),
    RawWhen(Overlay, RawRecipient(13.75, 3, 3)),
    RawWhen(Overlay, RawRecipient(14.75, 3, 4)),
    RawWhen(Overlay, RawRecipient(15.75, 3, 5)),
    RawWhen(Overlay, RawRecipient(16.75, 3, 6)),
    RawWhen(NoOverlay, RawText(17.8, 4, "Account")),
    RawWhen(Overlay, RawText(18.75, 4, "Account")),
    RawWhen(NoOverlay, RawAmount(4.6, 38, "Box1", RawMask10)),
    RawWhen(Overlay, RawAmount(4.5, 38, "Box1", RawMask10)),
    RawWhen(NoOverlay, RawAmount(6.8, 38, "Box2", RawMask10)),
    RawWhen(Overlay, RawAmount(7.3, 38, "Box2", RawMask10)),
};

// No federal withholding box on the transmittal; the alignment form fills
// only the template's fields.
const TRawLayouts kEsaRawLayouts = {
    .DotMatrix = {22, 3, kEsaDotMatrixItems, {7, 20, 0, 22, 69}},
    .Laser = {22, 3, kEsaLaserItems, {18, 4, 0, 28.25, 65.8}},
    .Alignment = {},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& EsaRawLayouts()
{
    return kEsaRawLayouts;
}
