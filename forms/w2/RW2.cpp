/*
 * Lays out the W-2 control report as constant tables of cells: a two-line column heading, a
 * six-line block for each W-2 and a summary. Plain cells name a dataset field, while names,
 * addresses, indicators and SSNs come from small functions that build their text from the row
 * passed in and keep no state. Box 12 goes through code and amount slot pairs, with
 * W2Box12CodeIndex turning a code into the number its total is kept under. The summary is
 * assembled at compile time from a fixed head and a grid of box 12 codes. kW2ControlReport ties
 * the tables together, and W2ControlReport hands it to the report class.
 */
#include "forms/w2/RW2.h"

#include <array>

#include "foundation/Pelm.h"

namespace {

// The layout is drawn in pixels of 96 an inch on a band of 576.
constexpr qreal ControlPx(int pixels) { return pixels / 96.0; }
// 576 pixels at 96 an inch make a band 6 inches wide.
constexpr qreal kW2Band = ControlPx(576);
// Stops one pixel short of the first amount column at 166, so the name and address lines can't run
// into the wages.
constexpr qreal kW2TextWidth = ControlPx(165);
// The amount columns' left edges, box 12's code and the band's right edge.
constexpr qreal kW2Column[] = {ControlPx(166), ControlPx(240), ControlPx(310), ControlPx(378), ControlPx(437), ControlPx(511)};
// Each edge lies 4 pixels before the next column's left edge, for example 236 against 240, which
// keeps neighbouring amounts apart.
constexpr qreal kW2AmountRight[] = {ControlPx(236), ControlPx(306), ControlPx(374), ControlPx(433), ControlPx(507)};
constexpr qreal kW2Code = ControlPx(511);
constexpr qreal kW2Box14 = ControlPx(414);
constexpr int kW2CellPoints = 8;   // 11 pixels
constexpr int kW2NotePoints = 10;  // 13 pixels

QString W2Name(const TControlRow& row) { return TrimText(row.Text("EmployeeFullName")); }
QString W2Street(const TControlRow& row) { return TrimText(row.Text("Street")); }

// Line 4 before the move-up: the foreign line with its country code, or the city line.
QString W2LastAddressLine(const TControlRow& row)
{
    if (row.Flag("Foreign"))
        return row.Text("ForeignStatePostalCC") + QStringLiteral(" (") + row.Text("CountryCode") + u')';
    return FormatCityStateZip40(row.Text("City"), row.Text("State"), row.Text("Zip"), row.Text("ZipExt"));
}

// Without a second street line, line 4 moves up and the country name follows.
QString W2AddressLine3(const TControlRow& row)
{
    const QString street2 = TrimText(row.Text("Street2"));
    return street2.isEmpty() ? W2LastAddressLine(row) : street2;
}

QString W2AddressLine4(const TControlRow& row)
{
    if (!TrimText(row.Text("Street2")).isEmpty())
        return W2LastAddressLine(row);
    return row.Flag("Foreign") ? row.Text("ForeignCountry") : QString();
}

// Joins the marks of the flags that are set, in table order. Void with RetirementPlan gives
// "[VOID] [RET PLAN]", the final trim removing the space that the last mark may bring. No flag set
// gives an empty line.
QString W2Indicators(const TControlRow& row)
{
    QString text;
    const struct {
        const char* Field;
        const char* Mark;
    } marks[] = {{"Void", "[VOID] "},
                 {"StatutoryEmployee", "[STAT EMP] "},
                 {"RetirementPlan", "[RET PLAN] "},
                 {"ThirdPartySickPay", "[3RD PARTY]"}};
    for (const auto& mark : marks)
        if (row.Flag(mark.Field))
            text += QLatin1String(mark.Mark);
    return TrimText(text);
}

QString W2Ssn(const TControlRow& row)
{
    const QString ssn = FormatW2TaxpayerId(row.Text("TINType"), row.Text("TIN"), row.Flag("ThirdPartySickPay"),
                                           row.Flag("AppliedFor"), row.Client.SuppressDashes);
    // When the formatter gives no text, a zero number is printed instead, so the SSN place in the
    // block is never empty. The zeros keep their dashes even when the client suppresses dashes.
    return ssn.isEmpty() ? QStringLiteral("000-00-0000") : ssn;
}

// The client's own number goes through the same formatter as an employee's, with the client's sick
// pay flag in place of the row's and applied-for always false. The flag it asks for is the one
// listed in kW2ClientFlags.
QString W2HeaderTin(const TControlRow& row)
{
    return FormatW2TaxpayerId(row.Client.TinType, row.Client.Tin, row.Client.Flag("W3ThirdPartySickPayPayer"), false,
                              row.Client.SuppressDashes);
}

constexpr TControlHeaderCell W2Heading(int line, int column, const char* caption)
{
    const qreal left = kW2Column[column];
    return {line, left, kW2AmountRight[column] - left, TCellAlign::Right, caption, 0, 0, line == 2};
}

constexpr TControlHeaderCell kW2Header[] = {
    W2Heading(1, 0, "Wages"),
    W2Heading(1, 1, "SS Wages"),
    W2Heading(1, 2, "SS Tax"),
    W2Heading(1, 3, "SS Tips"),
    W2Heading(1, 4, "Nonqual"),
    {1, kW2Code, kW2Band - kW2Code, TCellAlign::Centre, "---- Box 12 ----", 0, 0, false},
    {2, 0, kW2TextWidth, TCellAlign::Left, "Employee Name and Address"},
    W2Heading(2, 0, "Federal WH"),
    W2Heading(2, 1, "MD Wages"),
    W2Heading(2, 2, "MD Tax"),
    W2Heading(2, 3, "All Tips"),
    W2Heading(2, 4, "Dep Care"),
    {2, kW2Code, ControlPx(27), TCellAlign::Left, "Code"},
    {2, ControlPx(540), kW2Band - ControlPx(540), TCellAlign::Right, "Amount"},
};

// Places an amount by its column's right edge. The detail uses the default kind, and the summary
// passes Total with the same line and column, so each total stands in the column of the amounts it
// adds up.
constexpr TControlCell W2Amount(int line, int column, const char* field, TCellKind kind = TCellKind::Amount)
{
    return CellAmount(line, kW2AmountRight[column], field, kind);
}

// For a right-aligned cell X is the right edge, so the width is measured back from 507 to 414
// pixels, 93 in all.
constexpr TControlCell W2Box14(int line, const char* field)
{
    return {.Line = line, .X = kW2AmountRight[4], .Width = kW2AmountRight[4] - kW2Box14, .Align = TCellAlign::Right,
            .Kind = TCellKind::Field, .Field = field};
}

// A macro because one use has to expand to two entries of the cell array: the code at the left of
// the box 12 column and its amount against the band's right edge. It is undefined again right
// after the detail table.
#define W2_BOX12(line, code, amount)                                                                                  \
    CellOf(line, kW2Code, TCellKind::Field, "", code, ControlPx(27)), CellAmount(line, kW2Band, amount, TCellKind::NonZeroAmount)

// The first argument of an entry is its line within the block, 1 to 6. The highest line must agree
// with DetailLines in the description, and the four box 12 pairs use the same fields as
// kW2ControlBox12Slots.
constexpr TControlCell kW2Detail[] = {
    CellCustom(1, 0, W2Name, TCellAlign::Left, kW2TextWidth),
    W2Amount(1, 0, "Wages"),
    W2Amount(1, 1, "SSWages"),
    W2Amount(1, 2, "SSTax"),
    W2Amount(1, 3, "SSTips"),
    W2Amount(1, 4, "NQPlans"),
    W2_BOX12(1, "B12Code1", "B12Amt1"),
    CellCustom(2, 0, W2Street, TCellAlign::Left, kW2TextWidth),
    W2Amount(2, 0, "Federal"),
    W2Amount(2, 1, "MDWages"),
    W2Amount(2, 2, "MDTax"),
    W2Amount(2, 3, "AllTips"),
    W2Amount(2, 4, "DepCare"),
    W2_BOX12(2, "B12Code2", "B12Amt2"),
    CellCustom(3, 0, W2AddressLine3, TCellAlign::Left, kW2TextWidth),
    W2Box14(3, "B14Line1"),
    W2_BOX12(3, "B12Code3", "B12Amt3"),
    CellCustom(4, 0, W2AddressLine4, TCellAlign::Left, kW2TextWidth),
    W2Box14(4, "B14Line2"),
    W2_BOX12(4, "B12Code4", "B12Amt4"),
    CellCustom(5, 0, W2Indicators, TCellAlign::Left, kW2TextWidth),
    CellOf(5, ControlPx(183), TCellKind::Prefixed, "EMAIL: ", "Email", kW2Box14 - ControlPx(187)),
    W2Box14(5, "B14Line3"),
    {.Line = 6, .X = 0, .Width = ControlPx(84), .Align = TCellAlign::Left, .Kind = TCellKind::Custom, .Format = W2Ssn,
     .Style = TCellStyle::MonoBold},
    CellOf(6, ControlPx(86), TCellKind::Prefixed, "CONTROL # ", "Control", kW2TextWidth),
};

#undef W2_BOX12

// The box 12 totals: five columns of codes; I, O, U and X have no place.
constexpr const char* kW2Grid[5][6] = {
    {"A", "B", "C", "D", "E", "F"}, {"G", "H", "J", "K", "L", "M"}, {"N", "P", "Q", "R", "S"},
    {"T", "V", "W", "Y", "Z"},      {"AA", "BB", "DD", "EE"},
};
// Must match kW2Grid position by position, because the summary takes the caption from here and the
// code to total from there. Shorter columns end in null pointers.
constexpr const char* kW2GridLabels[5][6] = {
    {"A)", "B)", "C)", "D)", "E)", "F)"}, {"G)", "H)", "J)", "K)", "L)", "M)"}, {"N)", "P)", "Q)", "R)", "S)"},
    {"T)", "V)", "W)", "Y)", "Z)"},       {"AA)", "BB)", "DD)", "EE)"},
};
// The number of codes in kW2Grid: 6 + 6 + 5 + 5 + 4. It sizes the summary array, so adding or
// removing a code means changing it too; with too small a number the constant initializer would
// write past the array and fail to compile.
constexpr int kW2GridCodes = 26;
constexpr int kW2GridTop = 4; // summary row of the grid's first line
// A fifth of the band, 1.2 inches.
constexpr qreal kW2GridColumn = kW2Band / 5;

constexpr TControlCell kW2SummaryHead[] = {
    CellCaption(1, 0, "Total employees:"),
    CellOf(1, ControlPx(100), TCellKind::Count),
    W2Amount(1, 0, "Wages", TCellKind::Total),
    W2Amount(1, 1, "SSWages", TCellKind::Total),
    W2Amount(1, 2, "SSTax", TCellKind::Total),
    W2Amount(1, 3, "SSTips", TCellKind::Total),
    W2Amount(1, 4, "NQPlans", TCellKind::Total),
    CellCaption(2, 0, "Hash of SSN:"),
    CellOf(2, ControlPx(100), TCellKind::Hash),
    W2Amount(2, 0, "Federal", TCellKind::Total),
    W2Amount(2, 1, "MDWages", TCellKind::Total),
    W2Amount(2, 2, "MDTax", TCellKind::Total),
    W2Amount(2, 3, "AllTips", TCellKind::Total),
    W2Amount(2, 4, "DepCare", TCellKind::Total),
    // On the grid's caption line: row 2 has no room beside the totals.
    {.Line = 3, .X = kW2Band, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Caption,
     .Text = "Totals are below"},
    {.Line = 3, .X = 0, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption, .Text = "Box 12 Totals",
     .Style = TCellStyle::BoldUnderline},
    {.Line = kW2GridTop + 6, .X = 0, .Width = kW2Band, .Align = TCellAlign::Left, .Kind = TCellKind::Caption,
     .Text = "*** For state and local totals see the \"State & Local Wage Report\" on the 'File' menu.",
     .FontSize = kW2NotePoints},
};

// Copies the fixed head, then adds two cells for each grid code, a caption and its total, which is
// why the size is the head plus 2 * 26.
constexpr auto kW2Summary = [] {
    std::array<TControlCell, std::size(kW2SummaryHead) + 2 * kW2GridCodes> cells{};
    size_t next = 0;
    for (const TControlCell& cell : kW2SummaryHead)
        cells[next++] = cell;
    // Walks the grid column by column. The inner loop ends at the sixth row or at the first null,
    // so a column's codes must stand without gaps.
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 6 && kW2Grid[column][row]; ++row) {
            const qreal left = column * kW2GridColumn;
            cells[next++] = {.Line = kW2GridTop + row, .X = left, .Width = 0, .Align = TCellAlign::Left,
                             .Kind = TCellKind::Caption, .Text = kW2GridLabels[column][row],
                             .Style = TCellStyle::MonoBold};
            // The total's right edge is 8 pixels before the next grid column, leaving a gap before
            // that column's caption. The cell's text is the code itself, which names the total to
            // show.
            cells[next++] = {.Line = kW2GridTop + row, .X = left + kW2GridColumn - ControlPx(8), .Width = 0,
                             .Align = TCellAlign::Right, .Kind = TCellKind::SlotTotal, .Text = kW2Grid[column][row]};
        }
    return cells;
}();

