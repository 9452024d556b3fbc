#pragma once
// The 1098 register listing: its description for the 1099 listing, with the
// payer in the name column.
#include "frame/RegisterListing.h"

const TRegisterDescription& T98Register();
