/*
 * Describes the 1099-INT register listing as constant data, which TrptIntRegister passes to
 * Trpt1099Register.
 */
#include "forms/int/RIntReg.h"

namespace {

const TRegisterDescription kIntRegister = {
    .Title = "1099-INT Register Listing",
    .NameWidth = 2.24,
    .StreetWidth = 2.32,
    .AptX = 5.85,
    .AccountX = 6.18,
    .DeliveryPointX = 6.18,
};

} // namespace

const TRegisterDescription& IntRegister()
{
    return kIntRegister;
}
