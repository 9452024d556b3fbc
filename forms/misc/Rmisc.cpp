/*
 * Describes the 1099-MISC control report as data: column positions, a header, nine detail lines
 * for a recipient and eight summary rows. Detail and summary cells use the same column constants,
 * which puts a total under the amounts it belongs to. Two short-lived macros write a box's label
 * and its amount as a pair of cells. kMiscControlReport gathers the tables, and TrptMISC passes
 * them to the shared report engine through MiscControlReport.
 */
#include "forms/misc/Rmisc.h"

namespace {

// Columns: marks, name and address, TIN, two box columns (label, amount's right edge).
constexpr qreal kMiscB = 0.60, kMiscBWidth = 2.57, kMiscC = 3.19;
// The columns are packed tightly, so widening one means shifting its neighbours. The address ends
// at 0.60 + 2.57 = 3.17, just before the TIN at 3.19, and the first amount column ends at 5.57,
// just before the second label at 5.68.
constexpr qreal kMiscD = 4.00, kMiscDAmount = 5.57, kMiscE = 5.68, kMiscEAmount = 7.46;

// The last heading stretches over both box columns: 4.00 + 3.5 = 7.50, slightly beyond the right
// edge of the second amounts at 7.46.
constexpr TControlHeaderCell kMiscHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kMiscB, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {1, kMiscC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, kMiscD, 3.5, TCellAlign::Left, "Boxes 1-10, 13-15, State Income and Withholding", 5, 6},
};

// One box: label at D or E, amount right-aligned at that column's edge.
#define MISC_BOX(line, left, right, label, field) CellCaption(line, left, label), CellAmount(line, right, field)

