/*
 * Supplies the title that turns the shared register listing into 1099-MISC's.
 */
#include "forms/misc/RMiscReg.h"

namespace {

const TRegisterDescription kMiscRegister = {.Title = "1099-MISC Register Listing"};

} // namespace

const TRegisterDescription& MiscRegister()
{
    return kMiscRegister;
}
