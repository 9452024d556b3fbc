#pragma once
// The 1099-Q register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& QRegister();

class TrptQRegister : public Trpt1099Register {
public:
    TrptQRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, QRegister()) {}
};
