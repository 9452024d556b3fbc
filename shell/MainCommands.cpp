// The main window's Window, Module, Preferences and Help commands that open
// windows of their own or change a setting: preferences, shortcuts, notes,
// Explore, laser fonts, the about boxes and the forms ordering.
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>

#include "clients/LocCli.h"
#include "clients/LocCliSupport.h"
#include "foundation/AboutDB.h"
#include "foundation/DesktopLinks.h"
#include "foundation/FWDMod.h"
#include "foundation/InstallSettings.h"
#include "foundation/Memodlg.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/ShellLnk.h"
#include "foundation/StatusPane.h"
#include "foundation/ToolButton.h"
#include "foundation/fwStateInformation.h"
#include "platform/Abort.h"
#include "shell/About.h"
#include "shell/ExternalPrograms.h"
#include "shell/FWPref.h"
#include "shell/uCountryCodes.h"

namespace {

const QString kMainCommandsProduct = QStringLiteral("Formwell 2012"); // "Formwell " + the last four of "FW2012"
// This name serves as link label, file name and message caption. DeleteUpdateShortcut finds the
// shortcut by it alone, so changing it strands shortcuts that were already put on a desktop.
const QString kMainCommandsUpdateLink = QStringLiteral("Update Formwell 2012");

// One row serves two menu items. PlaceName is worded to follow "created on" and "deleted from" in
// the messages, as in "Shortcut successfully created on your desktop."
struct TShortcutPlace {
    const char* CreateItem;
    const char* DeleteItem;
    int Folder;
    const char* PlaceName;
};

// Each Folder must be a number that MainCommandsShortcutFolder handles; another number gives an
// empty path and the command ends with an error. Numbers 11 and 2 lead to one folder, and 22 and
// 23 to another, so the start menu and programs menu items of a pair work on the same link file:
// deleting through one also removes what the other created.
const TShortcutPlace kMainCommandsShortcutPlaces[] = {
    {"muMainPreferencesCreateShortcutDesktop", "muMainPreferencesDeleteShortcutDesktop", 0, "your desktop"},
    {"muMainPreferencesCreateShortcutStartMenu", "muMainPreferencesDeleteShortcutStartMenu", 11, "your start menu"},
    {"muMainPreferencesCreateShortcutProgramsMenu", "muMainPreferencesDeleteShortcutProgramsMenu", 2,
     "your programs menu"},
    {"muMainPreferencesCreateShortcutCommonStartMenu", "muMainPreferencesDeleteShortcutCommonStartMenu", 22,
     "your common start menu"},
    {"muMainPreferencesCreateShortcutCommonProgramsMenu", "muMainPreferencesDeleteShortcutCommonProgramsMenu", 23,
     "your common programs menu"},
};

// The folder of a special-folder number; empty when it cannot be found.
QString MainCommandsShortcutFolder(int folder)
{
    // The path starts empty because callers take an empty result as "not found"; there is no other
    // failure signal.
    QString path;
    switch (folder) {
    case 0:
        GetSpecialFolderPath(path, TSpecialFolder::Desktop);
        return path;
    case 2:
    case 11:
        // The user's own launchers folder is made when it is missing.
        path = UserApplicationsFolder();
        // mkpath also succeeds when the folder already exists, so only a folder that cannot be
        // made ends in the empty result.
        if (!path.isEmpty() && QDir().mkpath(path))
            return path;
        return QString();
    case 22:
    case 23:
        path = CommonApplicationsFolder();
        // Unlike the user's own folder, the common one is not created here: it counts only when it
        // is already a directory.
        return QFileInfo(path).isDir() ? path : QString();
    default:
        return QString();
    }
}

QString MainCommandsLinkFile(const QString& folder, const QString& name)
{
    // Creating and deleting both build the path here, which keeps them on the same file. The name
    // "Formwell 2012" gives "Formwell 2012.desktop" in the folder.
    return QDir(folder).filePath(name + QStringLiteral(".desktop"));
}

} // namespace

