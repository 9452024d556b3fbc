#include "forms/cap/RCapReg.h"

namespace {

constexpr TReportSubTitle kCapRegisterSubTitles[] = {{"IX_NAME1", 583}};

const TRegisterDescription kCapRegister = {
    .Title = "1099-CAP Register Listing",
    .SubTitles = kCapRegisterSubTitles,
    .NameCaption = "Shareholder's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total shareholders recorded:",
};

} // namespace

const TRegisterDescription& CapRegister()
{
    return kCapRegister;
}
