// The W-2 window's state and local wage report: the state lines gathered
// into a work table in memory, then previewed or printed in state order.
#include "forms/w2/FmW2.h"

#include <QRandomGenerator>

#include "forms/w2/RW2StateWages.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmMessages.h"

void TfwW2::muMainFileStateWageReportClick()
{
    if (!txForm.Active() || !FWDM)
        return;
    const QString title = QLatin1String(TrptW2StateWage::kTitle);
    const bool printNow = AskOwnReportOutput(title);
    const int suppress = ShowMessageBox(QStringLiteral("Do you want to suppress details?"), title, mbYesNoCancel,
                                        mbDefSecond, mbIconQuestion);
    if (suppress != idYes && suppress != idNo)
        return;
    RunWorkTableReport(
        {.Caption = title,
         .EmptyText = QStringLiteral("No State or Local wages to report."),
         .Index = QStringLiteral("IX_STATE"),
         .Define = [](TMemTable& work) { DefineStateWageTable(work, QRandomGenerator::global()->bounded(100000000u)); },
         .Fill = AddStateWageRows,
         .Report =
             [suppress](TDataSet& rows, const std::function<void(TReport&)>& run) {
                 TrptW2StateWage report(rows, ReportClient());
                 report.SetSuppressDetails(suppress == idYes);
                 run(report.Report);
             }},
        printNow);
}
