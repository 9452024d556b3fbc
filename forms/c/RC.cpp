/*
 * Describes the 1099-C control report as data: column positions, header, detail lines and summary.
 * TrptC in RC.h passes the description to TrptControl, which does the work, and the form
 * description keeps its address. Header, detail and summary share the column constants, so that an
 * amount and its total stay in one column. The usable width ends at 7.50, from which several
 * widths are worked out.
 */
#include "forms/c/RC.h"

namespace {

// Columns: marks, name and address, TIN, date, the three amounts, the event code.
constexpr qreal kRCB = 0.60, kRCBWidth = 2.33, kRCC = 2.98, kRCRight = 3.92;
// Each position lies just inside the right end of its header cell: 5.38 before 5.50, 6.17 before
// 6.29 and 6.99 before 7.06.
constexpr qreal kRCAmount = 5.38, kRCInterest = 6.17, kRCFairMarket = 6.99;

// No cell reaches into the next: Amount, for instance, ends at 4.75 + 0.75 = 5.50 and Interest
// starts at 5.51. A wider column therefore means moving its neighbours and the matching detail and
// summary cells too.
constexpr TControlHeaderCell kRCHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kRCB, kRCC - kRCB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kRCC, 0.9, TCellAlign::Left, "Taxpayer ID"},
    {1, kRCRight, 0.8, TCellAlign::Left, "Date", 4, 4},
    {1, 4.75, 0.75, TCellAlign::Left, "Amount", 2, 2},
    {1, 5.51, 0.78, TCellAlign::Left, "Interest", 3, 3},
    {1, 6.30, 0.76, TCellAlign::Left, "Fair Market"},
    {1, 7.08, 7.50 - 7.08, TCellAlign::Left, "ECode"},
};

constexpr TControlCell kRCDetail[] = {
    CellDate(1, kRCRight, "Canceled"),
    CellAmount(1, kRCAmount, "Amount"),
    CellAmount(1, kRCInterest, "Interest"),
    CellAmount(1, kRCFairMarket, "FairMarket"),
    {.Line = 1, .X = 7.17, .Width = 0.22, .Align = TCellAlign::Centre, .Kind = TCellKind::Field, .Field = "ECode"},
    CellOf(2, kRCRight, TCellKind::Field, "", "Description1"),
    CellOf(3, kRCRight, TCellKind::Field, "", "Description2"),
    CellOf(4, kRCRight, TCellKind::Field, "", "Description3"),
    CellOf(5, kRCRight, TCellKind::Flag, "The debtor was personally liable for repayment of the debt", "Liable",
           7.50 - kRCRight),
    CellOf(6, kRCB, TCellKind::Prefixed, "ACCT: ", "Account", kRCBWidth),
    CellOf(6, kRCRight, TCellKind::Prefixed, "EMAIL: ", "Email", 7.50 - kRCRight),
};

// Interest is totalled on row 2, beside the hash, and with NonZeroTotal instead of Total. By its
// box caption it is interest included in box 2, so the two totals are not to be added together.
constexpr TControlCell kRCSummary[] = {
    CellCaption(1, kRCB, "Total debtors recorded:"),
    CellOf(1, 2.06, TCellKind::Count),
    CellAmount(1, kRCAmount, "Amount", TCellKind::Total),
    CellAmount(1, kRCFairMarket, "FairMarket", TCellKind::Total),
    CellCaption(2, kRCB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.06, TCellKind::Hash),
    CellAmount(2, kRCInterest, "Interest", TCellKind::NonZeroTotal),
};

// The register listing in RCReg.cpp uses the same pair of index name and number.
constexpr TControlSubTitle kRCSubTitles[] = {{"IX_NAME1", 546}};

// DetailLines and SummaryRows repeat the highest line numbers of kRCDetail and kRCSummary, 6 and
// 2; a cell placed on a further line needs them raised. The address width of 2.33 ends at 2.93,
// which leaves 0.05 before the TIN column.
const TControlReportDescription kRCControlReport = {
    .Title = "1099-C Control Report",
    .SubTitles = kRCSubTitles,
    .ColumnHeader = kRCHeader,
    .AddressX = kRCB,
    .AddressWidth = kRCBWidth,
    .TinX = kRCC,
    .ForeignMark = "(Foreign)",
    .Detail = kRCDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kRCSummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& CControlReport()
{
    return kRCControlReport;
}
