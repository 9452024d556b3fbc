// The W-2 window's two SSA commands: Electronic Reporting into "W2REPORT"
// or a state's file, and the import of a W2REPORT's employees. The runs
// themselves are plain routines (W2Efile, W2ReportImport); here the window
// hands them its table, the client and the dialog's answers, and is put
// back as it was afterwards.
#include "forms/w2/FmW2.h"

#include <QFile>

#include "efile/EfileSession.h"
#include "efile/SelDriveW2.h"
#include "forms/w2/W2Efile.h"
#include "forms/w2/W2ReportImport.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StrTable.h"
#include "frame/ReturnRules.h"
#include "platform/Abort.h"

namespace {

constexpr int kW2ImportCountStep = 100;

} // namespace

void TfwW2::muMainFileMagMediaClick()
{
    RunSsaEfile(QStringLiteral("edTIN"), [this] {
        TW2EfileRun run;
        run.Returns = &txForm;
        run.Client = &ActiveClientRow();
        run.Transmitter = &FWDM->Transmitter;
        run.States = &FWDM->States;
        run.StateIds = &FWDM->Csid;
        run.ClientId = SessionState().ActiveClientId;
        run.Caption = windowTitle();
        run.Choices = W2EfileChoices(*fmSelectDriveW2);
        run.DisableControls = [this](bool disabled) { DisableChildControls(this, disabled); };
        run.SetExploreFolder = [](const QString& folder) {
            if (auto* main = MainWindow())
                main->SetExploreFolder(folder);
        };
        RunW2Efile(run);
    });
}

void TfwW2::muMainFileImportW2REPORTClick()
{
    QFile file;
    if (!ChooseImportFile(LoadStrFmt(572, {SessionState().ActiveClientId}), UtilityFolders().IRSTAXDirectory,
                          W2ReportImportFilter(), file))
        return;
    // A run killed while appending is undone before its file is read.
    if (!TEfileSession::Settle(file.fileName()))
        ErrorAbort(TEfileSession::InUseText(file.fileName()));
    const QString order = txForm.IndexName();
    const bool wasEmpty = RecordCount() == 0;
    const TBookmark position = wasEmpty ? TBookmark() : txForm.GetBookmark();
    const int before = RecordCount();
    int posted = 0;

    TW2ReportImport run;
    run.Filer = {TReturnRules::ClientText(QStringLiteral("TIN")), TReturnRules::ClientText(QStringLiteral("MMREFAgentEIN")),
                 TReturnRules::ClientText(QStringLiteral("MMREFTaxCode"))};
    run.Posted = [&] { StepProgress(kW2ImportCountStep, before + ++posted); };
    TW2ReportImportSteps steps;
    steps.StartWriting = [this] {
        txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
        DisableChildControls(this, true);
        FImporting = true;
    };
    std::exception_ptr failure;
    try {
        ImportW2ReportFile(file, txForm, run, steps);
    } catch (const EAbort&) {
    } catch (...) {
        failure = std::current_exception();
    }
    // The transaction is already committed or rolled back.
    RefreshFilerHeader();
    FImporting = false;
    file.close();
    RestoreAfterImport(order, wasEmpty ? nullptr : &position);
    FocusControl(QStringLiteral("edControl"));
    if (failure)
        std::rethrow_exception(failure);
}