constexpr TControlSlot kW2ControlBox12Slots[] = {
    {"B12Code1", "B12Amt1"}, {"B12Code2", "B12Amt2"}, {"B12Code3", "B12Amt3"}, {"B12Code4", "B12Amt4"}};

constexpr TControlSubTitle kW2SubTitles[] = {{"IX_CONTROL", 551}, {"IX_NAME", 552}, {"IX_STATE", 567}};
constexpr const char* kW2ClientFlags[] = {"W3ThirdPartySickPayPayer"};

// SummaryRows is 10: the grid fills rows 4 to 9 and the note about state and local totals takes
// row 10. The tables are referred to by name, so a change to the lines or rows in them has to be
// carried over to the counts here.
const TControlReportDescription kW2ControlReport = {
    .Title = "W-2 Control Report",
    .HeaderTin = W2HeaderTin,
    .SubTitles = kW2SubTitles,
    .ColumnHeader = kW2Header,
    .CommonCells = false,
    .Detail = kW2Detail,
    .DetailLines = 6,
    .FirstLineHeight = 0.16,
    .LineHeight = 0.16,
    .SeparatorHeight = 0.04,
    .Summary = kW2Summary,
    .SummaryRows = kW2GridTop + 6,
    .ClientFlags = kW2ClientFlags,
    .BandWidth = kW2Band,
    .CellFontSize = kW2CellPoints,
    .ColumnFontSize = kW2CellPoints,
    .SummaryRowHeight = 0.17,
    .TotalsDollarAsBlank = true,
    .Slots = kW2ControlBox12Slots,
    .SlotKey = W2Box12CodeIndex,
};

} // namespace

const TControlReportDescription& W2ControlReport()
{
    return kW2ControlReport;
}

int W2Box12CodeIndex(const QString& code)
{
    // The doubled codes are compared first because "AA" also sorts between "A" and "Z" and would
    // otherwise get 1, the number of code A.
    const QString text = TrimText(code);
    static const QString doubled[] = {QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("DD"),
                                      QStringLiteral("EE")};
    for (int i = 0; i < 4; ++i)
        if (text == doubled[i])
            return 27 + i;
    // Empty text sorts before "A" and fails this test, so at(0) always has a character to read.
    // "C" gives 67 - 65 + 1 = 3. Lower case sorts after "Z" and gives 0.
    if (text >= QLatin1String("A") && text <= QLatin1String("Z"))
        return text.at(0).unicode() - u'A' + 1;
    return 0;
}