// The menus, the Forms Division pane and the due dates button must exist before this runs, since
// they are used without a check. It should run once per window: a second run would connect the
// menu handlers again and each click would act twice.
void TfwMain::ConnectMainCommands()
{
    // A name without a menu item is skipped silently, so a misspelt name shows up as a command
    // that does nothing, not as an error.
    const auto on = [this](const char* name, auto handler) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            connect(item, &QAction::triggered, this, handler);
    };
    connect(muMainWindow, &QMenu::aboutToShow, this, &TfwMain::muMainWindowClick);
    on("muMainWindowCascade", &TfwMain::muMainWindowCascadeClick);
    on("muMainWindowStack", &TfwMain::muMainWindowStackClick);
    on("muMainModuleTransmitterNotes", &TfwMain::muMainModuleTransmitterNotesClick);
    on("muMainModuleLaunchExplorer", &TfwMain::muMainModuleLaunchExplorerClick);
    on("muMainModulePrepareLaser", &TfwMain::muMainModulePrepareLaserClick);
    on("muMainModuleMagTransmittals", &TfwMain::muMainModuleMagTransmittalsClick);
    // These items depend on printer settings, session state and installed programs, which can
    // change while the program runs, so they are worked out each time the menu opens.
    connect(muMainModule, &QMenu::aboutToShow, this, [this] {
        QAction* laser = MenuItem(QStringLiteral("muMainModulePrepareLaser"));
        laser->setEnabled(PrinterSettings().ConfigLGD == u'L' && PrinterSettings().AutoDownload);
        // The item is made checkable before its mark is set, because an action that is not
        // checkable shows no mark. With the item enabled and no fonts pending it is ticked; after
        // a Yes in muMainModulePrepareLaserClick the fonts are pending and the next opening shows
        // it unticked.
        laser->setCheckable(laser->isEnabled());
        laser->setChecked(laser->isEnabled() && !SessionState().LaserFontsPending);
        QAction* vellumry = MenuItem(QStringLiteral("muMainLaunchVellumry"));
        const bool installed = IsVellumryInstalled();
        vellumry->setText(installed ? QStringLiteral("Formwell Vellumry") : QStringLiteral("Try eDelivery for Free..."));
        vellumry->setStatusTip(installed ? QString() : QStringLiteral("Install the free trial version of the Vellumry"));
    });

    connect(muMainPreferences, &QMenu::aboutToShow, this, &TfwMain::muMainPreferencesClick);
    // The order of the names is the order of the dialog's pages: "muMainPreferencesDesktop" opens
    // page 0 and "muMainPreferencesUSPS" page 4. Each handler keeps its own copy of the number
    // taken before the increment. The counter moves on even when a menu item is missing, so the
    // later pages do not shift.
    int page = 0;
    for (const char* name : {"muMainPreferencesDesktop", "muMainPreferencesFocusColors", "muMainPreferencesPrinters",
                             "muMainPreferencesLaserOffsets", "muMainPreferencesUSPS"})
        on(name, [this, page = page++] { OpenPreferences(page); });
    on("muMainPreferencesCheckForUpdates", &TfwMain::muMainPreferencesCheckForUpdatesClick);
    for (const TShortcutPlace& place : kMainCommandsShortcutPlaces) {
        const QString placeName = QLatin1String(place.PlaceName);
        // The handlers run long after this loop has ended, so they hold copies; a reference to
        // placeName would dangle.
        on(place.CreateItem, [this, place, placeName] { CreateProgramShortcut(place.Folder, placeName); });
        on(place.DeleteItem, [this, place, placeName] { DeleteProgramShortcut(place.Folder, placeName); });
    }

    connect(muMainHelp, &QMenu::aboutToShow, this, &TfwMain::muMainHelpClick);
    on("muMainHelpAboutAA", &TfwMain::muMainHelpAboutAAClick);
    on("muMainHelpAboutDB", &TfwMain::muMainHelpAboutDBClick);
    on("muMainHelpCFSP", &TfwMain::muMainHelpCFSPClick);
    on("muMainHelpTipoftheDay", &TfwMain::muMainHelpTipoftheDayClick);
    on("muMainHelpSampleASCFiles", &TfwMain::muMainHelpSampleASCFilesClick);
    on("muMainHelpPELMForms", &TfwMain::muMainHelpPELMFormsClick);
    on("muMainHelpPELMHomePage", &TfwMain::muMainHelpPELMHomePageClick);
    pnFormsDivision->OnClick = [this] { muMainHelpPELMFormsClick(); };
    sbDueDates->OnClick = [this] { sbDueDatesClick(); };
    sbDueDates->OnMouseEnter = [this] { sbDueDatesMouseEnter(); };
    ConnectHelpCommands();
    ConnectProgramCommands();
    ConnectPortalCommands();
}

