#include "forms/w2c/RW2CReg.h"

#include "foundation/Pelm.h"

namespace {

// Shared by both SSN cells, so the two numbers follow the same dash setting of the client.
QString W2CRegSsn(TDataSet& row, const char* field, const TRegisterClient& client)
{
    return FormatTaxpayerId(QStringLiteral("SSN"), RegisterFieldText(row, field), client.SuppressDashes);
}

QString W2CRegCorrectSsn(TDataSet& row, const TRegisterClient& client)
{
    return W2CRegSsn(row, "SSN", client);
}

// The brackets mark the number as the incorrect one under the correct SSN. They are added after
// the test for empty text.
QString W2CRegIncorrectSsn(TDataSet& row, const TRegisterClient& client)
{
    const QString ssn = W2CRegSsn(row, "IncorrectSSN", client);
    return ssn.isEmpty() ? ssn : u'(' + ssn + u')';
}

// Trimmed first, so a name made of blanks counts as empty.
QString W2CRegPreviousName(TDataSet& row, const TRegisterClient&)
{
    const QString name = TrimText(RegisterFieldText(row, "EmployeePFullName"));
    return name.isEmpty() ? name : QStringLiteral("( ") + name + QStringLiteral(" )");
}

QString W2CRegCityLine(TDataSet& row, const TRegisterClient&)
{
    const auto text = [&row](const char* field) { return RegisterFieldText(row, field); };
    // A foreign address is built from its own state and postal code fields and has no Zip
    // extension. The country is not part of this line; it has its own cell in the table.
    if (RegisterFieldFlag(row, "Foreign"))
        return FormatCityStateZip40(text("City"), text("ForeignState"), text("ForeignPostalCode"), QString());
    return FormatCityStateZip40(text("City"), text("State"), text("Zip"), text("ZipExt"));
}

constexpr qreal W2CRegPx(int pixels) { return RegisterBandPx(pixels); }

using W2CRegKind = TRegisterCellKind;
constexpr TRegisterCell kW2CRegisterCells[] = {
    {0, 0, W2CRegPx(40), W2CRegKind::Caption, "Year", "", nullptr, true},
    {0, W2CRegPx(45), W2CRegPx(208), W2CRegKind::Caption, "              Employee's Name              ", "", nullptr, true},
    {0, W2CRegPx(258), W2CRegPx(78), W2CRegKind::Caption, "SS Number", "", nullptr, true},
    {0, W2CRegPx(340), 0, W2CRegKind::Caption, "             Street Address             ", "", nullptr, true},
    {1, 0, 0, W2CRegKind::Field, "", "Year"}, // four digits, never cut
    {1, W2CRegPx(45), W2CRegPx(208), W2CRegKind::Field, "", "EmployeeFullName"},
    {1, W2CRegPx(258), 0, W2CRegKind::Custom, "", "", W2CRegCorrectSsn},
    {1, W2CRegPx(340), 0, W2CRegKind::Field, "", "Street"},
    {2, 0, W2CRegPx(40), W2CRegKind::Flag, "VOID", "Void"},
    {2, W2CRegPx(45), W2CRegPx(208), W2CRegKind::Custom, "", "", W2CRegPreviousName},
    {2, W2CRegPx(255), 0, W2CRegKind::Custom, "", "", W2CRegIncorrectSsn},
    {2, W2CRegPx(340), 0, W2CRegKind::Custom, "", "", W2CRegCityLine},
    {2, W2CRegPx(340), 0, W2CRegKind::Field, "", "ForeignCountry", nullptr, false, W2CRegPx(15)},
};

// An index without a name is the natural order too.
constexpr TReportSubTitle kW2CRegisterSubTitles[] = {{"", 529}, {"IX_NAME", 552}};

const TRegisterDescription kW2CRegister = {
    .Title = "W-2c Register Listing",
    .SubTitles = kW2CRegisterSubTitles,
    .Cells = kW2CRegisterCells,
    .CountCaption = "Total employees recorded:",
    .HashCaption = "Hash of social security:",
    .HashField = "SSN",
    .Line2Height = W2CRegPx(30),
};

} // namespace

// The description is a constant for the life of the program, so its address may be kept.
const TRegisterDescription& W2CRegister()
{
    return kW2CRegister;
}
