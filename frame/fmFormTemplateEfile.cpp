// The template's Electronic Reporting command: the returns of the window's
// table go to the IRS file through the writer of its form type. The window
// stays on its record, and the table is not changed.
#include "foundation/MainWindowServices.h"
#include "foundation/ProgramSettings.h"
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QProgressBar>
#include <QScopeGuard>

#include "efile/MagBase.h"
#include "efile/SelDrive.h"
#include "efile/SsaEfile.h"
#include "foundation/FWDMod.h"
#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "foundation/StrTable.h"
#include "foundation/fmErrorLog.h"
#include "frame/DataChangePause.h"
#include "frame/EfileRun.h"
#include "frame/ReturnRules.h"
#include "platform/Abort.h"

namespace {

// The first %s takes the client's Name1 and the second the active client id, in the order
// RequireClientTin passes them.
const QString kEfileMissingTin = QStringLiteral(
    "A Taxpayed ID is required for\r\n\r\n%s\r\n\r\nSee Edit Filer \"%s\" on the 'File' menu");


} // namespace

void TFormTemplate::RequireClientTin() const
{
    // Trimmed first, so a TIN of blanks counts as missing.
    if (TReturnRules::ClientText(QStringLiteral("TIN")).trimmed().isEmpty())
        ErrorAbortFmt(kEfileMissingTin, {TReturnRules::ClientText(QStringLiteral("Name1")), SessionState().ActiveClientId});
}

void TFormTemplate::RunSsaEfile(const QString& focusControl, const std::function<void()>& run)
{
    CheckSsaSoftwareVendor(LoadInstallSettings().SoftwareVendorCode); // told at once, not after the dialog
    RequireClientTin();
    if (!ClientMayFile())
        return;
    if (!CountEfileReturns(false, false))
        return;
    // The scope guard does not exist yet at this point, so a cancelled dialog puts the focus back
    // by hand before Abort leaves the method.
    if (ShowEfileOptions(TReturnRules::ClientText(QStringLiteral("TaxYear"))) != QDialog::Accepted) {
        FocusControl(focusControl);
        Abort();
    }
    TDataChangePause pause(DataSource);
    // Runs when run() returns and also when it throws. It is declared after pause and therefore
    // destroyed before it, so Resume still has a live object.
    const auto restore = qScopeGuard([&] {
        pause.Resume(); // the saved record again
        FocusControl(focusControl);
    });
    run();
}

void TFormTemplate::muMainFileMagMediaClick()
{
    // A form without a writer class leaves the command without a message, before the vendor or the
    // client is looked at.
    if (!FDescription.Efile.WriterClass)
        return;
    TMagBase().CheckVendor(); // told at once, not after the dialog
    RequireClientTin();
    if (!ClientMayFile())
        return;
    if (!CountEfileReturns(true, TReturnRules::ClientFlag(QStringLiteral("CorrectedReturns"))))
        return;
    if (ShowEfileOptions(TReturnRules::ClientText(QStringLiteral("TaxYear"))) != QDialog::Accepted) {
        FocusHome();
        Abort();
    }
    // Pending repaints, such as the area the dialog covered, are handled before the writer keeps
    // this thread busy.
    QCoreApplication::processEvents();
    // The guard in RunEfile has cleared its progress notification by the time this returns. If the
    // writer throws, the success messages below are skipped.
    const QString fileName = RunEfile();
    ShowMainNotification(QStringLiteral("Electronic Reporting: ") + FFormName,
                         fileName + QStringLiteral(" successfully written"));
    ShowInfoAt(LoadStrFmt(554, {windowTitle(), fileName}), -1, -1);
    ShowMainNotification(QString(), QString());
    if (FWarningLog->LineCount() > 0)
        FWarningLog->show();
    FocusHome();
}

QString TFormTemplate::RunEfile()
{
    // Taken before the writer gets txForm, since the guard needs it to return to the user's
    // record.
    const TBookmark bookmark = txForm.GetBookmark();
    TDataChangePause pause(DataSource);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An exception leaving a scope guard ends the program, so a bookmark that cannot be reached is
    // caught here and answered with Refresh.
    const auto restore = qScopeGuard([&] {
        try {
            txForm.GotoBookmark(bookmark);
        } catch (...) {
            txForm.Refresh();
        }
        // An edit still open is cancelled before the controls resume, so they do not show its
        // unsaved values.
        if (txForm.State() == TDataSetState::Edit)
            txForm.Cancel();
        pause.Resume(); // the saved record again
        QApplication::restoreOverrideCursor();
        if (auto* main = MainWindow())
            main->MeterHide();
        ShowMainNotification(QString(), QString());
        FocusHome();
    });

    // The run borrows these objects by address; they must outlive WriteIrstax, which is called
    // before this method returns.
    TEfileRun run;
    run.Returns = &txForm;
    run.Client = &ActiveClientRow();
    run.Transmitter = &FWDM->Transmitter;
    run.Participants = &FWDM->CFSPPS;
    run.Efile = &FDescription.Efile;
    run.FormName = FFormName;
    run.Options = fmSelectDrive;
    run.Notify = ShowMainNotification;
    run.ClientId = SessionState().ActiveClientId;
    // Cleared before the writer can warn, so the line count tested after the run speaks for this
    // run alone.
    FWarningLog->Clear();
    run.Warn = [this](const QString& line) { FWarningLog->AddLine(line); };
    TMainWindowServices* main = MainWindow();
    // The main window may be absent, so both meter callbacks test it. A total of 0 starts the
    // meter with 1, which avoids an empty range.
    run.MeterStart = [main](int total) {
        if (main)
            main->MeterStart(qMax(total, 1));
    };
    run.MeterStep = [main] {
        if (main)
            main->MeterStep();
    };
    return WriteIrstax(run);
}
