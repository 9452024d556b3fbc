#pragma once
// The 1098 control report: its description and the cells that are its own
// (the maintenance share); amounts print without commas and the summary
// adds the equivalent full-year shares.
#include "frame/ControlReport.h"

const TControlReportDescription& T98ControlReport();

class TrptT98 : public TrptControl {
public:
    TrptT98(TTable& table, const TControlClient& client) : TrptControl(T98ControlReport(), table, client) {}
};
