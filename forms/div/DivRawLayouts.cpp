/*
 * Supplies the positions for printing 1099-DIV data as raw text, once for dot-matrix printers and
 * once for lasers. Each item table pairs a place on the form with the field, payer line or TIN to
 * print there. The two tables are joined with their page settings and alignment flags in one
 * constant, which DivRawLayouts hands out by reference. The field names are plain strings, so a
 * rename in the form's field table must be repeated here.
 */
#include "forms/div/DivRawLayouts.h"

namespace {

using enum TRawPlacement;

// Whole print lines, top to bottom and left to right within a line. The left-hand texts start at
// column 7 and most are held to 32 characters, so they end at column 38, clear of the first amount
// column at 41. The state number is held to 8 for the same reason: from 45 it ends at 52, before
// the state tax at 55.
constexpr TRawItem kDivDotMatrixItems[] = {
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawAmount(3, 41, "Ordinary", RawMask8),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawPayer(6, 7, 4, 32),
    RawAmount(6, 41, "QualifiedDividends", RawMask8),
    RawPayer(7, 7, 5, 32),
    RawTelephone(9, 7),
    RawAmount(9, 41, "Capital", RawMask8),
    RawAmount(9, 55, "S1250", RawMask8),
    RawPayerTin(12, 9),
    RawRecipientTin(12, 26),
    RawAmount(12, 41, "S1202", RawMask8),
    RawAmount(12, 55, "Collectibles", RawMask8),
    RawText(15, 7, "Name1", 32),
    RawAmount(15, 41, "Nondividend", RawMask8),
    RawAmount(15, 55, "Federal", RawMask8),
    RawText(16, 7, "Name2", 32),
    RawAmount(17, 55, "Investment", RawMask8),
    RawStreet(19, 7, 32),
    RawText(20, 7, "Street2", 32),
    RawAmount(20, 41, "ForeignTax", RawMask8),
    RawText(20, 57, "ForeignCountry"),
    RawCity(22, 7, 32, 32),
    RawAmount(22, 41, "Cash", RawMask8),
    RawAmount(22, 55, "NonCash", RawMask8),
    RawText(25, 7, "Account"),
    RawFlag(25, 36, "SecondTINNotice"),
    RawAmount(25, 41, "Exempt", RawMask8),
    RawAmount(25, 55, "Private", RawMask8),
    RawText(28, 41, "ReportingState"),
    RawText(28, 45, "PayerState1Number", 8),
    RawAmount(28, 55, "StateTax", RawMask8),
};

constexpr TRawItem kDivLaserItems[] = {
    RawWhen(Overlay, RawFlag(1.75, 29.5, "CorrectedG")),
    RawWhen(NoOverlay, RawFlag(1.9, 29.5, "CorrectedG")),
    RawWhen(Overlay, RawPayer(4.8, 3, 1)),
    RawWhen(Overlay, RawPayer(5.8, 3, 2)),
    RawWhen(Overlay, RawPayer(6.8, 3, 3)),
    RawWhen(Overlay, RawPayer(7.8, 3, 4)),
    RawWhen(Overlay, RawPayer(8.8, 3, 5)),
    RawWhen(NoOverlay, RawPayer(4.5, 3, 1)),
    RawWhen(NoOverlay, RawPayer(5.5, 3, 2)),
    RawWhen(NoOverlay, RawPayer(6.5, 3, 3)),
    RawWhen(NoOverlay, RawPayer(7.5, 3, 4)),
    RawWhen(NoOverlay, RawPayer(8.5, 3, 5)),
    RawWhen(Overlay, RawTelephone(10.8, 3)),
    RawWhen(NoOverlay, RawTelephone(9.75, 3)),
    RawWhen(Overlay, RawAmount(10.5, 38, "Capital", RawMask9)),
    RawWhen(NoOverlay, RawAmount(9.8, 38, "Capital", RawMask9)),
    RawWhen(Overlay, RawAmount(10.5, 52, "S1250", RawMask9)),
    RawWhen(NoOverlay, RawAmount(9.8, 52, "S1250", RawMask9)),
    RawPayerTin(13.5, 7),
    RawRecipientTin(13.5, 23),
    RawRecipient(16.5, 3, 1),
    RawRecipient(17.5, 3, 2),
    RawRecipient(18.5, 3, 3),
    RawRecipient(19.5, 3, 4),
    RawRecipient(20.5, 3, 5),
    RawRecipient(21.5, 3, 6),
    RawWhen(FedCopyA, RawText(16, 3, "Name1")),
    RawWhen(FedCopyA, RawText(17, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(19.8, 3, 40)),
    RawWhen(FedCopyA, RawText(20.8, 3, "Street2")),
    RawWhen(FedCopyA, RawCity(22.8, 3, 0, 40)),
    RawText(25.85, 4, "Account"),
    RawFlag(25.8, 33, "SecondTINNotice"),
    RawAmount(4.5, 38, "Ordinary", RawMask9),
    RawAmount(7.5, 38, "QualifiedDividends", RawMask9),
    RawAmount(13.5, 38, "S1202", RawMask9),
    RawAmount(13.5, 52, "Collectibles", RawMask9),
    RawAmount(15.8, 38, "Nondividend", RawMask9),
    RawAmount(15.8, 52, "Federal", RawMask9),
    RawAmount(17.8, 52, "Investment", RawMask9),
    RawAmount(20.5, 38, "ForeignTax", RawMask9),
    RawText(20.5, 53, "ForeignCountry"),
    RawAmount(22.8, 38, "Cash", RawMask9),
    RawAmount(22.8, 52, "NonCash", RawMask9),
    RawAmount(25.8, 38, "Exempt", RawMask9),
    RawAmount(25.8, 52, "Private", RawMask9),
    RawText(28.8, 38, "ReportingState"),
    RawStateNumber(28.8, 42, "PayerState1Number"),
    RawAmount(28.8, 52, "StateTax", RawMask9),
};

constexpr const char* kDivAlignmentFlags[] = {"SecondTINNotice"};

const TRawLayouts kDivRawLayouts = {
    .DotMatrix = {33, 2, kDivDotMatrixItems, {7, 20, 47, 18, 58}},
    .Laser = {33, 2, kDivLaserItems, {18, 4, 43, 24.25, 55}},
    .Alignment = {{}, kDivAlignmentFlags},
};

} // namespace

const TRawLayouts& DivRawLayouts()
{
    return kDivRawLayouts;
}
