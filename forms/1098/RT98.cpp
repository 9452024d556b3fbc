/*
 * Lays out the 1098 control report as tables of cells for the shared report code. A return takes
 * six lines: shares, period and the three boxes on the first, box 4's typed lines below them, and
 * the apportioned amounts to the right of those. A summary of five lines gives the count, the hash
 * and the totals; its share total comes from T98RowEquivalentShares, which weighs a return by its
 * days and maintenance percentage. Header, detail and summary use the same position constants, so
 * moving one moves its column in each table that uses it.
 */
#include "forms/1098/RT98.h"

#include "forms/1098/Fmt98.h"
#include "frame/PrintedValues.h"
#include "platform/DataSet.h"

namespace {

// Columns: the share figures beside the TIN, then the three boxes; box 4's
// lines and the apportioned amounts under the boxes.
constexpr qreal kT98Tin = 3.19, kT98SharesRight = 4.55, kT98From = 4.62, kT98To = 5.04;
// Right edges of the amount columns. The header subtracts each cell's width from them, so Interest
// runs from 5.32 to 6.02 and Points from 6.14 to 6.74.
constexpr qreal kT98Interest = 6.02, kT98Points = 6.74, kT98Refund = 7.47;
// Box 4's text starts under the From date and ends at 4.62 + 1.40 = 6.02, just short of the
// captions at 6.05.
constexpr qreal kT98Desc = 4.62, kT98DescWidth = 1.40, kT98Apportioned = 6.05;
// The address ends at 0.60 + 2.57 = 3.17, which keeps it clear of the taxpayer ID at 3.19.
constexpr qreal kT98Address = 0.60, kT98AddressWidth = 2.57;

QString T98MaintenanceShare(const TControlRow& row)
{
    // An empty percentage gives an empty cell, not a lone "% Mnt"; a printed 50 gives "50% Mnt".
    const QString percent = PrintedDecimal(row.Table.FindField(QStringLiteral("MntPaidPct")));
    return percent.isEmpty() ? QString() : percent + QStringLiteral("% Mnt");
}

constexpr TControlHeaderCell kT98Header[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kT98Address, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {1, kT98Tin, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, kT98SharesRight - 0.6, 0.6, TCellAlign::Right, "Shares"},
    {1, kT98From, 0, TCellAlign::Left, "From"},
    {1, kT98To, 0, TCellAlign::Left, "To"},
    {1, kT98Interest - 0.7, 0.7, TCellAlign::Right, "Interest"},
    {1, kT98Points - 0.6, 0.6, TCellAlign::Right, "Points"},
    {1, kT98Refund - 0.6, 0.6, TCellAlign::Right, "Refund"},
};

constexpr TControlCell T98Desc(int line, const char* field)
{
    // Called with the typed Desc fields, not the calculated Description lines: the apportioned
    // amounts have captions of their own in this report and would otherwise show twice.
    return CellOf(line, kT98Desc, TCellKind::Field, "", field, kT98DescWidth);
}

// The highest line number used here has to agree with DetailLines in the description, now 6.
constexpr TControlCell kT98Detail[] = {
    CellDecimal(1, kT98SharesRight, "TotalShares"),
    CellDate(1, kT98From, "OwnedFrom", "MM/dd"),
    CellDate(1, kT98To, "OwnedTo", "MM/dd"),
    CellAmount(1, kT98Interest, "Interest"),
    CellAmount(1, kT98Points, "PointsPaid"),
    CellAmount(1, kT98Refund, "Refund"),
    T98Desc(2, "Desc1"),
    CellOf(3, kT98Tin, TCellKind::Prefixed, "Apt. ", "Apartment"),
    T98Desc(3, "Desc2"),
    CellCaption(3, kT98Apportioned, "Amortization ="),
    CellAmount(3, kT98Refund, "Amortization"),
    CellCustom(4, kT98Tin, T98MaintenanceShare),
    T98Desc(4, "Desc3"),
    CellCaption(4, kT98Apportioned, "R/E Taxes ="),
    CellAmount(4, kT98Refund, "RETax"),
    T98Desc(5, "Desc4"),
    CellCaption(5, kT98Apportioned, "Capital Fund ="),
    CellAmount(5, kT98Refund, "CapitalReserve"),
    CellOf(6, kT98Address, TCellKind::Prefixed, "ACCT: ", "Account", kT98AddressWidth),
    CellOf(6, kT98Tin, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

constexpr qreal kT98SummaryValue = 2.12;

// The share total names no field, because it is the sum of RowFloat: 100 shares held half the year
// at 50% add 25. The points total stands a line below those of interest and refund, so
// neighbouring columns do not crowd each other. The last line, 5, has to agree with SummaryRows.
constexpr TControlCell kT98Summary[] = {
    CellCaption(1, kT98Address, "Total payers recorded:"),
    CellOf(1, kT98SummaryValue, TCellKind::Count),
    CellAmount(1, kT98SharesRight, "", TCellKind::FloatTotal),
    CellAmount(1, kT98Interest, "Interest", TCellKind::Total),
    CellAmount(1, kT98Refund, "Refund", TCellKind::Total),
    CellCaption(2, kT98Address, "Hash of Taxpayer ID:"),
    CellOf(2, kT98SummaryValue, TCellKind::Hash),
    CellAmount(2, kT98Points, "PointsPaid", TCellKind::Total),
    CellCaption(3, kT98Desc, "Total Amortization:"),
    CellAmount(3, kT98Refund, "Amortization", TCellKind::Total),
    CellCaption(4, kT98Desc, "Total R/E Taxes:"),
    CellAmount(4, kT98Refund, "RETax", TCellKind::Total),
    CellCaption(5, kT98Desc, "Total Capital Fund:"),
    CellAmount(5, kT98Refund, "CapitalReserve", TCellKind::Total),
};

constexpr TControlSubTitle kT98SubTitles[] = {{"IX_NAME1", 549}};

// An empty table makes no page, as every report that does not ask otherwise.
const TControlReportDescription kT98ControlReport = {
    .Title = "1098 Control Report",
    .SubTitles = kT98SubTitles,
    .ColumnHeader = kT98Header,
    .AddressX = kT98Address,
    .AddressWidth = kT98AddressWidth,
    .TinX = kT98Tin,
    .Detail = kT98Detail,
    .DetailLines = 6,
    .RowFloat = T98RowEquivalentShares,
    .Summary = kT98Summary,
    .SummaryRows = 5,
    .AmountCommas = false,
};

} // namespace

const TControlReportDescription& T98ControlReport()
{
    return kT98ControlReport;
}
