/*
 * Holds the title and column widths of the 1099-DIV register listing, handed out by reference.
 */
#include "forms/div/RDiviReg.h"

namespace {

const TRegisterDescription kDiviRegister = {
    .Title = "1099-DIV Register Listing",
    .NameWidth = 2.15,
    .StreetWidth = 2.25,
};

} // namespace

const TRegisterDescription& DiviRegister()
{
    return kDiviRegister;
}
