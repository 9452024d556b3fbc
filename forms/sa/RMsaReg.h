#pragma once
// The 1099-SA register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& MsaRegister();
