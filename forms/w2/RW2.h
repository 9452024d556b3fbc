#pragma once
// The W-2 control report: every W-2 with its amounts, box 12 slots and box 14
// lines, and the totals the preparer checks against the W-3, box 12 by code.
#include "frame/ControlReport.h"

const TControlReportDescription& W2ControlReport();
// Box 12's code as the totals index it: "A" to "Z" 1 to 26 by the first
// letter of a text in that range, "AA" 27, "BB" 28, "DD" 29, "EE" 30, else 0.
int W2Box12CodeIndex(const QString& code);

class TrptW2 : public TrptControl {
public:
    TrptW2(TTable& table, const TControlClient& client) : TrptControl(W2ControlReport(), table, client) {}
};
