/*
 * Describes the 1099-H register listing, whose Account callback, RHMonths, reads the Months field
 * from the row it is given.
 */
#include "forms/h/RHReg.h"

namespace {

QString RHMonths(TDataSet& row)
{
    return RegisterFieldText(row, "Months");
}

const TRegisterDescription kRHRegister = {
    .Title = "1099-H Register Listing",
    .AccountCaption = "Months",
    .Account = RHMonths,
    .SecondTinNotice = false,
};

} // namespace

const TRegisterDescription& HRegister()
{
    return kRHRegister;
}
