// The template's file commands that move returns through files: Backup and
// Restore of one form type of one client, Export and Print and Mail. The
// files are the frame's (FormFiles, FormRestore); the window chooses folder,
// name and columns, from its description where the table does not decide.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>

#include "clients/LocCli.h"
#include "foundation/CsvWriter.h"
#include "foundation/DBControls.h"
#include "foundation/FWDMod.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/FormRestore.h"
#include "frame/ReturnRules.h"
#include "foundation/uExportOptions.h"
#include "foundation/ProgramSettings.h"

namespace {

// Handed to ShowProgressNotice with the full record count, which includes the leading record that
// is not a return.
constexpr int kExchangeRestoreNoticeThreshold = 100;
// Passed to StepProgress with a running count that starts at 1.
constexpr int kExchangeRestoreCountStep = 100;

// The four placeholders are filled by position: form name, client, file name, folder. A change in
// their order here needs the same change in ExchangeConfirmWrite.
const QString kExchangeProceedText = QStringLiteral(
    "%s forms for client \"%s\" will be written to\r\n\r\nFile Spec: %s\r\nIn Folder: %s\r\n\r\nOkay to proceed?");

// The backup folder falls back to the program's backup folder when it is gone.
void ExchangeCheckBackupFolder()
{
    // Qt stacks override cursors, so each set must be matched by one restore or the wait cursor
    // would stay on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The setting itself is replaced, not a local copy, so the dialogs opened afterwards start
    // from the fallback. A path that names a plain file fails isDir and is replaced too.
    if (UtilityFolders().ClientBackupFolder.isEmpty() || !QFileInfo(UtilityFolders().ClientBackupFolder).isDir())
        UtilityFolders().ClientBackupFolder = ProgramFolders().BackupDir;
    QApplication::restoreOverrideCursor();
}

QString ExchangeJoinPath(const QString& folder, const QString& name)
{
    // The name is appended as it is, so the separator between the two has to come from
    // AddTrailingBackslash.
    return AddTrailingBackslash(QDir::fromNativeSeparators(folder)) + name;
}

// The names of the columns the form's table has.
QStringList ExchangeNames(const TFormDescription& form, std::span<const char* const> names)
{
    // The order of the given names is kept, and a name the table lacks is dropped silently. One
    // list can therefore serve forms whose tables differ.
    QStringList list;
    for (const char* name : names)
        if (HasColumn(form, name))
            list << QLatin1String(name);
    return list;
}

// Only fields the form offers are written, whatever a stored list names.
QStringList ExchangeOffered(const QStringList& names, const QStringList& offered)
{
    // The result takes its order from names but its spelling from offered, and holds no field
    // twice. With names "tin, Name1, TIN, Old" and offered "Name1, TIN" it is "TIN, Name1". The
    // case-sensitive contains is enough, because only offered spellings ever enter kept.
    QStringList kept;
    for (const QString& name : names)
        for (const QString& field : offered)
            if (name.compare(field, Qt::CaseInsensitive) == 0 && !kept.contains(field))
                kept << field;
    return kept;
}

// The filer's columns of the print-and-mail file, from the active client's row.
TFormFileFiler ExchangeFiler(const QString& telephoneLine)
{
    const auto text = [](const char* name) { return TReturnRules::ClientText(QLatin1String(name)); };
    const auto flag = [](const char* name) { return TReturnRules::ClientFlag(QLatin1String(name)); };
    TFormFileFiler filer;
    filer.Name1 = text("Name1");
    filer.Name2 = text("Name2");
    filer.Street1 = text("Street1");
    filer.Street2 = text("Street2");
    filer.Street3 = text("Street3");
    filer.City = text("City");
    filer.State = text("State");
    filer.Zip = text("Zip");
    filer.ZipExt = text("ZipExt");
    filer.Foreign = flag("Foreign");
    filer.TelephoneForQuestions = text("TelephoneForQuestions");
    // Not read from the client's row like the rest; the caller supplies it and may pass an empty
    // string.
    filer.TelephoneLine = telephoneLine;
    filer.Tin = text("TIN");
    filer.TinType = text("TINType");
    filer.Rtn = text("RTN");
    filer.PaymentSettlementEntity = flag("T99KPSE");
    filer.PaymentFacilitator = flag("T99KEPF");
    filer.OtherThirdParty = flag("T99KTPP");
    return filer;
}

// The settings a file run needs; the writers read what their file uses.
TFormFileContext ExchangeContext(const QString& formName, TRollForwardAvi& progress)
{
    // The context keeps a bare pointer to progress, so the caller's progress object must outlive
    // every use of the context. The callers declare it first, which also destroys it last.
    TFormFileContext context;
    context.FormName = formName;
    context.ClientId = SessionState().ActiveClientId;
    context.SuppressZero = DesktopSettings().SuppressZero;
    context.SuppressDashes = DesktopSettings().SuppressDashes;
    context.Progress = &progress;
    return context;
}

// "Okay to proceed?" before a file of a fixed name is written; caption "Create " + kind.
bool ExchangeConfirmWrite(const QString& formName, const QString& fileName, const QString& folder,
                          const QString& kind)
{
    const QString text = FormatText(kExchangeProceedText, {formName, SessionState().ActiveClientId, fileName, folder});
    // The second button, No, is the default, so a stray Enter writes nothing. Any answer other
    // than Yes counts as a refusal.
    return ShowMessageBox(text, QStringLiteral("Create ") + kind, mbYesNo, mbDefSecond, mbIconQuestion) == idYes;
}

} // namespace

