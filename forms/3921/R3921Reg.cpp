/*
 * Builds the register listing once from the shared stock option layout, under this form's title.
 */
#include "forms/3921/R3921Reg.h"

#include "forms/StockOptionReports.h"

namespace {

const TRegisterDescription kR3921Register = StockOptionRegister("3921 Register Listing");

} // namespace

const TRegisterDescription& R3921Register()
{
    return kR3921Register;
}
