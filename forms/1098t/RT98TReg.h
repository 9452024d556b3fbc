#pragma once
// The 1098-T register listing and its Missing TIN and TIN Matching Error variants.
#include "frame/RegisterListing.h"

const TRegisterDescription& T98TRegister();
