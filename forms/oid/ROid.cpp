/*
 * Lays out the 1099-OID control report as data: a column header, a block of six lines for each
 * recipient and a summary with the totals. The column constants are shared by all three parts, so
 * moving one shifts captions and amounts together. TrptOID hands the finished description to the
 * report engine, and the form's own description keeps a pointer to it.
 */
#include "forms/oid/ROid.h"

namespace {

// Columns: marks, name and address, TIN, then two columns of box captions
// with their amounts ending at the right edges.
constexpr qreal kROidB = 0.60, kROidBWidth = 2.53, kROidC = 3.16;
// Amounts are placed by their right edge: 4.36 + 1.38 = 5.74 stays just short of the next column's
// captions at 5.79, and 6.15 + 1.29 gives 7.44.
constexpr qreal kROidD = 4.00, kROidDAmount = 4.36 + 1.38, kROidE = 5.79, kROidEAmount = 6.15 + 1.29;
// The state row: the state, the filer's id for it and its tax end at the right margin of the block.
constexpr qreal kROidStateRight = 7.43;

// The last caption is centred over both box columns; its width is taken from the fixed right end,
// 7.49 - 4.00 = 3.49, so that end stays put if kROidD moves.
constexpr TControlHeaderCell kROidHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kROidB, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {1, kROidC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, kROidD, 7.49 - kROidD, TCellAlign::Centre, "Boxes 1-10", 32, 32},
};

// Expands to two array elements, so it fits only inside an initializer list. Box 1 becomes a
// caption at 4.00 and an amount ending at 5.74.
#define OID_BOX(line, left, right, label, field) CellCaption(line, left, label), CellAmount(line, right, field)

// The state cells are right-aligned, so their X is the right edge and the width reaches back from
// it: the id ends at 7.43 and starts at 6.26, a width of 1.17.
constexpr TControlCell kROidDetail[] = {
    OID_BOX(1, kROidD, kROidDAmount, "Box 1", "Original"),
    OID_BOX(1, kROidE, kROidEAmount, "Box 4", "Federal"),
    OID_BOX(2, kROidD, kROidDAmount, "Box 2", "Other"),
    OID_BOX(2, kROidE, kROidEAmount, "Box 6", "OriginalUS"),
    CellOf(3, kROidC, TCellKind::Flag, "2nd Notice", "SecondTINNotice"),
    OID_BOX(3, kROidD, kROidDAmount, "Box 3", "Early"),
    OID_BOX(3, kROidE, kROidEAmount, "Box 7", "Investment"),
    CellOf(4, kROidC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    CellOf(4, kROidD, TCellKind::Field, "", "Description1"),
    {.Line = 4, .X = kROidStateRight, .Width = kROidStateRight - 7.06, .Align = TCellAlign::Right,
     .Kind = TCellKind::Field, .Field = "State1"},
    CellOf(5, kROidD, TCellKind::Field, "", "Description2"),
    {.Line = 5, .X = kROidStateRight, .Width = kROidStateRight - 6.26, .Align = TCellAlign::Right,
     .Kind = TCellKind::Field, .Field = "PayerState1Number"},
    CellOf(6, kROidB, TCellKind::Prefixed, "ACCT: ", "Account", kROidBWidth),
    CellOf(6, kROidC, TCellKind::Prefixed, "EMAIL: ", "Email"),
    CellCaption(6, kROidE, "Box 10"),
    {.Line = 6, .X = kROidStateRight, .Width = kROidStateRight - 6.21, .Align = TCellAlign::Right,
     .Kind = TCellKind::Amount, .Field = "State1IncomeTax"},
};

// As OID_BOX, but the amount cell is of kind Total, and the first argument is a summary row.
#define OID_TOTAL(row, left, right, label, field) \
    CellCaption(row, left, label), CellAmount(row, right, field, TCellKind::Total)

// The same seven amounts as in the detail are totalled; box 5 is text and has none. The hash's
// caption and value need the same Y to stay level.
constexpr TControlCell kROidSummary[] = {
    CellCaption(1, kROidB, "Total recipients recorded:"),
    CellOf(1, 2.08, TCellKind::Count),
    {.Line = 2, .X = kROidB, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption,
     .Text = "Hash of Taxpayer ID:", .Y = 0.27},
    {.Line = 2, .X = 2.08, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Hash, .Y = 0.27},
    OID_TOTAL(1, kROidD, kROidDAmount, "Box 1", "Original"),
    OID_TOTAL(2, kROidD, kROidDAmount, "Box 2", "Other"),
    OID_TOTAL(3, kROidD, kROidDAmount, "Box 3", "Early"),
    OID_TOTAL(1, kROidE, kROidEAmount, "Box 4", "Federal"),
    OID_TOTAL(2, kROidE, kROidEAmount, "Box 6", "OriginalUS"),
    OID_TOTAL(3, kROidE, kROidEAmount, "Box 7", "Investment"),
    OID_TOTAL(4, kROidE, kROidEAmount, "Box 10", "State1IncomeTax"),
};

#undef OID_BOX
#undef OID_TOTAL

// DetailLines and SummaryRows match the highest line and row used in the cell tables, so a cell on
// a new line needs the count raised too.
const TControlReportDescription kROidControlReport = {
    .Title = "1099-OID Control Report",
    .ColumnHeader = kROidHeader,
    .AddressX = kROidB,
    .AddressWidth = kROidBWidth,
    .TinX = kROidC,
    .Detail = kROidDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.117,
    .Summary = kROidSummary,
    .SummaryRows = 4,
};

} // namespace

const TControlReportDescription& OidControlReport()
{
    // The form's description stores this address, so it has to be an object that lives as long as
    // the program.
    return kROidControlReport;
}
