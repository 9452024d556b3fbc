// The W-2c window's listings: the control report and the register on the
// template's commands, and the state and local wage report over a work table.
#include "forms/w2c/FmW2C.h"

#include <QRandomGenerator>

#include "forms/w2c/RW2C.h"
#include "forms/w2c/RW2CReg.h"
#include "forms/w2c/RW2CStateWages.h"
#include "forms/w2c/W2CReports.h"
#include "foundation/FWDMod.h"

// Stores the addresses of the two descriptions, not copies. Both are constants that live as long
// as the program, so the pointers stay valid.
void SetW2CReports(TFormDescription& form)
{
    form.ControlReport = &W2CControlReport();
    form.Register = &W2CRegister();
}

void TfwW2C::ConnectReports()
{
    const std::pair<const char*, void (TfwW2C::*)()> items[] = {
        {"muMainFilePrintControl", &TfwW2C::ControlReportClick},
        {"muMainFileRegisterListing", &TfwW2C::RegisterListingClick},
        {"muMainFileStateLocalWageReport", &TfwW2C::StateWageReportClick},
    };
    // The handler is captured by value, as the items array is gone by the time a menu item is
    // clicked.
    for (const auto& [name, handler] : items)
        ConnectOwnItem(name, [this, handler] { (this->*handler)(); });
}

// The focus moves after the template's command has returned; the register below does the same but
// goes to the SSN box.
void TfwW2C::ControlReportClick()
{
    muMainFilePrintControlClick();
    FocusControl(QStringLiteral("edFirstName"));
}

void TfwW2C::RegisterListingClick()
{
    muMainFileRegisterListingClick();
    FocusControl(QStringLiteral("edSSN"));
}

void TfwW2C::StateWageReportClick()
{
    // One state wage report at a time: Exists stays true while a report object lives. The table
    // must also be open, because the rows are read from it.
    if (TrptW2CStateWage::Exists() || !txForm.Active() || !FWDM)
        return;
    const bool printNow = AskOwnReportOutput(QLatin1String(TrptW2CStateWage::kCaption));
    RunWorkTableReport(
        {.Caption = QLatin1String(TrptW2CStateWage::kCaption),
         .EmptyText = QStringLiteral("No State or Local wages to report."),
         .Index = QStringLiteral("IX_EMPLOYEE"),
         .Define = [](TMemTable& work) { DefineW2CStateWageTable(work, QRandomGenerator::global()->bounded(100000000u)); },
         .Fill = AddW2CStateWageRows,
         .Report =
             [](TDataSet& rows, const std::function<void(TReport&)>& run) {
                 // The report is local to this call, so run has to finish with it before
                 // returning. Its destructor then lets the command be used again.
                 TrptW2CStateWage report(rows, ReportClient());
                 run(report.Report);
             }},
        printNow);
}
