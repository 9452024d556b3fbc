#pragma once
// The 1099-PATR register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& PatrRegister();

class TrptPATRRegister : public Trpt1099Register {
public:
    TrptPATRRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, PatrRegister()) {}
};
