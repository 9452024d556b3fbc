/*
 * Describes the control report of Form 5498 as constant tables: a heading, eight lines of cells
 * for a return and six rows of totals, gathered into one description. The tables share one set of
 * pixel columns, which keeps headings, detail and totals in line. Trpt5498 hands the description
 * to its base class, TrptControl. Box 7 has no amount, so the detail table names Fm5498IraKind
 * there, which turns four flags of the row into one text.
 */
#include "forms/5498/R5498.h"

namespace {

// The layout is drawn in pixels across a band of 576, as the register
// listings are: the address at 46 is the 0.60 in of the other forms, and the
// count at 170 clears its caption.
constexpr qreal IraPx(int pixels) { return RegisterBandPx(pixels); }

constexpr qreal kIraAddress = IraPx(46), kIraTin = IraPx(237);
// The left pair runs from 300 to 427 and the right pair starts at 440, so 13 pixels part a left
// amount from the caption beside it.
constexpr qreal kIraLeftBox = IraPx(300), kIraLeftAmount = IraPx(427);
constexpr qreal kIraRightBox = IraPx(440), kIraRightAmount = IraPx(569);
constexpr qreal kIraRightTotal = IraPx(568), kIraCount = IraPx(170);
// This comes to 237 - 46 - 4 = 187 pixels; the 4 keep a long address, account or e-mail clear of
// the taxpayer ID column.
constexpr qreal kIraAddressWidth = kIraTin - kIraAddress - IraPx(4);

// The last heading takes the rest of the band, 576 - 300 = 276 pixels, and so covers both box
// columns.
constexpr TControlHeaderCell kIraHeader[] = {
    {1, IraPx(1), 0, TCellAlign::Left, "Name"},
    {1, kIraAddress, kIraTin - kIraAddress, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kIraTin, kIraLeftBox - kIraTin, TCellAlign::Left, "Taxpayer ID"},
    {1, kIraLeftBox, IraPx(576 - 300), TCellAlign::Left, "Boxes 1 - 10, 12 - 14", 27, 27},
};

// Serves the right-aligned cells that are not amounts: a date or a plain field. X is the right
// edge, so the text grows to the left and needs no width.
constexpr TControlCell IraRight(int line, qreal right, TCellKind kind, const char* field, const char* mask = "")
{
    return {.Line = line, .X = right, .Width = 0, .Align = TCellAlign::Right, .Kind = kind, .Field = field,
            .Mask = mask};
}

#define IRA_BOXES(line, left, leftField, right, rightField)                                   \
    CellCaption(line, kIraLeftBox, left), CellAmount(line, kIraLeftAmount, leftField),        \
        CellCaption(line, kIraRightBox, right), CellAmount(line, kIraRightAmount, rightField)

// Lines run from 1 to 8, the number DetailLines gives, so a line added here needs that number
// raised too. Boxes 12a, 13c and 14b are a date and two plain fields; they go through IraRight and
// have no total in the summary.
constexpr TControlCell kIraDetail[] = {
    IRA_BOXES(1, "Box 1", "IRA", "Box 2", "Rollover"),
    IRA_BOXES(2, "Box 3", "RothIRAConversion", "Box 4", "Rechar"),
    IRA_BOXES(3, "Box 5", "FairMarket", "Box 6", "LifeInsurance"),
    CellCustom(4, kIraLeftBox, Fm5498IraKind),
    CellCaption(4, kIraRightBox, "Box 8"),
    CellAmount(4, kIraRightAmount, "SEP"),
    IRA_BOXES(5, "Box 9", "SIMPLE", "Box 10", "RothIRA"),
    CellOf(6, kIraAddress, TCellKind::Prefixed, "ACCT: ", "Account", kIraAddressWidth),
    CellOf(6, kIraTin, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    CellCaption(6, kIraLeftBox, "Box 12a"),
    IraRight(6, kIraLeftAmount, TCellKind::Date, "Box12a", "MM/dd/yyyy"),
    CellCaption(6, kIraRightBox, "Box 12b"),
    CellAmount(6, kIraRightAmount, "Box12b"),
    CellOf(7, kIraAddress, TCellKind::Prefixed, "EMAIL: ", "Email", kIraAddressWidth),
    CellCaption(7, kIraLeftBox, "Box 13a"),
    CellAmount(7, kIraLeftAmount, "Box13a"),
    CellOf(7, kIraRightBox, TCellKind::Prefixed, "YEAR: ", "Box13b"),
    IraRight(7, kIraRightAmount, TCellKind::Field, "Box13c"),
    CellOf(8, kIraAddress, TCellKind::Flag, "REQUIRED MINIMUM DISTRIBUTION FOR 2013", "RMDInd"),
    CellCaption(8, kIraLeftBox, "Box 14a"),
    CellAmount(8, kIraLeftAmount, "Box14a"),
    CellCaption(8, kIraRightBox, "Box 14b"),
    IraRight(8, kIraRightAmount, TCellKind::Field, "Box14b"),
};

// Rows of two box totals, in the order the summary pairs them: box 9 beside
// box 8, 13a beside 10, 14a beside 12b.
#define IRA_TOTALS(row, left, leftField, right, rightField)                                                   \
    CellCaption(row, kIraLeftBox, left), CellAmount(row, kIraLeftAmount, leftField, TCellKind::Total),        \
        CellCaption(row, kIraRightBox, right), CellAmount(row, kIraRightTotal, rightField, TCellKind::Total)

// Rows 1 and 2 are shared: the count and the hash stand at the left, the first box totals at the
// right. The twelve totals answer the twelve amount cells of the detail, so a new amount box needs
// an entry in both tables.
constexpr TControlCell kIraSummary[] = {
    CellCaption(1, kIraAddress, "Total participants recorded:"),
    CellOf(1, kIraCount, TCellKind::Count),
    CellCaption(2, kIraAddress, "Hash of Taxpayer ID:"),
    CellOf(2, kIraCount, TCellKind::Hash),
    IRA_TOTALS(1, "Box 1", "IRA", "Box 2", "Rollover"),
    IRA_TOTALS(2, "Box 3", "RothIRAConversion", "Box 4", "Rechar"),
    IRA_TOTALS(3, "Box 5", "FairMarket", "Box 6", "LifeInsurance"),
    IRA_TOTALS(4, "Box 9", "SIMPLE", "Box 8", "SEP"),
    IRA_TOTALS(5, "Box 13a", "Box13a", "Box 10", "RothIRA"),
    IRA_TOTALS(6, "Box 14a", "Box14a", "Box 12b", "Box12b"),
};

#undef IRA_BOXES
#undef IRA_TOTALS

constexpr TControlSubTitle kIraSubTitles[] = {{"IX_NAME1", 544}};

const TControlReportDescription kIraControlReport = {
    .Title = "5498 Control Report",
    .PrintWhenEmpty = true,
    .SubTitles = kIraSubTitles,
    .ColumnHeader = kIraHeader,
    .AddressX = kIraAddress,
    .AddressWidth = kIraAddressWidth,
    .TinX = kIraTin,
    .Detail = kIraDetail,
    .DetailLines = 8,
    .SeparatorHeight = IraPx(1),
    .Summary = kIraSummary,
    .SummaryRows = 6,
};

} // namespace

// The order of the list below decides between several flags: with SEPInd and SIMPLEInd both set,
// kind is first "[SEP", then "[SIMPLE", and the result is "[SIMPLE IRA]".
QString Fm5498IraKind(const TControlRow& row)
{
    const char* kind = nullptr;
    // The loop runs on after a match; a break here would make the first flag win instead of the
    // last.
    for (const auto& [field, text] : {std::pair{"IRAInd", "[TRADITIONAL"}, std::pair{"SEPInd", "[SEP"},
                                      std::pair{"SIMPLEInd", "[SIMPLE"}, std::pair{"RothIRAInd", "[ROTH"}})
        if (row.Flag(field))
            kind = text;
    // The texts above hold just the opening bracket and the word, so the common ending is added
    // here. With no flag set kind is still null and must not reach QLatin1String as a text to
    // print.
    return kind ? QLatin1String(kind) + QStringLiteral(" IRA]") : QString();
}

const TControlReportDescription& Fm5498ControlReport()
{
    return kIraControlReport;
}