QString TfwMain::ActiveFormName() const
{
    QWidget* form = ActiveFormWindow();
    if (!form)
        return QString();
    bool tagged = false;
    // The window carries its row of the form type table as a property. A window without it fails
    // the conversion and leaves tagged false, and the range check keeps a bad row from reaching
    // FormTypeRow. Both cases give an empty name, just as when no form window is active.
    const int row = form->property(FormWindowTagProperty).toInt(&tagged);
    return tagged && row >= 0 && row < FormTypeCount ? QString(FormTypeRow(row).FormName) : QString();
}

// ---- Window menu ----------------------------------------------------------------------

void TfwMain::muMainWindowClick()
{
    const bool open = FormWindowCount() > 0;
    MenuItem(QStringLiteral("muMainWindowCascade"))->setEnabled(open);
    MenuItem(QStringLiteral("muMainWindowStack"))->setEnabled(open);
}

void TfwMain::muMainWindowCascadeClick()
{
    // Each window is shifted down by the height of a title bar, so the title of the one behind it
    // stays readable.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QMdiSubWindow* active = MdiClient->activeSubWindow();
    // The area can have no active window, for instance while the program itself is not the active
    // one; the current window is then the one to end up in front.
    if (!active && !MdiClient->subWindowList().isEmpty())
        active = MdiClient->currentSubWindow();
    int k = 0;
    // The other windows are placed in creation order and the active one last, each raised above
    // the one before. With three windows and a title bar of 24 pixels, the two others go to (0, 0)
    // and (15, 24), and the active one to (30, 48).
    for (QMdiSubWindow* sub : MdiClient->subWindowList(QMdiArea::CreationOrder)) {
        if (sub == active)
            continue;
        sub->move(15 * k, step * k);
        sub->raise();
        ++k;
    }
    if (active) {
        active->move(15 * k, step * k);
        active->raise();
        // Activated again at the end so that the window in front is also the one that takes the
        // commands.
        MdiClient->setActiveSubWindow(active);
    }
}

void TfwMain::muMainWindowStackClick()
{
    // Only the positions change: sizes, front-to-back order and the active window stay as they
    // are.
    for (QMdiSubWindow* sub : MdiClient->subWindowList())
        sub->move(0, 0);
}

// ---- Module menu -------------------------------------------------------------------------

void TfwMain::muMainModuleTransmitterNotesClick()
{
    // The notes live in the transmitter table, so without an open table there is nothing to show
    // and the command ends quietly.
    if (!FWDM || !FWDM->Transmitter.Active())
        return;
    TTable& table = FWDM->Transmitter;
    // Declared before the note source and the dialog, so it runs after both are gone, also when an
    // exception leaves the method. Whatever edit is still open then is dropped, which keeps the
    // shared table from staying in edit state after the command.
    const auto cancel = qScopeGuard([&table] {
        if (table.State() != TDataSetState::Browse)
            table.Cancel();
    });
    TTableNoteSource source(table);
    TMemodg window(this);
    window.Setup(QStringLiteral("FORMWELL"), QStringLiteral("Global Notes"), 137, &source, QStringLiteral("Notes"),
                 table.ReadOnly());
    // Accepting the dialog without having started an edit leaves the table in another state than
    // Edit, and there is nothing to post.
    if (Prompter().RunDialog(window) == QDialog::Accepted && table.State() == TDataSetState::Edit)
        table.Post();
    // With no form window open the command goes on to client management, whether the notes were
    // accepted or dismissed.
    if (FormWindowCount() == 0)
        muMainModuleClientManagementClick();
}

void TfwMain::LaunchExplorer(const QString& folder)
{
    TScopedCursor cursor(Qt::BusyCursor);
    QString problem;
    // The folder is tested first so that a missing one gets its own message and the file manager
    // is not started for it. An empty name also counts as missing.
    if (!QFileInfo(folder).isDir())
        problem = QStringLiteral("The folder ") + QDir::toNativeSeparators(folder) + QStringLiteral(" does not exist.");
    else if (!OpenUrl(QUrl::fromLocalFile(folder)))
        problem = QStringLiteral("The folder ") + QDir::toNativeSeparators(folder)
                  + QStringLiteral(" could not be shown: no file manager is set up on this computer.");
    if (problem.isEmpty())
        return;
    // The busy cursor ends before the problem is reported, so it does not stay up over the
    // message.
    cursor.Restore();
    RzLaunchExplorerError(problem);
}

