/*
 * Describes the 1099-A control report as data: column headings, the detail lines of each return
 * and a closing summary. The column positions are shared constants, so headings and values move
 * together where both use them.
 */
#include "forms/a/RA.h"

namespace {

// Columns: marks, name and address, TIN, date, the two amounts, liable.
constexpr qreal kRAB = 0.60, kRABWidth = 2.41, kRAC = 3.06;
// Amounts are placed by their right edge, the other cells by their left. The fair market value
// ends at 6.89, just before the liable column starts at 7.04.
constexpr qreal kRADate = 3.98, kRABalance = 5.70, kRAFairMarket = 6.89, kRALiable = 7.04, kRADescriptionX = 4.69;

// Box 5: the borrower was personally liable.
QString RAResponsible(const TControlRow& row)
{
    // Both answers are padded to seven characters.
    return row.Flag("Responsible") ? QStringLiteral("  YES  ") : QStringLiteral("  NO   ");
}

constexpr TControlHeaderCell kRAHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kRAB, kRAC - kRAB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kRAC, 0.9, TCellAlign::Left, "Taxpayer ID"},
    {1, 3.97, 0.7, TCellAlign::Left, "Date", 3, 3},
    {1, kRADescriptionX, 1.4, TCellAlign::Left, "Balance Outstanding"},
    {1, 6.09, 0.95, TCellAlign::Left, "Fair Market", 2, 2},
    {1, kRALiable, 7.50 - kRALiable, TCellAlign::Left, "Liable"},
};

constexpr TControlCell kRADetail[] = {
    CellDate(1, kRADate, "Acquired", "MM/dd/yy"),
    CellAmount(1, kRABalance, "Balance", TCellKind::Money),
    CellAmount(1, kRAFairMarket, "FairMarket", TCellKind::Money),
    CellCustom(1, kRALiable, RAResponsible, TCellAlign::Left, 7.50 - kRALiable),
    CellOf(3, kRADescriptionX, TCellKind::Field, "", "Description1"),
    CellOf(4, kRADescriptionX, TCellKind::Field, "", "Description2"),
    CellOf(6, kRAB, TCellKind::Prefixed, "ACCT: ", "Account", kRABWidth),
    CellOf(6, kRAC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// The balance total ends at 5.70, like its column above; SummaryRows must match the two rows used
// here.
constexpr TControlCell kRASummary[] = {
    CellCaption(1, kRAB, "Total borrowers recorded:"),
    CellOf(1, 2.12, TCellKind::Count),
    CellAmount(1, 5.70, "Balance", TCellKind::Total),
    CellAmount(1, 6.88, "FairMarket", TCellKind::Total),
    CellCaption(2, kRAB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.12, TCellKind::Hash),
};

constexpr TControlSubTitle kRASubTitles[] = {{"IX_NAME1", 545}};

const TControlReportDescription kRAControlReport = {
    .Title = "1099-A Control Report",
    .SubTitles = kRASubTitles,
    .ColumnHeader = kRAHeader,
    .AddressX = kRAB,
    .AddressWidth = kRABWidth,
    .TinX = kRAC,
    .Detail = kRADetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kRASummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& AControlReport()
{
    return kRAControlReport;
}
