/*
 * Describes the 1098-C register listing as one constant object; the column for the account is
 * captioned "Vehicle ID" and filled through a callback that returns the row's Box3, trimmed.
 */
#include "forms/1098c/RT98CReg.h"

#include "foundation/Pelm.h"

namespace {

constexpr TReportSubTitle kT98CRegisterSubTitles[] = {{"IX_NAME1", 586}, {"IX_VIN", 594}};

QString T98CRegisterVehicleId(TDataSet& row)
{
    return TrimText(RegisterFieldText(row, "Box3"));
}

const TRegisterDescription kT98CRegister = {
    .Title = "1098-C Register Listing",
    .SubTitles = kT98CRegisterSubTitles,
    .NameCaption = "Donor's Name",
    .AccountCaption = "Vehicle ID",
    .Account = T98CRegisterVehicleId,
    .SecondTinNotice = false,
    .CountCaption = "Total donors recorded:",
};

} // namespace

const TRegisterDescription& T98CRegister()
{
    return kT98CRegister;
}
