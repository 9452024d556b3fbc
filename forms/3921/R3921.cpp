/*
 * Lays out the control report as constant tables of heading cells, detail cells and summary,
 * joined in one description that R3921ControlReport() returns by reference. The report class in
 * the header passes it to TrptControl together with the table and the client. Positions used by
 * more than one table are named constants, so that headings, values and totals stay in line.
 */
#include "forms/3921/R3921.h"

#include "forms/StockOptionReports.h"

namespace {

// kR3921SharesRight serves both the detail's share count and the summary, which keeps the total
// under its column.
constexpr qreal kR3921Granted = 3.44, kR3921SharesRight = 7.44, kR3921OtherWidth = 2.279;
// Only the first name line is cut, short of the TIN.
constexpr qreal kR3921AddressLines[] = {kStockOptionReportAddressWidth, 0};

constexpr TControlHeaderCell kR3921Header[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name", 0, 0, false},
    {1, kR3921Granted, 0, TCellAlign::Left, "Option", 0, 0, false},
    {1, 4.10, 0, TCellAlign::Left, "Option", 0, 0, false},
    {1, 6.77, 0, TCellAlign::Left, "Shares", 0, 0, false},
    {2, 0.01, 0, TCellAlign::Left, "CTRL"},
    {2, kStockOptionReportAddress, 0, TCellAlign::Left, "Name and Address", 9, 9},
    {2, kStockOptionReportTin, 0, TCellAlign::Left, "Taxpayer ID"},
    {2, kR3921Granted, 0, TCellAlign::Left, "Granted"},
    {2, 4.10, 0, TCellAlign::Left, "Exercised"},
    {2, 4.88, 0, TCellAlign::Left, "Price / Share"},
    {2, 5.83, 0, TCellAlign::Left, "FMV / Share"},
    {2, 6.77, 0, TCellAlign::Left, "Transferred"},
};

// Gives box 6's four lines the same left edge and width, so that only the line number and the
// field differ.
constexpr TControlCell R3921Other(int line, const char* field)
{
    return CellOf(line, kR3921Granted, TCellKind::Field, "", field, kR3921OtherWidth);
}

// The highest line number used here is 6, and DetailLines below has to agree with it.
constexpr TControlCell kR3921Detail[] = {
    CellDate(1, kR3921Granted, "OptionGranted", "MM/dd/yy"),
    CellDate(1, 4.15, "OptionExercised", "MM/dd/yy"),
    CellAmount(1, 5.63, "SharePrice", TCellKind::Money),
    CellAmount(1, 6.58, "FMV", TCellKind::Money),
    StockOptionSharesCell(1, kR3921SharesRight),
    R3921Other(2, "Other1"),
    R3921Other(3, "Other2"),
    R3921Other(4, "Other3"),
    R3921Other(5, "Other4"),
    CellOf(6, kStockOptionReportAddress, TCellKind::Prefixed, "ACCT: ", "Account", kStockOptionReportAddressWidth),
    CellOf(6, kStockOptionReportTin, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

constexpr auto kR3921Summary = StockOptionSummary(kR3921SharesRight);

// Six lines of 0.195 make 1.17 for each recipient, before the separator of 0.039. A cell added on
// a seventh line would need DetailLines raised as well.
const TControlReportDescription kR3921ControlReport = {
    .Title = "3921 Control Report",
    .SubTitles = kStockOptionReportSubTitles,
    .ColumnHeader = kR3921Header,
    .AddressX = kStockOptionReportAddress,
    .AddressWidth = kStockOptionReportAddressWidth,
    .AddressLineWidths = kR3921AddressLines,
    .TinX = kStockOptionReportTin,
    .W9Caption = nullptr,
    .Detail = kR3921Detail,
    .DetailLines = 6,
    .FirstLineHeight = 0.195,
    .LineHeight = 0.195,
    .SeparatorHeight = 0.039,
    .TrimForeignLine = true,
    .RowFloat = StockOptionRowShares,
    .Summary = kR3921Summary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& R3921ControlReport()
{
    return kR3921ControlReport;
}
