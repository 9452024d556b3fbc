#pragma once
// The W-2 register listing: control number, name, SSN, address, states and
// localities of every employee on two lines; the missing TIN register is its
// missing-TIN mode.
#include "frame/RegisterListing.h"

const TRegisterDescription& W2Register();

class TrptW2Register : public Trpt1099Register {
public:
    TrptW2Register(TTable& table, const TRegisterClient& client) : Trpt1099Register(table, client, W2Register()) {}
};
