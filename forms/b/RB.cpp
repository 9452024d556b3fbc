/*
 * Describes the 1099-B control report as tables of cells: a header, nine detail lines for a return
 * and seven summary rows. A cell prints a caption, a field, or the text that one of the small
 * functions here makes from the row. BControlReport hands out the finished description, which
 * TrptB passes on to its base class. The functions only read the row and return an empty text when
 * there is nothing to say.
 */
#include "forms/b/RB.h"

#include "foundation/Pelm.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

// Columns: marks, name and address, TIN, two box columns (caption, amount's right edge).
constexpr qreal kRBB = 0.59, kRBBWidth = 2.32, kRBC = 2.96;
// Amounts are placed by their right edge: the first box column ends at 5.59, just before the
// captions of the second begin at 5.68.
constexpr qreal kRBD = 3.91, kRBDAmount = 5.59, kRBE = 5.68, kRBEAmount = 7.45;
// A description longer than this prints a size smaller.
constexpr qsizetype kRBDescriptionRoom = 15;

// Of each pair of marks the second wins.
QString RBMarkPair(const TControlRow& row, const char* first, const char* firstText, const char* second,
                  const char* secondText)
{
    // The second mark is tested first because both can be stored, for example by an import. With
    // ShortTerm and LongTerm both set the report says "Long-term gain or loss".
    if (row.Flag(second))
        return QLatin1String(secondText);
    return row.Flag(first) ? QLatin1String(firstText) : QString();
}

QString RBGainKind(const TControlRow& row)
{
    return RBMarkPair(row, "ShortTerm", "Short-term gain or loss", "LongTerm", "Long-term gain or loss");
}

QString RBGrossKind(const TControlRow& row)
{
    return RBMarkPair(row, "Gp", "Gross Proceeds", "Gplc", "Gross Proceeds Less Comm");
}

QString RBBasisKind(const TControlRow& row)
{
    return RBMarkPair(row, "Noncovered", "Noncovered security", "NoncoveredReported", "Basis reported to IRS");
}

// Boxes 1d/1e: "Sold 100 XYZ", the symbol alone without a quantity.
QString RBSold(const TControlRow& row)
{
    const QString symbol = TrimText(row.Text("Symbol"));
    // The quantity may be missing as a column, empty or zero, and in each case the symbol stands
    // alone. The pointer has to be tested first, since the other two tests read through it.
    TField* quantity = row.Table.FindField(QStringLiteral("QtySold"));
    if (!quantity || quantity->IsNull() || quantity->AsLargeInt() == 0)
        return symbol;
    // A quantity of 100 without a symbol prints "Sold 100 SYMBOL?", so the gap shows on the
    // report. The symbol was trimmed above, so one made of blanks counts as missing too.
    return QStringLiteral("Sold ") + QString::number(quantity->AsLargeInt()) + u' '
        + (symbol.isEmpty() ? QStringLiteral("SYMBOL?") : symbol);
}

QString RBShortDescription(const TControlRow& row)
{
    const QString text = row.Text("Description");
    return text.size() > kRBDescriptionRoom ? QString() : text;
}

QString RBLongDescription(const TControlRow& row)
{
    const QString text = row.Text("Description");
    return text.size() > kRBDescriptionRoom ? text : QString();
}

// The widths are differences of the column constants, so a moved column takes its heading along:
// the address heading is 2.96 - 0.59 = 2.37 wide.
constexpr TControlHeaderCell kRBHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kRBB, kRBC - kRBB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kRBC, 0.9, TCellAlign::Left, "Taxpayer ID"},
    {1, kRBD, 7.50 - kRBD, TCellAlign::Left, "Boxes 1a - 1e, 2a, 2b, 3 - 15", 22, 22},
};

// Expands to two cells, a caption and its amount, separated by a comma, so it works only inside a
// braced list.
#define RB_BOX(line, left, right, label, field) CellCaption(line, left, label), CellAmount(line, right, field)

