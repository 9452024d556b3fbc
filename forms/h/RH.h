#pragma once
// The 1099-H control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& HControlReport();

class TrptH : public TrptControl {
public:
    TrptH(TTable& table, const TControlClient& client) : TrptControl(HControlReport(), table, client) {}
};
