// The W-2 window's state and local wage report: the state lines gathered
// into a work table in memory, then previewed or printed in state order.
#include "forms/w2/FmW2.h"

#include <QApplication>
#include <QRandomGenerator>
#include <memory>

#include "forms/w2/RW2StateWages.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "platform/EngineError.h"
#include "platform/MemTable.h"

namespace {

void W2StateWagesPane(const QString& text)
{
    if (auto* main = MainWindow()) {
        if (text.isEmpty())
            main->ClearMessagePane();
        else
            main->SetMessagePaneText(text);
    }
}

template <class F>
void W2StateWagesQuietly(F step)
{
    try {
        step();
    } catch (...) {
    }
}

void CreateStateWageTable(TMemTable& work)
{
    try {
        work.CreateTable();
        work.Open();
    } catch (const std::exception& error) {
        const auto* database = dynamic_cast<const EDatabaseError*>(&error);
        ErrorAbort(QStringLiteral("Error creating memory table ") + work.TableName() + QStringLiteral("\r\n\r\n")
                   + (database ? database->Message() : QString::fromLocal8Bit(error.what())));
    }
}

} // namespace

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
    PostPendingEdit();
    TMemTable work;
    DefineStateWageTable(work, QRandomGenerator::global()->bounded(100000000u));
    // However the run ends, the work table goes (a table never made is no error).
    const auto cleanUp = [&work] {
        W2StateWagesPane(QString());
        W2StateWagesQuietly([] { FWDM->WorkTable.Close(); });
        W2StateWagesQuietly([&work] { work.DeleteTable(); });
    };
    try {
        CreateStateWageTable(work);
        GatherStateWageRows(work);
        const bool empty = work.IsEmpty();
        work.Close();
        if (empty)
            ShowMessageBox(QStringLiteral("No State or Local wages to report."), title, mbOK, mbDefFirst,
                           mbIconInformation);
        else
            RunStateWageReport(work.TableName(), printNow, suppress == idYes);
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    show();
}

void TfwW2::GatherStateWageRows(TTable& work)
{
    W2StateWagesPane(QStringLiteral("Preparing report..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DisableChildControls(this, true);
    const TBookmark bookmark = txForm.GetBookmark();
    const auto restore = [&] {
        DisableChildControls(this, false);
        QApplication::restoreOverrideCursor();
        ReturnToRecord(bookmark);
        W2StateWagesPane(QString());
    };
    try {
        AddStateWageRows(txForm, work);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TfwW2::RunStateWageReport(const QString& workTable, bool printNow, bool suppressDetails)
{
    TMemTable& shared = FWDM->WorkTable;
    shared.Close();
    shared.SetTableName(workTable);
    shared.SetIndexName(QStringLiteral("IX_STATE"));
    shared.Open();
    auto report = std::make_unique<TrptW2StateWage>(shared, ReportClient());
    report->SetSuppressDetails(suppressDetails);
    QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
    RunReport(report->Report, printNow, txForm.GetBookmark(), [&report](bool) { report.reset(); });
}
