#pragma once
// The 1099-DIV control report: its description and its state tax label.
#include "frame/ControlReport.h"

const TControlReportDescription& DivControlReport();

class TrptDIVI : public TrptControl {
public:
    TrptDIVI(TTable& table, const TControlClient& client) : TrptControl(DivControlReport(), table, client) {}
};
