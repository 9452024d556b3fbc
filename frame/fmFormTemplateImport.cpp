// The template's text import: the file, the two dialogs and the window's
// state around the frame's engine (TextImport). One transaction covers both
// passes and is committed in the final block however the import ends, so
// the rows posted before a failing line stay.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRadioButton>
#include <algorithm>

#include "foundation/DBControls.h"
#include "foundation/Errors.h"
#include "foundation/fmErrorLog.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/StrTable.h"
#include "frame/FormRestore.h"
#include "frame/FormTransaction.h"
#include "frame/TextImport.h"
#include "frame/uASCImportDialog.h"
#include "frame/uTwoPass.h"
#include "platform/Abort.h"

namespace {

// Passed to ShowProgressNotice together with the number of lines in the file.
constexpr int kImportNoticeThreshold = 500;
constexpr int kImportCountStep = 100;

// Linux file names keep their case, and the e-file writes "IRSTAX" without a dot.
const QString kImportFilter =
    QStringLiteral("Text files (*.txt *.TXT);;IRSTAX files (IRSTAX* irstax*);;All files (*)");

void ImportFailedBox(const QString& text)
{
    ShowMessageBox(text, LoadStr(502), mbOK, mbDefFirst, mbIconStop);
}

// The lines a roll-up of unique keys left out, after the import's end.
void ImportSkippedBox(const TImportUniqueKey& key, int taken, int skipped)
{
    // taken includes the skipped lines, so the imported number is the difference: 120 taken with 5
    // skipped shows 115.
    Prompter().Beep(TBeepKind::Default);
    ShowMessageBox(QStringLiteral("Records Imported = ") + QString::number(taken - skipped) + QStringLiteral("\r\n")
                       + QLatin1String(key.CountText) + QString::number(skipped),
                   QLatin1String(key.Title), mbOK, mbDefFirst, mbIconInformation);
}

// Saves the lines a roll-up could not place for a second import, and shows the log.
void KeepOverflowLines(TfmErrorLog& log, const QString& path, const QStringList& lines)
{
    // The file is written before the log mentions it, so the summary cannot name a file that
    // failed to be created. A framework error on the way becomes an abort message with the path.
    try {
        WriteOverflowFile(path, lines);
        for (const char* line : {"============= IMPORTANT - PLEASE READ =============", "",
                                 "THE EMPLOYEES SHOWN ABOVE WERE NOT IMPORTED BECAUSE",
                                 "EACH REQUIRES A SEPARATE W2, WHICH CANNOT BE CREATED", "BY THE ROLLUP PROCEDURE.", "",
                                 "FORMWELL HAS CREATED THE TEMPORARY TEXT FILE", ""})
            log.AddSummaryLine(QLatin1String(line));
        // Upper case is for display alone; the file on disk keeps the case of path, which matters
        // where file names are case-sensitive.
        log.AddSummaryLine(path.toUpper());
        log.AddSummaryLine(QString());
        log.AddSummaryLine(QStringLiteral("WHICH MUST ALSO BE IMPORTED TO COMPLETE THIS SESSION."));
        log.show();
    } catch (const EFwError&) {
        ErrorAbort(QStringLiteral("Unable to error log = ") + path);
    }
}

} // namespace

// The remembered text folder is passed by reference and updated by the choice. A description
// without a filter of its own gets kImportFilter.
void TFormTemplate::muMainFileImportTextClick()
{
    QFile file;
    const TFormTextImport& import = FDescription.TextImport;
    if (ChooseImportFile(LoadStrFmt(535, {SessionState().ActiveClientId}), UtilityFolders().TextDirectory,
                         import.Filter ? QString::fromLatin1(import.Filter) : kImportFilter, file,
                         QString::fromLatin1(import.SelectedFilter)))
        RunTextImport(file, file.fileName());
}

// Returns true with file open for reading, and the caller then has to close it. A cancelled dialog
// gives false, while a file that cannot be opened ends in an error instead.
bool TFormTemplate::ChooseImportFile(const QString& caption, QString& folder, const QString& filter, QFile& file,
                                     const QString& selectedFilter)
{
    // Settings are reloaded before folder is read for the dialog's starting directory.
    if (auto* main = MainWindow())
        main->ReloadSettings();
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = caption;
    request.Directory = folder;
    request.Filter = filter;
    request.SelectedFilter = selectedFilter;
    QString fileName;
    const bool chosen = Prompter().AskFile(request, fileName);
    activateWindow();
    if (!chosen || fileName.isEmpty())
        return false;
    // Set before the open is tried, so the folder is remembered even when the file cannot be
    // opened.
    folder = QFileInfo(fileName).absolutePath();
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ErrorAbortFmt(QStringLiteral("%s\r\n\r\nFile could not be opened"), {fileName});
    return true;
}

