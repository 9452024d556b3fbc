/*
 * Describes the 1098 register listing in constants and hands out a reference that stays valid
 * while the program runs.
 */
#include "forms/1098/RT98Reg.h"

namespace {

constexpr TReportSubTitle kT98RegisterSubTitles[] = {{"IX_NAME1", 549}};

const TRegisterDescription kT98Register = {
    .Title = "1098 Register Listing",
    .SubTitles = kT98RegisterSubTitles,
    .NameCaption = "Payer's Name",
    .SecondTinNotice = false,
};

} // namespace

const TRegisterDescription& T98Register()
{
    return kT98Register;
}
