#include "forms/s/RSReg.h"

namespace {

constexpr TReportSubTitle kRptSRegisterSubTitles[] = {{"IX_NAME1", 548}};

// The 1099 listing's columns headed for transferors, without the 2nd-notice label.
const TRegisterDescription kRptSRegister = {
    .Title = "1099-S Register Listing",
    .SubTitles = kRptSRegisterSubTitles,
    .NameCaption = "Transferor's Name",
    .AccountCaption = "Account/Escrow No.",
    .SecondTinNotice = false,
    .CountCaption = "Total transferors recorded:",
};

} // namespace

const TRegisterDescription& SRegister()
{
    return kRptSRegister;
}