void TfwMain::muMainModuleLaunchExplorerClick()
{
    // The requested folder holds for one command only. It is copied and cleared before the launch,
    // so even a failed launch uses it up and the next command opens the program folder, unless a
    // new request came in between.
    const QString folder = ExploreFolder.isEmpty() ? ProgramFolders().ProgramDir : ExploreFolder;
    ExploreFolder.clear();
    LaunchExplorer(folder);
}

void TfwMain::muMainModulePrepareLaserClick()
{
    TPromptRequest question;
    question.Kind = TPromptKind::MessageBox;
    question.Text = QStringLiteral("Do you want to queue PELM fonts for downloading?");
    question.Caption = QStringLiteral("Initialize Laser");
    question.Buttons = TPromptButtons::YesNo;
    question.DefaultButton = idYes;
    question.EscapeButton = idNo;
    question.Icon = TPromptIcon::Question;
    // The answer replaces the pending state instead of adding to it: No, which is also the Escape
    // answer, takes fonts queued earlier out of the queue again.
    SessionState().LaserFontsPending = Prompter().Ask(question) == idYes;
    ShowMessageBox(SessionState().LaserFontsPending ? QStringLiteral("PELM fonts have been queued for downloading.")
                                     : QStringLiteral("PELM fonts have been removed from the download queue."),
                   QStringLiteral("Initialize Laser"), mbOK, mbDefFirst, mbIconInformation);
}

void TfwMain::muMainModuleMagTransmittalsClick()
{
    const QString printer = ConfiguredFormPrinter();
    // The wait cursor stays until the viewer's opener returns. With no opener set, the command
    // shows nothing.
    const TScopedCursor cursor(Qt::WaitCursor);
    if (OpenTransmittalViewer)
        OpenTransmittalViewer(printer);
}

// ---- Preferences menu -----------------------------------------------------------------------

void TfwMain::OpenPreferences(int page)
{
    // Whatever happens, the stored settings are in force afterwards.
    const auto reload = qScopeGuard([this] { LoadSettings(); });
    // Made after the guard, so the dialog is destroyed first and the settings are loaded once it
    // is gone.
    TfwPreferences dialog(this);
    dialog.SetPage(page);
    dialog.OpenUrl = [this](const QUrl& url) { OpenWebPage(url); };
    Prompter().RunDialog(dialog);
}

void TfwMain::muMainPreferencesClick()
{
    QAction* updates = MenuItem(QStringLiteral("muMainPreferencesCheckForUpdates"));
    updates->setEnabled(true);
    // The mark is taken from the setting at each opening, so it also follows a change made
    // elsewhere, such as in the preferences dialog.
    updates->setChecked(DesktopSettings().CheckForUpdates);
}

void TfwMain::muMainPreferencesCheckForUpdatesClick()
{
    Prompter().Beep(TBeepKind::Default);
    TPromptRequest question;
    question.Text = QStringLiteral("Should Formwell check for updates at startup?");
    question.Caption = QStringLiteral("Check for Updates");
    question.Buttons = TPromptButtons::YesNo;
    question.DefaultButton = idYes;
    question.EscapeButton = idNo;
    question.Icon = TPromptIcon::Question;
    DesktopSettings().CheckForUpdates = Prompter().Ask(question) == idYes;
    // Saved at once and only for this group, so the answer lasts even if the program ends
    // abnormally later.
    SaveSettings(QStringLiteral("Desktop"));
    // Qt flips the mark of a checkable item on the click itself, before the question is answered.
    // If the mark was on and the user answers Yes, the click has just removed it and this line
    // puts it back.
    MenuItem(QStringLiteral("muMainPreferencesCheckForUpdates"))->setChecked(DesktopSettings().CheckForUpdates);
}

