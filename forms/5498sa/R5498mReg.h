#pragma once
// The 5498-SA register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& MsaContribRegister();