// Nothing is remembered or written until both the folder dialog and the confirmation have been
// answered. The file name is fixed by client and form, so the user picks just the folder.
void TFormTemplate::muMainFileBackupClick()
{
    ExchangeCheckBackupFolder();
    TFileRequest request;
    request.Kind = TFileDialogKind::Folder;
    request.Caption = QStringLiteral("Select the folder for this backup");
    request.Directory = UtilityFolders().ClientBackupFolder;
    QString folder;
    if (!Prompter().AskFile(request, folder))
        return;
    const QString fileName = BackupFileName(SessionState().ActiveClientId, FFormName, FFormCode);
    if (!ExchangeConfirmWrite(FFormName, fileName, folder, QStringLiteral("Client Backup File")))
        return;
    // Stored after the confirmation, so answering No leaves the remembered folder as it was.
    UtilityFolders().ClientBackupFolder = folder;
    // A form whose description lists backup fields gets those, less the ones its table lacks. An
    // empty list means the fields are worked out from the table itself by BackupFieldList.
    const std::span<const char* const> ownFields = FDescription.Exchange.BackupFields;
    const QStringList fields = ownFields.empty() ? BackupFieldList(txForm) : ExchangeNames(FDescription, ownFields);
    if (auto* main = MainWindow())
        main->SetPrintMailFields(fields);

    TRollForwardAvi progress(MainWindowParent());
    const TFormFileContext context = ExchangeContext(FFormName, progress);
    // The leading :: selects the free function, not a member of the window. The lambda may capture
    // locals by reference because RunFileWriter calls it before returning.
    RunFileWriter([&] { ::WriteBackupFile(txForm, context, ExchangeJoinPath(folder, fileName), fields); });
}

// Reads and checks the whole file and asks every question before RunRestore touches the table, so
// cancelling at any point leaves the existing returns alone.
void TFormTemplate::muMainFileRestoreClick()
{
    ExchangeCheckBackupFolder();
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = FormatText(QStringLiteral("Restore %s Backup for Client \"%s\""), {FFormName, FClientId});
    request.Directory = UtilityFolders().ClientBackupFolder;
    request.Filter = RestoreDialogFilter(FFormName, FFormCode);
    request.DefaultSuffix = PadLeftZeros(3, FFormCode);
    QString fileName;
    if (!Prompter().AskFile(request, fileName) || fileName.isEmpty())
        return;

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ErrorAbortFmt(QStringLiteral("%s\r\n\r\nFile could not be opened"), {fileName});
    // The complete file is held in memory and closed here, so it is not kept open while the
    // questions below wait for an answer.
    const QList<QStringList> records = ReadBackupRecords(file.readAll());
    file.close();
    // The first record is not a return, so a file with that record alone counts as empty too.
    // Three records mean two returns.
    if (records.size() <= 1)
        ErrorAbortFmt(QStringLiteral("%s\r\n\r\nFile is empty"), {fileName});
    const int returns = int(records.size() - 1);
    if (!ConfirmRestore(FormatText(QStringLiteral("The selected file,\r\n\r\n%s\r\n\r\ncontains %u return(s)."),
                                   {fileName, returns})))
        Abort();
    // Stays false when the table has no returns, since there is then nothing to ask about.
    bool erase = false;
    if (RecordCount() > 0) {
        // Cancel is the default. Closing the box or any other answer besides Yes and No gives up
        // the restore, while No goes on with erase left false.
        const int answer = ShowMessageBox(QStringLiteral("Do you want to erase the existing returns prior to restoring?"),
                                          request.Caption, mbYesNoCancel, mbDefThird, mbIconQuestion);
        if (answer != idYes && answer != idNo)
            Abort();
        erase = answer == idYes;
    }
    RunRestore(fileName, records, erase);
}

