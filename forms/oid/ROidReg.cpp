#include "forms/oid/ROidReg.h"

namespace {

// The 1099 listing's closer columns, its 2nd-notice label and its sort subtitles.
const TRegisterDescription kROidRegister = {
    .Title = "1099-OID Register Listing",
    .AccountCaption = "     Account Number     ",
};

} // namespace

const TRegisterDescription& OidRegister()
{
    return kROidRegister;
}
