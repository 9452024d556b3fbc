/*
 * Lays out the 1099-R control report for the shared report engine, as cell tables for the column
 * header, a recipient's detail block and the summary. Small constexpr helpers and macros build the
 * repeated cells, and one function composes the text of the state ids while the report runs.
 * RControlReport returns the finished description. Unlike the 1099-Q's report, the boxes run down
 * the page with their captions, with the state and local figures to the left of the last ones.
 */
#include "forms/r/RR.h"

#include "foundation/Pelm.h"

namespace {

// Columns: marks, name and address, TIN, the box captions with their amounts
// ending at one edge, then the indicators and the filer's state ids.
constexpr qreal kRptRB = 0.59, kRptRC = 3.10, kRptRBox = 3.96, kRptRAmount = 6.07, kRptRMarks = 6.16;
// Leaves a gap of 0.05 before the TIN column: 3.10 - 0.59 - 0.05 = 2.46. Being derived, it follows
// when either column moves.
constexpr qreal kRptRBWidth = kRptRC - kRptRB - 0.05;

// The filer's id for the return's state, after the state and a "/"; nothing without an id.
template <int State>
QString RptRStateId(const TControlRow& row)
{
    // State is a template argument so that each use is a plain function the constant cell table
    // can hold. Any value other than 1 reads the second state's fields.
    const QString id = row.Text(State == 1 ? "PayerState1Number" : "PayerState2Number");
    // The id alone decides: state "CA" with id "123" gives "CA/123", a state without an id gives
    // an empty string, and an id without a state gives "/123".
    return IsNotBlank(id) ? row.Text(State == 1 ? "State1" : "State2") + u'/' + id : QString();
}

constexpr TControlCell RptRHeading(qreal x, const char* text, int fontSize = 0)
{
    return {.Line = 8, .X = x, .Width = 0, .Align = TCellAlign::Left, .Kind = TCellKind::Caption, .Text = text,
            .FontSize = fontSize, .Style = TCellStyle::Underline};
}

// Sets the field between two pieces of text, so that a percentage of 25 stands as "(25%)".
constexpr TControlCell RptRLabelled(int line, qreal x, const char* before, const char* field, const char* after,
                                   TCellKind kind = TCellKind::Labelled)
{
    return {.Line = line, .X = x, .Width = 0, .Align = TCellAlign::Left, .Kind = kind, .Text = before, .Field = field,
            .Suffix = after};
}

// One caption covers the whole amount column, because the detail cells carry their own box names.
constexpr TControlHeaderCell kRptRHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kRptRB, 0, TCellAlign::Left, "Name and Address"},
    {1, kRptRC, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, 3.97, 0, TCellAlign::Left, "Boxes 1, 2a, 3 - 6, 8 - 11"},
    {1, kRptRMarks, 0, TCellAlign::Left, "Indicators/State ID"},
};

// Expands to two cells parted by a comma, and the state macro to six, so both fit only inside an
// initializer list. They are undefined after the last table.
#define RPT_R_BOX(line, label, field) CellCaption(line, kRptRBox, label), CellAmount(line, kRptRAmount, field)
// A state line: the state, its tax and distribution, the locality in proper case, its tax and distribution.
#define RPT_R_STATE(line, state, tax, dist, local, localTax, localDist)                                  \
    CellOf(line, 0.01, TCellKind::Field, "", state, 0, 8), CellAmount(line, 0.89, tax),                  \
        CellAmount(line, 1.71, dist), CellOf(line, 1.82, TCellKind::ProperCase, "", local, 0, 8),        \
        CellAmount(line, 3.02, localTax), CellAmount(line, 3.82, localDist)

