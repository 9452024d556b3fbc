/*
 * Describes the 1099-SA control report as constant tables: three lines of captions, the cells of
 * one return and a summary of two rows. The column constants at the top are shared by the tables,
 * so amounts and totals line up. MsaControlReport returns the finished description, which TrptMSA
 * gives to the TrptControl engine and FmMSA.cpp refers to by address.
 */
#include "forms/sa/RMsa.h"

namespace {

// Columns: marks, name and address, TIN, boxes 1, 2, the code, box 4 and the kind of account.
constexpr qreal kMsaRptB = 0.60, kMsaRptC = 2.92, kMsaRptBox1 = 4.48, kMsaRptBox2 = 5.39, kMsaRptBox4 = 6.74;
constexpr qreal kMsaRptCodeX = 5.59, kMsaRptCodeWidth = 0.19;

// The captions stand on the bottom line; the upper lines are not underlined.
constexpr TControlHeaderCell MsaRptCaption(int line, qreal x, const char* caption, int pad = 0)
{
    // One pad value serves both sides: the 12 of "Name and Address" is set before and after it.
    return {.Line = line, .X = x, .Width = 0, .Align = TCellAlign::Left, .Caption = caption, .PadBefore = pad,
            .PadAfter = pad, .Underline = line == 3};
}

// A column's caption reads downward at one X: 4.61 gives "Earnings on", "Excess", "Contributions".
constexpr TControlHeaderCell kMsaRptHeader[] = {
    MsaRptCaption(1, 4.61, "Earnings on"),   MsaRptCaption(1, 5.96, "Fair Market"),
    MsaRptCaption(2, 3.82, "Gross"),         MsaRptCaption(2, 4.61, "Excess"),
    MsaRptCaption(2, 5.52, "Dist."),         MsaRptCaption(2, 5.96, "Value on"),
    MsaRptCaption(2, 6.89, "Type of"),       MsaRptCaption(3, 0.01, "Name"),
    MsaRptCaption(3, kMsaRptB, "Name and Address", 12), MsaRptCaption(3, kMsaRptC, "Taxpayer ID"),
    MsaRptCaption(3, 3.82, "Distribution"),  MsaRptCaption(3, 4.61, "Contributions"),
    MsaRptCaption(3, 5.52, "Code"),          MsaRptCaption(3, 5.96, "Date of Death"),
    MsaRptCaption(3, 6.89, "Account"),
};

// The three account kinds have a line each, so a return with several marked shows them all. Their
// widths differ to give one right edge: 7.03 + 0.47, 6.98 + 0.52 and 7.07 + 0.43 are all 7.50. The
// account's width is 2.92 - 0.60 - 0.02 = 2.30, ending just short of the e-mail on the same line.
constexpr TControlCell kMsaRptDetail[] = {
    CellAmount(1, kMsaRptBox1, "Box1"),
    CellAmount(1, kMsaRptBox2, "Box2"),
    {.Line = 1, .X = kMsaRptCodeX, .Width = kMsaRptCodeWidth, .Align = TCellAlign::Centre, .Kind = TCellKind::Field,
     .Field = "DistributionCode"},
    CellAmount(1, kMsaRptBox4, "Box4"),
    CellOf(1, 7.03, TCellKind::Flag, "HSA", "Box5HSA", 0.47),
    CellOf(2, 6.98, TCellKind::Flag, "Archer", "Box5Archer", 0.52),
    CellOf(3, 7.07, TCellKind::Flag, "MA", "Box5MSA", 0.43),
    CellOf(6, kMsaRptB, TCellKind::Prefixed, "ACCT: ", "Account", kMsaRptC - kMsaRptB - 0.02),
    CellOf(6, kMsaRptC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// Box 2's total stands on the second row, which leaves 2.26 between the two totals of the first
// row instead of 0.91 and 1.35.
constexpr TControlCell kMsaRptSummary[] = {
    CellCaption(1, kMsaRptB, "Total recipients recorded:"),
    CellOf(1, 2.30, TCellKind::Count),
    CellAmount(1, kMsaRptBox1, "Box1", TCellKind::Total),
    CellAmount(1, kMsaRptBox4, "Box4", TCellKind::Total),
    CellCaption(2, kMsaRptB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.30, TCellKind::Hash),
    CellAmount(2, kMsaRptBox2, "Box2", TCellKind::Total),
};

const TControlReportDescription kMsaControlReport = {
    .Title = "1099-SA Control Report",
    .ColumnHeader = kMsaRptHeader,
    .AddressX = kMsaRptB,
    .AddressWidth = kMsaRptC - kMsaRptB - 0.02,
    .TinX = kMsaRptC,
    .Detail = kMsaRptDetail,
    .DetailLines = 6,
    .FirstLineHeight = 0.21,
    .LineHeight = 0.18,
    .SeparatorHeight = 0.07,
    .Summary = kMsaRptSummary,
    .SummaryRows = 2,
    .SummaryRowHeight = 0.16,
};

} // namespace

const TControlReportDescription& MsaControlReport()
{
    return kMsaControlReport;
}
