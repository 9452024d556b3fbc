#pragma once
// The 3922 control report: the employees with the option's and the
// transfer's dates, the market values and prices and the shares; the shares
// totalled.
#include "frame/ControlReport.h"

const TControlReportDescription& R3922ControlReport();

class Trpt3922 : public TrptControl {
public:
    Trpt3922(TTable& table, const TControlClient& client) : TrptControl(R3922ControlReport(), table, client) {}
};
