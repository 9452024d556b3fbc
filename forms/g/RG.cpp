/*
 * Lays out the 1099-G control report as constant tables: a three-line header, a six-line block for
 * each recipient and a three-row summary. They share the column positions defined first, so moving
 * a column shifts its captions, amounts and totals together. GControlReport hands out the
 * description that joins them.
 */
#include "forms/g/RG.h"

namespace {

// Columns: marks, name and address, TIN, then four box columns whose amounts
// end at the right edges.
constexpr qreal kRGB = 0.60, kRGBWidth = 2.46, kRGC = 3.11;
// A caption is 0.86 wide, which leaves 0.04 before the next column: 3.98 + 0.86 = 4.84 against
// 4.88.
constexpr qreal kRGCol1 = 3.98, kRGCol2 = 4.88, kRGCol3 = 5.78, kRGCol4 = 6.68, kRGCaptionWidth = 0.86;
// Each right edge falls short of the next column's left edge, as 4.76 does of 4.88, so
// neighbouring amounts stay apart.
constexpr qreal kRGRight1 = 4.76, kRGRight2 = 5.65, kRGRight3 = 6.56, kRGRight4 = 7.45;

// Three caption lines; the name, TIN and "Name" captions stand on the last.
constexpr TControlHeaderCell kRGHeader[] = {
    {3, 0.00, 0.55, TCellAlign::Left, "Name"},
    {3, kRGB, kRGC - kRGB, TCellAlign::Left, "Name and Address", 10, 10},
    {3, kRGC, 0.85, TCellAlign::Left, "Taxpayer ID"},
    {1, kRGCol1, kRGCaptionWidth, TCellAlign::Left, "Box 1", 5, 5},
    {2, kRGCol1, kRGCaptionWidth, TCellAlign::Left, "Box 2", 5, 5},
    {3, kRGCol1, kRGCaptionWidth, TCellAlign::Left, "State", 5, 5},
    {1, kRGCol2, kRGCaptionWidth, TCellAlign::Left, "Tax Year", 3, 3},
    {2, kRGCol2, kRGCaptionWidth, TCellAlign::Left, "Box 4", 5, 5},
    {3, kRGCol2, kRGCaptionWidth, TCellAlign::Left, "State WH", 2, 2},
    {2, kRGCol3, kRGCaptionWidth, TCellAlign::Left, "Box 5", 5, 5},
    {3, kRGCol3, kRGCaptionWidth, TCellAlign::Left, "Box 6", 5, 5},
    {1, kRGCol4, 7.50 - kRGCol4, TCellAlign::Left, "Box 7", 5, 5},
    {2, kRGCol4, 7.50 - kRGCol4, TCellAlign::Left, "Box 9", 5, 5},
    {3, kRGCol4, 7.50 - kRGCol4, TCellAlign::Left, "* Filer's Use"},
};

constexpr TControlCell kRGDetail[] = {
    CellAmount(1, kRGRight1, "Box1"),
    {.Line = 1, .X = 5.16, .Width = 0.29, .Align = TCellAlign::Centre, .Kind = TCellKind::Bracketed, .Field = "Box3"},
    CellAmount(1, kRGRight3, "Box5"),
    CellAmount(1, kRGRight4, "Box7"),
    CellAmount(2, kRGRight1, "Box2"),
    CellAmount(2, kRGRight2, "Box4"),
    CellAmount(2, kRGRight3, "Box6"),
    CellAmount(2, kRGRight4, "Box9"),
    CellOf(3, 4.27, TCellKind::Field, "", "State1"),
    CellAmount(3, kRGRight2, "State1IncomeTax", TCellKind::NonZeroAmount),
    CellAmount(3, kRGRight4, "BlankBox", TCellKind::NonZeroAmount),
    CellOf(4, kRGC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    CellOf(5, kRGC, TCellKind::Flag, "Box 2 is trade or business income.", "Box8", 7.50 - kRGC),
    CellOf(6, kRGB, TCellKind::Prefixed, "ACCT: ", "Account", kRGBWidth),
    CellOf(6, kRGC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// The totals do not keep their detail lines. Box3 has no total, so Box4 moves up to the first row
// and the state tax takes its place in the second. The interest note is a plain caption, while its
// total shows only when it is not zero.
constexpr TControlCell kRGSummary[] = {
    CellCaption(1, kRGB, "Total recipients recorded:"),
    CellOf(1, 2.12, TCellKind::Count),
    CellAmount(1, kRGRight1, "Box1", TCellKind::Total),
    CellAmount(1, kRGRight2, "Box4", TCellKind::Total),
    CellAmount(1, kRGRight3, "Box5", TCellKind::Total),
    CellAmount(1, kRGRight4, "Box7", TCellKind::Total),
    CellCaption(2, kRGB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.12, TCellKind::Hash),
    CellAmount(2, kRGRight1, "Box2", TCellKind::Total),
    CellAmount(2, kRGRight2, "State1IncomeTax", TCellKind::Total),
    CellAmount(2, kRGRight3, "Box6", TCellKind::Total),
    CellAmount(2, kRGRight4, "Box9", TCellKind::Total),
    CellCaption(3, kRGB, "* Reflects interest payments of less than $600"),
    CellAmount(3, kRGRight4, "BlankBox", TCellKind::NonZeroTotal),
};

// DetailLines and SummaryRows equal the highest line in their tables and have to be raised when a
// line is added. No line heights are given, so the type's defaults apply.
const TControlReportDescription kRGControlReport = {
    .Title = "1099-G Control Report",
    .ColumnHeader = kRGHeader,
    .AddressX = kRGB,
    .AddressWidth = kRGBWidth,
    .TinX = kRGC,
    .ForeignFontSize = 10,
    .Detail = kRGDetail,
    .DetailLines = 6,
    .SeparatorHeight = 0.12,
    .Summary = kRGSummary,
    .SummaryRows = 3,
};

} // namespace

const TControlReportDescription& GControlReport()
{
    return kRGControlReport;
}
