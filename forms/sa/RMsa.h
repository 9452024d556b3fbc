#pragma once
// The 1099-SA control report: its description for the one engine, with the
// distribution code and the three kinds of account beside the boxes.
#include "frame/ControlReport.h"

const TControlReportDescription& MsaControlReport();

class TrptMSA : public TrptControl {
public:
    TrptMSA(TTable& table, const TControlClient& client) : TrptControl(MsaControlReport(), table, client) {}
};
