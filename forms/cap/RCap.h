#pragma once
// The 1099-CAP control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& CapControlReport();

class TrptCAP : public TrptControl {
public:
    TrptCAP(TTable& table, const TControlClient& client) : TrptControl(CapControlReport(), table, client) {}
};
