#include "forms/5498esa/R5498eReg.h"

namespace {

constexpr TReportSubTitle kEsaRegisterSubTitles[] = {{"IX_NAME1", 580}};

// The 1099 listing headed for beneficiaries; its second-notice line stays empty.
const TRegisterDescription kEsaRegister = {
    .Title = "5498-ESA Register Listing",
    .SubTitles = kEsaRegisterSubTitles,
    .NameCaption = "Beneficiary's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total beneficiaries recorded:",
};

} // namespace

const TRegisterDescription& EsaRegister()
{
    return kEsaRegister;
}
