#pragma once
// The 1099-CAP register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& CapRegister();

class TrptCAPRegister : public Trpt1099Register {
public:
    TrptCAPRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, CapRegister()) {}
};
