/*
 * Supplies the wording and subtitle of the 5498 register listing as one constant description,
 * handed out by reference; its subtitle pair matches the control report's.
 */
#include "forms/5498/R5498Reg.h"

namespace {

constexpr TReportSubTitle kIraRegisterSubTitles[] = {{"IX_NAME1", 544}};

const TRegisterDescription kIraRegister = {
    .Title = "5498 Register Listing",
    .SubTitles = kIraRegisterSubTitles,
    .NameCaption = "Participant's Name",
    .CountCaption = "Total participants recorded:",
};

} // namespace

const TRegisterDescription& Fm5498Register()
{
    return kIraRegister;
}
