// The template's IRSTAX import: the file, the options dialog and the
// window's state around the frame's engine (IrstaxImport). The second pass
// runs in one transaction that is committed only after the last record, so
// an error leaves the table as it was.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <algorithm>

#include "efile/EfileSession.h"
#include "efile/ReturnTypes.h"
#include "foundation/DBControls.h"
#include "foundation/Errors.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "frame/FormTransaction.h"
#include "frame/IrstaxImport.h"
#include "frame/uIRSTAX.h"
#include "platform/Abort.h"

namespace {

constexpr int kIrstaxReadingThreshold = 500;
constexpr int kIrstaxImportingThreshold = 200;
constexpr int kIrstaxCountStep = 100;

// Linux file names keep their case, and the e-file writes "IRSTAX" without a dot.
const QString kIrstaxFilter =
    QStringLiteral("IRSTAX files (IRSTAX* irstax*);;Text files (*.txt *.TXT);;All files (*)");

const QString kIrstaxReadFailed = QStringLiteral("%s\r\n\r\nFile could not be read");

void IrstaxStepMeter()
{
    if (auto* main = MainWindow())
        main->MeterStep();
}

void IrstaxShowMeter(int steps)
{
    auto* const main = MainWindow();
    if (!main)
        return;
    // A file shorter than one record divides to 0 steps, so the meter is given at least 1.
    main->MeterStart(std::max(steps, 1));
}

} // namespace

void TFormTemplate::muMainFileImportIRSTAXClick()
{
    // The file object lives here for both passes; RunIrstaxImport closes it on its way out.
    QFile file;
    if (ChooseImportFile(LoadStrFmt(566, {SessionState().ActiveClientId}), UtilityFolders().IRSTAXDirectory, kIrstaxFilter, file))
        RunIrstaxImport(file, file.fileName());
}

void TFormTemplate::RunIrstaxImport(QFile& file, const QString& fileName)
{
    // This comes before the cursor, the meter and the bookmark, so an abort here leaves nothing to
    // restore.
    if (!TEfileSession::Settle(fileName))
        ErrorAbort(TEfileSession::InUseText(fileName));
    const QString order = txForm.IndexName();
    const bool wasEmpty = RecordCount() == 0;
    // An empty table has no row to mark, so RestoreAfterImport gets a null pointer instead of a
    // bookmark.
    const TBookmark position = wasEmpty ? TBookmark() : txForm.GetBookmark();
    // An error is held here, not let through, so that the closing steps below run first; it is
    // raised again at the very end.
    std::exception_ptr failure;
    IrstaxShowMeter(int(file.size() / kIrstaxRecordLength));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so each one set needs one restore. The flag tells the closing
    // steps whether one is still up: yes after a failed pass, no after a cancelled dialog.
    bool waiting = true;
    try {
        TIrstaxRun run;
        const int payees = CountIrstaxImport(file, fileName, run);
        QApplication::restoreOverrideCursor();
        waiting = false;
        // CountIrstaxImport creates fmIRSTAX on first use, so the dialog cannot be touched before
        // that call.
        fmIRSTAX->SetFileSpec(fileName);
        // Cancelling leaves through the EAbort handler below, which reports nothing; no record has
        // been written at this point.
        if (Prompter().RunDialog(*fmIRSTAX) != QDialog::Accepted)
            Abort();
        run.Amounts = fmIRSTAX->IncludePaymentInfo();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waiting = true;
        WriteIrstaxImport(file, fileName, run, payees);
    } catch (const EAbort&) {
    } catch (...) {
        failure = std::current_exception();
    }
    // The final block; the transaction is already committed or rolled back.
    if (auto* main = MainWindow())
        main->ShowNotification(QString(), QString());
    RefreshFilerHeader();
    if (waiting)
        QApplication::restoreOverrideCursor();
    // Cleared here and not in WriteIrstaxImport, so that an exception out of the second pass
    // clears it too.
    FImporting = false;
    file.close();
    RestoreAfterImport(order, wasEmpty ? nullptr : &position);
    if (failure)
        std::rethrow_exception(failure);
}

// The first pass; raises string 1054 when the file holds nothing for this
// filer and form. Returns the count of payee records.
int TFormTemplate::CountIrstaxImport(QFile& file, const QString& fileName, TIrstaxRun& run)
{
    const TReturnType* type = FindReturnTypeOfForm(FFormName);
    // A form without a return type gets an empty code and, further down, zero counts, so it ends
    // in the same error 1054 as a file without matching records.
    run.ReturnType = type ? QLatin1String(type->Code) : QString();
    run.FilerTin = TReturnRules::ClientText(QStringLiteral("TIN"));
    run.SettlementEntity = TReturnRules::ClientFlag(QStringLiteral("T99KPSE"));
    run.Step = IrstaxStepMeter;
    if (auto* main = MainWindow())
        main->ShowProgressNotice(QStringLiteral("Reading..."), fileName, kIrstaxReadingThreshold,
                                 main->MeterMaximum());
    const TIrstaxCounts counts = type ? CountIrstaxRecords(file, run) : TIrstaxCounts();
    // Cleared so that the copy made for the second pass does not step the meter while reading;
    // that pass steps it once for each posted record.
    run.Step = nullptr;
    if (auto* main = MainWindow())
        main->ShowNotification(QString(), QString());
    // Tested before the counts: a failed read can leave them at zero, and the message would then
    // blame the contents.
    if (file.error() != QFileDevice::NoError)
        ErrorAbortFmt(kIrstaxReadFailed, {fileName});
    if (counts.Payers == 0 || counts.Payees == 0)
        ErrorAbortFmtById(1054, {fileName, FFormName});
    if (auto* main = MainWindow()) {
        main->ClearMessagePane();
        main->MeterHide();
    }
    if (!fmIRSTAX)
        fmIRSTAX = new TfmIRSTAX; // lives to the end of the run, as at start
    fmIRSTAX->SetARecordCount(counts.Payers);
    fmIRSTAX->SetBRecordCount(counts.Payees);
    return counts.Payees;
}

void TFormTemplate::WriteIrstaxImport(QFile& file, const QString& fileName, const TIrstaxRun& run, int payees)
{
    txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
    DisableChildControls(this, true);
    IrstaxShowMeter(payees);
    // The first pass moved this same open file, so the second has to go back to the start.
    if (!file.seek(0))
        ErrorAbortFmt(kIrstaxReadFailed, {fileName});
    if (auto* main = MainWindow())
        main->ShowProgressNotice(QStringLiteral("Importing..."), fileName, kIrstaxImportingThreshold, payees);
    FImporting = true;
    TFormTransaction transaction(FWDM->ZOZEVidiRuroBase, &txForm);
    TIrstaxRun writing = run;
    const int before = RecordCount();
    int posted = 0;
    writing.Posted = [&] {
        IrstaxStepMeter();
        // Counts on from the records already there: with 250 before the import, the third post
        // reports 253.
        StepProgress(kIrstaxCountStep, before + ++posted);
    };
    WriteIrstaxRecords(file, txForm, FDescription, writing);
    // A read that broke off must be noticed before the commit, or the records written so far would
    // be kept.
    if (file.error() != QFileDevice::NoError)
        ErrorAbortFmt(kIrstaxReadFailed, {fileName});
    transaction.Commit();
}
