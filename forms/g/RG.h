#pragma once
// The 1099-G control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& GControlReport();

class TrptG : public TrptControl {
public:
    TrptG(TTable& table, const TControlClient& client) : TrptControl(GControlReport(), table, client) {}
};
