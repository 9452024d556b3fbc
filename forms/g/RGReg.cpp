/*
 * Holds the fixed settings that TrptGRegister hands to the shared 1099 listing.
 */
#include "forms/g/RGReg.h"

namespace {

const TRegisterDescription kRGRegister = {
    .Title = "1099-G Register Listing",
    .SecondTinNotice = false,
};

} // namespace

const TRegisterDescription& GRegister()
{
    return kRGRegister;
}
