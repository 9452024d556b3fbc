/*
 * Lays out the 1099-S control report as constant data: the column captions, the cells of one
 * return and the cells of the summary. One description gathers these tables with the line heights,
 * and SControlReport hands it out by reference. TrptS passes it to the TrptControl engine, and the
 * form's description in fmS.cpp keeps its address. Cells name their fields by text, so the boxes'
 * names must match the field table there.
 */
#include "forms/s/RS.h"

namespace {

// Columns: marks, name and address, TIN, the date of closing, the
// description with the proceeds after it, the buyer's part of the tax, box 4.
constexpr qreal kRptSB = 0.60, kRptSC = 3.27, kRptSClosing = 4.23, kRptSDescription = 5.09;
// Shared by the detail and the summary, so a total stays in its column. The captions over these
// amounts have positions of their own, 5.09 and 6.00, and must be moved separately.
constexpr qreal kRptSGross = 5.68, kRptSTax = 6.78;

// Two rows: the first, not underlined, tops the captions of the second.
constexpr TControlHeaderCell kRptSHeader[] = {
    {.Line = 1, .X = kRptSClosing, .Width = 0, .Align = TCellAlign::Left, .Caption = "Date of", .Underline = false,
     .FontSize = 10},
    {.Line = 1, .X = kRptSDescription, .Width = 0, .Align = TCellAlign::Left, .Caption = "Gross", .Underline = false,
     .FontSize = 10},
    {.Line = 1, .X = 6.00, .Width = 0, .Align = TCellAlign::Left, .Caption = "Buyer's Part", .Underline = false,
     .FontSize = 10},
    {2, 0.01, 0, TCellAlign::Left, "Name"},
    {2, kRptSB, 0, TCellAlign::Left, "Name and Address"},
    {2, kRptSC, 0, TCellAlign::Left, "Taxpayer ID"},
    {2, kRptSClosing, 0, TCellAlign::Left, "Closing"},
    {2, kRptSDescription, 0, TCellAlign::Left, "Proceeds"},
    {2, 6.00, 0, TCellAlign::Left, "of R/E Taxes"},
    {2, 7.06, 0, TCellAlign::Left, "Box 4"},
};

constexpr TControlCell kRptSDetail[] = {
    CellDate(1, kRptSClosing, "Closing", "MM/dd/yy"),
    CellAmount(1, kRptSGross, "Gross"),
    CellAmount(1, kRptSTax, "Tax"),
    CellOf(1, 7.15, TCellKind::Flag, "[ X ]", "Receive"),
    CellOf(3, kRptSDescription, TCellKind::Field, "", "Description1"),
    CellOf(4, kRptSDescription, TCellKind::Field, "", "Description2"),
    CellOf(5, kRptSDescription, TCellKind::Field, "", "Description3"),
    CellOf(6, kRptSDescription, TCellKind::Field, "", "Description4"),
    // The label always, the account as stored.
    CellCaption(6, kRptSB, "Account/Escrow # "),
    CellOf(6, 1.67, TCellKind::Field, "", "Account"),
    CellOf(7, kRptSB, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// Leaves .Field unset, so it suits cells that take no field of the return; the totals use
// CellAmount instead.
constexpr TControlCell RptSLeft(int row, qreal x, TCellKind kind, const char* text = "", qreal y = -1)
{
    return {.Line = row, .X = x, .Width = 0, .Align = TCellAlign::Left, .Kind = kind, .Text = text, .Y = y};
}

// The subtitle and the filer's TIN are placed by Y, 0.42 and 0.61, although their Line is 1. That
// is why .SummaryRows is 4 while the highest Line is 2.
constexpr TControlCell kRptSSummary[] = {
    RptSLeft(1, kRptSB, TCellKind::Caption, "Total transferors recorded:"),
    RptSLeft(1, 2.16, TCellKind::Count),
    RptSLeft(2, kRptSB, TCellKind::Caption, "Hash of Taxpayer ID:"),
    RptSLeft(2, 2.16, TCellKind::Hash),
    RptSLeft(1, kRptSB, TCellKind::SubTitle, "", 0.42),
    RptSLeft(1, kRptSB, TCellKind::ClientTin, "", 0.61),
    CellAmount(1, kRptSGross, "Gross", TCellKind::Total),
    CellAmount(2, kRptSTax, "Tax", TCellKind::Total),
};

// The register listing in RSReg.cpp names the same pair in a table of its own; change both
// together.
constexpr TControlSubTitle kRptSSubTitles[] = {{"IX_NAME1", 548}};

const TControlReportDescription kRptSControlReport = {
    .Title = "1099-S Control Report",
    .Header = TControlHeader::Short,
    .TinCaption = "Filer's TIN ",
    .SubTitles = kRptSSubTitles,
    .ColumnHeader = kRptSHeader,
    .AddressX = kRptSB,
    .TinX = kRptSC,
    .Detail = kRptSDetail,
    .DetailLines = 7,
    .FirstLineHeight = 0.20,
    .LineHeight = 0.20,
    .SeparatorHeight = 0.08,
    .Summary = kRptSSummary,
    .SummaryRows = 4,
};

} // namespace

const TControlReportDescription& SControlReport()
{
    return kRptSControlReport;
}
