// The template's Verify command: the filer and every return that is not void
// checked against what the IRS needs, the findings in the window's warning
// log. Nothing in the table or the client row changes.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <optional>

#include "foundation/DBControls.h"
#include "foundation/PartsProgressBar.h"
#include "foundation/PelmMessages.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "foundation/fmErrorLog.h"
#include "foundation/fwProgress.h"
#include "frame/ReturnVerifier.h"

namespace {

TVerifyClient FormTemplateVerifyClient()
{
    const auto text = [](const char* field) { return TReturnRules::ClientText(QLatin1String(field)); };
    const auto flag = [](const char* field) { return TReturnRules::ClientFlag(QLatin1String(field)); };
    TVerifyClient client;
    client.Id = text("Id");
    client.Tin = text("TIN");
    client.Name1 = text("Name1");
    client.Street1 = text("Street1");
    client.City = text("City");
    client.State = text("State");
    client.Zip = text("Zip");
    client.Foreign = flag("Foreign");
    client.CorporateApplies = flag("CorporateApplies");
    client.CorporateName1 = text("CorporateName1");
    client.CorporateStreet1 = text("CorporateStreet1");
    client.CorporateCity = text("CorporateCity");
    client.CorporateState = text("CorporateState");
    client.CorporateZip = text("CorporateZip");
    client.CorporateForeign = flag("CorporateForeign");
    client.CorrectedReturns = flag("CorrectedReturns");
    client.Cfsp = flag("CFSP");
    return client;
}

// Also after an error: without findings the run is reported complete and
// waits for OK; with findings the log shows, not modal.
void FormTemplateCloseVerifyProgress(const QPointer<TfwProgress>& progress, TfmErrorLog& log)
{
    if (!progress)
        return;
    if (log.LineCount() == 0) {
        progress->Complete();
        Prompter().RunDialog(*progress);
    }
    if (!progress)
        return;
    progress->SetMayClose(true);
    progress->close();
    progress->deleteLater();
    if (log.LineCount() > 0)
        log.show();
}

} // namespace

void TFormTemplate::muMainToolsVerifyClick()
{
    if (!txForm.Active())
        return;
    FWarningLog->Clear();
    if (ConfirmVerifyFile(windowTitle()) != idYes)
        return;
    const TBookmark bookmark = txForm.GetBookmark();
    std::optional<TDBBinder::TSilence> detached(std::in_place, FBinder.get());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        RunVerify();
    } catch (...) {
        detached.reset();
        EndVerify(bookmark);
        throw;
    }
    detached.reset();
    EndVerify(bookmark);
}

void TFormTemplate::RunVerify()
{
    const int total = RecordCount();
    QPointer<TfwProgress> progress = new TfwProgress; // frees itself when closed
    progress->setWindowTitle(LoadStr(577));
    progress->ProgressBar->SetTotalParts(total);
    progress->ProgressBar->SetPartsComplete(0);
    progress->Description->setText(LoadStrFmt(144, {total}));
    progress->show();
    QCoreApplication::processEvents();
    TfmErrorLog& log = *FWarningLog;
    try {
        TReturnVerifier verifier(FDescription, FormTemplateVerifyClient(), [&log](const QString& line) {
            log.AddLine(line);
        });
        verifier.CheckFiler();
        // The bar follows this walk, one step a row, whatever the table computes.
        for (txForm.First(); !txForm.Eof(); txForm.Next()) {
            verifier.CheckRow(txForm);
            if (progress)
                progress->ProgressBar->IncPartsByOne();
        }
        verifier.AddMissingTinSummary();
    } catch (...) {
        FormTemplateCloseVerifyProgress(progress, log);
        throw;
    }
    FormTemplateCloseVerifyProgress(progress, log);
}

void TFormTemplate::EndVerify(const TBookmark& bookmark)
{
    QApplication::restoreOverrideCursor();
    ReturnToRecord(bookmark);
    FBinder->RefreshControls();
}
