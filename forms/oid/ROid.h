#pragma once
// The 1099-OID control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& OidControlReport();

class TrptOID : public TrptControl {
public:
    TrptOID(TTable& table, const TControlClient& client) : TrptControl(OidControlReport(), table, client) {}
};
