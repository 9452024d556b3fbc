/*
 * Places the 5498's fields by row and column for raw printing, with one list for dot matrix and
 * one for laser. Both put two forms of 33 lines on a page, which is 5.5 inches at six lines an
 * inch. The dot-matrix rows are whole lines in ascending order, while the laser rows may be
 * fractions. A laser field whose place depends on the paper is listed twice, under Overlay and
 * NoOverlay, so that one of the two prints; a change to such a field has to be made in both. The
 * field names are the ones the form's field table uses.
 */
#include "forms/5498/P5498RawLayouts.h"

namespace {

using enum TRawPlacement;

// The preprinted form's box 7 takes a double mark for IRA, SEP and SIMPLE.
constexpr TRawItem P5498KindMark(double row, double column, const char* field)
{
    // Always keeps the mark free of any overlay or copy condition, and "XX" is the text printed
    // when the field is set. The Roth IRA and RMD marks, both in column 66, use the plain RawFlag
    // instead.
    return {row, column, TRawItemKind::FirstFlagText, field, 0, "", 0, Always, "XX"};
}

// Line by line, left to right; the form ends with five empty lines after line 28.
constexpr TRawItem kP5498DotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawAmount(5, 41, "IRA", RawMask9),
    RawPayer(6, 7, 4, 32),
    RawPayer(7, 7, 5, 32),
    RawAmount(7, 41, "Rollover", RawMask9),
    RawTelephone(9, 7),
    RawAmount(10, 41, "RothIRAConversion", RawMask9),
    RawAmount(10, 55, "Rechar", RawMask9),
    RawPayerTin(13, 9),
    RawRecipientTin(13, 26),
    RawAmount(13, 41, "FairMarket", RawMask9),
    RawAmount(13, 55, "LifeInsurance", RawMask9),
    P5498KindMark(14, 44, "IRAInd"),
    P5498KindMark(14, 50, "SEPInd"),
    P5498KindMark(14, 58, "SIMPLEInd"),
    RawFlag(14, 66, "RothIRAInd"),
    RawText(15, 7, "Name1", 32),
    RawText(16, 7, "Name2", 32),
    RawAmount(16, 41, "SEP", RawMask9),
    RawAmount(16, 55, "SIMPLE", RawMask9),
    RawStreet(18, 7, 32),
    RawAmount(18, 41, "RothIRA", RawMask9),
    RawFlag(18, 66, "RMDInd"),
    RawText(19, 7, "Street2", 32),
    RawDate(20, 42, "Box12a"),
    RawAmount(20, 55, "Box12b", RawMask9),
    RawCity(22, 7, 32, 32),
    RawAmount(22, 41, "Box13a", RawMask9),
    RawText(22, 54, "Box13b"),
    RawText(22, 59, "Box13c"),
    RawAmount(25, 41, "Box14a", RawMask9),
    RawText(25, 60, "Box14b"),
    RawText(28, 7, "Account"),
};

// Two a page at 6 lines an inch; boxes 1 to 4, 7 and 11 stand elsewhere on
// preprinted paper than over the overlay.
constexpr TRawItem kP5498LaserItems[] = {
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(4.8, 3, 1),
    RawPayer(5.8, 3, 2),
    RawPayer(6.8, 3, 3),
    RawPayer(7.8, 3, 4),
    RawPayer(8.8, 3, 5),
    RawTelephone(9.8, 3),
    RawPayerTin(13.5, 7),
    RawRecipientTin(13.5, 23),
    RawRecipient(16, 3, 1),
    RawRecipient(17, 3, 2),
    RawRecipient(18, 3, 3),
    RawRecipient(19, 3, 4),
    RawRecipient(20, 3, 5),
    RawRecipient(21, 3, 6),
    RawWhen(FedCopyA, RawText(15.8, 3, "Name1")),
    RawWhen(FedCopyA, RawText(16.8, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(19.5, 3, 40)),
    RawWhen(FedCopyA, RawText(20.5, 3, "Street2")),
    RawWhen(FedCopyA, RawCity(22.8, 3, 0, 40)),
    RawText(28.6, 4, "Account"),
    RawWhen(Overlay, RawAmount(4.8, 38, "IRA", RawMask10)),
    RawWhen(NoOverlay, RawAmount(5.4, 38, "IRA", RawMask10)),
    RawAmount(7.7, 38, "Rollover", RawMask10),
    RawWhen(Overlay, RawAmount(10.7, 38, "RothIRAConversion", RawMask10)),
    RawWhen(NoOverlay, RawAmount(10.2, 38, "RothIRAConversion", RawMask10)),
    RawWhen(Overlay, RawAmount(10.7, 52, "Rechar", RawMask10)),
    RawWhen(NoOverlay, RawAmount(10.2, 52, "Rechar", RawMask10)),
    RawAmount(13.7, 38, "FairMarket", RawMask10),
    RawAmount(13.7, 52, "LifeInsurance", RawMask10),
    RawWhen(Overlay, RawFlag(14.9, 41.39, "IRAInd")),
    RawWhen(Overlay, RawFlag(14.9, 47.7, "SEPInd")),
    RawWhen(Overlay, RawFlag(14.9, 54.59, "SIMPLEInd")),
    RawWhen(Overlay, RawFlag(14.9, 62.33, "RothIRAInd")),
    RawWhen(NoOverlay, RawFlag(14.85, 40.6, "IRAInd")),
    RawWhen(NoOverlay, RawFlag(14.85, 47.25, "SEPInd")),
    RawWhen(NoOverlay, RawFlag(14.85, 54.8, "SIMPLEInd")),
    RawWhen(NoOverlay, RawFlag(14.85, 62.7, "RothIRAInd")),
    RawAmount(16.8, 38, "SEP", RawMask10),
    RawAmount(16.8, 52, "SIMPLE", RawMask10),
    RawWhen(Overlay, RawFlag(18.77, 62.33, "RMDInd")),
    RawWhen(NoOverlay, RawFlag(18.85, 62.7, "RMDInd")),
    RawAmount(18.9, 38, "RothIRA", RawMask10),
    RawDate(20.95, 39.5, "Box12a"),
    RawAmount(20.95, 52, "Box12b", RawMask10),
    RawAmount(22.95, 38, "Box13a", RawMask10),
    RawText(22.95, 51, "Box13b"),
    RawText(22.95, 56, "Box13c"),
    RawAmount(25.8, 38, "Box14a", RawMask10),
    RawText(25.8, 56, "Box14b"),
};

// The dot-matrix list prints Street2 in a width of 32 as well, so the two should change together.
constexpr const char* kP5498AlignmentTexts[] = {"Street2"};
// These are the form's five own marks, the four kinds of IRA and the RMD mark. Void and CorrectedG
// are printed as flags too but are not listed here.
constexpr const char* kP5498AlignmentFlags[] = {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd"};

// No federal withholding box on the transmittal; all five payer lines print.
const TRawLayouts kP5498RawLayouts = {
    .DotMatrix = {33, 2, kP5498DotMatrixItems, {7, 20, 0, 22, 64}},
    .Laser = {33, 2, kP5498LaserItems, {18, 4, 0, 28.25, 60.9}},
    .Alignment = {.Texts32 = kP5498AlignmentTexts, .Flags = kP5498AlignmentFlags},
};

} // namespace

// The form's description keeps the address of this object, so the function has to return the one
// that lasts for the whole run, not a copy or a local.
const TRawLayouts& P5498RawLayouts()
{
    return kP5498RawLayouts;
}