void TfwMain::CreateProgramShortcut(int folder, const QString& placeName)
{
    const TScopedCursor cursor(Qt::WaitCursor);
    const QString path = MainCommandsShortcutFolder(folder);
    // The lines below count on ErrorAbort not returning: with an empty path the link would be made
    // relative to the current folder.
    if (path.isEmpty())
        ErrorAbort(QStringLiteral("Unable to locate the folder for ") + placeName);
    const QString program = QCoreApplication::applicationFilePath();
    // The link starts the program file that is running now, with the program folder as its working
    // folder.
    const bool created = CreateShellLink(kMainCommandsProduct, program, ProgramFolders().ProgramDir, QString(), ProgramIconFile(program),
                                         MainCommandsLinkFile(path, kMainCommandsProduct), 0);
    if (created)
        ShowMessageBox(QStringLiteral("Shortcut successfully created on ") + placeName + u'.',
                       QStringLiteral("Shortcut to ") + kMainCommandsProduct, mbOK, mbDefFirst, mbIconInformation);
    else
        ShowMessageBox(QStringLiteral("Unable to create a shortcut on ") + placeName + u'.', QStringLiteral("Information"),
                       mbOK, mbDefFirst, mbIconStop);
}

void TfwMain::DeleteProgramShortcut(int folder, const QString& placeName)
{
    const TScopedCursor cursor(Qt::WaitCursor);
    const QString path = MainCommandsShortcutFolder(folder);
    if (path.isEmpty())
        ErrorAbort(QStringLiteral("Unable to locate the folder for ") + placeName);
    const QString link = MainCommandsLinkFile(path, kMainCommandsProduct);
    // A shortcut that was never there and one that could not be removed end in the same message.
    if (QFileInfo::exists(link) && QFile::remove(link))
        ShowMessageBox(QStringLiteral("Shortcut successfully deleted from ") + placeName + u'.',
                       QStringLiteral("Shortcut to ") + kMainCommandsProduct, mbOK, mbDefFirst, mbIconInformation);
    else
        ShowMessageBox(QStringLiteral("Unable to delete the shortcut from ") + placeName + u'.',
                       QStringLiteral("Shortcut to ") + kMainCommandsProduct, mbOK, mbDefFirst, mbIconStop);
}

// The about box's service pack part calls this through its environment. A desktop that cannot be
// found or a link that cannot be made ends it without a word, so the instructions appear only when
// the shortcut they describe exists. The installer file serves as both target and icon.
void TfwMain::CreateUpdateShortcut(const QString& installerFile, const QString& password, const QString& version)
{
    const QString desktop = MainCommandsShortcutFolder(0);
    if (desktop.isEmpty())
        return;
    if (!CreateShellLink(kMainCommandsUpdateLink, installerFile, QFileInfo(installerFile).absolutePath(), QString(),
                         installerFile, MainCommandsLinkFile(desktop, kMainCommandsUpdateLink), 0))
        return;
    const QString q = QStringLiteral("\"");
    ShowMessageBox(QStringLiteral("The following shortcut has been created on your Desktop\r\n\r\n") + q
                       + kMainCommandsUpdateLink + q + QStringLiteral("\r\n\r\nInstallation Instructions\r\n\r\n")
                       + QStringLiteral("1) Have all users exit Formwell.\r\n")
                       + QStringLiteral("2) Double-click the shortcut shown above.\r\n")
                       + QStringLiteral("3) When prompted for a password, enter ") + password + QStringLiteral("\r\n")
                       + QStringLiteral("4) When done, start Formwell.\r\n")
                       + QStringLiteral("5) From the 'Help' menu, select ") + q + QStringLiteral("About Formwell") + q
                       + QStringLiteral("\r\n6) The version should now read ") + version
                       + QStringLiteral("\r\n7) Delete the shortcut from your Desktop."),
                   kMainCommandsUpdateLink, mbOK, mbDefFirst, mbIconInformation);
}

void TfwMain::DeleteUpdateShortcut()
{
    const QString desktop = MainCommandsShortcutFolder(0);
    // The result is ignored on purpose of quietness: remove simply returns false when no update
    // shortcut is there.
    if (!desktop.isEmpty())
        QFile::remove(MainCommandsLinkFile(desktop, kMainCommandsUpdateLink));
}

// ---- Help menu -----------------------------------------------------------------------------

