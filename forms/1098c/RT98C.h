#pragma once
// The 1098-C control report: its description and the cells that are its own
// (the vehicle's year, make and model, the boxes shown as check marks).
#include "frame/ControlReport.h"

const TControlReportDescription& T98CControlReport();

class TrptT98C : public TrptControl {
public:
    TrptT98C(TTable& table, const TControlClient& client) : TrptControl(T98CControlReport(), table, client) {}
};
