#pragma once
// The 1099-Q control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& QControlReport();

class TrptQ : public TrptControl {
public:
    TrptQ(TTable& table, const TControlClient& client) : TrptControl(QControlReport(), table, client) {}
};
