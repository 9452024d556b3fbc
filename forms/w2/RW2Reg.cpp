#include "forms/w2/RW2Reg.h"

#include "foundation/Pelm.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

// Drawn on a band of 576 pixels, printed on the listing's band of 7.5 in.
constexpr qreal RegisterPx(int pixels) { return pixels * 7.5 / 576; }

QString W2RegisterText(TDataSet& row, const char* field)
{
    const TField* found = row.FindField(QLatin1String(field));
    return found ? found->AsString() : QString();
}

bool W2RegisterFlag(TDataSet& row, const char* field)
{
    const TField* found = row.FindField(QLatin1String(field));
    return found && !found->IsNull() && found->AsBoolean();
}

// Stored digits when dashes are suppressed, so a blank SSN stays blank.
QString W2RegisterSsn(TDataSet& row, const TRegisterClient& client)
{
    const QString tin = W2RegisterText(row, "TIN");
    if (client.SuppressDashes && !IsNotBlank(tin))
        return QString();
    return FormatW2TaxpayerId(W2RegisterText(row, "TINType"), tin, W2RegisterFlag(row, "ThirdPartySickPay"),
                              W2RegisterFlag(row, "AppliedFor"), client.SuppressDashes);
}

QString W2RegisterCityLine(TDataSet& row, const TRegisterClient&)
{
    if (W2RegisterFlag(row, "Foreign"))
        return W2RegisterText(row, "ForeignStatePostalCC") + QStringLiteral(" (") + W2RegisterText(row, "CountryCode")
               + u')';
    return FormatCityStateZip40(W2RegisterText(row, "City"), W2RegisterText(row, "State"),
                                W2RegisterText(row, "Zip"), W2RegisterText(row, "ZipExt"))
           + QStringLiteral(" DP: ") + W2RegisterText(row, "DeliveryPoint");
}

using K = TRegisterCellKind;
constexpr TRegisterCell kW2RegisterCells[] = {
    {0, 0, RegisterPx(51), K::Caption, "Control No", "", nullptr, true},
    {0, RegisterPx(56), RegisterPx(166), K::Caption, " Employee's Name & Location ", "", nullptr, true},
    {0, RegisterPx(226), RegisterPx(58), K::Caption, "SS Number", "", nullptr, true},
    {0, RegisterPx(288), RegisterPx(220), K::Caption, "                         Address                           ", "", nullptr, true},
    {0, RegisterPx(511), RegisterPx(18), K::Caption, "ST", "", nullptr, true},
    {0, RegisterPx(530), 0, K::Caption, " Locality ", "", nullptr, true},
    {1, 0, RegisterPx(51), K::Field, "", "Control"},
    {1, RegisterPx(56), RegisterPx(166), K::Field, "", "EmployeeFullName"},
    {1, RegisterPx(226), 0, K::Custom, "", "", W2RegisterSsn},
    {1, RegisterPx(288), RegisterPx(220), K::Field, "", "Street"},
    {1, RegisterPx(511), 0, K::Field, "", "State1"},
    {1, RegisterPx(532), 0, K::Field, "", "Local1"},
    {2, 0, RegisterPx(51), K::Flag, "VOID", "Void"},
    {2, RegisterPx(56), RegisterPx(166), K::Field, "", "Street2"},
    {2, RegisterPx(288), RegisterPx(220), K::Custom, "", "", W2RegisterCityLine},
    {2, RegisterPx(511), 0, K::Field, "", "State2"},
    {2, RegisterPx(532), 0, K::Field, "", "Local2"},
};

constexpr TReportSubTitle kW2RegisterSubTitles[] = {{"IX_CONTROL", 551}, {"IX_NAME", 552}};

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
