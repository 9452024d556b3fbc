#pragma once
// The 1099-B control report: its description and the texts of its marks.
#include "frame/ControlReport.h"

const TControlReportDescription& BControlReport();

class TrptB : public TrptControl {
public:
    TrptB(TTable& table, const TControlClient& client) : TrptControl(BControlReport(), table, client) {}
};
