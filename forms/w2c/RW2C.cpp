/*
 * Describes the W-2c control report as constant tables of cells that the shared control report
 * code draws. The detail table puts name, address, flags and other text on the left and a label
 * with two amounts on the right, the previous amount from a field starting with P and the
 * corrected one from a field starting with C. Cells that need more than a field's value call small
 * formatters, which get the current row. The summary repeats the box labels with column totals,
 * next to the employee count and the SSN hash. A single description ties these tables together and
 * is handed out by reference, so changes to the layout belong in the tables.
 */
#include "forms/w2c/RW2C.h"

#include <array>

#include "foundation/Pelm.h"

namespace {

// The layout is drawn in pixels of 96 an inch on a band of 576.
constexpr qreal W2CCtlPx(int pixels) { return pixels / 96.0; }
// 576 pixels at 96 an inch make a band six inches wide.
constexpr qreal kW2CCtlBand = W2CCtlPx(576);
constexpr qreal kW2CCtlText = 0;
constexpr qreal kW2CCtlTextWidth = W2CCtlPx(185);
constexpr qreal kW2CCtlSsn = W2CCtlPx(190);
constexpr qreal kW2CCtlSsnWidth = W2CCtlPx(108);
constexpr qreal kW2CCtlLabel = W2CCtlPx(300);
constexpr qreal kW2CCtlPrevious = W2CCtlPx(384 + 85); // right edges of the amounts
// 574 pixels, two short of the band's right edge. The previous column ends at 469, which leaves
// 105 pixels from one right edge to the next.
constexpr qreal kW2CCtlCorrected = W2CCtlPx(489 + 85);
constexpr qreal kW2CCtlAmountWidth = W2CCtlPx(85);
constexpr int kW2CCtlCellPoints = 8;   // 12 pixels
constexpr int kW2CCtlHeadPoints = 9;   // 13 pixels

// The five address candidates, the empty ones dropped and the rest moved up.
QString W2CCtlAddressLine(const TControlRow& row, int line)
{
    // Trimmed before the test below, so a name of blanks does not print as an empty pair of
    // brackets.
    const QString previousName = TrimText(row.Text("EmployeePFullName"));
    const QString candidates[] = {
        TrimText(row.Text("EmployeeFullName")),
        previousName.isEmpty() ? QString() : u'(' + previousName + u')',
        TrimText(row.Text("Street")),
        TrimText(row.Text("Street2")),
        row.Flag("Foreign") ? row.Text("ForeignStatePostalCC")
                            : FormatCityStateZip40(row.Text("City"), row.Text("State"), row.Text("Zip"), row.Text("ZipExt")),
    };
    int shown = 0;
    for (const QString& candidate : candidates)
        if (IsNotBlank(candidate) && ++shown == line)
            return candidate;
    return QString();
}

// A cell's formatter receives the row and nothing else, so the line number is built into the
// function as a template argument.
template <int Line>
QString W2CCtlAddress(const TControlRow& row)
{
    return W2CCtlAddressLine(row, Line);
}

// Formats one SSN field under the client's dash setting and appends a mark. An empty number stays
// empty, so a mark does not print alone.
QString W2CCtlSsnMarked(const TControlRow& row, const char* field, const char* mark)
{
    const QString ssn = FormatTaxpayerId(QStringLiteral("SSN"), row.Text(field), row.Client.SuppressDashes);
    return ssn.isEmpty() ? ssn : ssn + QLatin1String(mark);
}

QString W2CCtlCorrectSsn(const TControlRow& row) { return W2CCtlSsnMarked(row, "SSN", " (C)"); }
QString W2CCtlIncorrectSsn(const TControlRow& row) { return W2CCtlSsnMarked(row, "IncorrectSSN", " (X)"); }

// A box 12 slot's amount, its code before it in brackets when there is one.
template <int Slot, char Column>
QString W2CCtlBox12(const TControlRow& row)
{
    // The field names are put together from the template arguments: slot 1 with 'P' reads
    // PB12Code1 and PB12Amt1, slot 4 with 'C' reads CB12Code4 and CB12Amt4.
    const QByteArray code = Column + QByteArray("B12Code") + QByteArray::number(Slot);
    const QByteArray amount = Column + QByteArray("B12Amt") + QByteArray::number(Slot);
    const QString key = TrimText(row.Text(code.constData()));
    const QString text = row.Amount(amount.constData());
    // Code D gives "[D] " and then the amount text. A slot with a code prints its brackets even if
    // the amount text is empty.
    return key.isEmpty() ? text : u'[' + key + QStringLiteral("] ") + text;
}

// A header cell gives its left edge even when it is right aligned, while the amount cells below
// give their right edge. That is why "Corrected" subtracts the amount width, to start at 489 and
// end at 574.
constexpr TControlHeaderCell kW2CCtlHeader[] = {
    {1, W2CCtlPx(1), W2CCtlPx(180), TCellAlign::Left, "Employee Name and Address"},
    {1, W2CCtlPx(201), W2CCtlPx(95), TCellAlign::Left, "SS Number"},
    {1, W2CCtlPx(301), W2CCtlPx(80), TCellAlign::Left, "Form W-2 Box  "},
    {1, W2CCtlPx(428), W2CCtlPx(50), TCellAlign::Left, "Previous"},
    {1, kW2CCtlCorrected - kW2CCtlAmountWidth, kW2CCtlAmountWidth, TCellAlign::Right, "Corrected"},
};

// A cell of the left column, used for the five address lines. Its width of 185 pixels ends before
// the SSN column at 190.
constexpr TControlCell W2CCtlText(int line, TControlFormatter format)
{
    return CellCustom(line, kW2CCtlText, format, TCellAlign::Left, kW2CCtlTextWidth);
}
constexpr TControlCell W2CCtlCaption(int line, qreal x, const char* text, TCellStyle style = TCellStyle::Plain)
{
    return {.Line = line, .X = x, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption, .Text = text,
            .Style = style};
}
constexpr TControlCell W2CCtlMark(int line, qreal x, const char* field)
{
    return CellOf(line, x, TCellKind::Flag, "X", field);
}
// The position is the right edge. The extra 40 pixels make room for the bracketed code before a
// box 12 amount: 125 pixels in total, so the previous column's cell starts at 344, clear of its
// label at 300.
constexpr TControlCell W2CCtlRightOf(int line, qreal right, TControlFormatter format)
{
    return CellCustom(line, right, format, TCellAlign::Right, kW2CCtlAmountWidth + W2CCtlPx(40));
}

// A box row: its label and the previously reported and corrected amounts.
#define W2C_BOX(line, label, field)                                                                                   \
    W2CCtlCaption(line, kW2CCtlLabel, label), CellAmount(line, kW2CCtlPrevious, "P" field),                                      \
        CellAmount(line, kW2CCtlCorrected, "C" field)
// A macro because the slot has to be a constant template argument. Like W2C_BOX it expands to
// three cells, so one entry in the table below adds a label and both amounts.
#define W2C_BOX12(line, label, slot)                                                                                  \
    W2CCtlCaption(line, kW2CCtlLabel, label), W2CCtlRightOf(line, kW2CCtlPrevious, W2CCtlBox12<slot, 'P'>),                            \
        W2CCtlRightOf(line, kW2CCtlCorrected, W2CCtlBox12<slot, 'C'>)

// The first number of each entry is the line it prints on, and several entries share a line. The
// highest line is 15, which DetailLines must match. W2C_BOX joins its letter to a literal field
// name, so "SSTax" reads PSSTax and CSSTax.
constexpr TControlCell kW2CCtlDetail[] = {
    W2CCtlText(1, W2CCtlAddress<1>),
    CellCustom(1, kW2CCtlSsn, W2CCtlCorrectSsn, TCellAlign::Left, kW2CCtlSsnWidth),
    W2C_BOX(1, "Wages", "Wages"),
    CellOf(1, W2CCtlPx(337), TCellKind::Number, "", "Year"),
    W2CCtlText(2, W2CCtlAddress<2>),
    CellCustom(2, kW2CCtlSsn, W2CCtlIncorrectSsn, TCellAlign::Left, kW2CCtlSsnWidth),
    W2C_BOX(2, "Federal", "Federal"),
    W2CCtlText(3, W2CCtlAddress<3>),
    W2C_BOX(3, "SS Wages", "SSWages"),
    W2CCtlText(4, W2CCtlAddress<4>),
    W2C_BOX(4, "SS Withheld", "SSTax"),
    W2CCtlText(5, W2CCtlAddress<5>),
    W2C_BOX(5, "MD Wages", "MDWages"),
    CellOf(6, kW2CCtlText, TCellKind::Field, "", "ForeignCountry", kW2CCtlTextWidth),
    W2C_BOX(6, "MD Withheld", "MDTax"),
    CellOf(7, kW2CCtlText, TCellKind::Flag, "[CORRECTED SSN OR NAME]", "CorrectedSSNorName", kW2CCtlTextWidth),
    W2C_BOX(7, "SS Tips", "SSTips"),
    CellOf(8, kW2CCtlText, TCellKind::Flag, "*** V O I D ***", "Void", W2CCtlPx(120)),
    W2CCtlCaption(8, W2CCtlPx(122), "Previous", TCellStyle::Underline),
    W2CCtlCaption(8, W2CCtlPx(217), "Corrected", TCellStyle::Underline),
    W2C_BOX(8, "Allocated Tips", "AllTips"),
    W2CCtlCaption(9, kW2CCtlText, "Statutory employee"),
    W2CCtlMark(9, W2CCtlPx(135), "PSTA"),
    W2CCtlMark(9, W2CCtlPx(235), "CSTA"),
    W2C_BOX(9, "Advanced EIC", "AdvEIC"),
    W2CCtlCaption(10, kW2CCtlText, "Retirement plan"),
    W2CCtlMark(10, W2CCtlPx(135), "PRET"),
    W2CCtlMark(10, W2CCtlPx(235), "CRET"),
    W2C_BOX(10, "Dependent Care", "DepCare"),
    W2CCtlCaption(11, kW2CCtlText, "Third-party sick pay"),
    W2CCtlMark(11, W2CCtlPx(135), "PTPS"),
    W2CCtlMark(11, W2CCtlPx(235), "CTPS"),
    W2C_BOX(11, "Nonqual Plans", "Nonqual"),
    CellOf(12, kW2CCtlText, TCellKind::Prefixed, "EMAIL: ", "Email", W2CCtlPx(296)),
    W2C_BOX12(12, "12a)", 1),
    W2CCtlCaption(13, kW2CCtlText, "Other line 1"),
    CellOf(13, W2CCtlPx(107), TCellKind::Field, "", "PB14Line1", W2CCtlPx(94)),
    CellOf(13, W2CCtlPx(203), TCellKind::Field, "", "CB14Line1", W2CCtlPx(94)),
    W2C_BOX12(13, "12b)", 2),
    W2CCtlCaption(14, kW2CCtlText, "Other line 2"),
    CellOf(14, W2CCtlPx(107), TCellKind::Field, "", "PB14Line2", W2CCtlPx(94)),
    CellOf(14, W2CCtlPx(203), TCellKind::Field, "", "CB14Line2", W2CCtlPx(94)),
    W2C_BOX12(14, "12c)", 3),
    W2CCtlCaption(15, kW2CCtlText, "Other line 3"),
    CellOf(15, W2CCtlPx(107), TCellKind::Field, "", "PB14Line3", W2CCtlPx(94)),
    CellOf(15, W2CCtlPx(203), TCellKind::Field, "", "CB14Line3", W2CCtlPx(94)),
    W2C_BOX12(15, "12d)", 4),
};

#undef W2C_BOX
#undef W2C_BOX12

// The summary: the count and the hash, and under each box label its two totals.
struct TW2CCtlTotalRow {
    // Printed at the same position as the box labels of the detail, so the totals stand in the
    // columns they add up.
    const char* Label;
    // Full field names with their P or C, as these rows do not go through W2C_BOX.
    const char* Previous;
    const char* Corrected;
};
// Fifteen rows in the order of the detail's lines. Box 12 is totalled by slot, so one total may
// mix amounts of different codes.
constexpr TW2CCtlTotalRow kW2CCtlTotalRows[] = {
    {"Wages", "PWages", "CWages"},           {"Federal", "PFederal", "CFederal"},
    {"SS Wages", "PSSWages", "CSSWages"},    {"SS Withheld", "PSSTax", "CSSTax"},
    {"MD Wages", "PMDWages", "CMDWages"},    {"MD Withheld", "PMDTax", "CMDTax"},
    {"SS Tips", "PSSTips", "CSSTips"},       {"Allocated Tips", "PAllTips", "CAllTips"},
    {"Advanced EIC", "PAdvEIC", "CAdvEIC"},  {"Dependent Care", "PDepCare", "CDepCare"},
    {"Nonqual Plans", "PNonqual", "CNonqual"}, {"12a)", "PB12Amt1", "CB12Amt1"},
    {"12b)", "PB12Amt2", "CB12Amt2"},        {"12c)", "PB12Amt3", "CB12Amt3"},
    {"12d)", "PB12Amt4", "CB12Amt4"},
};
constexpr qreal kW2CCtlCountValue = W2CCtlPx(100);

constexpr auto kW2CCtlSummary = [] {
    // Four fixed cells and three for each total row: 4 + 3 * 15 = 49. A new total row enlarges the
    // array by itself; a new fixed cell needs both the 4 here and the start of next changed.
    std::array<TControlCell, 4 + 3 * std::size(kW2CCtlTotalRows)> cells{};
    cells[0] = W2CCtlCaption(1, 0, "Total employees:");
    cells[1] = CellOf(1, kW2CCtlCountValue, TCellKind::Count);
    cells[2] = W2CCtlCaption(2, 0, "Hash of (C) SSN:");
    cells[3] = CellOf(2, kW2CCtlCountValue, TCellKind::Hash);
    size_t next = 4;
    int line = 1;
    for (const TW2CCtlTotalRow& row : kW2CCtlTotalRows) {
        cells[next++] = W2CCtlCaption(line, kW2CCtlLabel, row.Label);
        cells[next++] = CellAmount(line, kW2CCtlPrevious, row.Previous, TCellKind::Total);
        cells[next++] = CellAmount(line, kW2CCtlCorrected, row.Corrected, TCellKind::Total);
        ++line;
    }
    // Built at compile time. With 15 rows the index ends at 49, so no cell of the array is left
    // unset.
    return cells;
}();

// Pairs the name of an index with the number of the subtitle shown for that order.
constexpr TControlSubTitle kW2CCtlSubTitles[] = {{"IX_STATE", 567}, {"IX_NAME", 552}};

// An employee takes fifteen lines of 12 pixels and a separator of 13, 193 pixels or about two
// inches. HashField names the correct SSN, as the summary's caption says; the incorrect one does
// not enter the hash. SummaryRows is taken from the totals table and follows it when a row is
// added.
const TControlReportDescription kW2CControlReport = {
    .Title = "W-2c Control Report",
    .SubTitles = kW2CCtlSubTitles,
    .ColumnHeader = kW2CCtlHeader,
    .CommonCells = false,
    .Detail = kW2CCtlDetail,
    .DetailLines = 15,
    .FirstLineHeight = W2CCtlPx(12),
    .LineHeight = W2CCtlPx(12),
    .SeparatorHeight = W2CCtlPx(13),
    .HashField = "SSN",
    .Summary = kW2CCtlSummary,
    .SummaryRows = int(std::size(kW2CCtlTotalRows)),
    .BandWidth = kW2CCtlBand,
    .CellFontSize = kW2CCtlCellPoints,
    .ColumnFontSize = kW2CCtlHeadPoints,
    .SummaryRowHeight = W2CCtlPx(14),
};

} // namespace

// Returns the one constant description, so a caller may keep its address for as long as the
// program runs.
const TControlReportDescription& W2CControlReport()
{
    return kW2CControlReport;
}
