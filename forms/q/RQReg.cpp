#include "forms/q/RQReg.h"

namespace {

// The 1099 listing's closer columns without the 2nd-notice label; the base's
// subtitles, so sorted by name it reads "Recipient" where the report reads "Participant".
const TRegisterDescription kRQRegister = {
    .Title = "1099-Q Register Listing",
    .AccountCaption = "     Account Number     ",
    .SecondTinNotice = false,
};

} // namespace

const TRegisterDescription& QRegister()
{
    return kRQRegister;
}
