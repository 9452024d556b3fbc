/*
 * Describes the 1099-INT control report as data: the column headings, the six lines of a recipient
 * and the totals at the end. TrptINT hands the description to TrptControl, which works from it.
 * Headings, detail and totals take their x positions from the same constants, so a column moves as
 * a whole. The only text computed here is the routing number suffix of the header.
 */
#include "forms/int/RInt.h"

namespace {

// B is the address column and C the taxpayer ID; D and E are the left edges of the two box
// columns, and the Amount values their right edges. The address ends at 0.60 + 2.51 = 3.11, just
// short of C.
constexpr qreal kIntB = 0.60, kIntBWidth = 2.51, kIntC = 3.16;
constexpr qreal kIntD = 4.02, kIntDAmount = 5.74, kIntE = 5.86, kIntEAmount = 7.46;

// " RTN # " and the payer's routing number after the client TIN, when it has one.
QString IntHeaderTinSuffix(const TControlRow& row)
{
    const QString rtn = row.Client.Text("RTN");
    return rtn.isEmpty() ? QString() : QStringLiteral(" RTN # ") + rtn;
}

// The last heading is centred over both box columns, from 4.02 to 7.47.
constexpr TControlHeaderCell kIntHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kIntB, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {1, kIntC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, kIntD, 7.47 - kIntD, TCellAlign::Centre, "Boxes 1 - 13", 32, 32},
};

// Expands to two array elements, the caption at the left edge and the amount at the right one.
#define INT_BOX(line, left, right, label, field) CellCaption(line, left, label), CellAmount(line, right, field)

constexpr TControlCell kIntDetail[] = {
    INT_BOX(1, kIntD, kIntDAmount, "Box 1", "InterestIncome"),
    INT_BOX(1, kIntE, kIntEAmount, "Box 6", "ForeignTax"),
    INT_BOX(2, kIntD, kIntDAmount, "Box 2", "Early"),
    CellOf(2, kIntE, TCellKind::Field, "", "ForeignCountry"),
    INT_BOX(3, kIntD, kIntDAmount, "Box 3", "InterestOnBonds"),
    INT_BOX(3, kIntE, kIntEAmount, "Box 8", "TaxExempt"),
    CellOf(4, kIntC, TCellKind::Flag, "2nd Notice", "SecondTINNotice"),
    INT_BOX(4, kIntD, kIntDAmount, "Box 4", "Federal"),
    INT_BOX(4, kIntE, kIntEAmount, "Box 9", "PrivateActivity"),
    CellOf(5, kIntC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    INT_BOX(5, kIntD, kIntDAmount, "Box 5", "Investment"),
    CellCaption(5, kIntE, "CUSIP"),
    {.Line = 5, .X = kIntEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Field, .Field = "CUSIP"},
    CellOf(6, kIntB, TCellKind::Prefixed, "ACCT: ", "Account", kIntBWidth),
    CellOf(6, kIntC, TCellKind::Prefixed, "EMAIL: ", "Email"),
    CellOf(6, kIntE, TCellKind::StateLabel, " Tax ", "ReportingState", 0.59),
    // Box 13: nothing without a reporting state and with no tax.
    {.Line = 6, .X = 7.45, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::StateAmount,
     .Field = "StateTax", .Field2 = "ReportingState"},
};

#define INT_TOTAL(row, left, right, label, field) CellCaption(row, left, label), CellAmount(row, right, field, TCellKind::Total)

// Keeps the columns of the detail. The foreign country and the CUSIP are texts and have no total.
constexpr TControlCell kIntSummary[] = {
    CellCaption(1, 0.60, "Total recipients recorded:"),
    CellOf(1, 2.10, TCellKind::Count),
    INT_TOTAL(1, kIntD, kIntDAmount, "Box 1", "InterestIncome"),
    INT_TOTAL(1, kIntE, kIntEAmount, "Box 6", "ForeignTax"),
    CellCaption(2, 0.60, "Hash of Taxpayer ID:"),
    CellOf(2, 2.10, TCellKind::Hash),
    INT_TOTAL(2, kIntD, kIntDAmount, "Box 2", "Early"),
    INT_TOTAL(3, kIntD, kIntDAmount, "Box 3", "InterestOnBonds"),
    INT_TOTAL(3, kIntE, kIntEAmount, "Box 8", "TaxExempt"),
    INT_TOTAL(4, kIntD, kIntDAmount, "Box 4", "Federal"),
    INT_TOTAL(4, kIntE, kIntEAmount, "Box 9", "PrivateActivity"),
    INT_TOTAL(5, kIntD, kIntDAmount, "Box 5", "Investment"),
    INT_TOTAL(5, kIntE, kIntEAmount, "Box 13", "StateTax"),
};

#undef INT_BOX
#undef INT_TOTAL

// The client text that IntHeaderTinSuffix reads; one read there in addition belongs here too.
constexpr const char* kIntClientTexts[] = {"RTN"};

// DetailLines and SummaryRows must cover the highest line used in the two cell tables, 6 and 5.
// With these heights a recipient takes 0.21 + 5 * 0.18 + 0.12 = 1.23.
const TControlReportDescription kIntControlReport = {
    .Title = "1099-INT Control Report",
    .HeaderTinSuffix = IntHeaderTinSuffix,
    .ColumnHeader = kIntHeader,
    .AddressX = kIntB,
    .AddressWidth = kIntBWidth,
    .TinX = kIntC,
    .Detail = kIntDetail,
    .DetailLines = 6,
    .FirstLineHeight = 0.21,
    .LineHeight = 0.18,
    .SeparatorHeight = 0.12,
    .Summary = kIntSummary,
    .SummaryRows = 5,
    .ClientTexts = kIntClientTexts,
};

} // namespace

const TControlReportDescription& IntControlReport()
{
    return kIntControlReport;
}
