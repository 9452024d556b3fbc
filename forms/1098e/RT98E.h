#pragma once
// The 1098-E control report: the borrowers with their interest, dollar sign
// included, the fees mark and the W-9S date; the interest totalled.
#include "frame/ControlReport.h"

const TControlReportDescription& T98EControlReport();

class TrptT98E : public TrptControl {
public:
    TrptT98E(TTable& table, const TControlClient& client) : TrptControl(T98EControlReport(), table, client) {}
};
