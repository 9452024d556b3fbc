/*
 * Places the 1099-A fields by line and column for dot-matrix forms and laser pages. Each engine
 * has its own item list, and both are joined with the 1096 boxes and the alignment fields into one
 * constant description.
 */
#include "forms/a/ARawLayouts.h"

namespace {

using enum TRawPlacement;

// Line by line, left to right.
constexpr TRawItem kADotMatrixItems[] = {
    RawFlag(1, 25, "Void"),
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawPayer(6, 7, 4, 32),
    RawTelephone(7, 7),
    RawPayerTin(9, 9),
    RawRecipientTin(9, 26),
    RawDate(9, 42, "Acquired"),
    RawAmount(9, 55, "Balance", RawMask8),
    RawText(11, 7, "Name1", 32),
    RawText(12, 7, "Name2", 32),
    RawAmount(12, 55, "FairMarket", RawMask8),
    RawStreet(14, 7, 32),
    RawFlag(14, 66, "Responsible"),
    RawCity(16, 7, 32, 32),
    RawText(16, 41, "Description1"),
    RawText(17, 41, "Description2"),
    RawText(18, 7, "Account"),
};

// Laser positions use fractions of a line. The items wrapped in RawWhen apply only to FedCopyA and
// sit a tenth of a line above the matching recipient lines, 11.7 against 11.8.
constexpr TRawItem kALaserItems[] = {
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
    RawDate(9.7, 39.5, "Acquired"),
    RawAmount(9.7, 52, "Balance", RawMask10),
    RawAmount(12.7, 52, "FairMarket", RawMask10),
    RawFlag(14.25, 62.5, "Responsible"),
    RawText(16.9, 40, "Description1"),
    RawText(17.9, 40, "Description2"),
};

// Fields for the alignment fill; both names also occur in the two item lists above.
constexpr const char* kAAlignmentFlags[] = {"Responsible"};
constexpr const char* kAAlignmentDates[] = {"Acquired"};

// Three slots of 22 lines make a page of 66, so an item's line must stay below the slot's 22.
const TRawLayouts kARawLayouts = {
    .DotMatrix = {22, 3, kADotMatrixItems, {7, 20, 0, 18, 38}},
    // No amount on the transmittal: 1099-A reports none.
    .Laser = {22, 3, kALaserItems, {18, 4, 0, 24.25, 34.5, false}},
    .Alignment = {.Flags = kAAlignmentFlags, .Dates = kAAlignmentDates},
    .PayerBlock = TRawPayerBlock::FourLines,
};

} // namespace

// The reference stays valid for the whole run, as the layouts are a namespace constant.
const TRawLayouts& ARawLayouts()
{
    return kARawLayouts;
}
