/*
 * Lays out the 1099-Q control report as tables of cells for the shared report engine: a column
 * header, a detail block for a recipient and a closing summary with a legend. QControlReport
 * returns the description; TrptQ passes it to its base class and fmQ.cpp keeps its address. Column
 * positions are shared constants, so that amounts in the detail and their totals in the summary
 * end at the same edges.
 */
#include "forms/q/RQ.h"

namespace {

// Columns: marks, name and address, TIN, the four amounts each ending at its
// right edge, then the indicators at the right margin.
constexpr qreal kRQB = 0.57, kRQBWidth = 2.46, kRQC = 3.06;
// These are right edges, while the header captions are placed by their left: the "Box 1" caption
// starts at 4.11 and its amounts end at 4.65. Moving a column means changing both.
constexpr qreal kRQBox1 = 4.65, kRQBox2 = 5.44, kRQBox3 = 6.24, kRQFmv = 6.97, kRQMarks = 7.47;
constexpr int kRQMarkPoints = 8;

// The amount captions stand in one row, although the amounts below them are spread over two lines.
constexpr TControlHeaderCell kRQHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name", 2, 2},
    {1, kRQB, 0, TCellAlign::Left, "Name and Address", 2, 2},
    {1, kRQC, 0, TCellAlign::Left, "Taxpayer ID", 2, 2},
    {1, 4.11, 0, TCellAlign::Left, "Box 1", 2, 2},
    {1, 4.91, 0, TCellAlign::Left, "Box 2", 2, 2},
    {1, 5.70, 0, TCellAlign::Left, "Box 3", 2, 2},
    {1, 6.51, 0, TCellAlign::Left, "FMV", 2, 2},
};

// An indicator in 8 points, ending at the right margin.
constexpr TControlCell RQMark(int line, const char* text, const char* field)
{
    // With right alignment X is where the text ends, so marks of different widths line up at 7.47.
    // The two letters are explained in the summary's legend, which must change along with them.
    return {.Line = line, .X = kRQMarks, .Width = 0, .Align = TCellAlign::Right, .Kind = TCellKind::Flag,
            .Text = text, .Field = field, .FontSize = kRQMarkPoints};
}

constexpr TControlCell kRQDetail[] = {
    CellAmount(1, kRQBox1, "Box1"),
    CellAmount(1, kRQBox3, "Box3"),
    RQMark(1, "TT", "Box4"),
    CellAmount(2, kRQBox2, "Box2"),
    // No FMV is reported as no value, not as a zero.
    CellAmount(2, kRQFmv, "FMV", TCellKind::NonZeroAmount),
    RQMark(2, "PP", "Box5P"),
    CellOf(3, kRQC, TCellKind::Prefixed, "DIST CODE ", "DistCode"),
    RQMark(3, "SP", "Box5S"),
    RQMark(4, "CE", "Box5C"),
    RQMark(5, "DB", "Box6"),
    CellOf(6, kRQB, TCellKind::Prefixed, "ACCT: ", "Account", kRQBWidth),
    CellOf(6, kRQC, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// The totals in two rows, then the indicators' legend, printed always.
constexpr TControlCell kRQSummary[] = {
    CellCaption(1, kRQB, "Total recipients recorded:"),
    CellOf(1, 2.08, TCellKind::Count),
    CellAmount(1, kRQBox1, "Box1", TCellKind::Total),
    CellAmount(1, kRQBox3, "Box3", TCellKind::Total),
    CellCaption(2, kRQB, "Hash of Taxpayer ID:"),
    CellOf(2, 2.08, TCellKind::Hash),
    CellAmount(2, kRQBox2, "Box2", TCellKind::Total),
    CellAmount(2, kRQFmv, "FMV", TCellKind::NonZeroTotal),
    CellOf(3, kRQB, TCellKind::Caption, "TT = Trustee-to-Trustee Transfer", "", 4.0),
    CellOf(4, kRQB, TCellKind::Caption, "PP = Gross Distribution was from a Private Program", "", 4.0),
    CellOf(5, kRQB, TCellKind::Caption, "SP = Gross Distribution was from a State Program", "", 4.0),
    CellOf(6, kRQB, TCellKind::Caption, "CE = Gross Distribution is a Coverdell ESA distribution", "", 4.0),
    CellOf(7, kRQB, TCellKind::Caption, "DB = Recipient is not the Designated Beneficiary", "", 4.0),
};

// Has an entry for the name index alone; no other sort order gets a subtitle of its own here.
constexpr TControlSubTitle kRQSubTitles[] = {{"IX_NAME1", 544}};

// DetailLines and SummaryRows must match the highest line used in their tables, now 6 for the
// account and e-mail and 7 for the last legend line. Adding a line to a table means raising its
// count here.
const TControlReportDescription kRQControlReport = {
    .Title = "1099-Q Control Report",
    .SubTitles = kRQSubTitles,
    .ColumnHeader = kRQHeader,
    .AddressX = kRQB,
    .AddressWidth = kRQBWidth,
    .TinX = kRQC,
    .Detail = kRQDetail,
    .DetailLines = 6,
    .FirstLineHeight = 0.21,
    .LineHeight = 0.18,
    .SeparatorHeight = 0.12,
    .Summary = kRQSummary,
    .SummaryRows = 7,
};

} // namespace

// Returns the one shared description, which callers may hold for the whole run.
const TControlReportDescription& QControlReport()
{
    return kRQControlReport;
}
