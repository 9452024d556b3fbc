#pragma once
// The 1099-A register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& ARegister();

class TrptARegister : public Trpt1099Register {
public:
    TrptARegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, ARegister()) {}
};
