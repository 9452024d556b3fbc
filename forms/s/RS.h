#pragma once
// The 1099-S control report: its description for the one engine, with the
// date of closing, the four lines of the property's description and the
// short page header whose subtitle and filer's TIN close the summary.
#include "frame/ControlReport.h"

const TControlReportDescription& SControlReport();

class TrptS : public TrptControl {
public:
    TrptS(TTable& table, const TControlClient& client) : TrptControl(SControlReport(), table, client) {}
};
