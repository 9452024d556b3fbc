/*
 * Describes the 1099-A register listing for the shared 1099 listing: titles, the borrower's
 * wording and no second TIN notice.
 */
#include "forms/a/RAReg.h"

namespace {

constexpr TReportSubTitle kRARegisterSubTitles[] = {{"IX_NAME1", 545}};

const TRegisterDescription kRARegister = {
    .Title = "1099-A Register Listing",
    .SubTitles = kRARegisterSubTitles,
    .NameCaption = "Borrower's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total borrowers recorded:",
};

} // namespace

const TRegisterDescription& ARegister()
{
    return kRARegister;
}
