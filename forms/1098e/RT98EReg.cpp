/*
 * Describes the 1098-E register listing; T98ERegister returns a reference to one constant, so
 * callers share it and own nothing.
 */
#include "forms/1098e/RT98EReg.h"

namespace {

constexpr TReportSubTitle kT98ERegisterSubTitles[] = {{"IX_NAME1", 545}};

const TRegisterDescription kT98ERegister = {
    .Title = "1098-E Register Listing",
    .SubTitles = kT98ERegisterSubTitles,
    .NameWidth = 2.24,
    .NameCaption = "Borrower's Name",
    .SecondTinNotice = false,
    .CountCaption = "Total borrowers recorded:",
};

} // namespace

const TRegisterDescription& T98ERegister()
{
    return kT98ERegister;
}
