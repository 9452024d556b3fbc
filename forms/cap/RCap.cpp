/*
 * Describes the 1099-CAP control report as data for TrptControl, to which TrptCAP in RCap.h passes
 * it. Header, detail and summary are placed by shared column constants, so a moved column keeps
 * its total beneath it. The form description stores the address of the same object, and nothing
 * here changes after initialization.
 */
#include "forms/cap/RCap.h"

namespace {

// Columns: marks, name and address, TIN, date, receipts, shares, classes.
constexpr qreal kRCapB = 0.60, kRCapBWidth = 2.52, kRCapC = 3.17, kRCapReceipts = 5.61, kRCapClasses = 6.46;

// The cells follow each other without overlap up to 7.50: Receipts ends at 4.74 + 1.03 = 5.77,
// Shares runs from 5.78 to 6.45, and the class of stock starts at 6.46.
constexpr TControlHeaderCell kRCapHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kRCapB, kRCapC - kRCapB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kRCapC, 0.88, TCellAlign::Left, "Taxpayer ID"},
    {1, 4.06, 0.68, TCellAlign::Left, "Date", 3, 2},
    {1, 4.74, 1.03, TCellAlign::Left, "Receipts", 4, 4},
    {1, 5.78, 0.67, TCellAlign::Left, "Shares", 1, 1},
    {1, kRCapClasses, 7.50 - kRCapClasses, TCellAlign::Left, "Class of Stock", 1, 1},
};

constexpr TControlCell kRCapDetail[] = {
    CellDate(1, 4.07, "TransactionDate"),
    CellAmount(1, kRCapReceipts, "Receipts", TCellKind::Money),
    {.Line = 1, .X = 6.30, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Number, .Field = "Shares"},
    CellOf(1, kRCapClasses, TCellKind::Field, "", "Classes", 7.50 - kRCapClasses),
    CellOf(6, kRCapB, TCellKind::Prefixed, "ACCT: ", "Account", kRCapBWidth),
    CellOf(6, kRCapC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// Only the receipts are totalled; the share count has no sum. Count and hash start at 2.30, which
// leaves 1.70 for the captions before them.
constexpr TControlCell kRCapSummary[] = {
    CellCaption(1, kRCapB, "Total shareholders recorded:"),
    CellOf(1, 2.30, TCellKind::Count),
    CellAmount(1, kRCapReceipts, "Receipts", TCellKind::Total),
    CellCaption(2, kRCapB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.30, TCellKind::Hash),
};

// The same pair as in RCapReg.cpp.
constexpr TControlSubTitle kRCapSubTitles[] = {{"IX_NAME1", 583}};

// No ForeignMark is set, unlike on the 1099-C report, so that member keeps its default.
const TControlReportDescription kRCapControlReport = {
    .Title = "1099-CAP Control Report",
    .SubTitles = kRCapSubTitles,
    .ColumnHeader = kRCapHeader,
    .AddressX = kRCapB,
    .AddressWidth = kRCapBWidth,
    .TinX = kRCapC,
    .Detail = kRCapDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kRCapSummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& CapControlReport()
{
    return kRCapControlReport;
}
