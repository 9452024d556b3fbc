/*
 * Places the 1099-CAP items by row and column for the dot-matrix and laser engines. Each engine
 * has its own list and its own mask for the share count. kCapRawLayouts joins them with the
 * transmittal's numbers, the alignment date and the payer block, and CapRawLayouts gives it to the
 * form description. The date, receipts, shares and classes stand in both lists and have to be kept
 * in step.
 */
#include "forms/cap/CapRawLayouts.h"

namespace {

using enum TRawPlacement;

// Nine digits, one more than the import's limit of 99,999,999 shares needs. From column 41 they
// end before the classes at column 55.
constexpr const char* kCapDotMatrixCountMask = "000000000";
// The laser form has ten digits from column 38, which still end before the classes at column 53.
constexpr const char* kCapLaserCountMask = "0000000000";

// Line by line, left to right; no Name2 on this form.
constexpr TRawItem kCapDotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawDate(3, 43, "TransactionDate"),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawAmount(5, 41, "Receipts", RawMask8),
    RawPayer(6, 7, 4, 32),
    RawTelephone(7, 7),
    RawCount(7, 41, "Shares", kCapDotMatrixCountMask),
    RawText(7, 55, "Classes"),
    RawPayerTin(10, 9),
    RawRecipientTin(10, 26),
    RawText(12, 7, "Name1", 32),
    RawStreet(14, 7, 32),
    RawCity(16, 7, 32, 32),
    RawText(18, 7, "Account"),
};

// Without an overlay the block has no apartment line: lines 2 to 6 only.
constexpr TRawItem kCapLaserItems[] = {
    RawFlag(1.75, 29.5, "CorrectedG"),
    RawPayer(3.8, 3, 1),
    RawPayer(4.8, 3, 2),
    RawPayer(5.8, 3, 3),
    RawPayer(6.8, 3, 4),
    RawTelephone(7.8, 3),
    RawPayerTin(9.7, 7),
    RawRecipientTin(9.7, 22),
    RawWhen(Overlay, RawRecipient(11.8, 3, 1)),
    RawRecipient(12.8, 3, 2),
    RawRecipient(13.8, 3, 3),
    RawRecipient(14.8, 3, 4),
    RawRecipient(15.8, 3, 5),
    RawRecipient(16.8, 3, 6),
    RawWhen(FedCopyA, RawText(12.75, 3, "Name1")),
    RawWhen(FedCopyA, RawStreet(14.75, 3, 40)),
    RawWhen(FedCopyA, RawCity(16.75, 3, 0, 40)),
    RawText(18.75, 4, "Account"),
    RawDate(3.8, 39, "TransactionDate"),
    RawAmount(5.8, 38, "Receipts", RawMask9),
    RawCount(7.8, 38, "Shares", kCapLaserCountMask),
    RawText(7.8, 53, "Classes"),
};

// The form has no check box of its own, so the alignment part names a date but no flags.
constexpr const char* kCapAlignmentDates[] = {"TransactionDate"};

// No federal withholding; the transmittal's total is box 2.
const TRawLayouts kCapRawLayouts = {
    .DotMatrix = {22, 3, kCapDotMatrixItems, {7, 20, 0, 18, 53}},
    .Laser = {22, 3, kCapLaserItems, {18, 4, 0, 24.25, 50}},
    .Alignment = {.Dates = kCapAlignmentDates},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

// Returns a reference to a constant that lives as long as the program. The form description keeps
// its address without copying the layouts.
const TRawLayouts& CapRawLayouts()
{
    return kCapRawLayouts;
}
