#include "forms/c/RC.h"

namespace {

// Columns: marks, name and address, TIN, date, the three amounts, the event code.
constexpr qreal kCB = 0.60, kCBWidth = 2.33, kCC = 2.98, kCRight = 3.92;
constexpr qreal kCAmount = 5.38, kCInterest = 6.17, kCFairMarket = 6.99;

constexpr TControlHeaderCell kCHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kCB, kCC - kCB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kCC, 0.9, TCellAlign::Left, "Taxpayer ID"},
    {1, kCRight, 0.8, TCellAlign::Left, "Date", 4, 4},
    {1, 4.75, 0.75, TCellAlign::Left, "Amount", 2, 2},
    {1, 5.51, 0.78, TCellAlign::Left, "Interest", 3, 3},
    {1, 6.30, 0.76, TCellAlign::Left, "Fair Market"},
    {1, 7.08, 7.50 - 7.08, TCellAlign::Left, "ECode"},
};

constexpr TControlCell kCDetail[] = {
    CellDate(1, kCRight, "Canceled"),
    CellAmount(1, kCAmount, "Amount"),
    CellAmount(1, kCInterest, "Interest"),
    CellAmount(1, kCFairMarket, "FairMarket"),
    CellOf(1, 7.17, TCellKind::Field, "", "ECode", 0.22),
    CellOf(2, kCRight, TCellKind::Field, "", "Description1"),
    CellOf(3, kCRight, TCellKind::Field, "", "Description2"),
    CellOf(4, kCRight, TCellKind::Field, "", "Description3"),
    CellOf(5, kCRight, TCellKind::Flag, "The debtor was personally liable for repayment of the debt", "Liable",
           7.50 - kCRight),
    CellOf(6, kCB, TCellKind::Prefixed, "ACCT: ", "Account", kCBWidth),
    CellOf(6, kCRight, TCellKind::Prefixed, "EMAIL: ", "Email", 7.50 - kCRight),
};

constexpr TControlCell kCSummary[] = {
    CellCaption(1, kCB, "Total debtors recorded:"),
    CellOf(1, 2.06, TCellKind::Count),
    CellAmount(1, kCAmount, "Amount", TCellKind::Total),
    CellAmount(1, kCFairMarket, "FairMarket", TCellKind::Total),
    CellCaption(2, kCB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.06, TCellKind::Hash),
    CellAmount(2, kCInterest, "Interest", TCellKind::NonZeroTotal),
};

constexpr TControlSubTitle kCSubTitles[] = {{"IX_NAME1", 546}};

const TControlReportDescription kCControlReport = {
    .Title = "1099-C Control Report",
    .SubTitles = kCSubTitles,
    .ColumnHeader = kCHeader,
    .AddressX = kCB,
    .AddressWidth = kCBWidth,
    .TinX = kCC,
    .ForeignMark = "(Foreign)",
    .Detail = kCDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kCSummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& CControlReport()
{
    return kCControlReport;
}
