/*
 * Places the 1099-H's values for raw printing, in one table for dot-matrix printers and one for
 * lasers, each item giving its row, its column and its field. The dot-matrix table uses whole rows
 * and has no conditions. The laser table uses fractional rows and, where the position depends on
 * what the paper or overlay already shows, lists an item more than once under different RawWhen
 * conditions. Such entries must be changed together: May stands at 16.4 under NoOverlay and at
 * 16.7 under Overlay, and losing one leaves the box empty in that mode, while losing a condition
 * prints it twice.
 */
#include "forms/h/HRawLayouts.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right; box 2 shows its count also when it is 0.
constexpr TRawItem kHDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawAmount(3, 41, "HCTCAdvance", RawMask8),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawTelephone(6, 7),
    RawWhole(6, 47, "Months"),
    RawPayerTin(8, 9),
    RawRecipientTin(8, 26),
    RawAmount(8, 41, "Jan", RawMask8),
    RawAmount(8, 55, "Jul", RawMask8),
    RawText(10, 7, "Name1", 32),
    RawAmount(10, 41, "Feb", RawMask8),
    RawAmount(10, 55, "Aug", RawMask8),
    RawText(11, 7, "Name2", 32),
    RawAmount(12, 41, "Mar", RawMask8),
    RawAmount(12, 55, "Sep", RawMask8),
    RawStreet(14, 7, 32),
    RawAmount(14, 41, "Apr", RawMask8),
    RawAmount(14, 55, "Oct", RawMask8),
    RawCity(16, 7, 32, 32),
    RawAmount(16, 41, "May", RawMask8),
    RawAmount(16, 55, "Nov", RawMask8),
    RawAmount(18, 41, "Jun", RawMask8),
    RawAmount(18, 55, "Dec", RawMask8),
};

// Over an overlay the telephone and TINs stand a row lower, the recipient's
// block 0.2 and the last two month rows 0.3 lower, box 1 half a row lower.
constexpr TRawItem kHLaserItems[] = {
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(3.8, 3, 1),
    RawPayer(4.8, 3, 2),
    RawPayer(5.8, 3, 3),
    RawWhen(NoOverlay, RawTelephone(6.8, 3)),
    RawWhen(Overlay, RawTelephone(7.8, 3)),
    RawWhen(NoOverlay, RawPayerTin(8.8, 7)),
    RawWhen(Overlay, RawPayerTin(9.8, 7)),
    RawWhen(NoOverlay, RawRecipientTin(8.8, 23)),
    RawWhen(Overlay, RawRecipientTin(9.8, 23)),
    RawWhen(Overlay, RawRecipient(11.6, 3, 1)),
    RawWhen(Overlay, RawRecipient(12.6, 3, 2)),
    RawWhen(Overlay, RawRecipient(13.6, 3, 3)),
    RawWhen(Overlay, RawRecipient(14.6, 3, 4)),
    RawWhen(Overlay, RawRecipient(15.6, 3, 5)),
    RawWhen(Overlay, RawRecipient(16.6, 3, 6)),
    RawWhen(PreprintedBlock, RawRecipient(11.4, 3, 1)),
    RawWhen(PreprintedBlock, RawRecipient(12.4, 3, 2)),
    RawWhen(PreprintedBlock, RawRecipient(13.4, 3, 3)),
    RawWhen(PreprintedBlock, RawRecipient(14.4, 3, 4)),
    RawWhen(PreprintedBlock, RawRecipient(15.4, 3, 5)),
    RawWhen(PreprintedBlock, RawRecipient(16.4, 3, 6)),
    RawWhen(FedCopyA, RawText(11, 3, "Name1")),
    RawWhen(FedCopyA, RawText(12, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(14.5, 3, 40)),
    RawWhen(FedCopyA, RawCity(16.4, 3, 0, 40)),
    RawWhen(NoOverlay, RawAmount(3.8, 38, "HCTCAdvance", RawMask9)),
    RawWhen(Overlay, RawAmount(4.3, 38, "HCTCAdvance", RawMask9)),
    RawWhole(6.8, 44, "Months"),
    RawAmount(8.8, 38, "Jan", RawMask9),
    RawAmount(8.8, 52, "Jul", RawMask9),
    RawAmount(10.8, 38, "Feb", RawMask9),
    RawAmount(10.8, 52, "Aug", RawMask9),
    RawAmount(12.8, 38, "Mar", RawMask9),
    RawAmount(12.8, 52, "Sep", RawMask9),
    RawAmount(14.6, 38, "Apr", RawMask9),
    RawAmount(14.6, 52, "Oct", RawMask9),
    RawWhen(NoOverlay, RawAmount(16.4, 38, "May", RawMask9)),
    RawWhen(NoOverlay, RawAmount(16.4, 52, "Nov", RawMask9)),
    RawWhen(NoOverlay, RawAmount(18.4, 38, "Jun", RawMask9)),
    RawWhen(NoOverlay, RawAmount(18.4, 52, "Dec", RawMask9)),
    RawWhen(Overlay, RawAmount(16.7, 38, "May", RawMask9)),
    RawWhen(Overlay, RawAmount(16.7, 52, "Nov", RawMask9)),
    RawWhen(Overlay, RawAmount(18.7, 38, "Jun", RawMask9)),
    RawWhen(Overlay, RawAmount(18.7, 52, "Dec", RawMask9)),
};

// No federal withholding; the transmittal's total is box 1. The alignment
// test's return keeps its new zeros.
const TRawLayouts kHRawLayouts = {
    .DotMatrix = {22, 3, kHDotMatrixItems, {7, 20, 0, 18, 69}},
    .Laser = {22, 3, kHLaserItems, {18, 4, 0, 24.25, 66}},
    .Alignment = {},
    .PayerBlock = TRawPayerBlock::ShortLines,
};

} // namespace

const TRawLayouts& HRawLayouts()
{
    // The form's description keeps the address of this object, so it has to be the namespace-scope
    // constant and not a local copy. Returning the reference reads nothing from it.
    return kHRawLayouts;
}
