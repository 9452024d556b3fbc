#pragma once
// The 1099-K register listing: its description for the 1099 listing, with
// the merchant category code in place of the account.
#include "frame/RegisterListing.h"

const TRegisterDescription& KRegister();
