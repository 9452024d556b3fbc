#include "forms/patr/RPatrReg.h"

namespace {

// The 1099 listing's closer columns with its 2nd-notice label.
const TRegisterDescription kRPatrRegister = {
    .Title = "1099-PATR Register Listing",
    .AccountCaption = "     Account Number     ",
};

} // namespace

const TRegisterDescription& PatrRegister()
{
    return kRPatrRegister;
}
