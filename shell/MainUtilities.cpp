// The main window's utility commands: bulk TIN matching files and responses,
// backup and restore, the logged users, the database locations, the postal
// service and the country codes.
#include "shell/Main.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>

#include "foundation/DBControls.h"
#include "foundation/DesktopLinks.h"
#include "foundation/FWDMod.h"
#include "foundation/IntelligentMailBarcode.h"
#include "foundation/Pelm.h"
#include "foundation/PelmMessages.h"
#include "foundation/StrTable.h"
#include "frame/fmTxChild.h"
#include "platform/Query.h"
#include "shell/BulkTinRequest.h"
#include "foundation/EfileFolders.h"
#include "foundation/InstallSettings.h"
#include "foundation/ProgramSettings.h"
#include "shell/uBulkTINReport.h"
#include "clients/LocCli.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "foundation/StatusPane.h"
#include "shell/fwBack.h"
#include "shell/uCountryCodes.h"
#include "shell/uDownloadServicePack.h"
#include "shell/uFormsDivision.h"
#include "shell/uLoggedUsers.h"

#include <QScopeGuard>

namespace {

// Both creation commands share one handler, which tells them apart by this object name. It must
// stay equal to the name used in ConnectUtilityCommands.
const QString kMainUtilitiesMissingTinItem = QStringLiteral("muMainModuleCreateaMissingTINResponseFile");

// Answers false also when the database is not connected, so the caller cannot tell that case from
// an unknown ID.
bool MainUtilitiesClientExists(const QString& clientId)
{
    if (!FWDM || !FWDM->ZOZEVidiRuroBase.connected())
        return false;
    // The ID goes in as a parameter, so quotes in the typed text cannot break the statement.
    TQuery query(&FWDM->ZOZEVidiRuroBase);
    query.SetSQL(QStringLiteral("SELECT Id FROM Client WHERE Id = :id"));
    query.ParamByName(QStringLiteral("id")).SetAsString(clientId);
    query.Open();
    // Being at the end right after opening means that no row matched.
    return !query.Eof();
}

// The client register's current client, when it can be read.
QString MainUtilitiesRegisterClient()
{
    // A register that cannot be read only costs the caller its suggested ID, so the exception ends
    // here and an empty ID is returned.
    try {
        if (FWDM && FWDM->Client.Active() && !FWDM->Client.IsEmpty())
            return FWDM->Client.FieldByName(QStringLiteral("Id")).AsString().trimmed();
    } catch (const std::exception&) {
    }
    return QString();
}

// ZIR.INI, section "databases": the data files of the installation.
void MainUtilitiesWriteLocation(const QString& key, const QString& path)
{
    IniFile ini(ZirIniPath());
    // A failed write is reported with the file's path and the reason given by the ini file.
    if (!ini.WriteString(QStringLiteral("databases"), key, path))
        ErrorAbort(QStringLiteral("Unable to write ") + ZirIniPath() + QStringLiteral("\r\n") + ini.ErrorString());
}

// A data-file dialog: the file must exist; its name is matched without regard to case.
QString MainUtilitiesAskDataFile(const QString& caption, const QString& filterTitle, const QString& fileName,
                                 const QString& current)
{
    QString pattern;
    // Each letter becomes a pair of both cases, other characters stay as they are: "FW2011.ABS"
    // turns into "[Ff][Ww]2011.[Aa][Bb][Ss]", which also finds "fw2011.abs" where file names are
    // case-sensitive.
    for (QChar c : fileName)
        pattern += c.isLetter() ? u'[' + QString(c.toUpper()) + QString(c.toLower()) + u']' : QString(c);
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = caption;
    request.FileName = current;
    // The dialog opens in the folder of the present file.
    request.Directory = QFileInfo(current).absolutePath();
    request.Filter = filterTitle + QStringLiteral(" (") + pattern + u')';
    QString chosen;
    // Cancelling gives an empty path, which both callers take as the end of the command.
    if (!Prompter().AskFile(request, chosen))
        return QString();
    // Made absolute, so a stored location does not depend on the working directory.
    return QFileInfo(chosen).absoluteFilePath();
}

QString MainUtilitiesQuoted(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

// Meant to run once: Qt adds a further connection each time, and a second run would make the
// commands act twice.
void TfwMain::ConnectUtilityCommands()
{
    // Looks an item up by object name and skips it when the menu does not have it.
    const auto on = [this](const char* name, auto handler) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            connect(item, &QAction::triggered, this, handler);
    };
    // These two need a lambda because the shared handler must know which item was chosen; the
    // plain signal does not say.
    for (const char* name : {"muMainModuleCreateBULKTIN", "muMainModuleCreateaMissingTINResponseFile"}) {
        QAction* item = MenuItem(QLatin1String(name));
        connect(item, &QAction::triggered, this, [this, item] { muMainModuleCreateBULKTINClick(item); });
    }
    on("muMainModuleRenameBULKTIN", &TfwMain::muMainModuleRenameBULKTINClick);
    on("muMainModuleProcessBULKTINResponse", &TfwMain::muMainModuleProcessBULKTINResponseClick);
    on("muMainModuleBackup", &TfwMain::muMainModuleBackupClick);
    on("muMainModuleLoggedUsers", &TfwMain::muMainModuleLoggedUsersClick);
    on("muMainHelpLocatePriorYear", &TfwMain::muMainHelpLocatePriorYearClick);
    on("muMainModuleReallocateDatabase", &TfwMain::muMainModuleReallocateDatabaseClick);
    on("muMainHelpCountryCodes", &TfwMain::muMainHelpCountryCodesClick);
    on("muMainHelpUSPS", &TfwMain::muMainHelpUSPSClick);
    pnCurrentUser->OnClick = [this] { muMainModuleLoggedUsersClick(); };
    // The enabled states are worked out each time the menu is about to open, so they need no
    // upkeep in between.
    connect(muMainModule, &QMenu::aboutToShow, this, &TfwMain::muMainModuleClick);
}

// ---- Bulk TIN matching -------------------------------------------------------------

void TfwMain::muMainModuleCreateBULKTINClick(QAction* item)
{
    // A null item, like the ordinary transmittal item, selects the request file.
    const bool missingTin = item && item->objectName() == kMainUtilitiesMissingTinItem;
    const TBulkTinFileKind kind = missingTin ? TBulkTinFileKind::MissingTin : TBulkTinFileKind::Request;
    // Suggests the session's client, and when there is none the one the register stands on.
    QString clientId = SessionState().ActiveClientId.isEmpty() ? MainUtilitiesRegisterClient() : SessionState().ActiveClientId;
    const QString title = missingTin ? QStringLiteral("Create a Missing TIN Response File")
                                     : QStringLiteral("Create a Bulk TIN Transmittal");
    // Repeats until the ID is blank or found. A rejected ID stays in clientId and is offered again
    // for correction; cancelling leaves the command.
    for (;;) {
        Prompter().Beep(TBeepKind::Default);
        QString answer;
        if (!Prompter().AskInput({title, QStringLiteral("Specific Client ID < leave blank for all clients >"), clientId},
                                 answer)) {
            ShowNotification(QString(), QString());
            return;
        }
        // " abc " becomes "ABC", and this form is used for the lookup, the file and the messages.
        clientId = answer.trimmed().toUpper();
        // Blank stands for all clients and is accepted without a lookup.
        if (clientId.isEmpty() || MainUtilitiesClientExists(clientId))
            break;
        ShowNotification(QStringLiteral("Error"),
                         QStringLiteral("Client ID ") + MainUtilitiesQuoted(clientId) + QStringLiteral(" not found?"));
    }
    // Removes a "not found" notice left by an earlier round of the loop.
    ShowNotification(QString(), QString());

    TFileRequest request;
    request.Kind = TFileDialogKind::Folder;
    request.Caption = QStringLiteral("Select a folder for your ")
        + (missingTin ? QStringLiteral("response file") : QStringLiteral("transmittal")) + QStringLiteral("...");
    request.Directory = BulkTinFolder();
    QString folder;
    if (!Prompter().AskFile(request, folder))
        return;

    // Used on failure and at the normal end. Hidden first, because a QProgressBar with the range 0
    // to 0 shows a moving busy bar.
    const auto hideMeter = [this] {
        Meter->hide();
        Meter->setRange(0, 0);
        Meter->setValue(0);
    };
    TBulkTinFileResult result;
    try {
        TScopedCursor cursor(Qt::WaitCursor);
        TBulkTinProgress progress;
        // The writer calls Start with the total and Step as it proceeds; the callbacks let it
        // drive the meter without knowing the window.
        progress.Start = [this](int total) {
            Meter->setRange(0, total);
            Meter->setValue(0);
            Meter->show();
        };
        progress.Step = [this] {
            // Capped because a QProgressBar ignores values outside its range: at 10 of 10 a
            // further step stays at 10.
            Meter->setValue(std::min(Meter->value() + 1, Meter->maximum()));
            // Lets the meter redraw during the run. Other events are handled here too, so handlers
            // of this window can run while the file is being written.
            QCoreApplication::processEvents();
        };
        result = WriteBulkTinFile(FWDM->ZOZEVidiRuroBase, kind, clientId, folder, progress);
    } catch (const EFwError& error) {
        // The meter goes first, since the code after the block, with its own hideMeter, is not
        // reached on an error.
        hideMeter();
        ErrorAbort(error.Message());
    }
    // Saved only after the file has been written, so a cancelled or failed run leaves the
    // remembered folder unchanged.
    SaveBulkTinFolder(folder);

    const QString fileName = QFileInfo(result.FilePath).fileName();
    const QString forClient = clientId.isEmpty() ? QString() : QStringLiteral(" for client ") + clientId;
    // Nothing written is a passing notice. A written file gets a message box that names it, its
    // folder and the count.
    if (result.Written == 0) {
        if (missingTin)
            ShowNotification(QStringLiteral("Create Response File"), QStringLiteral("No missing TINs detected") + forClient);
        else
            ShowNotification(QStringLiteral("Create Bulk TIN Transmittal"),
                             QStringLiteral("There are no TINs to be tested") + forClient);
    } else if (missingTin) {
        ShowMessageBox(QStringLiteral("Response file ") + MainUtilitiesQuoted(fileName)
                           + QStringLiteral("\r\n\r\nhas been written to folder\r\n\r\n") + folder
                           + QStringLiteral("\r\n\r\nTo print W-9s, open this response file using the selection\r\n\r\n")
                           + MainUtilitiesQuoted(QStringLiteral(
                               "Module -> TIN Matching -> Open a BULKTIN / Missing TIN Response File...")),
                       QStringLiteral("Total TINs Missing = ") + QString::number(result.Written), mbOK, mbDefFirst,
                       mbIconInformation);
    } else {
        ShowMessageBox(QStringLiteral("Transmittal ") + MainUtilitiesQuoted(fileName)
                           + QStringLiteral("\r\n\r\nhas been written to folder\r\n\r\n") + folder
                           + QStringLiteral("\r\n\r\nDuplicate TINs not tested this session = ")
                           + QString::number(result.Duplicates),
                       QStringLiteral("Total TINs to be tested = ") + QString::number(result.Written), mbOK,
                       mbDefFirst, mbIconInformation);
    }
    // The meter stays visible behind the message box until the user has closed it.
    hideMeter();
}

void TfwMain::muMainModuleRenameBULKTINClick()
{
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = QStringLiteral("Locate the BULKTIN transmittal to be renamed...");
    request.Directory = BulkTinFolder();
    // Both spellings of the extension are listed for file systems that distinguish case.
    request.Filter = QStringLiteral("BULKTIN (Pub. 2108A compliant) (BULKTIN*.TXT BULKTIN*.txt);;"
                                    "Text files (*.txt *.TXT);;All files (*)");
    RenameOutputFile(request, QStringLiteral("Enter the TRACKING number:"), false);
}

void TfwMain::muMainModuleProcessBULKTINResponseClick()
{
    // Asked once, before the first file is chosen; see RefuseWhileFormChanges for the reason.
    if (RefuseWhileFormChanges())
        return;
    // After each report window the file dialog comes back for the next response; cancelling it
    // ends the loop.
    for (;;) {
        TFileRequest request;
        request.Kind = TFileDialogKind::OpenFile;
        request.Caption = QStringLiteral("Select a response file...");
        request.Directory = BulkTinFolder();
        request.Filter = QStringLiteral("BULKTIN Results (*.TXT.*.TXT *.TXT.*.ZIP *.txt.*.txt *.txt.*.zip);;"
                                        "Missing TINs (MISSING_TIN*.TXT MISSING_TIN*.txt)");
        QString chosen;
        if (!Prompter().AskFile(request, chosen)) {
            if (FormWindowCount() == 0)
                muMainModuleClientManagementClick();
            return;
        }
        QString textFile = chosen;
        const QFileInfo info(chosen);
        // A zipped response is unpacked first and its text file is expected beside it:
        // BULKTIN.TXT.5.ZIP leads to BULKTIN.TXT.5.TXT, as completeBaseName drops only the last
        // extension.
        if (info.suffix().compare(QStringLiteral("ZIP"), Qt::CaseInsensitive) == 0) {
            ExtractBulkTinArchive(chosen, LoadInstallSettings().ArchivePassword);
            textFile = info.dir().filePath(info.completeBaseName() + QStringLiteral(".TXT"));
        }
        TBulkTinResponse response;
        try {
            // Read before the window is made, so an unusable file is reported without opening a
            // report. The reading also tells whether it is a missing-TIN file.
            response = ReadBulkTinResponse(textFile, chosen);
        } catch (const EFwError& error) {
            ErrorAbort(error.Message());
        }
        TfmBulkTINReport window(this);
        // The window gets the name the user picked, which may be the archive, while the rows come
        // from the text file.
        window.SetSourceFile(chosen);
        window.LoadResponseFile(textFile);
        window.SetMissingTinMode(response.MissingTinMode);
        Prompter().RunDialog(window);
    }
}

// ---- Opening the Module menu -----------------------------------------------------------

void TfwMain::muMainModuleClick()
{
    // Backup closes the databases, so it is offered only while no form window works on them.
    const bool noForms = FormWindowCount() == 0;
    QAction* backup = MenuItem(QStringLiteral("muMainModuleBackup"));
    backup->setEnabled(noForms);
    backup->setStatusTip(noForms ? RemoveTrailingBar(LoadStr(513)) : QString());
    // Needs the table of active users open; creating a transmittal below needs only the
    // connection.
    MenuItem(QStringLiteral("muMainModuleLoggedUsers"))->setEnabled(FWDM && FWDM->ActiveUsers.Active());
    MenuItem(QStringLiteral("muMainModuleCreateBULKTIN"))
        ->setEnabled(FWDM && FWDM->ZOZEVidiRuroBase.connected());
}

// ---- Backup and restore ------------------------------------------------------------------

void TfwMain::muMainModuleBackupClick()
{
    if (!FWDM)
        return;
    // One logged user is allowed, which leaves room for this session itself. More would lose the
    // database under their work.
    if (FWDM->CountLoggedUsers() > 1)
        ErrorAbort(QStringLiteral("The Backup/Restore Utility is temporarily unavailable.\r\n"
                                  "There are other users currently using Formwell.\r\n"
                                  "Have these users exit Formwell and try again.\r\n\r\n"
                                  "See the \"Logged Users\" selection on the \"Module\" menu"));
    // Copied before the session is cleared, so that ReconnectAfterBackup can bring the client
    // back.
    const QString clientId = SessionState().ActiveClientId;
    if (fwLocateClient) {
        // The register lets go of its client and closes its table while the database is still
        // connected.
        fwLocateClient->ClearSessionClient();
        fwLocateClient->Client.Close();
        fwLocateClient->close();
    }
    SessionState().ActiveClientId.clear();
    // Unregistered before the disconnect, while the database can still be reached.
    FWDM->SetSessionRegistered(false);
    FWDM->DisconnectDatabases();
    RunBackupWindow(false);
    // Runs whatever the user did in the backup window, including closing it without a backup.
    ReconnectAfterBackup(clientId);
}

// Returns true when the caller must stop, after telling the user about the first form found with
// an open edit. Later forms are reported on the next attempt.
bool TfwMain::RefuseWhileFormChanges()
{
    // Posting changes the returns under an open edit: it must be posted or cancelled first.
    for (QWidget* window : FormWindows()) {
        auto* form = qobject_cast<TTaxChild*>(window);
        // Windows that are not tax forms, and forms whose returns are not open, have no edit to
        // lose.
        if (!form || !form->Returns().Active())
            continue;
        const TDataSetState state = form->Returns().State();
        if (state != TDataSetState::Edit && state != TDataSetState::Insert)
            continue;
        // Brings the form forward, so the one named in the message is the one the user sees.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            MdiClient->setActiveSubWindow(sub);
        TPromptRequest box;
        box.Caption = QStringLiteral("Response File Processing");
        box.Text = QStringLiteral("Please post or cancel your changes to form ") + form->FormName()
                   + QStringLiteral(" before continuing.");
        box.Icon = TPromptIcon::Exclamation;
        Prompter().Ask(box);
        return true;
    }
    return false;
}

// The result does not say whether a backup was made, only whether the backup folder differs
// afterwards, so that the caller knows to save it.
bool TfwMain::RunBackupWindow(bool backupOnly)
{
    // A copy, since the window may change the setting while it runs.
    const QString folderBefore = UtilityFolders().BackupFolder;
    TfwBackup window(this);
    window.SetBackupId(QStringLiteral("2012"));
    window.SetSource(SessionState().DatabasePath);
    window.SetBackupOnly(backupOnly);
    // The main window stays hidden while the window is shown.
    hide();
    // Runs on each way out, exceptions included, so the main window cannot stay hidden.
    const auto showAgain = qScopeGuard([this] { show(); });
    Prompter().RunDialog(window);
    return UtilityFolders().BackupFolder != folderBefore;
}

// False means only that the database could not be opened. A client that fails to come back still
// gives true, and the register is shown without it.
bool TfwMain::ReconnectAfterBackup(const QString& clientId)
{
    FWDM->OpenDatabase();
    if (FWDM->ConnectFailed())
        return false;
    show();
    if (!fwLocateClient)
        return true;
    TfwLocateClient& clients = *fwLocateClient;
    try {
        if (!clients.Client.Active())
            clients.Client.Open();
        // The register makes the client active again, with its session row and checks.
        if (!clientId.isEmpty())
            clients.ActivateClient(clientId);
    } catch (const std::exception&) {
        // The register is shown whether or not the client came back.
    }
    muMainModuleClientManagementClick();
    // The table may still be closed if opening it failed above, and then there is nothing to
    // refresh.
    if (clients.Client.Active())
        clients.Client.Refresh();
    clients.IncSearch->clear();
    clients.IncSearch->setFocus();
    return true;
}

// Unlike muMainModuleBackupClick this does not reconnect: after a yes, the databases are still
// disconnected when it returns.
void TfwMain::OfferReminderBackup()
{
    if (!ConfirmQuestion(QStringLiteral("BACKUP REMINDER!\r\n\r\nDo you want to backup your ") + QStringLiteral("2012")
                         + QStringLiteral(" database")))
        return;
    {
        // The block ends the wait cursor before the backup window opens.
        TScopedCursor cursor(Qt::WaitCursor);
        FWDM->SetSessionRegistered(false);
        FWDM->DisconnectDatabases();
    }
    if (RunBackupWindow(true))
        SaveSettings(QStringLiteral("Import"));
}

// ---- Logged users ----------------------------------------------------------------------------

void TfwMain::muMainModuleLoggedUsersClick()
{
    if (!FWDM)
        return;
    {
        // The inner block destroys the window before the register is shown.
        TfmLoggedUsers window(*FWDM, SessionState().SessionId, this);
        Prompter().RunDialog(window);
    }
    if (FormWindowCount() == 0)
        muMainModuleClientManagementClick();
}

// ---- Database locations -------------------------------------------------------------------

void TfwMain::muMainHelpLocatePriorYearClick()
{
    // Kept for the way back, should the connection test fail.
    const QString oldPath = SessionState().PriorYearDatabase;
    const QString path = MainUtilitiesAskDataFile(QStringLiteral("Locate prior year database FW2011.ABS"),
                                                  QStringLiteral("Prior Year Database (FW2011.ABS)"),
                                                  QStringLiteral("FW2011.ABS"), oldPath);
    if (path.isEmpty())
        return;
    // The dialog's filter does not guarantee the name, so it is checked again, without regard to
    // case: "fw2011.abs" passes.
    if (QFileInfo(path).fileName().toUpper() != u"FW2011.ABS")
        ErrorAbort(path + QStringLiteral(" is an invalid ") + QStringLiteral("2011") + QStringLiteral(" database"));
    if (!ConfirmProceed(QStringLiteral("Formwell will use ") + QStringLiteral("2011") + QStringLiteral(" database")
                        + QStringLiteral("\r\n\r\n") + path))
        return;
    // The session is changed first and the ini file is then written from it, so both hold the same
    // path.
    SetPriorYearDatabase(path);
    MainUtilitiesWriteLocation(QStringLiteral("FW2011"), SessionState().PriorYearDatabase);
    // The new location is already in force here; answering no keeps it untested.
    if (!ConfirmQuestion(QStringLiteral("Do you want to verify connectivity to ") + QStringLiteral("\r\n\r\n") + path))
        return;
    // An open connection still belongs to the previous location and is closed before the test.
    if (FWDM && FWDM->ABSPYearDataBase.connected())
        FWDM->ABSPYearDataBase.close();
    // Read-only: the test never creates or changes last year's file.
    bool connected = false;
    try {
        // A separate connection is used, so the test does not open the program's own prior-year
        // database.
        TDatabase test(SessionState().PriorYearDatabase);
        test.setReadOnly(true);
        test.open();
        connected = test.connected();
        test.close();
    } catch (const std::exception&) {
        connected = false;
    }
    if (connected) {
        ShowNotification(QStringLiteral("Successful Connection"), path);
        return;
    }
    Prompter().Beep(TBeepKind::Error);
    ShowNotification(QStringLiteral("ERROR: Connection Failed"), path);
    // Undoes both earlier changes, in the session and in the ini file; otherwise the next start
    // would still look for the file that failed.
    SetPriorYearDatabase(oldPath);
    MainUtilitiesWriteLocation(QStringLiteral("FW2011"), oldPath);
}

void TfwMain::muMainModuleReallocateDatabaseClick()
{
    // Open forms work on the present database, so its location cannot change beneath them.
    if (FormWindowCount() > 0)
        ErrorAbort(QStringLiteral("Re-allocation is not possible while there are tax forms open"));
    const QString path = MainUtilitiesAskDataFile(QStringLiteral("Where should Formwell look for database FW2012.ABS?"),
                                                  QStringLiteral("Absolute Database  (FW2012.ABS)"),
                                                  QStringLiteral("FW2012.ABS"), SessionState().DatabasePath);
    // Choosing the file already in use ends the command without a message, like cancelling.
    if (path.isEmpty() || path == SessionState().DatabasePath)
        return;
    if (QFileInfo(path).fileName().toUpper() != u"FW2012.ABS")
        ErrorAbort(path + QStringLiteral(" is an invalid ") + QStringLiteral("2012") + QStringLiteral(" database"));
    if (!ConfirmProceed(QStringLiteral("Formwell will use database") + QStringLiteral("\r\n\r\n") + path))
        return;
    // Written first: if the ini file cannot be changed, the session still holds the old path.
    MainUtilitiesWriteLocation(QStringLiteral("FW2012"), path);
    SessionState().DatabasePath = path;
    SaveSettings(QStringLiteral("*"));
    Prompter().Beep(TBeepKind::Default);
    ShowMessageBox(QStringLiteral("New Database: \r\n") + path + QStringLiteral("\r\n\r\nIt is necessary to restart Formwell!"),
                   QStringLiteral("Database Re-allocation"), mbOK, mbDefFirst, mbIconInformation);
    // The running program is still connected to the old file, so it closes and finds the new one
    // at the next start.
    EndAfterReallocation();
}

void TfwMain::EndAfterReallocation()
{
    // Set before close(), because the close event is handled before that call returns.
    FEndWithoutQuestion = true;
    close();
}

// ---- The postal service ------------------------------------------------------------------------

bool TfwMain::OpenWebLink(const QUrl& url)
{
    // A WebLinkOpener that has been set replaces the desktop's own handling of the link.
    return WebLinkOpener ? WebLinkOpener(url) : OpenOnDesktop(url);
}

void TfwMain::muMainHelpUSPSClick()
{
    // The setting must hold the address without a scheme, as https is put in front of it here.
    const QUrl page(QStringLiteral("https://") + LoadInstallSettings().UspsLookupAddress);
    if (!OpenWebLink(page))
        ErrorAbort(NoWebBrowserText(page));
}

QString TfwMain::EncodeIntelligentMailBarcode(const QString& barcodeId, const QString& serviceTypeId,
                                              const QString& mailerId, const QString& zip, const QString& zipExt,
                                              const QString& deliveryPoint, bool foreign) const
{
    // The leading colons call the free function and not this method again. The values fill its
    // argument by position, and the compiler would not notice two swapped strings.
    return ::EncodeIntelligentMailBarcode({barcodeId, serviceTypeId, mailerId, zip, zipExt, deliveryPoint, foreign});
}

// ---- Country codes and the forms-ordering offer ------------------------------------------------

void TfwMain::muMainHelpCountryCodesClick()
{
    QAction* item = MenuItem(QStringLiteral("muMainHelpCountryCodes"));
    if (!fwCountryCodes)
        return;
    // The window's own close button hides it: the check mark follows.
    connect(fwCountryCodes, &TfwCountryCodes::VisibilityChanged, item, &QAction::setChecked, Qt::UniqueConnection);
    // A checkable action has already changed its mark when triggered arrives, so the mark now says
    // what the window should become.
    if (item->isChecked()) {
        fwCountryCodes->show();
        fwCountryCodes->raise();
    } else {
        fwCountryCodes->hide();
    }
}

void TfwMain::OfferFormsDivision()
{
    // Set before anything else, so the timer does not ask again, whether the offer is switched off
    // in the settings or shown.
    FormsDivisionOffered = true;
    if (!DesktopSettings().FormsDivision2012)
        return;
    // No tick runs while the dialog is open; the guard below starts the timer again on each way
    // out.
    Timer1->stop();
    const auto restart = qScopeGuard([this] { Timer1->start(); });
    TfmFormsDivision dialog(this);
    Prompter().Beep(TBeepKind::Default);
    Prompter().RunDialog(dialog);
    SaveSettings(QStringLiteral("Desktop"));
}
