#include "forms/sa/RMsaReg.h"

namespace {

// The 1099 listing with wider name and street columns.
const TRegisterDescription kMsaRegister = {
    .Title = "1099-SA Register Listing",
    .NameWidth = 2.25,
    .StreetWidth = 2.32,
    .AptX = 5.85,
};

} // namespace

const TRegisterDescription& MsaRegister()
{
    return kMsaRegister;
}
