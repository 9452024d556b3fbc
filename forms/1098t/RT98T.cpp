/*
 * Lays out the 1098-T control report as constant cell tables, returned by reference through
 * T98TControlReport. Each student's amounts take two lines over three columns: boxes 1, 4 and 6 on
 * the first, boxes 2, 5 and 10 on the second. Header, detail and summary keep that pairing and use
 * the same column arrays, so moving a box means moving it in all three tables.
 */
#include "forms/1098t/RT98T.h"

namespace {

// The address column ends at 0.60 + 2.344 = 2.944, just short of the taxpayer ID at 3.01.
constexpr qreal kT98TAddress = 0.60, kT98TAddressWidth = 2.344, kT98TTin = 3.01;
// The name lines are cut; the street and city lines print whole.
constexpr qreal kT98TAddressLines[] = {kT98TAddressWidth, kT98TAddressWidth};
constexpr qreal kT98TMarkWidth = 0.5, kT98TText = 3.85, kT98TSummaryValue = 2.03;
// The three amount columns: headings' left edges and the amounts' right edges.
constexpr qreal kT98TColumn[] = {5.17, 5.95, 6.73};
constexpr qreal kT98TRight[] = {5.86, 6.64, 7.46};

// The column indexes kT98TColumn, and the headings are built as constant expressions, so a column
// outside 0 to 2 does not compile.
constexpr TControlHeaderCell T98THeading(int line, int column, const char* caption, int after = 4)
{
    return {line, kT98TColumn[column], 0, TCellAlign::Left, caption, 4, after, line == 2};
}

constexpr TControlHeaderCell kT98THeader[] = {
    T98THeading(1, 0, "Box 1"),
    T98THeading(1, 1, "Box 4"),
    T98THeading(1, 2, "Box 6"),
    {2, 0.01, 0, TCellAlign::Left, "Name"},
    {2, kT98TAddress, 0, TCellAlign::Left, "Name and Address", 13, 13},
    {2, kT98TTin, 0, TCellAlign::Left, "Taxpayer ID"},
    {2, 3.82, 0, TCellAlign::Left, "Half-Time"},
    {2, 4.49, 0, TCellAlign::Left, "Graduate"},
    T98THeading(2, 0, "Box 2"),
    T98THeading(2, 1, "Box 5"),
    T98THeading(2, 2, "Box 10", 3),
};

// A check mark centred on `centre`.
constexpr TControlCell T98TMark(qreal centre, const char* field)
{
    // Turns the centre into a left edge: 4.10 - 0.5 / 2 = 3.85, so the half-time mark spans 3.85
    // to 4.35; the graduate mark, centred on 4.78, spans 4.53 to 5.03.
    return {.Line = 1, .X = centre - kT98TMarkWidth / 2, .Width = kT98TMarkWidth, .Align = TCellAlign::Centre,
            .Kind = TCellKind::Flag, .Text = "[ X ]", .Field = field};
}

constexpr TControlCell kT98TDetail[] = {
    T98TMark(4.10, "Halftime"),
    T98TMark(4.78, "Graduate"),
    CellAmount(1, kT98TRight[0], "Box1"),
    CellAmount(1, kT98TRight[1], "Box4"),
    CellAmount(1, kT98TRight[2], "Box6"),
    CellAmount(2, kT98TRight[0], "Box2"),
    CellAmount(2, kT98TRight[1], "Box5"),
    CellAmount(2, kT98TRight[2], "Box10"),
    CellOf(3, kT98TText, TCellKind::Flag, "Institution has changed its reporting method for 2012", "Box3", 3.6),
    CellOf(4, kT98TText, TCellKind::Flag, "Box 1 or 2 includes amounts for period beginning Jan-Mar 2013", "Box7",
           3.6),
    CellOf(6, kT98TAddress, TCellKind::Prefixed, "ACCT: ", "Account", kT98TAddressWidth),
    CellOf(6, kT98TTin, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

constexpr TControlCell kT98TSummary[] = {
    CellCaption(1, kT98TAddress, "Total students recorded:"),
    CellOf(1, kT98TSummaryValue, TCellKind::Count),
    CellAmount(1, kT98TRight[0], "Box1", TCellKind::Total),
    CellAmount(1, kT98TRight[1], "Box4", TCellKind::Total),
    CellAmount(1, kT98TRight[2], "Box6", TCellKind::Total),
    CellCaption(2, kT98TAddress, "Hash of Taxpayer ID:"),
    CellOf(2, kT98TSummaryValue, TCellKind::Hash),
    CellAmount(2, kT98TRight[0], "Box2", TCellKind::Total),
    CellAmount(2, kT98TRight[1], "Box5", TCellKind::Total),
    CellAmount(2, kT98TRight[2], "Box10", TCellKind::Total),
};

constexpr TControlSubTitle kT98TSubTitles[] = {{"IX_NAME1", 550}};

const TControlReportDescription kT98TControlReport = {
    .Title = "1098-T Control Report",
    .SubTitles = kT98TSubTitles,
    .ColumnHeader = kT98THeader,
    .AddressX = kT98TAddress,
    .AddressWidth = kT98TAddressWidth,
    .AddressLineWidths = kT98TAddressLines,
    .TinX = kT98TTin,
    .W9Caption = "W-9S ",
    .Detail = kT98TDetail,
    .DetailLines = 6,
    .FirstLineHeight = 0.208,
    .LineHeight = 0.182,
    .SeparatorHeight = 0.104,
    .Summary = kT98TSummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& T98TControlReport()
{
    return kT98TControlReport;
}
