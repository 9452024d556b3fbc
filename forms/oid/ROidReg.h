#pragma once
// The 1099-OID register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& OidRegister();

class TrptOIDRegister : public Trpt1099Register {
public:
    TrptOIDRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, OidRegister()) {}
};
