#pragma once
// The 1099-INT register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& IntRegister();

class TrptIntRegister : public Trpt1099Register {
public:
    TrptIntRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, IntRegister()) {}
};
