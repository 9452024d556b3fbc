#pragma once
// The 1099-K control report: its description and the cells that are its own
// (merchant category code, transaction type, PSE lines, filer kinds).
#include "frame/ControlReport.h"

const TControlReportDescription& KControlReport();

class TrptK : public TrptControl {
public:
    TrptK(TTable& table, const TControlClient& client) : TrptControl(KControlReport(), table, client) {}
};
