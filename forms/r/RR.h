#pragma once
// The 1099-R control report: its description for the one engine, ten lines
// a return with the state and local lines under the address block, and the
// short page header whose subtitle and filer's TIN close the summary.
#include "frame/ControlReport.h"

const TControlReportDescription& RControlReport();

class TrptR : public TrptControl {
public:
    TrptR(TTable& table, const TControlClient& client) : TrptControl(RControlReport(), table, client) {}
};
