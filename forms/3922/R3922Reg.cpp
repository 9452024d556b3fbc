/*
 * Builds the 3922 register from the shared stock option register, supplying only its title.
 */
#include "forms/3922/R3922Reg.h"

#include "forms/StockOptionReports.h"

namespace {

const TRegisterDescription kR3922Register = StockOptionRegister("3922 Register Listing");

} // namespace

const TRegisterDescription& R3922Register()
{
    return kR3922Register;
}
