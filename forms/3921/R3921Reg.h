#pragma once
// The 3921 register listing and its Missing TIN variant (TIN matching does not apply).
#include "frame/RegisterListing.h"

const TRegisterDescription& R3921Register();