constexpr TControlCell kRptRDetail[] = {
    CellOf(3, kRptRC, TCellKind::Prefixed, "CFSP: ", "CFSP"),
    CellOf(6, kRptRB, TCellKind::Prefixed, "ACCT: ", "Account", kRptRBWidth),
    CellOf(7, kRptRB, TCellKind::Prefixed, "EMAIL: ", "Email"),
    RPT_R_BOX(1, "Box 1", "Gross"),
    RPT_R_BOX(2, "Box 2a", "Taxable"),
    RPT_R_BOX(3, "Box 3", "Capital"),
    RPT_R_BOX(4, "Box 4", "Federal"),
    RPT_R_BOX(5, "Box 5", "Employee"),
    RPT_R_BOX(6, "Box 6", "NetUnreal"),
    RPT_R_BOX(7, "Box 8", "Other"),
    RPT_R_BOX(8, "Box 9a,b", "TotalEmployee"),
    RPT_R_BOX(9, "Box 10", "InRothRollover"),
    CellCaption(10, kRptRBox, "Box 11"),
    RptRLabelled(7, 4.31, "(", "OtherPct", "%)"),
    RptRLabelled(8, 4.48, "(", "YourPct", "%)"),
    RptRLabelled(10, 4.40, " ( ", "RothDate", " ) ", TCellKind::Prefixed),
    CellOf(1, kRptRMarks, TCellKind::Flag, "TOTAL DISTRIBUTION", "TotalDist"),
    CellOf(2, kRptRMarks, TCellKind::Flag, "NOT DETERMINED", "TaxableNotDetermined"),
    CellOf(5, kRptRMarks, TCellKind::Labelled, "DIST CODE = ", "DistCode"),
    CellOf(6, kRptRMarks, TCellKind::Flag, "IRA/SEP/SIMPLE", "IRASEP"),
    CellCustom(9, kRptRMarks, RptRStateId<1>),
    CellCustom(10, kRptRMarks, RptRStateId<2>),
    RptRHeading(0.01, "ST", 8),
    RptRHeading(0.30, " State Tax "),
    RptRHeading(1.05, " State Dist. "),
    RptRHeading(1.84, " Locality "),
    RptRHeading(2.47, "Local Tax"),
    RptRHeading(3.20, "Local Dist."),
    RPT_R_STATE(9, "State1", "State1Tax", "State1Dist", "Local1", "Local1Tax", "Local1Dist"),
    RPT_R_STATE(10, "State2", "State2Tax", "State2Dist", "Local2", "Local2Tax", "Local2Dist"),
};

// The summary's counterpart of RPT_R_BOX, with the same columns, so totals stand under the amounts
// they add up.
#define RPT_R_TOTAL(row, label, field) \
    CellCaption(row, kRptRBox, label), CellAmount(row, kRptRAmount, field, TCellKind::Total)

// Line is 1 for all of these cells; Y sets their height, apart from the rows of box totals beside
// them.
constexpr TControlCell RptRLeft(qreal y, TCellKind kind, qreal x = kRptRB, const char* text = "")
{
    return {.Line = 1, .X = x, .Width = 0, .Align = TCellAlign::Left, .Kind = kind, .Text = text, .Y = y};
}

// The percentages of boxes 8 and 9a and the date of box 11 have no total, which leaves nine rows.
// A caption and its value share one Y, as 0.46 for the recipient count.
constexpr TControlCell kRptRSummary[] = {
    RPT_R_TOTAL(1, "Box 1", "Gross"),
    RPT_R_TOTAL(2, "Box 2a", "Taxable"),
    RPT_R_TOTAL(3, "Box 3", "Capital"),
    RPT_R_TOTAL(4, "Box 4", "Federal"),
    RPT_R_TOTAL(5, "Box 5", "Employee"),
    RPT_R_TOTAL(6, "Box 6", "NetUnreal"),
    RPT_R_TOTAL(7, "Box 8", "Other"),
    RPT_R_TOTAL(8, "Box 9b", "TotalEmployee"),
    RPT_R_TOTAL(9, "Box 10", "InRothRollover"),
    RptRLeft(0.46, TCellKind::Caption, kRptRB, "Total recipients recorded:"),
    RptRLeft(0.46, TCellKind::Count, 2.08),
    RptRLeft(0.65, TCellKind::Caption, kRptRB, "Hash of Taxpayer ID:"),
    RptRLeft(0.65, TCellKind::Hash, 2.08),
    RptRLeft(1.05, TCellKind::SubTitle),
    RptRLeft(1.26, TCellKind::ClientTin),
};

#undef RPT_R_BOX
#undef RPT_R_STATE
#undef RPT_R_TOTAL

// DetailLines and SummaryRows must match the highest lines used above, 10 and 9. Title and Caption
// are different strings: the title has two spaces after "1099-R".
const TControlReportDescription kRptRControlReport = {
    .Title = "1099-R  Control Report",
    .Caption = "1099-R Control Report",
    .Header = TControlHeader::Short,
    .TinCaption = "Filer's TIN ",
    .ColumnHeader = kRptRHeader,
    .AddressX = kRptRB,
    .AddressWidth = kRptRBWidth,
    .TinX = kRptRC,
    .Detail = kRptRDetail,
    .DetailLines = 10,
    .SeparatorHeight = 0.01,
    .Summary = kRptRSummary,
    .SummaryRows = 9,
};

} // namespace

// The description lasts for the whole run, so its address may be kept.
const TControlReportDescription& RControlReport()
{
    return kRptRControlReport;
}