// Puts the window into its importing state, runs the records through RestoreBackupRecords and
// brings the window back through finish, whether the restore succeeds or throws.
void TFormTemplate::RunRestore(const QString& fileName, const QList<QStringList>& records, bool erase)
{
    if (auto* main = MainWindow()) {
        main->ShowProgressNotice(QStringLiteral("Restoring..."), fileName, kExchangeRestoreNoticeThreshold,
                                 int(records.size()));
        // The leading record is not metered: 250 records give a range of 249. The lower bound of 1
        // keeps the range from being zero.
        main->MeterStart(std::max(int(records.size()) - 1, 1));
    }
    // Shared by the success and the failure path, so it assumes nothing about how far the restore
    // came. A new step that changes window state below needs its counterpart here.
    const auto finish = [this] {
        if (auto* main = MainWindow()) {
            main->MeterHide();
            main->ShowNotification(QString(), QString());
        }
        // Must be cleared before the First call below, or that return would be read while the
        // window still counts as importing.
        FImporting = false;
        // The first return read again with the rules on: its calculated fields and notes glyph.
        if (txForm.Active() && txForm.State() == TDataSetState::Browse && !txForm.IsEmpty())
            txForm.First();
        QApplication::restoreOverrideCursor();
        DisableChildControls(this, false);
        FBinder->RefreshControls();
        SetRecordCount(RecordCount());
        RefreshFilerHeader();
    };
    FImporting = true;
    DisableChildControls(this, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TRestoreRun run;
    run.ClientId = FClientId;
    run.Erase = erase;
    int count = 0;
    // The step counts before it reports, so the first record shows as 1. It refers to the local
    // count and must not be called after this method returns.
    run.Step = [this, &count] {
        if (auto* main = MainWindow())
            main->MeterStep();
        StepProgress(kExchangeRestoreCountStep, ++count);
    };
    try {
        // Everything thrown is caught, an abort included, so that the controls and cursor come
        // back before the exception travels on.
        RestoreBackupRecords(txForm, records, run);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TFormTemplate::muMainFileExportClick()
{
    // The description's own chosen fields win, and ExportDefaultChosen stands in when there are
    // none. Both go through ExchangeNames, so a default the table lacks is not offered.
    const std::span<const char* const> chosen = FDescription.Exchange.ExportChosen;
    const TExportLists defaults{ExchangeNames(FDescription, chosen.empty() ? ExportDefaultChosen() : chosen),
                                ExchangeNames(FDescription, FDescription.Exchange.ExportAvailable)};
    // The union of both default lists is the full set a user may export. It filters the stored
    // lists when the dialog opens and the chosen fields again when the file is written.
    const QStringList offered = defaults.Chosen + defaults.Available;
    const TExportLists stored = ReadExportLists(FFormName, defaults);
    TfmExportOptions chooser;
    chooser.setWindowIcon(windowIcon());
    chooser.SetTitle(windowTitle());
    chooser.SetFileName(ProposedExportFileName(SessionState().ActiveClientId, FFormName));
    chooser.SetExportDir(ProgramFolders().ExportDir);
    chooser.SrcList->clear();
    chooser.DstList->clear();
    chooser.IncludeVoids->setEnabled(true);
    chooser.IncludeHeader->setChecked(true);
    chooser.SetAvailableFields(JoinCsvLine(ExchangeOffered(stored.Available, offered)));
    chooser.SetSelectedFields(JoinCsvLine(ExchangeOffered(stored.Chosen, offered)));
    // offered is captured by value, so the callback has its own copy whenever the dialog calls it.
    // The window and the dialog are used by reference and must still exist then.
    chooser.SetOnExport(
        [this, offered](TfmExportOptions& dialog, const QString& fileName, const QStringList& fields, bool header) {
            // The selection is saved before the writing starts, so it is kept even if the export
            // then fails.
            WriteExportLists(FFormName, {dialog.SelectedFields(), dialog.AvailableFields()});
            TRollForwardAvi progress(MainWindowParent());
            progress.setWindowTitle(QStringLiteral("Exporting..."));
            const TFormFileContext context = ExchangeContext(FFormName, progress);
            RunFileWriter([&] {
                ::WriteExportFile(txForm, context, fileName, ExchangeOffered(fields, offered), header,
                                dialog.IncludeVoids->isChecked());
            });
        },
        this);
    Prompter().RunDialog(chooser);
}

// Unlike Backup, this asks for no folder: the file goes to the program's own print-and-mail folder
// under a name made from client and form code.
void TFormTemplate::muMainFilePrintandMailClick()
{
    if (!ClientMayFile())
        return;
    const QString fileName = PrintAndMailFileName(SessionState().ActiveClientId, FFormCode);
    if (!ExchangeConfirmWrite(FFormName, fileName, ProgramFolders().PmailDir, QStringLiteral("Print and Mail File")))
        return;
    // There is no fallback to the table's fields here, so a form with an empty description list
    // passes an empty list.
    const QStringList fields = ExchangeNames(FDescription, FDescription.Exchange.PrintAndMailFields);
    if (auto* main = MainWindow())
        main->SetPrintMailFields(fields);
    TRollForwardAvi progress(MainWindowParent());
    const TFormFileContext context = ExchangeContext(FFormName, progress);
    // Without the data module the telephone line is left empty instead of being looked up.
    const TFormFileFiler filer = ExchangeFiler(FWDM ? PayerTelephoneLine() : QString());
    RunFileWriter([&] {
        ::WritePrintAndMailFile(txForm, context, filer, ExchangeJoinPath(ProgramFolders().PmailDir, fileName), fields, true);
    });
}

// The window's controls stay disabled while a file is written.
void TFormTemplate::RunFileWriter(const std::function<void()>& write)
{
    // Any exception from write passes through unchanged after the controls are enabled again, so
    // callers need no cleanup of their own.
    DisableChildControls(this, true);
    try {
        write();
    } catch (...) {
        DisableChildControls(this, false);
        throw;
    }
    DisableChildControls(this, false);
}
