#pragma once
// The W-2c register listing: year, names, SSNs and address of every W-2c on
// two lines, the previously reported name and incorrect SSN on the second.
#include "frame/RegisterListing.h"

const TRegisterDescription& W2CRegister();

class TrptW2CRegister : public Trpt1099Register {
public:
    TrptW2CRegister(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, W2CRegister()) {}
};
