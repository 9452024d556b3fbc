#pragma once
// The W-2c control report: every W-2c on sixteen lines with its previously
// reported and corrected amounts side by side, then the totals of both
// columns, box 12 by slot, and the hash of the correct SSNs.
#include "frame/ControlReport.h"

const TControlReportDescription& W2CControlReport();

class TrptW2c : public TrptControl {
public:
    TrptW2c(TTable& table, const TControlClient& client) : TrptControl(W2CControlReport(), table, client) {}
};
