#pragma once
// The 1099-C control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& CControlReport();

class TrptC : public TrptControl {
public:
    TrptC(TTable& table, const TControlClient& client) : TrptControl(CControlReport(), table, client) {}
};
