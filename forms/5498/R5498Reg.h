#pragma once
// The 5498 register listing, also its Missing TIN, TIN Matching Error and
// CFSP Exception Registers: the 1099 listing headed for participants.
#include "frame/RegisterListing.h"

const TRegisterDescription& Fm5498Register();
