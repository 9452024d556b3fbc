#pragma once
// The W-2G control report: the winnings of the period and wager type the
// window's filter chose, each winner's four address lines and the TIN line on
// the silver line; the boxes totalled, and a line naming a single winner's run.
#include "frame/ControlReport.h"

const TControlReportDescription& W2GControlReport();
// The page header's third line: the period, or "Complete Listing".
QString W2GPeriodLine(const QString& period);

class TrptW2G : public TrptControl {
public:
    TrptW2G(TTable& table, const TControlClient& client) : TrptControl(W2GControlReport(), table, client) {}
    void SetPeriodText(const QString& text) { SetHeaderLine(W2GPeriodLine(text)); }
    void SetWinnerText(const QString& text) { SetSummaryLine(text); }
};
