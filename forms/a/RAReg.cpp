#include "forms/a/RAReg.h"

namespace {

constexpr TReportSubTitle kARegisterSubTitles[] = {{"IX_NAME1", 545}};

const TRegisterDescription kARegister = {
    .Title = "1099-A Register Listing",
    .SubTitles = kARegisterSubTitles,
    .NameCaption = "Borrower's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total borrowers recorded:",
};

} // namespace

const TRegisterDescription& ARegister()
{
    return kARegister;
}
