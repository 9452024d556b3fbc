#include "forms/a/RA.h"

namespace {

// Columns: marks, name and address, TIN, date, the two amounts, liable.
constexpr qreal kAB = 0.60, kABWidth = 2.41, kAC = 3.06;
constexpr qreal kADate = 3.98, kABalance = 5.70, kAFairMarket = 6.89, kALiable = 7.04, kADescription = 4.69;

// Box 5: the borrower was personally liable.
QString AResponsible(const TControlRow& row)
{
    return row.Flag("Responsible") ? QStringLiteral("  YES  ") : QStringLiteral("  NO   ");
}

constexpr TControlHeaderCell kAHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kAB, kAC - kAB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kAC, 0.9, TCellAlign::Left, "Taxpayer ID"},
    {1, 3.97, 0.7, TCellAlign::Left, "Date", 3, 3},
    {1, kADescription, 1.4, TCellAlign::Left, "Balance Outstanding"},
    {1, 6.09, 0.95, TCellAlign::Left, "Fair Market", 2, 2},
    {1, kALiable, 7.50 - kALiable, TCellAlign::Left, "Liable"},
};

constexpr TControlCell kADetail[] = {
    CellDate(1, kADate, "Acquired", "MM/dd/yy"),
    CellAmount(1, kABalance, "Balance", TCellKind::Money),
    CellAmount(1, kAFairMarket, "FairMarket", TCellKind::Money),
    CellCustom(1, kALiable, AResponsible, TCellAlign::Left, 7.50 - kALiable),
    CellOf(3, kADescription, TCellKind::Field, "", "Description1"),
    CellOf(4, kADescription, TCellKind::Field, "", "Description2"),
    CellOf(6, kAB, TCellKind::Prefixed, "ACCT: ", "Account", kABWidth),
    CellOf(6, kAC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

constexpr TControlCell kASummary[] = {
    CellCaption(1, kAB, "Total borrowers recorded:"),
    CellOf(1, 2.12, TCellKind::Count),
    CellAmount(1, 5.70, "Balance", TCellKind::Total),
    CellAmount(1, 6.88, "FairMarket", TCellKind::Total),
    CellCaption(2, kAB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.12, TCellKind::Hash),
};

constexpr TControlSubTitle kASubTitles[] = {{"IX_NAME1", 545}};

const TControlReportDescription kAControlReport = {
    .Title = "1099-A Control Report",
    .SubTitles = kASubTitles,
    .ColumnHeader = kAHeader,
    .AddressX = kAB,
    .AddressWidth = kABWidth,
    .TinX = kAC,
    .Detail = kADetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kASummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& AControlReport()
{
    return kAControlReport;
}
