/*
 * Describes the 1099-H control report as data for the shared engine: column header, detail cells
 * for each return, and summary cells. Detail and summary draw the twelve months through the same
 * macros, so a month keeps its line and label in both. HControlReport() hands the finished
 * description to TrptH and to the form's description.
 */
#include "forms/h/RH.h"

namespace {

// Columns: marks, name and address, TIN, the advance, the months, and the
// twelve monthly amounts in two columns of six, each beside its label.
constexpr qreal kRHB = 0.60, kRHBWidth = 2.41, kRHC = 3.06;
constexpr qreal kRHTotal = 4.63, kRHMonths = 4.78;
constexpr qreal kRHFirstHalf = 5.09, kRHSecondHalf = 6.29, kRHFirstRight = 6.22, kRHSecondRight = 7.43;
// Totals end 0.02 further right than the amounts above them, 6.24 against 6.22, and still stop
// short of the second half's labels at 6.29.
constexpr qreal kRHFirstTotalRight = 6.24, kRHSecondTotalRight = 7.45;
constexpr int kRHLabelPoints = 10;

constexpr TControlHeaderCell kRHHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kRHB, kRHC - kRHB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kRHC, 0.75, TCellAlign::Left, "Taxpayer ID"},
    {1, 3.85, 0.85, TCellAlign::Left, "Total", 6, 6},
    {1, 4.73, 0.30, TCellAlign::Left, "Mos"},
    {1, 5.08, 7.50 - 5.08, TCellAlign::Left, "Monthly Distribution", 13, 16},
};

// Month `line` of a half: its label and its amount (or total) ending at `right`.
#define RH_MONTH(line, left, right, label, field, kind) \
    CellCaption(line, left, label, kRHLabelPoints), CellAmount(line, right, field, kind)
#define RH_MONTHS(right1, right2, kind)                                                              \
    RH_MONTH(1, kRHFirstHalf, right1, "Jan", "Jan", kind), RH_MONTH(2, kRHFirstHalf, right1, "Feb", "Feb", kind), \
    RH_MONTH(3, kRHFirstHalf, right1, "Mar", "Mar", kind), RH_MONTH(4, kRHFirstHalf, right1, "Apr", "Apr", kind), \
    RH_MONTH(5, kRHFirstHalf, right1, "May", "May", kind), RH_MONTH(6, kRHFirstHalf, right1, "Jun", "Jun", kind), \
    RH_MONTH(1, kRHSecondHalf, right2, "Jul", "Jul", kind), RH_MONTH(2, kRHSecondHalf, right2, "Aug", "Aug", kind), \
    RH_MONTH(3, kRHSecondHalf, right2, "Sep", "Sep", kind), RH_MONTH(4, kRHSecondHalf, right2, "Oct", "Oct", kind), \
    RH_MONTH(5, kRHSecondHalf, right2, "Nov", "Nov", kind), RH_MONTH(6, kRHSecondHalf, right2, "Dec", "Dec", kind)

constexpr TControlCell kRHDetail[] = {
    CellAmount(1, kRHTotal, "HCTCAdvance", TCellKind::Money),
    CellOf(1, kRHMonths, TCellKind::Number, "", "Months"),
    RH_MONTHS(kRHFirstRight, kRHSecondRight, TCellKind::Amount),
    CellOf(6, kRHB, TCellKind::Prefixed, "EMAIL: ", "Email", kRHBWidth),
};

constexpr TControlCell kRHSummary[] = {
    CellCaption(1, kRHB, "Total recipients recorded:"),
    CellOf(1, 2.12, TCellKind::Count),
    CellCaption(2, kRHB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.12, TCellKind::Hash),
    CellAmount(1, kRHTotal, "HCTCAdvance", TCellKind::Total),
    RH_MONTHS(kRHFirstTotalRight, kRHSecondTotalRight, TCellKind::Total),
};

#undef RH_MONTHS
#undef RH_MONTH

const TControlReportDescription kRHControlReport = {
    .Title = "1099-H Control Report",
    .ColumnHeader = kRHHeader,
    .AddressX = kRHB,
    .AddressWidth = kRHBWidth,
    .TinX = kRHC,
    .Detail = kRHDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kRHSummary,
    .SummaryRows = 6,
};

} // namespace

const TControlReportDescription& HControlReport()
{
    return kRHControlReport;
}
