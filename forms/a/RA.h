#pragma once
// The 1099-A control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& AControlReport();

class TrptA : public TrptControl {
public:
    TrptA(TTable& table, const TControlClient& client) : TrptControl(AControlReport(), table, client) {}
};
