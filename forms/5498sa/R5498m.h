#pragma once
// The 5498-SA control report: its description for the one engine, with
// boxes 1 to 5 in one column and the kinds of account beside them.
#include "frame/ControlReport.h"

const TControlReportDescription& MsaContribControlReport();

class Trpt5498msa : public TrptControl {
public:
    Trpt5498msa(TTable& table, const TControlClient& client) : TrptControl(MsaContribControlReport(), table, client) {}
};