constexpr TControlCell kMiscDetail[] = {
    MISC_BOX(1, kMiscD, kMiscDAmount, "Box 1", "Rents"),
    MISC_BOX(1, kMiscE, kMiscEAmount, "Box 7", "Nonemployee"),
    MISC_BOX(2, kMiscD, kMiscDAmount, "Box 2", "Royalties"),
    MISC_BOX(2, kMiscE, kMiscEAmount, "Box 8", "Substitute"),
    CellOf(3, kMiscC, TCellKind::Flag, "2nd Notice", "SecondTINNotice"),
    MISC_BOX(3, kMiscD, kMiscDAmount, "Box 3", "Other"),
    MISC_BOX(3, kMiscE, kMiscEAmount, "Box 10", "CropInsurance"),
    CellOf(4, kMiscC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    MISC_BOX(4, kMiscD, kMiscDAmount, "Box 4", "Federal"),
    MISC_BOX(4, kMiscE, kMiscEAmount, "Box 13", "ExcessGoldenParachute"),
    MISC_BOX(5, kMiscD, kMiscDAmount, "Box 5", "Fishing"),
    MISC_BOX(5, kMiscE, kMiscEAmount, "Box 14", "AttorneyFees"),
    CellOf(6, kMiscB, TCellKind::Prefixed, "ACCT: ", "Account", kMiscBWidth),
    MISC_BOX(6, kMiscD, kMiscDAmount, "Box 6", "Medical"),
    CellCaption(6, kMiscE, "Box 9"),
    {.Line = 6, .X = kMiscEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Flag, .Text = "[X]  ",
     .Field = "DirectSalesIndicator"},
    CellOf(7, kMiscB, TCellKind::Prefixed, "EMAIL: ", "Email", kMiscBWidth),
    MISC_BOX(7, kMiscD, kMiscDAmount, "Box 15a", "Box15a"),
    MISC_BOX(7, kMiscE, kMiscEAmount, "Box 15b", "Box15b"),
    {.Line = 8, .X = 3.92, .Width = 1.82, .Align = TCellAlign::Right, .Kind = TCellKind::Bracketed, .Field = "PayerState1Number"},
    CellOf(8, kMiscD, TCellKind::StateLabel, " Income", "State1"),
    CellAmount(8, kMiscDAmount, "State1Income"),
    CellOf(8, kMiscE, TCellKind::StateLabel, " Tax", "State1"),
    CellAmount(8, kMiscEAmount, "State1IncomeTax"),
    {.Line = 9, .X = 3.92, .Width = 1.82, .Align = TCellAlign::Right, .Kind = TCellKind::Bracketed, .Field = "PayerState2Number"},
    CellOf(9, kMiscD, TCellKind::StateLabel, " Income", "State2"),
    CellAmount(9, kMiscDAmount, "State2Income"),
    CellOf(9, kMiscE, TCellKind::StateLabel, " Tax", "State2"),
    CellAmount(9, kMiscEAmount, "State2IncomeTax"),
};

// Same pair of cells as MISC_BOX, but the amount cell is of kind Total, so it shows the field's
// sum in place of one recipient's value.
#define MISC_TOTAL(row, left, right, label, field) CellCaption(row, left, label), CellAmount(row, right, field, TCellKind::Total)

// Box 9 has no total because it is a mark. The two states share row 8: each TotalPair cell names
// the State1 and the State2 field, so there is one income figure and one tax figure instead of a
// row for each state.
constexpr TControlCell kMiscSummary[] = {
    MISC_TOTAL(1, kMiscD, kMiscDAmount, "Box 1", "Rents"),
    MISC_TOTAL(1, kMiscE, kMiscEAmount, "Box 7", "Nonemployee"),
    MISC_TOTAL(2, kMiscD, kMiscDAmount, "Box 2", "Royalties"),
    MISC_TOTAL(2, kMiscE, kMiscEAmount, "Box 8", "Substitute"),
    CellCaption(3, 0.73, "Total recipients recorded:"),
    CellOf(3, 2.23, TCellKind::Count),
    MISC_TOTAL(3, kMiscD, kMiscDAmount, "Box 3", "Other"),
    MISC_TOTAL(3, kMiscE, kMiscEAmount, "Box 10", "CropInsurance"),
    CellCaption(4, 0.73, "Hash of Taxpayer ID:"),
    CellOf(4, 2.23, TCellKind::Hash),
    MISC_TOTAL(4, kMiscD, kMiscDAmount, "Box 4", "Federal"),
    MISC_TOTAL(4, kMiscE, kMiscEAmount, "Box 13", "ExcessGoldenParachute"),
    MISC_TOTAL(5, kMiscD, kMiscDAmount, "Box 5", "Fishing"),
    MISC_TOTAL(5, kMiscE, kMiscEAmount, "Box 14", "AttorneyFees"),
    MISC_TOTAL(6, kMiscD, kMiscDAmount, "Box 6", "Medical"),
    MISC_TOTAL(7, kMiscD, kMiscDAmount, "Box 15a", "Box15a"),
    MISC_TOTAL(7, kMiscE, kMiscEAmount, "Box 15b", "Box15b"),
    CellCaption(8, kMiscD, "ST Income"),
    {.Line = 8, .X = kMiscDAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::TotalPair,
     .Field = "State1Income", .Field2 = "State2Income"},
    CellCaption(8, kMiscE, "ST Tax"),
    {.Line = 8, .X = kMiscEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::TotalPair,
     .Field = "State1IncomeTax", .Field2 = "State2IncomeTax"},
};

#undef MISC_BOX
#undef MISC_TOTAL

// DetailLines and SummaryRows repeat the highest line number used in kMiscDetail and kMiscSummary,
// 9 and 8. Raise them when a line is added to either table.
const TControlReportDescription kMiscControlReport = {
    .Title = "1099-MISC Control Report",
    .TinCaption = "Taxpayer ID ",
    .TrimHeaderTin = true,
    .ColumnHeader = kMiscHeader,
    .AddressX = kMiscB,
    .AddressWidth = kMiscBWidth,
    .TinX = kMiscC,
    .Detail = kMiscDetail,
    .DetailLines = 9,
    .FirstLineHeight = 0.21,
    .LineHeight = 0.18,
    .SeparatorHeight = 0.09,
    .TrimAddress = false,
    .Summary = kMiscSummary,
    .SummaryRows = 8,
};

} // namespace

// Returns the one shared description. Its address is also kept in the form's description, so the
// object must live as long as the program.
const TControlReportDescription& MiscControlReport()
{
    return kMiscControlReport;
}
