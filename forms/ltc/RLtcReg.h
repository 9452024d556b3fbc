#pragma once
// The 1099-LTC register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& LtcRegister();

class TrptLTCRegister : public Trpt1099Register {
public:
    TrptLTCRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, LtcRegister()) {}
};
