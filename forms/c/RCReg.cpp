/*
 * Supplies the titles and captions of the 1099-C register listing, which TrptCRegister hands to
 * the shared 1099 listing.
 */
#include "forms/c/RCReg.h"

namespace {

constexpr TReportSubTitle kRCRegisterSubTitles[] = {{"IX_NAME1", 546}};

const TRegisterDescription kRCRegister = {
    .Title = "1099-C Register Listing",
    .SubTitles = kRCRegisterSubTitles,
    .NameCaption = "Debtor's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total debtors recorded:",
};

} // namespace

const TRegisterDescription& CRegister()
{
    return kRCRegister;
}
