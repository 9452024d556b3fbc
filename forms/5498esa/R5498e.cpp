/*
 * Describes the 5498-ESA control report: one heading line, six detail lines for a return and two
 * summary rows. Amounts and totals use the same two column positions, so the sums stand under
 * their boxes. The name, address and taxpayer ID are not cells of the detail table; the
 * description places them through AddressX, AddressWidth and TinX. Trpt5498esa passes the result
 * to TrptControl.
 */
#include "forms/5498esa/R5498e.h"

namespace {

// The layout is drawn on a band of 576 pixels, printed 7.5 in wide as the
// 1099-SA's: at 96 an inch the captions would run into the counts.
constexpr qreal EsaRptPx(int pixels) { return RegisterBandPx(pixels); }
// From caption to count is 174 - 45 = 129 pixels, which prints as 129 * 7.5 / 576 = 1.68 in; at 96
// to the inch it would be 1.34 in.
constexpr qreal kEsaRptB = EsaRptPx(45), kEsaRptC = EsaRptPx(267), kEsaRptCount = EsaRptPx(174);
constexpr qreal kEsaRptBox1 = EsaRptPx(420), kEsaRptBox2 = EsaRptPx(557), kEsaRptLine = EsaRptPx(14);

constexpr TControlHeaderCell kEsaRptHeader[] = {
    {1, 0, 0, TCellAlign::Left, "Name"},
    {1, kEsaRptB, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {1, kEsaRptC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, EsaRptPx(330), 0, TCellAlign::Left, "Coverdell ESA Contributions"},
    {1, EsaRptPx(470), 0, TCellAlign::Left, "Rollover Contributions"},
};

constexpr TControlCell kEsaRptDetail[] = {
    CellAmount(1, kEsaRptBox1, "Box1"),
    CellAmount(1, kEsaRptBox2, "Box2"),
    CellOf(5, kEsaRptC, TCellKind::Prefixed, "EMAIL: ", "Email"),
    CellOf(6, kEsaRptB, TCellKind::Prefixed, "ACCT: ", "Account"),
};

constexpr TControlCell kEsaRptSummary[] = {
    CellCaption(1, kEsaRptB, "Total beneficiaries recorded:"),
    CellOf(1, kEsaRptCount, TCellKind::Count),
    CellAmount(1, kEsaRptBox1, "Box1", TCellKind::Total),
    CellAmount(1, kEsaRptBox2, "Box2", TCellKind::Total),
    CellCaption(2, kEsaRptB, "Hash of Taxpayer ID:"),
    CellOf(2, kEsaRptCount, TCellKind::Hash),
};

constexpr TControlSubTitle kEsaRptSubTitles[] = {{"IX_NAME1", 580}};

// The separator is as high as a text line, 14 pixels, because LastLineOnSeparator puts text on it.
// The address gets 267 - 45 - 2 = 220 pixels, which ends it just short of the taxpayer ID.
const TControlReportDescription kEsaControlReport = {
    .Title = "5498-ESA Control Report",
    .SubTitles = kEsaRptSubTitles,
    .ColumnHeader = kEsaRptHeader,
    .AddressX = kEsaRptB,
    .AddressWidth = kEsaRptC - kEsaRptB - EsaRptPx(2),
    .TinX = EsaRptPx(266),
    .Detail = kEsaRptDetail,
    .DetailLines = 6,
    .FirstLineHeight = kEsaRptLine,
    .LineHeight = kEsaRptLine,
    .SeparatorHeight = kEsaRptLine,
    .LastLineOnSeparator = true,
    .Summary = kEsaRptSummary,
    .SummaryRows = 2,
    .SummaryRowHeight = kEsaRptLine,
};

} // namespace

const TControlReportDescription& EsaControlReport()
{
    return kEsaControlReport;
}
