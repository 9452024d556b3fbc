#pragma once
// The 1099-LTC control report: its description for the one engine, with the
// insured's block beside the policyholder's.
#include "frame/ControlReport.h"

const TControlReportDescription& LtcControlReport();

class TrptLTC : public TrptControl {
public:
    TrptLTC(TTable& table, const TControlClient& client) : TrptControl(LtcControlReport(), table, client) {}
};
