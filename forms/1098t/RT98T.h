#pragma once
// The 1098-T control report: the students with their payments, billings,
// adjustments, scholarships and refunds, the half-time and graduate marks and
// the two reporting texts; every amount totalled.
#include "frame/ControlReport.h"

const TControlReportDescription& T98TControlReport();

class TrptT98T : public TrptControl {
public:
    TrptT98T(TTable& table, const TControlClient& client) : TrptControl(T98TControlReport(), table, client) {}
};
