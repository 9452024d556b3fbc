#pragma once
// The W-2G register listing and its Missing TIN and TIN Matching Error
// variants: the transaction in the account column, the date won under it.
#include "frame/RegisterListing.h"

const TRegisterDescription& W2GRegister();
