/*
 * Describes the 5498-SA control report as constant tables and gives the shared control report
 * engine a reference to them. Column positions are named once and reused by the header, detail and
 * summary tables, so moving a constant shifts the headings, the boxes and their totals together.
 * The tables then meet in one description object, which the accessor at the end returns.
 */
#include "forms/5498sa/R5498m.h"

namespace {

// The layout is drawn on a band of 576 pixels, printed 7.5 in wide as the
// 1099-SA's: at 96 an inch the captions would run into the counts.
constexpr qreal MsaContribRptPx(int pixels) { return RegisterBandPx(pixels); }
constexpr qreal kMsaContribRptB = MsaContribRptPx(44), kMsaContribRptC = MsaContribRptPx(263);
constexpr qreal kMsaContribRptBox = MsaContribRptPx(325), kMsaContribRptAmount = MsaContribRptPx(450);
constexpr qreal kMsaContribRptKind = MsaContribRptPx(457), kMsaContribRptCount = MsaContribRptPx(166);
constexpr qreal kMsaContribRptLine = MsaContribRptPx(14);

constexpr TControlHeaderCell kMsaContribRptHeader[] = {
    {1, MsaContribRptPx(1), 0, TCellAlign::Left, "Name"},
    {1, kMsaContribRptB, 0, TCellAlign::Left, "Name and Address", 15, 15},
    {1, kMsaContribRptC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, MsaContribRptPx(324), 0, TCellAlign::Left, "Boxes 1 - 5", 11, 12},
    {1, kMsaContribRptKind, 0, TCellAlign::Left, "Type of Account", 6, 6},
};

// One use expands to two array elements, caption and amount on the same line, which a single
// function result could not supply.
#define MSA_CONTRIB_BOX(line, caption, field) \
    CellCaption(line, kMsaContribRptBox, caption), CellAmount(line, kMsaContribRptAmount, field)

// Each kind of account has its own line, so two or three print together.
constexpr TControlCell kMsaContribRptDetail[] = {
    MSA_CONTRIB_BOX(1, "Box 1", "Box1"),
    MSA_CONTRIB_BOX(2, "Box 2", "Box2"),
    MSA_CONTRIB_BOX(3, "Box 3", "Box3"),
    MSA_CONTRIB_BOX(4, "Box 4", "Box4"),
    MSA_CONTRIB_BOX(5, "Box 5", "Box5"),
    CellOf(1, kMsaContribRptKind, TCellKind::Flag, "HEALTH SAVINGS (HSA)", "Box6HSA"),
    CellOf(2, kMsaContribRptKind, TCellKind::Flag, "ARCHER MSA", "Box6Archer"),
    CellOf(3, kMsaContribRptKind, TCellKind::Flag, "MA MSA", "Box6MSA"),
    CellOf(6, kMsaContribRptB, TCellKind::Prefixed, "ACCT: ", "Account", MsaContribRptPx(214)),
    CellOf(6, MsaContribRptPx(260), TCellKind::Prefixed, "EMAIL: ", "Email"),
};

#undef MSA_CONTRIB_BOX

// The box totals in one column, off the rows of the count and the hash.
constexpr TControlCell MsaContribRptTotalAmount(int pixelsDown, const char* field)
{
    // Takes the X of the detail amounts, so the totals stand under the figures they sum. Y sets
    // the row; Line stays 1 for all five boxes.
    return {.Line = 1, .X = kMsaContribRptAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Total,
            .Field = field, .Y = MsaContribRptPx(pixelsDown)};
}

// The caption and its total get the same offset, which keeps the pair level. The uses below step
// by 14 layout pixels, the report's line height: 2, 16, 30, 44, 58.
#define MSA_CONTRIB_TOTAL(down, caption, field)                                                   \
    {.Line = 1, .X = MsaContribRptPx(324), .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption, \
     .Text = caption, .Y = MsaContribRptPx(down)},                                                \
        MsaContribRptTotalAmount(down, field)

// Count and hash are placed by line number, the box totals by their own offsets, so the two groups
// can be spaced independently.
constexpr TControlCell kMsaContribRptSummary[] = {
    CellCaption(1, kMsaContribRptB, "Total participants recorded:"),
    CellOf(1, kMsaContribRptCount, TCellKind::Count),
    CellCaption(2, kMsaContribRptB, "Hash of Taxpayer ID:"),
    CellOf(2, kMsaContribRptCount, TCellKind::Hash),
    MSA_CONTRIB_TOTAL(2, "Box 1", "Box1"),
    MSA_CONTRIB_TOTAL(16, "Box 2", "Box2"),
    MSA_CONTRIB_TOTAL(30, "Box 3", "Box3"),
    MSA_CONTRIB_TOTAL(44, "Box 4", "Box4"),
    MSA_CONTRIB_TOTAL(58, "Box 5", "Box5"),
};

#undef MSA_CONTRIB_TOTAL

// The register listing has a table of its own with this same pair; a change here does not reach
// it.
constexpr TControlSubTitle kMsaContribRptSubTitles[] = {{"IX_NAME1", 544}};

// DetailLines must cover the highest line used in the detail table, 6 for the account and e-mail.
// The address gets the room between its column and the taxpayer ID's, less a gap of 2: 263 - 44 -
// 2 = 217 layout pixels. SummaryRows is 5 because the box totals need five rows, though the count
// and hash take only two.
const TControlReportDescription kMsaContribControlReport = {
    .Title = "5498-SA Control Report",
    .PrintWhenEmpty = true,
    .SubTitles = kMsaContribRptSubTitles,
    .ColumnHeader = kMsaContribRptHeader,
    .AddressX = kMsaContribRptB,
    .AddressWidth = kMsaContribRptC - kMsaContribRptB - MsaContribRptPx(2),
    .TinX = kMsaContribRptC,
    .Detail = kMsaContribRptDetail,
    .DetailLines = 6,
    .FirstLineHeight = kMsaContribRptLine,
    .LineHeight = kMsaContribRptLine,
    .SeparatorHeight = kMsaContribRptLine,
    .LastLineOnSeparator = true,
    .Summary = kMsaContribRptSummary,
    .SummaryRows = 5,
    .SummaryRowHeight = kMsaContribRptLine,
};

} // namespace

const TControlReportDescription& MsaContribControlReport()
{
    return kMsaContribControlReport;
}
