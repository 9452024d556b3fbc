/*
 * Supplies the titles and captions that head the shared 1099 listing for 5498-SA participants,
 * returned as a reference to one constant object.
 */
#include "forms/5498sa/R5498mReg.h"

namespace {

constexpr TReportSubTitle kMsaContribRegisterSubTitles[] = {{"IX_NAME1", 544}};

// The 1099 listing headed for participants.
const TRegisterDescription kMsaContribRegister = {
    .Title = "5498-SA Register Listing",
    .SubTitles = kMsaContribRegisterSubTitles,
    .NameCaption = "Participant's Name",
    .CountCaption = "Total participants recorded:",
};

} // namespace

const TRegisterDescription& MsaContribRegister()
{
    return kMsaContribRegister;
}