// Checks the file, asks for the options, then writes. Each way out, be it success, bad file,
// cancel or unexpected error, falls through to the same closing steps, so those must work from any
// stage reached.
void TFormTemplate::RunTextImport(QFile& file, const QString& fileName)
{
    // Saved because WriteTextImport switches to another index; RestoreAfterImport puts this one
    // back.
    const QString order = txForm.IndexName();
    std::exception_ptr failure;
    TTextImportCounts counts;
    bool clean = false; // ended without an error, an abort or a logged line
    // Tells whether the wait cursor set here is still on the stack. It is taken off while the
    // dialogs are open, and an exception can arrive in either state, so the closing steps restore
    // it only when this is true.
    bool waiting = true;
    bool filtered = false;
    int skipped = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    TFormTransaction transaction(FWDM->ZOZEVidiRuroBase, &txForm);
    try {
        // The first pass fills counts, which the dialogs show and the meter uses, and stops a file
        // that does not fit before a row is changed.
        CheckImportFile(file, FDescription, SessionState().ActiveClientId, counts);
        QApplication::restoreOverrideCursor();
        waiting = false;
        // Abort throws into the EAbort handler below, so a cancelled dialog ends without a message
        // but still runs the closing steps.
        if (!AskTextImportOptions(fileName, counts, filtered))
            Abort();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waiting = true;
        clean = WriteTextImport(file, fileName, counts, filtered, skipped);
    } catch (const EBadImportFile&) {
        ImportFailedBox(LoadStrFmt(1010, {fileName, FFormName}));
    } catch (const EBadImportData& error) {
        ImportFailedBox(LoadStrFmt(1011, {fileName, error.Message(), QString::number(counts.Lines)}));
    } catch (const EAbort&) {
    } catch (...) {
        // Held until the window is usable again, then rethrown at the very end. Throwing from here
        // would skip the commit and the cleanup.
        failure = std::current_exception();
    }
    // The final block: what was posted stays.
    transaction.Commit();
    RefreshFilerHeader();
    if (waiting)
        QApplication::restoreOverrideCursor();
    if (auto* main = MainWindow())
        main->ClearMessagePane();
    // Both flags go off before RestoreAfterImport moves to the first return, so that return is
    // read under the normal rules.
    FImporting = false;
    Rules().TextImportActive = false;
    file.close();
    RestoreAfterImport(order, nullptr);
    // After the restore, which takes any notice down.
    if (skipped > 0)
        ImportSkippedBox(FDescription.TextImport.UniqueKey, filtered ? counts.ClientLines : counts.Lines, skipped);
    // Shown after RestoreAfterImport, which clears notifications. A description without a title
    // gives no notice.
    if (clean && FDescription.TextImport.SuccessTitle)
        if (auto* main = MainWindow())
            main->ShowNotification(QLatin1String(FDescription.TextImport.SuccessTitle), fileName);
    if (failure)
        std::rethrow_exception(failure);
}

// A null position moves to the first return; otherwise the bookmark is tried. The table is opened
// before the index is set and the cursor moved, since an erase in WriteTextImport closes it for a
// while.
void TFormTemplate::RestoreAfterImport(const QString& order, const TBookmark* position)
{
    if (!txForm.Active())
        txForm.Open();
    txForm.SetIndexName(order);
    DisableChildControls(this, false);
    if (!position) {
        txForm.First();
    } else {
        try {
            txForm.GotoBookmark(*position);
        } catch (const std::exception&) {
            // A bookmark whose row can no longer be reached is no reason to fail, so the data is
            // read again instead.
            txForm.Refresh();
        }
    }
    FBinder->RefreshControls();
    SetDataState(DataSource.State());
    SetRecordCount(RecordCount());
    if (auto* main = MainWindow()) {
        main->MeterHide();
        main->ShowNotification(QString(), QString());
    }
    FocusHome();
}

