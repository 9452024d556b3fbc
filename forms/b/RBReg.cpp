#include "forms/b/RBReg.h"

namespace {

// The 1099 listing as it is, "2nd Notice" under the TIN included.
const TRegisterDescription kRBRegister = {.Title = "1099-B Register Listing"};

} // namespace

const TRegisterDescription& BRegister()
{
    return kRBRegister;
}
