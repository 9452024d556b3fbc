#pragma once
// The 1099-B register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& BRegister();

class TrptBRegister : public Trpt1099Register {
public:
    TrptBRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, BRegister()) {}
};