// Up to three questions in turn: the client filter, the confirmation with the count, and the
// two-pass options. Refusing any of them returns false, and the caller aborts.
bool TFormTemplate::AskTextImportOptions(const QString& fileName, const TTextImportCounts& counts, bool& filtered)
{
    const QFileInfo info(fileName);
    if (!fmASCImportDialog)
        fmASCImportDialog = new TfmASCImportDialog; // lives to the end of the run, as at start
    TfmASCImportDialog& filter = *fmASCImportDialog;
    filter.SetTaxForm(FFormName);
    filter.SetImportFolder(UtilityFolders().TextDirectory);
    filter.SetImportFile(info.fileName());
    filter.SetClientId(SessionState().ActiveClientId);
    filter.SetTotalCount(counts.Lines);
    filter.SetFilteredCount(counts.ClientLines);
    // The filter dialog is skipped when the file carries no client ids, as there is nothing to
    // filter by.
    if (counts.HasClientIds && Prompter().RunDialog(filter) != QDialog::Accepted)
        return false;
    // The dialog object is reused between imports and may still hold an earlier choice, so its
    // filter counts only if this file has client ids.
    filtered = counts.HasClientIds && filter.FilterByClient();
    // A file of 300 lines with 40 for this client asks about 40 when filtered and 300 when not.
    const int count = filtered ? counts.ClientLines : counts.Lines;
    if (ConfirmImport(QStringLiteral("File specification ") + info.fileName() + QStringLiteral(" in folder")
                      + QStringLiteral("\r\n") + UtilityFolders().TextDirectory + QStringLiteral(" contains ")
                      + QString::number(count)
                      + QStringLiteral(" record(s).")) != idYes)
        return false;
    if (!fmTwoPass)
        fmTwoPass = new TfmTwoPass;
    if (FDescription.TextImport.UniqueKey.Field)
        fmTwoPass->UseVinOptions();
    // The file of the lines an earlier roll-up could not place: one row each.
    const char* overflow = FDescription.TextImport.OverflowFile;
    // The file name is upper-cased before comparing, so the description has to give its name in
    // capitals to match.
    if (overflow && info.fileName().toUpper() == QLatin1String(overflow)) {
        fmTwoPass->chEraseExisting->setChecked(false);
        fmTwoPass->rbAppend->setChecked(true);
        return true;
    }
    return Prompter().RunDialog(*fmTwoPass) == QDialog::Accepted;
}

// Returns true when no line had to be kept for a second import. Lines left out over a unique key
// do not change the result; they are counted in skipped.
bool TFormTemplate::WriteTextImport(QFile& file, const QString& fileName, const TTextImportCounts& counts,
                                    bool filtered, int& skipped)
{
    txForm.SetIndexName(QStringLiteral("IX_DEFAULT"));
    DisableChildControls(this, true);
    if (auto* main = MainWindow()) {
        main->MeterStart(std::max(counts.Lines, 1));
        main->ShowProgressNotice(QStringLiteral("Importing..."), fileName, kImportNoticeThreshold, counts.Lines);
        main->ShowReturnCount(0);
    }
    FImporting = true;
    Rules().TextImportActive = true; // new rows take no typed-entry defaults
    // The check has already used this open file, so reading must start again from the beginning.
    file.seek(0);
    QCoreApplication::processEvents();
    if (fmTwoPass->EraseExisting()) {
        // The table is closed while it is emptied. If emptying fails it is opened again before the
        // error goes on, so the closing steps find an open table.
        txForm.Close();
        try {
            EmptyFormTable(txForm);
        } catch (...) {
            txForm.Open();
            throw;
        }
        txForm.Open();
    }
    TTextImportRun run;
    run.ClientId = SessionState().ActiveClientId;
    run.FilterByClient = filtered;
    run.Rollup = fmTwoPass->SelectedItem() == 1;
    run.IsCfspState = [](const QString& state) { return FWDM->IsCFSPState(state); };
    run.Step = [] {
        if (auto* main = MainWindow())
            main->MeterStep();
    };
    // Taken after a possible erase, so the shown count continues from the rows that remain: with
    // 40 kept, the first posted row shows 41.
    const int before = RecordCount();
    int posted = 0;
    run.Posted = [&] { StepProgress(kImportCountStep, before + ++posted); };
    // Counts straight into the caller's variable, so the number survives an exception from the
    // import.
    run.Skipped = [&skipped] { ++skipped; };
    const char* overflow = FDescription.TextImport.OverflowFile;
    // Without an overflow file in the description no Overflowed handler is set, and the warning
    // log is left alone.
    if (!overflow) {
        WriteImportLines(file, txForm, FDescription, run);
        return true;
    }
    run.ClientState = ActiveClientRow().FieldByName(QStringLiteral("State")).AsString().trimmed();
    WarningLog().Clear();
    QStringList failed;
    // The original text goes to the file for the second import, while the log gets its own wording
    // of the same line.
    run.Overflowed = [&](int, const QString& text, const QString& logLine) {
        failed << text;
        WarningLog().AddLine(logLine);
    };
    const QString path = QFileInfo(fileName).absolutePath() + u'/' + QLatin1String(overflow);
    try {
        WriteImportLines(file, txForm, FDescription, run);
    } catch (...) {
        // Rows posted before the error are committed by the caller, so the lines that could not be
        // placed are saved here too before the error goes on.
        if (!failed.isEmpty())
            KeepOverflowLines(WarningLog(), path, failed);
        throw;
    }
    if (failed.isEmpty()) {
        // With nothing left over, a file from an earlier import would mislead, so it is removed.
        // When that file itself was just imported, path can be the same file.
        QFile::remove(path);
        return true;
    }
    KeepOverflowLines(WarningLog(), path, failed);
    // A false result keeps the caller from showing the success notice while lines still wait for
    // their own import.
    return false;
}
