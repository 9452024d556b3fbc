/*
 * Describes the 1099-K register listing as constant data, with one computed column: the merchant
 * category code, supplied through the Account callback.
 */
#include "forms/k/RKREG.h"

#include "foundation/Pelm.h"
#include "platform/DataSet.h"
#include "platform/Field.h"

namespace {

constexpr TReportSubTitle kKRegisterSubTitles[] = {{"IX_NAME1", 592}};

// An empty code prints as four zeros.
QString KRegisterMcc(TDataSet& row)
{
    // A row without this field gives null and is treated like an empty code. "742" prints as 0742.
    const TField* mcc = row.FindField(QStringLiteral("MCC"));
    return PadLeftZeros(4, mcc ? TrimText(mcc->AsString()) : QString());
}

const TRegisterDescription kKRegister = {
    .Title = "1099-K Register Listing",
    .SubTitles = kKRegisterSubTitles,
    .NameWidth = 2.43,
    .TinX = 2.94,
    .StreetX = 3.71,
    .StreetWidth = 0,
    .AptX = 6.43,
    .AccountX = 7.43,
    .AccountRight = true,
    .DeliveryPointX = 6.43,
    .AccountCaption = "MCC",
    .Account = KRegisterMcc,
    .SecondTinNotice = false,
    .SummaryValueX = 1.85,
};

} // namespace

const TRegisterDescription& KRegister()
{
    return kKRegister;
}
