#pragma once
// The 1099-R register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& RRegister();

class TrptRRegister : public Trpt1099Register {
public:
    TrptRRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, RRegister()) {}
};
