#pragma once
// The 1099-H register listing: its description for the 1099 listing, with
// the number of months in place of the account.
#include "frame/RegisterListing.h"

const TRegisterDescription& HRegister();

class TrptHRegister : public Trpt1099Register {
public:
    TrptHRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, HRegister()) {}
};