constexpr TControlCell kRBDetail[] = {
    CellCaption(1, kRBD, "Date of sale, exch."),
    {.Line = 1, .X = 5.60, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Date, .Field = "Sale"},
    CellCaption(1, kRBE, "Date of acquisition"),
    {.Line = 1, .X = kRBEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Date, .Field = "Acquisition"},
    CellCustom(2, kRBD, RBGainKind),
    CellCustom(2, kRBE, RBSold, TCellAlign::Left, kRBEAmount - kRBE),
    RB_BOX(3, kRBD, kRBDAmount, "Box 2a", "Stocks"),
    CellCustom(3, kRBE, RBGrossKind),
    CellOf(4, kRBC, TCellKind::Flag, "2nd Notice", "SecondTINNotice"),
    RB_BOX(4, kRBD, kRBDAmount, "Box 3", "Cost"),
    CellOf(4, kRBE, TCellKind::Flag, "Loss not allowed on Box 2a", "LossNotAllowed"),
    RB_BOX(5, kRBD, kRBDAmount, "Box 4", "Federal"),
    CellCustom(5, kRBE, RBBasisKind),
    CellOf(6, kRBB, TCellKind::Prefixed, "EMAIL: ", "Email", kRBBWidth),
    RB_BOX(6, kRBD, kRBDAmount, "Box 5", "Wash"),
    CellCustom(6, kRBE, RBShortDescription, TCellAlign::Left, kRBEAmount - kRBE, 9),
    CellCustom(6, kRBE, RBLongDescription, TCellAlign::Left, kRBEAmount - kRBE, 8),
    RB_BOX(7, kRBD, kRBDAmount, "Box 7", "Bartering"),
    CellOf(7, kRBE, TCellKind::StateLabel, " Tax ", "ReportingState"),
    {.Line = 7, .X = kRBEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::StateAmount,
     .Field = "StateTax", .Field2 = "ReportingState"},
    CellOf(8, kRBB, TCellKind::Prefixed, "ACCT: ", "Account", kRBBWidth),
    RB_BOX(8, kRBD, kRBDAmount, "Box 9", "Profit"),
    RB_BOX(8, kRBE, kRBEAmount, "Box 11", "UnrealThisYear"),
    CellCaption(9, kRBB, "CUSIP No."),
    CellOf(9, 1.25, TCellKind::Field, "", "Cusip"),
    RB_BOX(9, kRBD, kRBDAmount, "Box 10", "UnrealLastYear"),
    RB_BOX(9, kRBE, kRBEAmount, "Box 12", "Aggregate"),
};

#define RB_TOTAL(row, left, right, label, field) CellCaption(row, left, label), CellAmount(row, right, field, TCellKind::Total)

// The totals share rows 1 and 2 with the count and the hash. The last row is 7, which SummaryRows
// has to match.
constexpr TControlCell kRBSummary[] = {
    CellCaption(1, kRBB, "Total recipients recorded:"),
    CellOf(1, 2.20, TCellKind::Count),
    RB_TOTAL(1, kRBD, kRBDAmount, "Box 2a", "Stocks"),
    CellCaption(2, kRBB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.20, TCellKind::Hash),
    RB_TOTAL(2, kRBD, kRBDAmount, "Box 3", "Cost"),
    RB_TOTAL(3, kRBD, kRBDAmount, "Box 4", "Federal"),
    RB_TOTAL(4, kRBD, kRBDAmount, "Box 5", "Wash"),
    RB_TOTAL(5, kRBD, kRBDAmount, "Box 7", "Bartering"),
    RB_TOTAL(5, kRBE, kRBEAmount, "Box 11", "UnrealThisYear"),
    RB_TOTAL(6, kRBD, kRBDAmount, "Box 9", "Profit"),
    RB_TOTAL(6, kRBE, kRBEAmount, "Box 12", "Aggregate"),
    RB_TOTAL(7, kRBD, kRBDAmount, "Box 10", "UnrealLastYear"),
    RB_TOTAL(7, kRBE, kRBEAmount, "Box 15", "StateTax"),
};

#undef RB_BOX
#undef RB_TOTAL

const TControlReportDescription kRBControlReport = {
    .Title = "1099-B Control Report",
    .ColumnHeader = kRBHeader,
    .AddressX = kRBB,
    .AddressWidth = kRBBWidth,
    .TinX = kRBC,
    .ForeignMark = "(Foreign)",
    .Detail = kRBDetail,
    .DetailLines = 9,
    .SeparatorHeight = 0.08,
    .TrimForeignLine = true,
    .Summary = kRBSummary,
    .SummaryRows = 7,
};

} // namespace

const TControlReportDescription& BControlReport()
{
    return kRBControlReport;
}
