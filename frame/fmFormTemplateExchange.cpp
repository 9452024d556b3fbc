// The template's file commands that move returns through files: Backup and
// Restore of one form type of one client. The files are the frame's
// (FormFiles, FormRestore); the window chooses folder, name and columns.
#include "frame/fmFormTemplate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include "clients/LocCli.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StrTable.h"
#include "frame/FormFiles.h"
#include "frame/FormRestore.h"
#include "shell/Main.h"
#include "shell/Settings.h"

namespace {

constexpr int kExchangeRestoreNoticeThreshold = 100;
constexpr int kExchangeRestoreCountStep = 100;

const QString kExchangeProceedText = QStringLiteral(
    "%s forms for client \"%s\" will be written to\r\n\r\nFile Spec: %s\r\nIn Folder: %s\r\n\r\nOkay to proceed?");

// The backup folder falls back to the program's backup folder when it is gone.
void ExchangeCheckBackupFolder()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ClientBackupFolder.isEmpty() || !QFileInfo(ClientBackupFolder).isDir())
        ClientBackupFolder = BackupDir;
    QApplication::restoreOverrideCursor();
}

QString ExchangeJoinPath(const QString& folder, const QString& name)
{
    return AddTrailingBackslash(QDir::fromNativeSeparators(folder)) + name;
}

} // namespace

void TFormTemplate::muMainFileBackupClick()
{
    ExchangeCheckBackupFolder();
    TFileRequest request;
    request.Kind = TFileDialogKind::Folder;
    request.Caption = QStringLiteral("Select the folder for this backup");
    request.Directory = ClientBackupFolder;
    QString folder;
    if (!Prompter().AskFile(request, folder))
        return;
    const QString fileName = BackupFileName(ActiveClientId, FFormName, FFormCode);
    const QString text = FormatText(kExchangeProceedText, {FFormName, ActiveClientId, fileName, folder});
    if (ShowMessageBox(text, QStringLiteral("Create Client Backup File"), mbYesNo, mbDefSecond, mbIconQuestion) != idYes)
        return;
    ClientBackupFolder = folder;
    const QStringList fields = BackupFieldList(txForm);
    if (fwMain)
        fwMain->PrintMailFields = fields;

    TRollForwardAvi progress(fwMain);
    TFormFileContext context;
    context.FormName = FFormName;
    context.ClientId = ActiveClientId;
    context.Progress = &progress;
    DisableChildControls(this, true);
    try {
        WriteBackupFile(txForm, context, ExchangeJoinPath(folder, fileName), fields);
    } catch (...) {
        DisableChildControls(this, false);
        throw;
    }
    DisableChildControls(this, false);
}

void TFormTemplate::muMainFileRestoreClick()
{
    ExchangeCheckBackupFolder();
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = FormatText(QStringLiteral("Restore %s Backup for Client \"%s\""), {FFormName, FClientId});
    request.Directory = ClientBackupFolder;
    request.Filter = RestoreDialogFilter(FFormName, FFormCode);
    request.DefaultSuffix = PadLeftZeros(3, FFormCode);
    QString fileName;
    if (!Prompter().AskFile(request, fileName) || fileName.isEmpty())
        return;

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ErrorAbortFmt(QStringLiteral("%s\r\n\r\nFile could not be opened"), {fileName});
    const QList<QStringList> records = ReadBackupRecords(file.readAll());
    file.close();
    if (records.size() <= 1)
        ErrorAbortFmt(QStringLiteral("%s\r\n\r\nFile is empty"), {fileName});
    const int returns = int(records.size() - 1);
    if (!ConfirmRestore(FormatText(QStringLiteral("The selected file,\r\n\r\n%s\r\n\r\ncontains %u return(s)."),
                                   {fileName, returns})))
        Abort();
    bool erase = false;
    if (RecordCount() > 0) {
        const int answer = ShowMessageBox(QStringLiteral("Do you want to erase the existing returns prior to restoring?"),
                                          request.Caption, mbYesNoCancel, mbDefThird, mbIconQuestion);
        if (answer != idYes && answer != idNo)
            Abort();
        erase = answer == idYes;
    }
    RunRestore(fileName, records, erase);
}

void TFormTemplate::RunRestore(const QString& fileName, const QList<QStringList>& records, bool erase)
{
    if (fwMain) {
        fwMain->ShowProgressNotice(QStringLiteral("Restoring..."), fileName, kExchangeRestoreNoticeThreshold,
                                   int(records.size()));
        fwMain->Meter->setRange(0, std::max(int(records.size()) - 1, 1));
        fwMain->Meter->setValue(0);
        fwMain->Meter->show();
    }
    const auto finish = [this] {
        if (fwMain) {
            fwMain->Meter->hide();
            fwMain->ShowNotification(QString(), QString());
        }
        FImporting = false;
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
    run.Step = [this, &count] {
        if (fwMain)
            fwMain->Meter->setValue(fwMain->Meter->value() + 1);
        StepProgress(kExchangeRestoreCountStep, ++count);
    };
    try {
        RestoreBackupRecords(txForm, records, run);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
