/*
 * Describes the W-2 register listing as a table of cells: one line of captions and two lines for
 * each employee. Most cells print a field as it is stored, while the SSN and the city line are
 * built by two functions from the current row and the client's settings. W2Register hands the
 * finished description to the register class, which takes it at construction.
 */
#include "forms/w2/RW2Reg.h"

#include "foundation/Pelm.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

// Stored digits when dashes are suppressed, so a blank SSN stays blank.
QString W2RegisterSsn(TDataSet& row, const TRegisterClient& client)
{
    const QString tin = RegisterFieldText(row, "TIN");
    // The blank is caught here only when dashes are suppressed. With dashes on, it goes to the
    // formatter like any other number, together with the sick pay and applied-for flags.
    if (client.SuppressDashes && !IsNotBlank(tin))
        return QString();
    return FormatW2TaxpayerId(RegisterFieldText(row, "TINType"), tin, RegisterFieldFlag(row, "ThirdPartySickPay"),
                              RegisterFieldFlag(row, "AppliedFor"), client.SuppressDashes);
}

// Builds the second line of the address column. A foreign address shows its state and postal text
// with the country code in brackets; a domestic one shows the city line followed by the delivery
// point.
QString W2RegisterCityLine(TDataSet& row, const TRegisterClient&)
{
    if (RegisterFieldFlag(row, "Foreign"))
        return RegisterFieldText(row, "ForeignStatePostalCC") + QStringLiteral(" (") + RegisterFieldText(row, "CountryCode")
               + u')';
    return FormatCityStateZip40(RegisterFieldText(row, "City"), RegisterFieldText(row, "State"),
                                RegisterFieldText(row, "Zip"), RegisterFieldText(row, "ZipExt"))
           + QStringLiteral(" DP: ") + RegisterFieldText(row, "DeliveryPoint");
}

using K = TRegisterCellKind;
// Each entry starts with its line, 0 for the captions and 1 or 2 for the employee's data, then its
// left edge and width. Data cells repeat the left edge of their caption, except the localities,
// which start at 532 under a caption at 530. Moving a column therefore means changing its entries
// on all three lines. Street2 prints under the name, not under the street, because the address
// column's second line holds the city.
constexpr TRegisterCell kW2RegisterCells[] = {
    {0, 0, RegisterBandPx(51), K::Caption, "Control No", "", nullptr, true},
    {0, RegisterBandPx(56), RegisterBandPx(166), K::Caption, " Employee's Name & Location ", "", nullptr, true},
    {0, RegisterBandPx(226), RegisterBandPx(58), K::Caption, "SS Number", "", nullptr, true},
    {0, RegisterBandPx(288), RegisterBandPx(220), K::Caption, "                         Address                           ", "", nullptr, true},
    {0, RegisterBandPx(511), RegisterBandPx(18), K::Caption, "ST", "", nullptr, true},
    {0, RegisterBandPx(530), 0, K::Caption, " Locality ", "", nullptr, true},
    {1, 0, RegisterBandPx(51), K::Field, "", "Control"},
    {1, RegisterBandPx(56), RegisterBandPx(166), K::Field, "", "EmployeeFullName"},
    {1, RegisterBandPx(226), 0, K::Custom, "", "", W2RegisterSsn},
    {1, RegisterBandPx(288), RegisterBandPx(220), K::Field, "", "Street"},
    {1, RegisterBandPx(511), 0, K::Field, "", "State1"},
    {1, RegisterBandPx(532), 0, K::Field, "", "Local1"},
    {2, 0, RegisterBandPx(51), K::Flag, "VOID", "Void"},
    {2, RegisterBandPx(56), RegisterBandPx(166), K::Field, "", "Street2"},
    {2, RegisterBandPx(288), RegisterBandPx(220), K::Custom, "", "", W2RegisterCityLine},
    {2, RegisterBandPx(511), 0, K::Field, "", "State2"},
    {2, RegisterBandPx(532), 0, K::Field, "", "Local2"},
};

// Subtitles are chosen by the name of the index the listing is ordered by.
constexpr TReportSubTitle kW2RegisterSubTitles[] = {{"IX_CONTROL", 551}, {"IX_NAME", 552}};

// Holds the wording and tables particular to the W-2.
const TRegisterDescription kW2Register = {
    .Title = "W-2 Register Listing",
    .SubTitles = kW2RegisterSubTitles,
    .Cells = kW2RegisterCells,
    .CountCaption = "Total employees recorded:",
    .HashCaption = "Hash of social security:",
};

} // namespace

const TRegisterDescription& W2Register()
{
    return kW2Register;
}
