/*
 * Supplies the titles and captions of the 1099-CAP register listing, which TrptCAPRegister hands
 * to the shared 1099 listing.
 */
#include "forms/cap/RCapReg.h"

namespace {

constexpr TReportSubTitle kRCapRegisterSubTitles[] = {{"IX_NAME1", 583}};

const TRegisterDescription kRCapRegister = {
    .Title = "1099-CAP Register Listing",
    .SubTitles = kRCapRegisterSubTitles,
    .NameCaption = "Shareholder's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total shareholders recorded:",
};

} // namespace

const TRegisterDescription& CapRegister()
{
    return kRCapRegister;
}
