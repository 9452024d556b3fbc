#pragma once
// The 3922 register listing and its Missing TIN variant (TIN matching does not apply).
#include "frame/RegisterListing.h"

const TRegisterDescription& R3922Register();
