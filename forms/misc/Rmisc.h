#pragma once
// The 1099-MISC control report: its description for the one engine.
#include "frame/ControlReport.h"

const TControlReportDescription& MiscControlReport();

class TrptMISC : public TrptControl {
public:
    TrptMISC(TTable& table, const TControlClient& client) : TrptControl(MiscControlReport(), table, client) {}
};
