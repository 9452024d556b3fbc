#include "forms/c/RCReg.h"

namespace {

constexpr TReportSubTitle kCRegisterSubTitles[] = {{"IX_NAME1", 546}};

const TRegisterDescription kCRegister = {
    .Title = "1099-C Register Listing",
    .SubTitles = kCRegisterSubTitles,
    .NameCaption = "Debtor's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total debtors recorded:",
};

} // namespace

const TRegisterDescription& CRegister()
{
    return kCRegister;
}
