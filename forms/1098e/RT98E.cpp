/*
 * Lays out the 1098-E control report as constant tables of header, detail and summary cells, which
 * T98EControlReport hands out by reference for TrptT98E to pass to its base class. Columns line up
 * because the tables share the same position constants.
 */
#include "forms/1098e/RT98E.h"

namespace {

// The address column ends at 0.60 + 2.435 = 3.035, short of the taxpayer ID at 3.16; a width above
// 2.56 would run into that column.
constexpr qreal kT98EAddress = 0.60, kT98EAddressWidth = 2.435, kT98ETin = 3.16;
// The name lines are cut; the street and city lines print whole.
constexpr qreal kT98EAddressLines[] = {kT98EAddressWidth, kT98EAddressWidth};
constexpr qreal kT98EInterest = 5.31, kT98EFees = 6.61, kT98ESummaryValue = 2.12;

constexpr TControlHeaderCell kT98EHeader[] = {
    {1, 0.01, 0, TCellAlign::Left, "Name"},
    {1, kT98EAddress, 0, TCellAlign::Left, "Name and Address", 14, 14},
    {1, kT98ETin, 0, TCellAlign::Left, "Taxpayer ID"},
    {1, 4.25, 0, TCellAlign::Left, "Student Loan Interest"},
    {1, 5.94, 0, TCellAlign::Left, "Does NOT Include Fees"},
};

constexpr TControlCell kT98EDetail[] = {
    CellAmount(1, kT98EInterest, "Box1", TCellKind::Money),
    CellOf(1, kT98EFees, TCellKind::Flag, "[ X ]", "Box2"),
    CellOf(6, kT98EAddress, TCellKind::Prefixed, "ACCT: ", "Account", kT98EAddressWidth),
    CellOf(6, kT98ETin, TCellKind::Prefixed, "EMAIL: ", "Email"),
};

// The total repeats the detail's Box1 at the same position, so the sum stands under the amounts it
// adds.
constexpr TControlCell kT98ESummary[] = {
    CellCaption(1, kT98EAddress, "Total borrowers recorded:"),
    CellOf(1, kT98ESummaryValue, TCellKind::Count),
    CellAmount(1, kT98EInterest, "Box1", TCellKind::Total),
    CellCaption(2, kT98EAddress, "Hash of Taxpayer ID:"),
    CellOf(2, kT98ESummaryValue, TCellKind::Hash),
};

constexpr TControlSubTitle kT98ESubTitles[] = {{"IX_NAME1", 545}};

// DetailLines and SummaryRows match the highest line numbers used in the two cell tables, 6 and 2;
// change them together.
const TControlReportDescription kT98EControlReport = {
    .Title = "1098-E Control Report",
    .SubTitles = kT98ESubTitles,
    .ColumnHeader = kT98EHeader,
    .AddressX = kT98EAddress,
    .AddressWidth = kT98EAddressWidth,
    .AddressLineWidths = kT98EAddressLines,
    .TinX = kT98ETin,
    .W9Caption = "W-9S ",
    .Detail = kT98EDetail,
    .DetailLines = 6,
    .FirstLineHeight = 0.208,
    .LineHeight = 0.182,
    .SeparatorHeight = 0.117,
    .Summary = kT98ESummary,
    .SummaryRows = 2,
};

} // namespace

const TControlReportDescription& T98EControlReport()
{
    return kT98EControlReport;
}
