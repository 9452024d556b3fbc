#pragma once
// The 5498 control report: its description and the one cell that is its own,
// the kind of IRA of box 7.
#include "frame/ControlReport.h"

const TControlReportDescription& Fm5498ControlReport();

// "[TRADITIONAL IRA]", "[SEP IRA]", "[SIMPLE IRA]" or "[ROTH IRA]"; the last
// kind checked wins, nothing when none is.
QString Fm5498IraKind(const TControlRow& row);

class Trpt5498 : public TrptControl {
public:
    Trpt5498(TTable& table, const TControlClient& client) : TrptControl(Fm5498ControlReport(), table, client) {}
};
