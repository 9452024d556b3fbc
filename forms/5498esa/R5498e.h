#pragma once
// The 5498-ESA control report: its description for the one engine, with the
// two boxes and the account on the silver line.
#include "frame/ControlReport.h"

const TControlReportDescription& EsaControlReport();

class Trpt5498esa : public TrptControl {
public:
    Trpt5498esa(TTable& table, const TControlClient& client) : TrptControl(EsaControlReport(), table, client) {}
};
