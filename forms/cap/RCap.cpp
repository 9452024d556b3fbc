#include "forms/cap/RCap.h"

namespace {

// Columns: marks, name and address, TIN, date, receipts, shares, classes.
constexpr qreal kCapB = 0.60, kCapBWidth = 2.52, kCapC = 3.17, kCapReceipts = 5.61, kCapClasses = 6.46;

constexpr TControlHeaderCell kCapHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kCapB, kCapC - kCapB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kCapC, 0.88, TCellAlign::Left, "Taxpayer ID"},
    {1, 4.06, 0.68, TCellAlign::Left, "Date", 3, 2},
    {1, 4.74, 1.03, TCellAlign::Left, "Receipts", 4, 4},
    {1, 5.78, 0.67, TCellAlign::Left, "Shares", 1, 1},
    {1, kCapClasses, 7.50 - kCapClasses, TCellAlign::Left, "Class of Stock", 1, 1},
};

constexpr TControlCell kCapDetail[] = {
    CellDate(1, 4.07, "TransactionDate"),
    CellAmount(1, kCapReceipts, "Receipts", TCellKind::Money),
    {.Line = 1, .X = 6.30, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Number, .Field = "Shares"},
    CellOf(1, kCapClasses, TCellKind::Field, "", "Classes", 7.50 - kCapClasses),
    CellOf(6, kCapB, TCellKind::Prefixed, "ACCT: ", "Account", kCapBWidth),
    CellOf(6, kCapC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

constexpr TControlCell kCapSummary[] = {
    CellCaption(1, kCapB, "Total shareholders recorded:"),
    CellOf(1, 2.30, TCellKind::Count),
    CellAmount(1, kCapReceipts, "Receipts", TCellKind::Total),
    CellCaption(2, kCapB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.30, TCellKind::Hash),
};

constexpr TControlSubTitle kCapSubTitles[] = {{"IX_NAME1", 583}};

const TControlReportDescription kCapControlReport = {
    .Title = "1099-CAP Control Report",
    .SubTitles = kCapSubTitles,
    .ColumnHeader = kCapHeader,
    .AddressX = kCapB,
    .AddressWidth = kCapBWidth,
    .TinX = kCapC,
    .Detail = kCapDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kCapSummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& CapControlReport()
{
    return kCapControlReport;
}
