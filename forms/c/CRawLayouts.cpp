/*
 * Describes where each item of the 1099-C goes on the dot-matrix and laser engines, which address
 * the form by row and column instead of by image. Each engine has its own item list, because the
 * positions, amount masks and debtor lines differ between them. kCRawLayouts joins the two lists
 * with the transmittal's numbers, the alignment fields and the payer block, and CRawLayouts hands
 * it to the form description. A box that moves or is added usually needs an entry in both lists.
 */
#include "forms/c/CRawLayouts.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right; the debtor's TIN is never masked here.
constexpr TRawItem kCDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawDate(3, 42, "Canceled"),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawAmount(5, 41, "Amount", RawMask8),
    RawPayer(6, 7, 4, 32),
    RawTelephone(7, 7),
    RawAmount(7, 41, "Interest", RawMask8),
    RawPayerTin(9, 9),
    RawRecipientTin(9, 26),
    RawText(10, 41, "Description1"),
    RawText(11, 7, "Name1", 32),
    RawText(11, 41, "Description2"),
    RawText(12, 7, "Name2", 32),
    RawText(12, 41, "Description3"),
    RawStreet(14, 7, 32),
    RawFlag(14, 66, "Liable"),
    RawCity(16, 7, 32, 32),
    RawText(18, 7, "Account"),
    RawText(18, 46, "ECode"),
    RawAmount(18, 55, "FairMarket", RawMask8),
};

constexpr TRawItem kCLaserItems[] = {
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
    RawText(18.8, 4, "Account"),
    RawDate(3.8, 39, "Canceled"),
    RawAmount(5.6, 38, "Amount", RawMask9),
    RawAmount(7.8, 38, "Interest", RawMask9),
    RawText(10.3, 40, "Description1"),
    RawText(11.3, 40, "Description2"),
    RawText(12.3, 40, "Description3"),
    RawFlag(14.5, 62.5, "Liable"),
    RawText(18.9, 43, "ECode"),
    RawAmount(18.9, 52, "FairMarket", RawMask9),
};

// The form's own check box and its one date, for the alignment part of the layouts; Void and
// CorrectedG are left out.
constexpr const char* kCAlignmentFlags[] = {"Liable"};
constexpr const char* kCAlignmentDates[] = {"Canceled"};

// No federal withholding; the transmittal's total is box 2.
const TRawLayouts kCRawLayouts = {
    .DotMatrix = {22, 3, kCDotMatrixItems, {7, 20, 0, 18, 48}},
    .Laser = {22, 3, kCLaserItems, {18, 4, 0, 24.25, 45}},
    .Alignment = {.Flags = kCAlignmentFlags, .Dates = kCAlignmentDates},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

// The form description stores the address of this object during static initialization. That is
// valid in any order of source files, but the contents should not be read at that point.
const TRawLayouts& CRawLayouts()
{
    return kCRawLayouts;
}
