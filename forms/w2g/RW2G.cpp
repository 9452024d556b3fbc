/*
 * Describes the W-2G control report as constant tables of header, detail and summary cells, which
 * W2GControlReport hands to the shared report code. Cells for plain boxes name their field; the
 * address, TIN, state and correction cells carry a function that builds its text from the row
 * passed in and keeps nothing between calls. The period and winner lines change from run to run,
 * so the window sets them on the report object, not here.
 */
#include "forms/w2g/RW2G.h"

#include "foundation/Pelm.h"

namespace {

// Inches across the page, shared by the cells of one column. Amounts and their totals have
// separate positions, 5.13 and 5.14, so a move of one needs the other moved too.
constexpr qreal kW2GAddressWidth = 2.604, kW2GSecond = 2.64, kW2GAmounts = 5.13, kW2GThird = 5.56;
constexpr qreal kW2GFourth = 6.28, kW2GTotals = 5.14;

// Name, second name, street with its apartment, and the city line; no second
// street. Closed up over lines 2 and 3, the fifth entry staying empty.
std::array<QString, 5> W2GAddress(const TControlRow& row)
{
    QString street = TrimText(row.Text("Street"));
    // Apartment "4B" turns "12 Main St" into "12 Main St #4B"; a blank one must not leave a bare "
    // #".
    if (IsNotBlank(row.Text("Apartment")))
        street += QStringLiteral(" #") + row.Text("Apartment");
    // A foreign address has its whole last line in Street3, so city, state and ZIP code are
    // formatted for domestic rows only.
    const QString last = row.Flag("Foreign") ? row.Text("Street3")
                                             : FormatCityStateZip40(row.Text("City"), row.Text("State"),
                                                                    row.Text("Zip"), row.Text("ZipExt"));
    std::array<QString, 5> block{TrimText(row.Text("Name1")), TrimText(row.Text("Name2")), street, last, QString()};
    CloseUpAddressBlock(block);
    return block;
}

// Each line rebuilds the whole block, because closing up can move the street or city to a
// different line when Name2 or the street is blank.
QString W2GLine1(const TControlRow& row) { return W2GAddress(row)[0]; }
QString W2GLine2(const TControlRow& row) { return W2GAddress(row)[1]; }
QString W2GLine3(const TControlRow& row) { return W2GAddress(row)[2]; }
QString W2GLine4(const TControlRow& row) { return W2GAddress(row)[3]; }

QString W2GTinLine(const TControlRow& row)
{
    const QString tin = row.Tin();
    return IsNotBlank(tin) ? QStringLiteral("TIN: ") + tin : QStringLiteral("NO TAXPAYER ID?");
}

// State "NJ" with id "123" gives "NJ / 123"; without an id the slash is left out too.
QString W2GState(const TControlRow& row)
{
    const QString id = TrimText(row.Text("PayerStateID"));
    return id.isEmpty() ? row.Text("Box13") : row.Text("Box13") + QStringLiteral(" / ") + id;
}

// One mark at most: CorrectedC is tested first and wins when both flags are set.
QString W2GCorrection(const TControlRow& row)
{
    if (row.Flag("CorrectedC"))
        return QStringLiteral("[CORR-C]");
    return row.Flag("CorrectedG") ? QStringLiteral("[CORR-G]") : QString();
}

constexpr TControlHeaderCell kW2GHeader[] = {
    {3, 0.00, 0, TCellAlign::Left, "Name and Address", 16, 16},
    {4, 0.00, 0, TCellAlign::Left, "Taxpayer Identification Number", 8, 8},
    {2, kW2GSecond, 0, TCellAlign::Left, "Date Won"},
    {3, kW2GSecond, 0, TCellAlign::Left, "Transaction No."},
    {4, kW2GSecond, 0, TCellAlign::Left, "Wager Information"},
    {1, 4.12, 0, TCellAlign::Left, "Gross Winnings"},
    {2, 4.12, 0, TCellAlign::Left, "Fed. Income Tax"},
    {3, 4.12, 0, TCellAlign::Left, "State Income Tax"},
    {4, 4.12, 0, TCellAlign::Left, "Identical Wagers"},
    {2, kW2GThird, 0, TCellAlign::Left, "Race"},
    {3, kW2GThird, 0, TCellAlign::Left, "Cashier"},
    {4, kW2GThird, 0, TCellAlign::Left, "Window"},
    {3, kW2GFourth, 0, TCellAlign::Left, "First ID Number"},
    {4, kW2GFourth, 0, TCellAlign::Left, "Second ID Number"},
};

constexpr TControlCell W2GField(int line, qreal x, const char* field)
{
    return CellOf(line, x, TCellKind::Field, "", field);
}

constexpr TControlCell kW2GDetail[] = {
    CellCustom(1, 0, W2GLine1, TCellAlign::Left, kW2GAddressWidth),
    CellDate(1, kW2GSecond, "Box4"),
    CellAmount(1, kW2GAmounts, "Box1"),
    W2GField(1, kW2GThird, "Box6"),
    W2GField(1, kW2GFourth, "Box11"),
    CellCustom(2, 0, W2GLine2, TCellAlign::Left, kW2GAddressWidth),
    W2GField(2, kW2GSecond, "Box5"),
    CellAmount(2, kW2GAmounts, "Box2"),
    W2GField(2, kW2GThird, "Box8"),
    W2GField(2, kW2GFourth, "Box12"),
    CellCustom(3, 0, W2GLine3, TCellAlign::Left, kW2GAddressWidth),
    W2GField(3, kW2GSecond, "WagerDescription"),
    CellAmount(3, kW2GAmounts, "Box14"),
    W2GField(3, kW2GThird, "Box10"),
    CellCustom(4, 0, W2GLine4, TCellAlign::Left, kW2GAddressWidth),
    CellCaption(4, kW2GSecond, "Name Ctrl:"),
    W2GField(4, 3.29, "NameControl"),
    CellAmount(4, kW2GAmounts, "Box7"),
    CellCustom(4, kW2GThird, W2GState),
    {.Line = 5, .X = 0, .Width = kW2GSecond - 0.04, .Align = TCellAlign::Left, .Kind = TCellKind::Custom,
     .Format = W2GTinLine, .Style = TCellStyle::Bold},
    CellCustom(5, kW2GSecond, W2GCorrection),
    {.Line = 5, .X = 7.45, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Flag, .Text = "** VOID **",
     .Field = "Void", .Style = TCellStyle::Bold},
};

constexpr TControlCell W2GSummaryCell(TControlCell cell, qreal y)
{
    cell.Y = y;
    return cell;
}

constexpr qreal kW2GSummaryLeft = 0.63, kW2GSummaryValue = 2.03;

// Totals follow the order of the detail's amounts: Box1, Box2, Box14, Box7. The explicit Y values
// let the left column be spaced apart from them.
constexpr TControlCell kW2GSummary[] = {
    W2GSummaryCell(CellCaption(1, kW2GSummaryLeft, "Total winners recorded:"), 0.130),
    W2GSummaryCell(CellOf(1, kW2GSummaryValue, TCellKind::Count), 0.130),
    W2GSummaryCell(CellCaption(2, kW2GSummaryLeft, "Hash of Taxpayer ID:"), 0.312),
    W2GSummaryCell(CellOf(2, kW2GSummaryValue, TCellKind::Hash), 0.312),
    W2GSummaryCell(CellOf(3, kW2GSummaryLeft, TCellKind::SummaryLine, "", "", 3.0), 0.547),
    W2GSummaryCell(CellAmount(1, kW2GTotals, "Box1", TCellKind::Total), 0.026),
    W2GSummaryCell(CellAmount(2, kW2GTotals, "Box2", TCellKind::Total), 0.208),
    W2GSummaryCell(CellAmount(3, kW2GTotals, "Box14", TCellKind::Total), 0.391),
    W2GSummaryCell(CellAmount(4, kW2GTotals, "Box7", TCellKind::Total), 0.573),
};

// The index names must match those in the window's kW2GOrders.
constexpr TControlSubTitle kW2GSubTitles[] = {{"IX_NAME1", 574}, {"IX_TRX", 575}, {"IX_DATEWON", 595}};

const TControlReportDescription kW2GControlReport = {
    .Title = "W-2G Control Report",
    .SubTitles = kW2GSubTitles,
    .ColumnHeader = kW2GHeader,
    .CommonCells = false,
    .AddressX = 0,
    .Detail = kW2GDetail,
    .DetailLines = 5,
    .FirstLineHeight = 0.182,
    .LineHeight = 0.182,
    .SeparatorHeight = 0.182,
    .LastLineOnSeparator = true,
    .Summary = kW2GSummary,
    .SummaryRows = 4,
    .ColumnFontSize = 9,
    .SummaryRowHeight = 0.182,
};

} // namespace

const TControlReportDescription& W2GControlReport()
{
    return kW2GControlReport;
}

QString W2GPeriodLine(const QString& period)
{
    return period.isEmpty() ? QStringLiteral("Complete Listing") : period;
}
