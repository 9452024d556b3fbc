#pragma once
// The 1099-C register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& CRegister();

class TrptCRegister : public Trpt1099Register {
public:
    TrptCRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, CRegister()) {}
};
