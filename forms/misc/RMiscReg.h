#pragma once
// The 1099-MISC register listing: its description for the 1099 listing.
#include "frame/RegisterListing.h"

const TRegisterDescription& MiscRegister();

class TrptMiscRegister : public Trpt1099Register {
public:
    TrptMiscRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, MiscRegister()) {}
};
