/*
 * Describes the 1098-T register listing as a single constant, which T98TRegister returns by
 * reference; the account and the delivery point are both placed at 6.09.
 */
#include "forms/1098t/RT98TReg.h"

namespace {

constexpr TReportSubTitle kT98TRegisterSubTitles[] = {{"IX_NAME1", 550}};

const TRegisterDescription kT98TRegister = {
    .Title = "1098-T Register Listing",
    .SubTitles = kT98TRegisterSubTitles,
    .NameWidth = 2.25,
    .AptX = 5.79,
    .AccountX = 6.09,
    .DeliveryPointX = 6.09,
    .NameCaption = "Student's Name",
    .AccountCaption = "Service Provider/Acct No",
    .SecondTinNotice = false,
    .SummaryValueX = 1.86,
    .CountCaption = "Total students recorded:",
};

} // namespace

const TRegisterDescription& T98TRegister()
{
    return kT98TRegister;
}
