#include "forms/r/RRReg.h"

namespace {

// The 1099 listing's columns and sort subtitles, without the 2nd-notice label.
const TRegisterDescription kRptRRegister = {
    .Title = "1099-R Register Listing",
    .SecondTinNotice = false,
};

} // namespace

const TRegisterDescription& RRegister()
{
    return kRptRRegister;
}
