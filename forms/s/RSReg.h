#pragma once
// The 1099-S register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& SRegister();

class TrptSRegister : public Trpt1099Register {
public:
    TrptSRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, SRegister()) {}
};
