#pragma once
// The 1099-INT control report: its description and its state tax cell.
#include "frame/ControlReport.h"

const TControlReportDescription& IntControlReport();

class TrptINT : public TrptControl {
public:
    TrptINT(TTable& table, const TControlClient& client) : TrptControl(IntControlReport(), table, client) {}
};
