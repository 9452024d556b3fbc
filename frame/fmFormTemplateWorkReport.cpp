// The template's report over a work table in memory: the table made for the
// run, filled from the window's rows, read through the data module's work
// table, and gone however the run ends.
#include "frame/fmFormTemplate.h"

#include <QApplication>

#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "platform/EngineError.h"
#include "platform/MemTable.h"

namespace {

// Empty text clears the pane, which is how the report takes its own message down again.
void WorkReportPane(const QString& text)
{
    if (auto* main = MainWindow()) {
        if (text.isEmpty())
            main->ClearMessagePane();
        else
            main->SetMessagePaneText(text);
    }
}

// The clean-up's own failures are not the user's concern.
template <class F>
void WorkReportQuietly(F step)
{
    try {
        step();
    } catch (...) {
    }
}

// The table's name heads the message. An engine error adds its own Message(), any other exception
// its what() text.
void CreateWorkTable(TMemTable& work)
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

// The rows go in through the local table and come out through the data module's. The local one is
// closed in between, and the shared one opens the same table by name.
void TFormTemplate::RunWorkTableReport(const TWorkTableReport& run, bool printNow)
{
    PostPendingEdit();
    TMemTable work;
    run.Define(work);
    // A table never made is no error.
    const auto cleanUp = [&work] {
        // The shared table is closed before the delete, as it may still have this table open. Each
        // step has its own guard, so a failing close does not keep the table from being deleted.
        WorkReportPane(QString());
        WorkReportQuietly([] { FWDM->WorkTable.Close(); });
        WorkReportQuietly([&work] { work.DeleteTable(); });
    };
    try {
        CreateWorkTable(work);
        WorkReportPane(QStringLiteral("Preparing report..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        DisableChildControls(this, true);
        const TBookmark bookmark = txForm.GetBookmark();
        // Puts back the controls, the cursor and the current return. It runs before the message
        // box or the report appears, and also when Fill throws.
        const auto restore = [&] {
            DisableChildControls(this, false);
            QApplication::restoreOverrideCursor();
            ReturnToRecord(bookmark);
            WorkReportPane(QString());
        };
        try {
            run.Fill(txForm, work);
        } catch (...) {
            restore();
            throw;
        }
        restore();
        // IsEmpty is asked while the table is still open, and the answer is kept for use after
        // Close.
        const bool empty = work.IsEmpty();
        work.Close();
        if (empty) {
            ShowMessageBox(run.EmptyText, run.Caption, mbOK, mbDefFirst, mbIconInformation);
        } else {
            TMemTable& shared = FWDM->WorkTable;
            // The shared table may still be open from earlier use, so it is closed before its name
            // and index change.
            shared.Close();
            shared.SetTableName(work.TableName());
            shared.SetIndexName(run.Index);
            shared.Open();
            run.Report(shared, [&](TReport& report) {
                QApplication::setOverrideCursor(printNow ? Qt::BusyCursor : Qt::WaitCursor);
                RunReport(report, printNow, txForm.GetBookmark(), [](bool) {});
            });
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    show();
}
