#pragma once
// The 1098-C register listing: its description for the 1099 listing, with
// the vehicle identification number in place of the account.
#include "frame/RegisterListing.h"

const TRegisterDescription& T98CRegister();
