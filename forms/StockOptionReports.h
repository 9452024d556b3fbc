#pragma once
// What the 3921 and 3922 control reports and register listings share: the
// employees' summary with the shares transferred summed as floating-point
// numbers, the share picture, and one listing but for its title.
#include <array>

#include "frame/ControlReport.h"
#include "frame/RegisterListing.h"

inline constexpr qreal kStockOptionReportAddress = 0.59;
inline constexpr qreal kStockOptionReportAddressWidth = 1.914;
inline constexpr qreal kStockOptionReportTin = 2.58;
inline constexpr const char* kStockOptionShares = "###,###,###.000";

// The shares transferred of a return, as the table holds them.
double StockOptionRowShares(TDataSet& row);

// The shares transferred of a return, ending at `right`.
constexpr TControlCell StockOptionSharesCell(int line, qreal right)
{
    return CellDecimal(line, right, "SharesTransferred", kStockOptionShares);
}

// The count and hash at the left, the shares total ending at `sharesRight`.
constexpr std::array<TControlCell, 5> StockOptionSummary(qreal sharesRight)
{
    constexpr qreal value = 2.20;
    TControlCell shares = CellAmount(1, sharesRight, "", TCellKind::FloatTotal);
    shares.Mask = "###,###,###,###.000";
    return {CellCaption(1, kStockOptionReportAddress, "Total employees recorded:"), CellOf(1, value, TCellKind::Count),
            shares, CellCaption(2, kStockOptionReportAddress, "Hash of Taxpayer ID:"), CellOf(2, value, TCellKind::Hash)};
}

inline constexpr TReportSubTitle kStockOptionReportSubTitles[] = {{"IX_NAME1", 552}};

// The listing of either form: the employees, their accounts and the payers' count caption.
constexpr TRegisterDescription StockOptionRegister(const char* title)
{
    return {.Title = title,
            .SubTitles = kStockOptionReportSubTitles,
            .NameControlWidth = 0.378,
            .NameWidth = 2.25,
            .NameCaption = "Employee's Name",
            .SecondTinNotice = false,
            .SummaryValueX = 1.76,
            .CountCaption = "Total payers recorded:"};
}
