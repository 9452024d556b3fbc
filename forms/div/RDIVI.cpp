/*
 * Lays out the 1099-DIV control report: the column header, an eight-line block for each recipient
 * and a closing summary of totals. The cells are constant tables that share one set of column
 * positions, so captions, amounts and totals line up. Only the state tax caption is computed per
 * row, by DivStateTaxLabel. One description gathers the tables, and DivControlReport hands it to
 * the report class and to the form's description.
 */
#include "forms/div/RDIVI.h"

#include "foundation/Pelm.h"

namespace {

// The address column ends at 0.59 + 2.45 = 3.04, just short of the TIN column at 3.06. Account and
// email values start at kDivBValue, to the right of their captions.
constexpr qreal kDivB = 0.59, kDivBWidth = 2.45, kDivC = 3.06, kDivBValue = 1.07;
// Two box columns, each with a left edge for captions and a right edge where the amounts end.
constexpr qreal kDivD = 3.91, kDivDAmount = 5.56, kDivE = 5.70, kDivEAmount = 7.45;

// Box 14's label: the reporting state's, or "State Tax" without one.
QString DivStateTaxLabel(const TControlRow& row)
{
    // Trimmed before the test, so a state made up of blanks counts as none. "NY" gives "NY Tax ",
    // and a blank state gives "State Tax".
    const QString state = TrimText(row.Text("ReportingState"));
    return state.isEmpty() ? QStringLiteral("State Tax") : state + QStringLiteral(" Tax ");
}

// The last caption is 3.6 wide from 3.91, so it spans both box columns, whose amounts end at 7.45.
constexpr TControlHeaderCell kDivHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kDivB, 0, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kDivC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, kDivD, 3.6, TCellAlign::Left, "Boxes 1a-1b, 2a-2d, 3-11, 14", 21, 22},
};

// Expands to two cells, a caption and an amount, which a single function call could not add to the
// array. It therefore works only inside an initialiser list.
#define DIV_BOX(line, left, right, label, field) CellCaption(line, left, label), CellAmount(line, right, field)

constexpr TControlCell kDivDetail[] = {
    DIV_BOX(1, kDivD, kDivDAmount, "Box 1a", "Ordinary"),
    DIV_BOX(1, kDivE, kDivEAmount, "Box 5", "Investment"),
    DIV_BOX(2, kDivD, kDivDAmount, "Box 1b", "QualifiedDividends"),
    DIV_BOX(2, kDivE, kDivEAmount, "Box 6", "ForeignTax"),
    CellOf(3, kDivC, TCellKind::Flag, "2nd Notice", "SecondTINNotice"),
    DIV_BOX(3, kDivD, kDivDAmount, "Box 2a", "Capital"),
    CellCaption(3, kDivE, "Box 7"),
    {.Line = 3, .X = kDivEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Field, .Field = "ForeignCountry"},
    CellOf(4, kDivC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    DIV_BOX(4, kDivD, kDivDAmount, "Box 2b", "S1250"),
    DIV_BOX(4, kDivE, kDivEAmount, "Box 8", "Cash"),
    DIV_BOX(5, kDivD, kDivDAmount, "Box 2c", "S1202"),
    DIV_BOX(5, kDivE, kDivEAmount, "Box 9", "NonCash"),
    CellCaption(6, kDivB, "ACCT: "),
    CellOf(6, kDivBValue, TCellKind::Field, "", "Account", kDivB + kDivBWidth - kDivBValue),
    DIV_BOX(6, kDivD, kDivDAmount, "Box 2d", "Collectibles"),
    DIV_BOX(6, kDivE, kDivEAmount, "Box 10", "Exempt"),
    CellCaption(7, kDivB, "EMAIL: "),
    CellOf(7, kDivBValue, TCellKind::Field, "", "Email", kDivB + kDivBWidth - kDivBValue),
    DIV_BOX(7, kDivD, kDivDAmount, "Box 3", "Nondividend"),
    DIV_BOX(7, kDivE, kDivEAmount, "Box 11", "Private"),
    DIV_BOX(8, kDivD, kDivDAmount, "Box 4", "Federal"),
    CellCustom(8, kDivE, DivStateTaxLabel),
    CellAmount(8, kDivEAmount, "StateTax"),
};

// The same pair as DIV_BOX, with the amount replaced by the field's total.
#define DIV_TOTAL(row, left, right, label, field) CellCaption(row, left, label), CellAmount(row, right, field, TCellKind::Total)

constexpr TControlCell kDivSummary[] = {
    {.Line = 1, .X = kDivB, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption,
     .Text = "Total recipients recorded:", .Y = 0.50},
    {.Line = 1, .X = 2.12, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Count, .Y = 0.50},
    {.Line = 1, .X = kDivB, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption, .Text = "Hash of Taxpayer ID:",
     .Y = 0.72},
    {.Line = 1, .X = 2.12, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Hash, .Y = 0.72},
    DIV_TOTAL(1, kDivD, kDivDAmount, "Box 1a", "Ordinary"),
    DIV_TOTAL(1, kDivE, kDivEAmount, "Box 5", "Investment"),
    DIV_TOTAL(2, kDivD, kDivDAmount, "Box 1b", "QualifiedDividends"),
    DIV_TOTAL(2, kDivE, kDivEAmount, "Box 6", "ForeignTax"),
    DIV_TOTAL(3, kDivD, kDivDAmount, "Box 2a", "Capital"),
    DIV_TOTAL(4, kDivD, kDivDAmount, "Box 2b", "S1250"),
    DIV_TOTAL(4, kDivE, kDivEAmount, "Box 8", "Cash"),
    DIV_TOTAL(5, kDivD, kDivDAmount, "Box 2c", "S1202"),
    DIV_TOTAL(5, kDivE, kDivEAmount, "Box 9", "NonCash"),
    DIV_TOTAL(6, kDivD, kDivDAmount, "Box 2d", "Collectibles"),
    DIV_TOTAL(6, kDivE, kDivEAmount, "Box 10", "Exempt"),
    DIV_TOTAL(7, kDivD, kDivDAmount, "Box 3", "Nondividend"),
    DIV_TOTAL(7, kDivE, kDivEAmount, "Box 11", "Private"),
    DIV_TOTAL(8, kDivD, kDivDAmount, "Box 4", "Federal"),
    DIV_TOTAL(8, kDivE, kDivEAmount, "State Tax", "StateTax"),
};

#undef DIV_BOX
#undef DIV_TOTAL

// DetailLines and SummaryRows match the highest line used in their tables and must grow with them.
// A recipient takes 8 × 0.20 = 1.60 plus the separator's 0.14, or 1.74 in all.
const TControlReportDescription kDivControlReport = {
    .Title = "1099-DIV Control Report",
    .ColumnHeader = kDivHeader,
    .AddressX = kDivB,
    .AddressWidth = kDivBWidth,
    .TinX = kDivC,
    .ForeignFontSize = 10,
    .Detail = kDivDetail,
    .DetailLines = 8,
    .FirstLineHeight = 0.20,
    .LineHeight = 0.20,
    .SeparatorHeight = 0.14,
    .Summary = kDivSummary,
    .SummaryRows = 8,
};

} // namespace

const TControlReportDescription& DivControlReport()
{
    return kDivControlReport;
}
