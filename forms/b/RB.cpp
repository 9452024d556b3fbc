#include "forms/b/RB.h"

#include "foundation/Pelm.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

// Columns: marks, name and address, TIN, two box columns (caption, amount's right edge).
constexpr qreal kBB = 0.59, kBBWidth = 2.32, kBC = 2.96;
constexpr qreal kBD = 3.91, kBDAmount = 5.59, kBE = 5.68, kBEAmount = 7.45;
// A description longer than this prints a size smaller.
constexpr qsizetype kBDescriptionRoom = 15;

// Of each pair of marks the second wins.
QString BMarkPair(const TControlRow& row, const char* first, const char* firstText, const char* second,
                  const char* secondText)
{
    if (row.Flag(second))
        return QLatin1String(secondText);
    return row.Flag(first) ? QLatin1String(firstText) : QString();
}

QString BGainKind(const TControlRow& row)
{
    return BMarkPair(row, "ShortTerm", "Short-term gain or loss", "LongTerm", "Long-term gain or loss");
}

QString BGrossKind(const TControlRow& row)
{
    return BMarkPair(row, "Gp", "Gross Proceeds", "Gplc", "Gross Proceeds Less Comm");
}

QString BBasisKind(const TControlRow& row)
{
    return BMarkPair(row, "Noncovered", "Noncovered security", "NoncoveredReported", "Basis reported to IRS");
}

// Boxes 1d/1e: "Sold 100 XYZ", the symbol alone without a quantity.
QString BSold(const TControlRow& row)
{
    const QString symbol = TrimText(row.Text("Symbol"));
    TField* quantity = row.Table.FindField(QStringLiteral("QtySold"));
    if (!quantity || quantity->IsNull() || quantity->AsLargeInt() == 0)
        return symbol;
    return QStringLiteral("Sold ") + QString::number(quantity->AsLargeInt()) + u' '
        + (symbol.isEmpty() ? QStringLiteral("SYMBOL?") : symbol);
}

QString BShortDescription(const TControlRow& row)
{
    const QString text = row.Text("Description");
    return text.size() > kBDescriptionRoom ? QString() : text;
}

QString BLongDescription(const TControlRow& row)
{
    const QString text = row.Text("Description");
    return text.size() > kBDescriptionRoom ? text : QString();
}

constexpr TControlHeaderCell kBHeader[] = {
    {1, 0.00, 0.55, TCellAlign::Left, "Name"},
    {1, kBB, kBC - kBB, TCellAlign::Left, "Name and Address", 10, 10},
    {1, kBC, 0.9, TCellAlign::Left, "Taxpayer ID"},
    {1, kBD, 7.50 - kBD, TCellAlign::Left, "Boxes 1a - 1e, 2a, 2b, 3 - 15", 22, 22},
};

#define B_BOX(line, left, right, label, field) CellCaption(line, left, label), CellAmount(line, right, field)

constexpr TControlCell kBDetail[] = {
    CellCaption(1, kBD, "Date of sale, exch."),
    {.Line = 1, .X = 5.60, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Date, .Field = "Sale"},
    CellCaption(1, kBE, "Date of acquisition"),
    {.Line = 1, .X = kBEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Date, .Field = "Acquisition"},
    CellCustom(2, kBD, BGainKind),
    CellCustom(2, kBE, BSold, TCellAlign::Left, kBEAmount - kBE),
    B_BOX(3, kBD, kBDAmount, "Box 2a", "Stocks"),
    CellCustom(3, kBE, BGrossKind),
    CellOf(4, kBC, TCellKind::Flag, "2nd Notice", "SecondTINNotice"),
    B_BOX(4, kBD, kBDAmount, "Box 3", "Cost"),
    CellOf(4, kBE, TCellKind::Flag, "Loss not allowed on Box 2a", "LossNotAllowed"),
    B_BOX(5, kBD, kBDAmount, "Box 4", "Federal"),
    CellCustom(5, kBE, BBasisKind),
    CellOf(6, kBB, TCellKind::Prefixed, "EMAIL: ", "Email", kBBWidth),
    B_BOX(6, kBD, kBDAmount, "Box 5", "Wash"),
    CellCustom(6, kBE, BShortDescription, TCellAlign::Left, kBEAmount - kBE, 9),
    CellCustom(6, kBE, BLongDescription, TCellAlign::Left, kBEAmount - kBE, 8),
    B_BOX(7, kBD, kBDAmount, "Box 7", "Bartering"),
    CellOf(7, kBE, TCellKind::StateLabel, " Tax ", "ReportingState"),
    {.Line = 7, .X = kBEAmount, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::StateAmount,
     .Field = "StateTax", .Field2 = "ReportingState"},
    CellOf(8, kBB, TCellKind::Prefixed, "ACCT: ", "Account", kBBWidth),
    B_BOX(8, kBD, kBDAmount, "Box 9", "Profit"),
    B_BOX(8, kBE, kBEAmount, "Box 11", "UnrealThisYear"),
    CellCaption(9, kBB, "CUSIP No."),
    CellOf(9, 1.25, TCellKind::Field, "", "Cusip"),
    B_BOX(9, kBD, kBDAmount, "Box 10", "UnrealLastYear"),
    B_BOX(9, kBE, kBEAmount, "Box 12", "Aggregate"),
};

#define B_TOTAL(row, left, right, label, field) CellCaption(row, left, label), CellAmount(row, right, field, TCellKind::Total)

constexpr TControlCell kBSummary[] = {
    CellCaption(1, kBB, "Total recipients recorded:"),
    CellOf(1, 2.20, TCellKind::Count),
    B_TOTAL(1, kBD, kBDAmount, "Box 2a", "Stocks"),
    CellCaption(2, kBB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.20, TCellKind::Hash),
    B_TOTAL(2, kBD, kBDAmount, "Box 3", "Cost"),
    B_TOTAL(3, kBD, kBDAmount, "Box 4", "Federal"),
    B_TOTAL(4, kBD, kBDAmount, "Box 5", "Wash"),
    B_TOTAL(5, kBD, kBDAmount, "Box 7", "Bartering"),
    B_TOTAL(5, kBE, kBEAmount, "Box 11", "UnrealThisYear"),
    B_TOTAL(6, kBD, kBDAmount, "Box 9", "Profit"),
    B_TOTAL(6, kBE, kBEAmount, "Box 12", "Aggregate"),
    B_TOTAL(7, kBD, kBDAmount, "Box 10", "UnrealLastYear"),
    B_TOTAL(7, kBE, kBEAmount, "Box 15", "StateTax"),
};

#undef B_BOX
#undef B_TOTAL

const TControlReportDescription kBControlReport = {
    .Title = "1099-B Control Report",
    .ColumnHeader = kBHeader,
    .AddressX = kBB,
    .AddressWidth = kBBWidth,
    .TinX = kBC,
    .ForeignMark = "(Foreign)",
    .Detail = kBDetail,
    .DetailLines = 9,
    .SeparatorHeight = 0.08,
    .TrimForeignLine = true,
    .Summary = kBSummary,
    .SummaryRows = 7,
};

} // namespace

const TControlReportDescription& BControlReport()
{
    return kBControlReport;
}