void TfwMain::muMainHelpClick()
{
    // The marks follow the windows themselves, because these can be hidden or closed without the
    // menu. A window that does not exist counts as not shown.
    MenuItem(QStringLiteral("muMainHelpCFSP"))->setChecked(fwStateInformation && fwStateInformation->isVisible());
    MenuItem(QStringLiteral("muMainHelpCountryCodes"))->setChecked(fwCountryCodes && fwCountryCodes->isVisible());
    QAction* instructions = MenuItem(QStringLiteral("muMainHelpIRSInstructions"));
    // The item needs both the information pane enabled and a form window open; otherwise it is
    // hidden as well as disabled. With "1099-MISC" active it reads "IRS Instructions for Form
    // 1099-MISC"; a window without a known form type leaves the general text.
    const bool formOpen = pnInformation->isEnabled() && FormWindowCount() > 0;
    instructions->setEnabled(formOpen);
    instructions->setVisible(formOpen);
    const QString form = ActiveFormName();
    instructions->setText(formOpen && !form.isEmpty() ? QStringLiteral("IRS Instructions for Form ") + form
                                                      : QStringLiteral("IRS Instructions"));
    const TInstallSettings installation = LoadInstallSettings();
    MenuItem(QStringLiteral("muMainHelpPELMHomePage"))->setStatusTip(installation.WebSiteAddress);
    MenuItem(QStringLiteral("muMainHelpEMailTechnicalSupport"))->setStatusTip(installation.SupportEmailAddress);
    MenuItem(QStringLiteral("muMainHelpAboutDB"))->setText(QStringLiteral("About Formwell's Database (2012)"));
    MenuItem(QStringLiteral("muMainHelpLocatePriorYear"))->setText(QStringLiteral("Locate Prior Year Database (2011)"));
}

void TfwMain::muMainHelpAboutAAClick()
{
    // The about box has no access to the main window, so it gets these callbacks instead. They
    // hold a plain pointer to this window and must not be called after it is destroyed.
    TAboutEnvironment environment = DefaultAboutEnvironment();
    environment.OpenUrl = [this](const QUrl& url) { OpenWebPage(url); };
    environment.ServicePack.ExploreFolder = [this](const QString& folder) { LaunchExplorer(folder); };
    environment.ServicePack.CreateUpdateShortcut = [this](const QString& file, const QString& password,
                                                          const QString& version) {
        CreateUpdateShortcut(file, password, version);
    };
    environment.ServicePack.DeleteUpdateShortcut = [this] { DeleteUpdateShortcut(); };
    environment.ServicePack.ShowNotification = [this](const QString& title, const QString& text) {
        ShowNotification(title, text);
    };
    ShowInteractiveAboutBox(environment);
}

void TfwMain::muMainHelpAboutDBClick()
{
    CloseAboutBox();
    if (!FWDM)
        return;
    // Made for this showing and freed with it.
    TAboutFormwellDB window(FWDM->ZOZEVidiRuroBase, LoadInstallSettings().DatabasePassword, this);
    // Declared after the window, so it closes the window before the destructor runs, even when the
    // dialog ends by an exception.
    const auto close = qScopeGuard([&window] { window.close(); });
    Prompter().RunDialog(window);
}

void TfwMain::FillStateCodes()
{
    // A table of the window's own, so the form windows' state lists keep their order;
    // reopened after a backup closed the data file.
    if (!fwStateInformation || !FWDM || !FWDM->ZOZEVidiRuroBase.connected())
        return;
    // A table that is already open is left alone, so this can be called before each showing.
    if (fwStateInformation->States() && fwStateInformation->States()->Active())
        return;
    fwStateInformation->OpenStatesTable(FWDM->ZOZEVidiRuroBase);
}

void TfwMain::muMainHelpCFSPClick()
{
    QAction* item = MenuItem(QStringLiteral("muMainHelpCFSP"));
    if (!fwStateInformation)
        return;
    // The item has already changed its mark when this runs, so a mark now set means that the
    // window is wanted. The table is filled before the window appears; without a connected
    // database the window still opens.
    if (item->isChecked()) {
        FillStateCodes();
        fwStateInformation->show();
        fwStateInformation->raise();
    } else {
        fwStateInformation->hide();
    }
}

void TfwMain::muMainHelpTipoftheDayClick()
{
    CloseAboutBox();
    Tips1.Execute();
}

