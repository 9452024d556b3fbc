/*
 * Places the 1099-B's items for the two raw engines, one table for dot matrix and one for laser,
 * and hands both out in a single constant. Every item gives its row, its column and the field it
 * prints. The dot-matrix table keeps to whole rows and columns, while the laser table also uses
 * fractions. The tables share no positions, so a box that moves or is added has to be changed in
 * both.
 */
#include "forms/b/BRawLayouts.h"

namespace {

using enum TRawPlacement;

// Two places fewer than the laser mask, as the dot-matrix amounts also have the narrower masks:
// RawMask9 against RawMask10, and for StateTax RawMask7 against RawMask8.
constexpr const char* kBDotMatrixCountMask = "00000000";
constexpr const char* kBLaserCountMask = "0000000000";

// Line by line, left to right; the form has no VOID box.
constexpr TRawItem kBDotMatrixItems[] = {
    RawFlag(1, 33, "CorrectedG"),
    RawPayer(3, 7, 1, 32),
    RawDate(3, 42, "Sale"),
    RawPayer(4, 7, 2, 32),
    RawPayer(5, 7, 3, 32),
    RawDate(5, 42, "Acquisition"),
    RawPayer(6, 7, 4, 32),
    RawPayer(7, 7, 5, 32),
    RawFlag(7, 48, "ShortTerm"),
    RawFlag(8, 48, "LongTerm"),
    RawText(9, 55, "Symbol"),
    // No quantity prints as nothing, whatever the zero setting.
    RawNonZero(9, 69, "QtySold", kBDotMatrixCountMask),
    RawTelephone(10, 7),
    RawFlag(10, 58, "Gp"),
    RawFlag(11, 58, "Gplc"),
    RawAmount(12, 41, "Stocks", RawMask9),
    RawFlag(12, 72, "LossNotAllowed"),
    RawPayerTin(13, 9),
    RawRecipientTin(13, 26),
    RawAmount(14, 41, "Cost", RawMask9),
    RawAmount(14, 55, "Federal", RawMask9),
    RawText(15, 7, "Name1", 32),
    RawText(16, 7, "Name2", 32),
    RawAmount(16, 41, "Wash", RawMask9),
    RawFlag(17, 56, "Noncovered"),
    RawStreet(18, 7, 32),
    RawFlag(18, 56, "NoncoveredReported"),
    RawText(19, 7, "Street2", 32),
    RawAmount(19, 41, "Bartering", RawMask9),
    RawCity(21, 7, 32, 32),
    RawText(21, 41, "Description"),
    RawText(24, 73, "ReportingState"),
    RawText(25, 7, "Account"),
    RawFlag(25, 36, "SecondTINNotice"),
    RawAmount(25, 41, "Profit", RawMask9),
    RawAmount(25, 55, "UnrealLastYear", RawMask9),
    RawText(26, 69, "PayerState1Number", 12),
    RawText(28, 7, "Cusip"),
    RawAmount(28, 41, "UnrealThisYear", RawMask9),
    RawAmount(28, 55, "Aggregate", RawMask9),
    RawAmount(28, 69, "StateTax", RawMask7),
};

// Ordered by block rather than by line: payer, recipient, account, then the numbered boxes. The
// rows under FedCopyA name the address fields one by one, which gives the second street a line of
// its own at 19.65. The quantity goes through RawCount here, not through RawNonZero as on dot
// matrix.
constexpr TRawItem kBLaserItems[] = {
    RawFlag(1.75, 29.75, "CorrectedG"),
    RawPayer(4.5, 3, 1),
    RawPayer(5.5, 3, 2),
    RawPayer(6.5, 3, 3),
    RawPayer(7.5, 3, 4),
    RawPayer(8.5, 3, 5),
    RawTelephone(10.5, 3),
    RawPayerTin(13.5, 7),
    RawRecipientTin(13.5, 23),
    RawRecipient(17, 3, 1),
    RawRecipient(18, 3, 2),
    RawRecipient(19, 3, 3),
    RawRecipient(20, 3, 4),
    RawRecipient(21, 3, 5),
    RawRecipient(22, 3, 6),
    RawWhen(FedCopyA, RawText(15.65, 3, "Name1")),
    RawWhen(FedCopyA, RawText(16.65, 3, "Name2")),
    RawWhen(FedCopyA, RawStreet(18.65, 3, 40)),
    RawWhen(FedCopyA, RawText(19.65, 3, "Street2")),
    RawWhen(FedCopyA, RawCity(21.8, 3, 0, 40)),
    RawText(25.5, 4, "Account"),
    RawFlag(25.75, 32.5, "SecondTINNotice"),
    RawText(28.5, 4, "Cusip"),
    RawDate(3.75, 39, "Sale"),
    RawDate(5.75, 39, "Acquisition"),
    RawFlag(7.9, 44.8, "ShortTerm"),
    RawFlag(8.9, 44.8, "LongTerm"),
    RawText(9.75, 52, "Symbol"),
    RawCount(9.75, 65, "QtySold", kBLaserCountMask),
    RawFlag(10.9, 55, "Gp"),
    RawFlag(11.9, 55, "Gplc"),
    RawAmount(12.75, 38, "Stocks", RawMask10),
    RawFlag(12.9, 69, "LossNotAllowed"),
    RawAmount(14.75, 38, "Cost", RawMask10),
    RawAmount(14.75, 52, "Federal", RawMask10),
    RawAmount(16.75, 38, "Wash", RawMask10),
    RawFlag(17.9, 52.75, "Noncovered"),
    RawFlag(18.9, 52.75, "NoncoveredReported"),
    RawAmount(19.5, 38, "Bartering", RawMask10),
    RawText(22.5, 40, "Description"),
    RawText(24.75, 69, "ReportingState"),
    RawAmount(25.75, 38, "Profit", RawMask10),
    RawAmount(25.75, 52, "UnrealLastYear", RawMask10),
    // Box 14 takes eleven characters in the normal font.
    RawStateNumber(26.75, 66, "PayerState1Number", 11),
    RawAmount(28.75, 38, "UnrealThisYear", RawMask10),
    RawAmount(28.75, 52, "Aggregate", RawMask10),
    RawAmount(28.75, 66, "StateTax", RawMask8),
};

// Both halves of each pair of marks are listed, since each has its own place on the paper, such as
// ShortTerm and LongTerm on neighbouring rows. Of the marks in the layouts, only CorrectedG is not
// in this list.
constexpr const char* kBAlignmentFlags[] = {"SecondTINNotice", "ShortTerm",  "LongTerm",           "Gp",
                                            "Gplc",            "Noncovered", "NoncoveredReported", "LossNotAllowed"};

// Each engine has its own closing group of five positions, again in whole numbers for dot matrix
// and with a fraction for laser, so the one cannot be copied to the other.
const TRawLayouts kBRawLayouts = {
    .DotMatrix = {33, 2, kBDotMatrixItems, {7, 20, 46, 18, 43}},
    .Laser = {33, 2, kBLaserItems, {18, 4, 43, 24.25, 40}},
    .Alignment = {.Flags = kBAlignmentFlags},
};

} // namespace

// The form's description stores the address of this constant, so it has to be an object that lives
// as long as the program and not a temporary.
const TRawLayouts& BRawLayouts()
{
    return kBRawLayouts;
}
