/*
 * Lays out the 1098-C control report as constant tables, which one description object gathers and
 * T98CControlReport hands to the shared report class. A cell stands at a line number and a
 * horizontal position; it may carry a caption, name a field or, for the vehicle, call a function
 * that builds its text from three boxes. The column edges are named once and used by header,
 * detail and summary alike, so moving an edge moves all three together.
 */
#include "forms/1098c/RT98C.h"

#include <QStringList>

#include "foundation/Pelm.h"
#include "frame/RegisterListing.h"

namespace {

// The layout's pixels: 576 of them across the band of 7.5 inches, as the
// registers read theirs (at 96 an inch the texts ran into each other).
constexpr qreal T98CPx(int pixels) { return RegisterBandPx(pixels); }
constexpr qreal kT98CBand = T98CPx(576);
constexpr qreal kT98CAddress = T98CPx(43);
constexpr qreal kT98CTin = T98CPx(220);
constexpr qreal kT98CDate = T98CPx(283);
constexpr qreal kT98CVehicle = T98CPx(340);
// Detail amounts and summary totals share this position, so each total stands in line with its
// column. It lies 5 pixels inside the band's 576.
constexpr qreal kT98CRight = T98CPx(571);
// Lines 6 and 7: each box's caption, then its mark or text.
constexpr qreal kT98CFirstBox = kT98CAddress;
// Each mark stands 20 pixels right of its caption: 43 to 63 for the first box, 95 to 115 for the
// second.
constexpr qreal kT98CFirstMark = T98CPx(63);
constexpr qreal kT98CSecondBox = T98CPx(95);
constexpr qreal kT98CSecondMark = T98CPx(115);
constexpr qreal kT98CDescribed = T98CPx(150);
constexpr qreal kT98CDescription = T98CPx(235);
constexpr qreal kT98CCountValue = T98CPx(180);

// Joins the boxes in the order the column's caption gives, year, make, model: 2004, FORD and
// TAURUS become "2004 FORD TAURUS".
QString T98CVehicle(const TControlRow& row)
{
    QStringList parts;
    for (const char* field : {"Box2a", "Box2b", "Box2c"})
        parts << TrimText(row.Text(field));
    return parts.join(u' ');
}

// A certification box as "[X]" or "[ ]".
constexpr TControlCell T98CMark(int line, qreal x, const char* field)
{
    return CellOf(line, x, TCellKind::Check, "", field);
}

// Each width is the distance to the next column's edge, so the captions abut without overlapping:
// the vehicle column takes 494 - 340 = 154 pixels, and the last one runs to the band's edge at
// 576.
constexpr TControlHeaderCell kT98CHeader[] = {
    {1, kT98CDate, kT98CVehicle - kT98CDate, TCellAlign::Left, "Cont Date"},
    {1, kT98CVehicle, T98CPx(494) - kT98CVehicle, TCellAlign::Left, "Year, Make, Model"},
    {1, T98CPx(494), kT98CBand - T98CPx(494), TCellAlign::Left, "Gross Proceeds"},
    {2, T98CPx(1), kT98CAddress - T98CPx(1), TCellAlign::Left, "Name"},
    {2, kT98CAddress, kT98CTin - kT98CAddress, TCellAlign::Left, "       Donor's Name and Address      "},
    {2, kT98CTin, kT98CDate - kT98CTin, TCellAlign::Left, "Taxpayer ID"},
    {2, kT98CDate, kT98CVehicle - kT98CDate, TCellAlign::Left, "Sale Date"},
    {2, kT98CVehicle, T98CPx(494) - kT98CVehicle, TCellAlign::Left, "Vehicle Identification Number"},
    {2, T98CPx(494), kT98CBand - T98CPx(494), TCellAlign::Left, "Goods/Services"},
};

constexpr TControlCell kT98CDetail[] = {
    CellDate(1, kT98CDate, "Box1", "MM/dd/yyyy"),
    CellCustom(1, kT98CVehicle, T98CVehicle, TCellAlign::Left, T98CPx(494) - kT98CVehicle),
    CellAmount(1, kT98CRight, "Box4c", TCellKind::Money),
    CellDate(2, kT98CDate, "Box4b", "MM/dd/yyyy"),
    CellOf(2, kT98CVehicle, TCellKind::Field, "", "Box3"),
    CellAmount(2, kT98CRight, "Box6b", TCellKind::Money),
    CellOf(3, kT98CVehicle, TCellKind::Flag, "** ARM'S LENGTH TRANSACTION", "Box4a", kT98CBand - kT98CVehicle),
    CellOf(4, kT98CVehicle, TCellKind::Flag, "** DO NOT FILE COPY A OR FURNISH COPY B", "Box7",
           kT98CBand - kT98CVehicle),
    CellCaption(6, kT98CFirstBox, "5a:"),
    T98CMark(6, kT98CFirstMark, "Box5a"),
    CellCaption(6, kT98CSecondBox, "5b:"),
    T98CMark(6, kT98CSecondMark, "Box5b"),
    CellCaption(6, kT98CDescribed, "Improvements:"),
    CellOf(6, kT98CDescription, TCellKind::Field, "", "Box5c", kT98CBand - kT98CDescription),
    CellCaption(7, kT98CFirstBox, "6a:"),
    T98CMark(7, kT98CFirstMark, "Box6a"),
    CellCaption(7, kT98CSecondBox, "6c:"),
    T98CMark(7, kT98CSecondMark, "Box6c"),
    CellCaption(7, kT98CDescribed, "Goods/Services:"),
    CellOf(7, kT98CDescription, TCellKind::Field, "", "Box6cDesc", kT98CBand - kT98CDescription),
};

constexpr TControlCell kT98CSummary[] = {
    CellCaption(1, kT98CAddress, "Total donors recorded:"),
    CellOf(1, kT98CCountValue, TCellKind::Count),
    CellAmount(1, kT98CRight, "Box4c", TCellKind::Total),
    CellCaption(2, kT98CAddress, "Hash of Taxpayer ID:"),
    CellOf(2, kT98CCountValue, TCellKind::Hash),
    CellAmount(2, kT98CRight, "Box6b", TCellKind::Total),
};

constexpr TControlSubTitle kT98CSubTitles[] = {{"IX_NAME1", 586}, {"IX_VIN", 594}};

// The address stops two pixels short of the TIN column: 220 - 43 - 2 = 175 pixels. DetailLines and
// SummaryRows equal the highest line number in their tables, so a cell on a new line needs the
// count raised.
const TControlReportDescription kT98CControlReport = {
    .Title = "1098-C Control Report",
    .SubTitles = kT98CSubTitles,
    .ColumnHeader = kT98CHeader,
    .AddressX = kT98CAddress,
    .AddressWidth = kT98CTin - kT98CAddress - T98CPx(2),
    .TinX = kT98CTin,
    .Detail = kT98CDetail,
    .DetailLines = 7,
    .FirstLineHeight = 0.16,
    .LineHeight = 0.16,
    .SeparatorHeight = 0.04,
    .Summary = kT98CSummary,
    .SummaryRows = 2,
    .BandWidth = kT98CBand,
};

} // namespace

const TControlReportDescription& T98CControlReport()
{
    return kT98CControlReport;
}
