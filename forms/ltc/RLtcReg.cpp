/*
 * Supplies the captions and options that adapt the shared 1099 listing to policyholders, as one
 * constant that LtcRegister returns by reference to TrptLTCRegister and the form description.
 */
#include "forms/ltc/RLtcReg.h"

namespace {

constexpr TReportSubTitle kRLtcRegisterSubTitles[] = {{"IX_NAME1", 547}};

// The 1099 listing's closer columns without the 2nd-notice label.
const TRegisterDescription kRLtcRegister = {
    .Title = "1099-LTC Register Listing",
    .SubTitles = kRLtcRegisterSubTitles,
    .NameCaption = "Policyholder's Name",
    .AccountCaption = "     Account Number     ",
    .SecondTinNotice = false,
    .CountCaption = "Total policyholders recorded:",
};

} // namespace

const TRegisterDescription& LtcRegister()
{
    return kRLtcRegister;
}
