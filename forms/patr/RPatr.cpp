/*
 * Describes the 1099-PATR control report as tables of cells: header, six-line recipient block and
 * summary. Shared column constants keep captions, amounts and totals aligned, and the TrptPATR
 * class passes the description on to the common report engine. One cell is computed by a function
 * instead of being read straight from a field.
 */
#include "forms/patr/RPatr.h"

#include "foundation/Pelm.h"

namespace {

// Columns: marks, name and address, TIN, then boxes 1-5 and 6-10 with their
// amounts ending at the right edges.
constexpr qreal kRPatrB = 0.60, kRPatrBWidth = 2.49, kRPatrC = 3.12;
// The amount columns are right edges: 5.73 ends 0.08 before the captions that start at 5.81.
constexpr qreal kRPatrD = 4.00, kRPatrDAmount = 5.73, kRPatrE = 5.81, kRPatrEAmount = 7.45;
// The right-hand totals end 0.02 beyond the detail amounts, so they have an edge of their own.
constexpr qreal kRPatrETotal = 7.47;

// The type of the other credits as a word, not as the box keeps it in capitals.
QString PatrBox10Type(const TControlRow& row)
{
    // The form's edit for this field takes capitals; only the printed text is recast here, and the
    // row itself stays as it is.
    return ProperCase(row.Text("Box10Type"));
}

// The heading's width, 7.45 - 4.00 = 3.45, spans from the left captions to the right edge of the
// amounts.
constexpr TControlHeaderCell kRPatrHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kRPatrB, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {1, kRPatrC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, kRPatrD, kRPatrEAmount - kRPatrD, TCellAlign::Centre, "Boxes 1-10", 32, 32},
};

// Gives two elements, a caption and its amount, for use within an initializer list only.
#define PATR_BOX(line, left, right, label, field) CellCaption(line, left, label), CellAmount(line, right, field)

// Box 10 is written without PATR_BOX because the recipient's type of credit stands where its
// caption would be. In the summary the plain caption returns, as a sum over recipients has no
// single type.
constexpr TControlCell kRPatrDetail[] = {
    PATR_BOX(1, kRPatrD, kRPatrDAmount, "Box 1", "Patronage"),
    PATR_BOX(1, kRPatrE, kRPatrEAmount, "Box 6", "DomesticDeduction"),
    PATR_BOX(2, kRPatrD, kRPatrDAmount, "Box 2", "NonPatronage"),
    PATR_BOX(2, kRPatrE, kRPatrEAmount, "Box 7", "InvestmentCredit"),
    CellOf(3, kRPatrC, TCellKind::Flag, "2nd Notice", "SecondTINNotice"),
    PATR_BOX(3, kRPatrD, kRPatrDAmount, "Box 3", "PerUnitRetain"),
    PATR_BOX(3, kRPatrE, kRPatrEAmount, "Box 8", "WorkOpportunityCredit"),
    CellOf(4, kRPatrC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    PATR_BOX(4, kRPatrD, kRPatrDAmount, "Box 4", "Federal"),
    PATR_BOX(4, kRPatrE, kRPatrEAmount, "Box 9", "PatronAMTAdjustment"),
    PATR_BOX(5, kRPatrD, kRPatrDAmount, "Box 5", "Redemption"),
    CellCustom(5, kRPatrE, PatrBox10Type),
    CellAmount(5, kRPatrEAmount, "Box10"),
    CellOf(6, kRPatrB, TCellKind::Prefixed, "ACCT: ", "Account", kRPatrBWidth),
    CellOf(6, kRPatrC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// The Total kind makes the cell a sum; the field names must match those in the detail.
#define PATR_TOTAL(row, left, right, label, field) \
    CellCaption(row, left, label), CellAmount(row, right, field, TCellKind::Total)

// The count and the hash stand off the rows of totals.
constexpr TControlCell kRPatrSummary[] = {
    {.Line = 2, .X = kRPatrB + 0.13, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption,
     .Text = "Total recipients recorded:", .Y = 0.25},
    {.Line = 2, .X = 2.34, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Count, .Y = 0.25},
    {.Line = 3, .X = kRPatrB + 0.13, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption,
     .Text = "Hash of Taxpayer ID:", .Y = 0.44},
    {.Line = 3, .X = 2.34, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Hash, .Y = 0.44},
    PATR_TOTAL(1, kRPatrD, kRPatrDAmount, "Box 1", "Patronage"),
    PATR_TOTAL(2, kRPatrD, kRPatrDAmount, "Box 2", "NonPatronage"),
    PATR_TOTAL(3, kRPatrD, kRPatrDAmount, "Box 3", "PerUnitRetain"),
    PATR_TOTAL(4, kRPatrD, kRPatrDAmount, "Box 4", "Federal"),
    PATR_TOTAL(5, kRPatrD, kRPatrDAmount, "Box 5", "Redemption"),
    PATR_TOTAL(1, kRPatrE, kRPatrETotal, "Box 6", "DomesticDeduction"),
    PATR_TOTAL(2, kRPatrE, kRPatrETotal, "Box 7", "InvestmentCredit"),
    PATR_TOTAL(3, kRPatrE, kRPatrETotal, "Box 8", "WorkOpportunityCredit"),
    PATR_TOTAL(4, kRPatrE, kRPatrETotal, "Box 9", "PatronAMTAdjustment"),
    PATR_TOTAL(5, kRPatrE, kRPatrETotal, "Box 10", "Box10"),
};

#undef PATR_BOX
#undef PATR_TOTAL

const TControlReportDescription kRPatrControlReport = {
    .Title = "1099-PATR Control Report",
    .ColumnHeader = kRPatrHeader,
    .AddressX = kRPatrB,
    .AddressWidth = kRPatrBWidth,
    .TinX = kRPatrC,
    .Detail = kRPatrDetail,
    .DetailLines = 6,
    .FirstLineHeight = 0.21,
    .LineHeight = 0.18,
    .SeparatorHeight = 0.13,
    .Summary = kRPatrSummary,
    .SummaryRows = 5,
};

} // namespace

const TControlReportDescription& PatrControlReport()
{
    // Returned by reference because the form's description holds on to its address.
    return kRPatrControlReport;
}
