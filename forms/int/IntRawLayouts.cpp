/*
 * Gives the places at which 1099-INT values are put in raw printing, one table for dot matrix and
 * one for laser, bundled into a single constant. Each item ties a field name, or a numbered payer
 * or recipient line, to a row and a column. The names are plain strings and must match the field
 * table in fmINT.cpp, whose description holds the address of this constant.
 */
#include "forms/int/IntRawLayouts.h"

namespace {

using enum TRawPlacement;

// Whole rows and columns, from the top down. The limits keep neighbours apart: a name of 32
// characters from column 7 ends at 38, before the amounts at 41, and the 9 of the state number
// from 58 end at 66, before the state tax at 69.
constexpr TRawItem kIntDotMatrixItems[] = {
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawClientText(3, 43, "RTN"),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawAmount(5, 41, "InterestIncome", RawMask8),
    RawPayer(6, 7, 4, 32),
    RawTelephone(7, 7),
    RawAmount(7, 41, "Early", RawMask8),
    RawPayerTin(9, 9),
    RawRecipientTin(9, 26),
    RawAmount(9, 41, "InterestOnBonds", RawMask8),
    RawText(11, 7, "Name1", 32),
    RawText(12, 7, "Name2", 32),
    RawAmount(12, 41, "Federal", RawMask8),
    RawAmount(12, 55, "Investment", RawMask8),
    RawStreet(14, 7, 32),
    RawAmount(14, 41, "ForeignTax", RawMask8),
    RawPadded(14, 55, "ForeignCountry", 12),
    RawCity(16, 7, 32, 32),
    RawAmount(16, 41, "TaxExempt", RawMask8),
    RawAmount(16, 55, "PrivateActivity", RawMask8),
    RawText(18, 7, "Account"),
    RawFlag(18, 36, "SecondTINNotice"),
    RawText(18, 41, "CUSIP"),
    RawText(18, 55, "ReportingState"),
    RawText(18, 58, "PayerState1Number", 9),
    RawAmount(18, 69, "StateTax", RawMask7),
};

// The FedCopyA items use rows 11.8 to 16.8 and column 3, as the numbered recipient lines do, so a
// shift of one set must be made in the other. The foreign country likewise has one place with an
// overlay and one without.
constexpr TRawItem kIntLaserItems[] = {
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
    RawWhen(FedCopyA, RawText(11.8, 3, "Name1")),
    RawWhen(FedCopyA, RawText(12.8, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(14.8, 3, 40)),
    RawWhen(FedCopyA, RawCity(16.8, 3, 0, 40)),
    RawWhen(Overlay, RawText(14.8, 53, "ForeignCountry")),
    RawWhen(NoOverlay, RawPadded(14.9, 53, "ForeignCountry", 12)),
    RawText(18.8, 4, "Account"),
    RawFlag(18.8, 32.5, "SecondTINNotice"),
    RawClientText(3.8, 38, "RTN"),
    RawAmount(5.8, 38, "InterestIncome", RawMask9),
    RawAmount(7.8, 38, "Early", RawMask9),
    RawAmount(9.8, 38, "InterestOnBonds", RawMask9),
    RawAmount(12.8, 38, "Federal", RawMask9),
    RawAmount(12.8, 52, "Investment", RawMask9),
    RawAmount(14.8, 38, "ForeignTax", RawMask9),
    RawAmount(16.8, 38, "TaxExempt", RawMask9),
    RawAmount(16.8, 52, "PrivateActivity", RawMask9),
    RawText(18.8, 38, "CUSIP"),
    RawText(18.8, 52, "ReportingState"),
    RawStateNumber(18.8, 55, "PayerState1Number"),
    RawAmount(18.8, 66, "StateTax", RawMask8),
};

// Makes the second TIN mark part of the alignment print.
constexpr const char* kIntAlignmentFlags[] = {"SecondTINNotice"};

// The 3 agrees with SlotsPerPage in fmINT.cpp, and the lowest row, 18.8, lies within the 22.
const TRawLayouts kIntRawLayouts = {
    .DotMatrix = {22, 3, kIntDotMatrixItems, {8, 22, 46, 18, 74}},
    .Laser = {22, 3, kIntLaserItems, {18, 4, 45, 24.25, 72}},
    .Alignment = {{}, kIntAlignmentFlags},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

const TRawLayouts& IntRawLayouts()
{
    return kIntRawLayouts;
}
