#pragma once
// The 3921 control report: the employees with the option's dates, prices
// and shares and the other corporation's four lines; the shares totalled.
#include "frame/ControlReport.h"

const TControlReportDescription& R3921ControlReport();

class Trpt3921 : public TrptControl {
public:
    Trpt3921(TTable& table, const TControlClient& client) : TrptControl(R3921ControlReport(), table, client) {}
};
