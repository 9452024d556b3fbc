#pragma once
// The 1099-PATR control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& PatrControlReport();

class TrptPATR : public TrptControl {
public:
    TrptPATR(TTable& table, const TControlClient& client) : TrptControl(PatrControlReport(), table, client) {}
};
