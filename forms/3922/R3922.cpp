/*
 * Lays out the 3922 control report as constant tables of heading cells, detail cells and a
 * summary, gathered into one description that Trpt3922 hands to the general control report. The
 * subtitles, the address and TIN positions, the shares cell and the summary come from the code
 * shared with the other stock option reports. Headings and details are tied together only by their
 * x positions, so a column that moves has to move in both tables.
 */
#include "forms/3922/R3922.h"

#include "forms/StockOptionReports.h"

namespace {

constexpr qreal kR3922Dates = 3.44, kR3922FmvRight = 4.57, kR3922SharesRight = 5.99;
// The name lines are cut, the first short of the TIN, the second short of the dates.
constexpr qreal kR3922AddressLines[] = {kStockOptionReportAddressWidth, 2.734};

constexpr TControlHeaderCell R3922Heading(int line, qreal x, const char* caption, int pad = 0)
{
    return {line, x, 0, TCellAlign::Left, caption, pad, pad, line == 3};
}

constexpr TControlHeaderCell kR3922Header[] = {
    R3922Heading(1, 3.41, "Option"),
    R3922Heading(1, 4.06, "FMV/Sh"),
    R3922Heading(1, 6.15, "Legal"),
    R3922Heading(1, 6.78, "Exercise"),
    R3922Heading(2, 0.01, "Name"),
    R3922Heading(2, 3.41, "Granted"),
    R3922Heading(2, 4.06, "on Grant"),
    R3922Heading(2, 4.73, "Exercise"),
    R3922Heading(2, 5.35, "Shares"),
    R3922Heading(2, 6.15, "Title"),
    R3922Heading(2, 6.78, "Price/Sh"),
    R3922Heading(3, 0.01, "CTRL"),
    R3922Heading(3, kStockOptionReportAddress, "Name and Address", 9),
    R3922Heading(3, kStockOptionReportTin, "Taxpayer ID"),
    R3922Heading(3, 3.41, "Exercise"),
    R3922Heading(3, 4.06, "Exercise"),
    R3922Heading(3, 4.73, "Price/Sh"),
    R3922Heading(3, 5.35, "Transferred"),
    R3922Heading(3, 6.15, "Transfer"),
    R3922Heading(3, 6.78, "Determined"),
};

constexpr TControlCell kR3922Detail[] = {
    CellDate(1, kR3922Dates, "OptionGranted", "MM/dd/yy"),
    CellAmount(1, kR3922FmvRight, "FMVG", TCellKind::Money),
    CellAmount(1, 5.24, "SharePrice", TCellKind::NonZeroMoney),
    StockOptionSharesCell(1, kR3922SharesRight),
    CellDate(1, 6.16, "TransferDate", "MM/dd/yy"),
    CellAmount(1, 7.42, "SharePriceDetermined", TCellKind::NonZeroMoney),
    CellDate(2, kR3922Dates, "OptionExercised", "MM/dd/yy"),
    CellAmount(2, kR3922FmvRight, "FMVE", TCellKind::Money),
    CellOf(6, kStockOptionReportAddress, TCellKind::Prefixed, "ACCT: ", "Account", kStockOptionReportAddressWidth),
    CellOf(6, kStockOptionReportTin, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

constexpr auto kR3922Summary = StockOptionSummary(kR3922SharesRight);

const TControlReportDescription kR3922ControlReport = {
    .Title = "3922 Control Report",
    .SubTitles = kStockOptionReportSubTitles,
    .ColumnHeader = kR3922Header,
    .AddressX = kStockOptionReportAddress,
    .AddressWidth = kStockOptionReportAddressWidth,
    .AddressLineWidths = kR3922AddressLines,
    .TinX = kStockOptionReportTin,
    .W9Caption = nullptr,
    .Detail = kR3922Detail,
    .DetailLines = 6,
    .FirstLineHeight = 0.195,
    .LineHeight = 0.182,
    .SeparatorHeight = 0.065,
    .TrimForeignLine = true,
    .RowFloat = StockOptionRowShares,
    .Summary = kR3922Summary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& R3922ControlReport()
{
    return kR3922ControlReport;
}