void TfwMain::muMainHelpSampleASCFilesClick()
{
    CloseAboutBox();
    // The exchange sets the flag and returns its old value in one step, so the explanation appears
    // at the first use only, while the folder opens each time.
    if (!std::exchange(SampleFilesNoticeShown, true)) {
        Prompter().Beep(TBeepKind::Default);
        ShowMessageBox(QStringLiteral("Click OK to display a list of sample ASCII Import Files. For a description of "
                                      "each field within a file, refer to the help topic \"Import File Schema\" or "
                                      "open the file as the source in the \"Import Mapping Utility\"."),
                       QStringLiteral("Sample ASCII Import Files"), mbOK, mbDefFirst, mbIconInformation);
    }
    LaunchExplorer(ProgramFolders().ProgramDir + QStringLiteral("/SCHEMA/2012/"));
}

void TfwMain::muMainHelpPELMFormsClick()
{
    CloseAboutBox();
    Prompter().Beep(TBeepKind::Default);
    // The active form is offered as the answer and also decides the wording: with a name the user
    // only has to confirm, without one the prompt explains how to type it.
    const QString preset = ActiveFormName();
    TInputRequest request;
    request.Caption = QStringLiteral("Formwell Forms Division");
    request.Prompt = preset.isEmpty()
        ? QStringLiteral("Which form (e.g. 1099-MISC) are you interested in? (don't forget the hyphen)")
        : QStringLiteral("Click OK to list forms and envelopes for:");
    request.Value = preset;
    QString answer;
    // Cancelling the input ends the command before a page is opened.
    if (!Prompter().AskInput(request, answer))
        return;
    OpenWebPage(FilterTextUrl(LoadInstallSettings().FormsListAddress, answer));
}

void TfwMain::muMainHelpPELMHomePageClick()
{
    CloseAboutBox();
    OpenWebPage(HttpsUrl(LoadInstallSettings().WebSiteAddress));
}

// ---- Due dates ------------------------------------------------------------------------------

void TfwMain::sbDueDatesMouseEnter()
{
    // Worked out when the mouse enters, since the active form may have changed since the last
    // time. For "1099-MISC" the part after the bar reads "Important dates for Form 1099-MISC".
    const QString form = ActiveFormName();
    sbDueDates->SetHint(form + QStringLiteral(" Instructions for the filer ~(Acrobat reader required)")
                        + QStringLiteral("|Important dates for Form ") + form);
}

void TfwMain::sbDueDatesClick()
{
    CloseAboutBox();
    const QString form = ActiveFormName();
    if (form.isEmpty())
        return;
    // The file name is the form name with a "D" added: "1099-MISC" gives "1099-MISCD.PDF" in the
    // instructions folder.
    const QString file = ProgramFolders().ProgramDir + QStringLiteral("/INSTRUCTIONS/2012/") + form + QStringLiteral("D.PDF");
    if (!QFileInfo::exists(file))
        ErrorAbort(QStringLiteral("File not found: \r\n") + file);
    OpenProgramDocument(file);
    // Reached only when the document was opened, because OpenProgramDocument ends the command
    // otherwise.
    ShowNotification(QStringLiteral("Form ") + form + QStringLiteral(" Instructions for the Filer"),
                     QStringLiteral("Additional instructions are available on Formwell's \"Help\" menu (see 'User "
                                    "Manuals & IRS Instructions')"));
}

// ---- The desktop's programs ---------------------------------------------------------------------

bool TfwMain::OpenUrl(const QUrl& url)
{
    // An opener that is set replaces the desktop's completely: when it returns false, the desktop
    // is not tried as well.
    return DesktopOpener ? DesktopOpener(url) : OpenOnDesktop(url);
}

void TfwMain::OpenWebPage(const QUrl& url)
{
    // Code after a call to this method runs only when the page was opened, so callers need no
    // check of their own.
    if (!OpenUrl(url))
        ErrorAbort(NoWebBrowserText(url));
}

void TfwMain::OpenProgramDocument(const QString& fileName)
{
    // The desktop's opener may report success for a file that is not there.
    if (!QFileInfo::exists(fileName))
        ErrorAbort(QStringLiteral("File not found: \r\n") + fileName);
    // The menu item shows one "&".
    if (!OpenUrl(QUrl::fromLocalFile(fileName)))
        ErrorAbort(QStringLiteral("Failed to open Acrobat Reader for file\r\n\r\n") + fileName
                   + QStringLiteral("\r\n\r\nIf you need to install Acrobat Reader, select\r\n\r\n\"User Manuals & IRS "
                                    "Instructions\" on the 'Help' menu"));
}
