#pragma once
// The 1099-G register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& GRegister();

class TrptGRegister : public Trpt1099Register {
public:
    TrptGRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, GRegister()) {}
};
