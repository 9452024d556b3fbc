// The programs that the main window starts but does not contain: the
// calculator, the SSA report checkers, the import mapping utility and the
// e-delivery program. Their places are remembered in the user settings.
#include "shell/Main.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include "foundation/DesktopLinks.h"
#include "foundation/EfileFolders.h"
#include "foundation/InstallSettings.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "foundation/Prompter.h"
#include "foundation/ToolButton.h"

namespace {

// Program Files on this system.
const QString kMainProgramsProgramFiles = QStringLiteral("/opt");

// AccuWage and AccuW2C differ only in these words.
struct TAccuUtility {
    const char* Name;       // "AccuWage"
    // Ends with a space because "2012" is appended directly.
    const char* ClassicDir; // "AccuWage "
    // Starts with a slash so that it can be appended to the folder; the file dialog needs the bare
    // name and strips the slash.
    const char* ClassicExe; // "/accu"
    const char* FolderValue;
    QString* DefaultFolder;
    // Points to the remembered place in UtilityFolders(), so a launch can store what it finds
    // there and the re-allocate commands can clear it.
    QString* Path;
};

// The pointers are taken once, when these constants are built, so ProgramFolders() and
// UtilityFolders() have to return the same objects for the whole run.
const TAccuUtility kMainProgramsAccuWage{"AccuWage", "AccuWage ", "/accu", "W2REPORTDIR", &ProgramFolders().SsaW2Dir,
                                         &UtilityFolders().AccuwagePath};
const TAccuUtility kMainProgramsAccuW2C{"AccuW2C", "AccuW2C ", "/aw2c", "W2CREPORTDIR", &ProgramFolders().SsaW2cDir,
                                        &UtilityFolders().AccuW2CPath};

int MainProgramsAsk(const QString& text, const QString& caption, TPromptButtons buttons)
{
    TPromptRequest request;
    request.Text = text;
    request.Caption = caption;
    request.Buttons = buttons;
    request.DefaultButton = idYes;
    // Escape must match a button that is shown: a Yes/No question has no Cancel, so there it means
    // No.
    request.EscapeButton = buttons == TPromptButtons::YesNo ? idNo : idCancel;
    request.Icon = TPromptIcon::Question;
    return Prompter().Ask(request);
}

// Clears the caller's own variable, normally a remembered setting, when it no longer names a file;
// a folder counts as missing too. An empty path afterwards tells the caller to search again.
void MainProgramsForgetMissing(QString& path)
{
    if (!path.isEmpty() && !QFileInfo(path).isFile())
        path.clear();
}

// Starts the program at the path; a process that does not start is reported.
void MainProgramsStart(TStartedProgram& process, const QString& path)
{
    // Checked before the path is used, so a second click neither starts another copy nor reports
    // an error.
    if (process.Running())
        return; // the copy started before is still open
    if (!process.Start(path))
        ErrorAbort(QStringLiteral("Error:\r\nUnable to start ") + path);
}

// The file dialog that locates a program; empty when cancelled.
QString MainProgramsLocate(const QString& caption, const QString& filter, const QString& fileName,
                           const QString& folder)
{
    Prompter().Beep(TBeepKind::Default);
    TFileRequest request;
    request.Kind = TFileDialogKind::OpenFile;
    request.Caption = caption;
    request.Directory = folder;
    request.FileName = fileName;
    request.Filter = filter;
    QString chosen;
    return Prompter().AskFile(request, chosen) ? chosen : QString();
}

} // namespace

// Needs the menus and the tool bar to be built: the items are looked up by name, and sbCalculator
// is used without a test.
void TfwMain::ConnectProgramCommands()
{
    const auto on = [this](const char* name, auto handler) {
        if (QAction* item = MenuItem(QLatin1String(name)))
            connect(item, &QAction::triggered, this, handler);
    };
    Calculator.TerminateAtExit = true;
    sbCalculator->OnClick = [this] { LaunchCalculator(); };
    on("muMainModuleLaunchAccuwage", &TfwMain::muMainModuleLaunchAccuwageClick);
    on("muMainModuleLaunchAccuW2c", &TfwMain::muMainModuleLaunchAccuW2CClick);
    on("muMainModuleLaunchImportMapping", &TfwMain::muMainModuleLaunchImportMappingClick);
    on("muMainLaunchVellumry", [this] { LaunchVellumry(true); });
    // Both tests are needed, since the item could be absent or have no sub-menu. The opening of
    // the sub-menu then refreshes which programs can be re-allocated.
    if (QAction* reallocate = MenuItem(QStringLiteral("muMainModuleReallocate")))
        if (QMenu* menu = reallocate->menu())
            connect(menu, &QMenu::aboutToShow, this, &TfwMain::muMainModuleReallocateClick);
    on("muMainModuleReallocateSSAAccuwageUtility", [this] {
        // With the path cleared, the launch goes through its whole search again: the Java
        // launcher, the usual folder, then the questions. The user is asked only if neither place
        // has the program.
        UtilityFolders().AccuwagePath.clear();
        muMainModuleLaunchAccuwageClick();
    });
    on("muMainModuleReallocateSSAAccuw2cUtility", [this] {
        UtilityFolders().AccuW2CPath.clear();
        muMainModuleLaunchAccuW2CClick();
    });
    on("muMainModuleReallocateImportMappingUtility", [this] {
        UtilityFolders().ImportMappingPath.clear();
        // Saved before the launch because that method may call LoadSettings, which would bring
        // back the stored path that was just cleared.
        SaveSettings(QStringLiteral("Desktop"));
        muMainModuleLaunchImportMappingClick();
    });
}

// ---- Calculator ---------------------------------------------------------------------------

void TfwMain::LaunchCalculator()
{
    // Another program's window cannot be brought forward here: the copy this
    // program started stays the only one while it runs.
    if (Calculator.Running())
        return;
    const QString program = FindCalculator();
    // An empty result is caught first, so Start is not tried without a program. Both failures give
    // the same message.
    if (program.isEmpty() || !Calculator.Start(program))
        ErrorAbort(QStringLiteral("Calculator not found"));
}

// ---- AccuWage and AccuW2C ------------------------------------------------------------------

namespace {

// Looks for the program in a fixed order: the Java launcher, the remembered path, the usual
// folder, then the user. Each step runs only if the ones before left no path, except that the Java
// launcher replaces a remembered path. The window is passed in because opening web pages and
// saving settings are its methods.
void MainProgramsLaunchAccu(TfwMain& main, const TAccuUtility& utility, TStartedProgram& process)
{
    const QString name = QLatin1String(utility.Name);
    // Done before any search or question, so the report folder is on the clipboard even if the
    // user cancels later.
    QGuiApplication::clipboard()->setText(
        WithTrailingSlash(EfileFolder(QLatin1String(utility.FolderValue), *utility.DefaultFolder)));

    // The Java edition's launcher wins over everything else.
    const QString java = QDir(UserApplicationsFolder())
                             .filePath(name + QStringLiteral(" 2012 Java/") + name + QStringLiteral(" 2012 Java.desktop"));
    QString& path = *utility.Path;
    if (QFileInfo(java).isFile())
        path = java;
    // Drops a remembered path whose file is gone, so that the search below runs instead of a start
    // that would fail.
    MainProgramsForgetMissing(path);
    if (path.isEmpty()) {
        // Gives "/opt/AccuWage 2012/accu12.exe" for AccuWage and "/opt/AccuW2C 2012/aw2c12.exe"
        // for AccuW2C.
        const QString classic = kMainProgramsProgramFiles + u'/' + QLatin1String(utility.ClassicDir)
            + QStringLiteral("2012") + QLatin1String(utility.ClassicExe) + QStringLiteral("12.exe");
        if (QFileInfo(classic).isFile())
            path = classic;
    }
    // Cancel ends the command at either question. No to the first leads to the download question,
    // and Yes leads to the file dialog.
    if (path.isEmpty()) {
        const QString caption = QStringLiteral("SSA ") + name + QStringLiteral(" Utility for 2012");
        const int installed = MainProgramsAsk(QStringLiteral("Have you installed the ") + name
                                                  + QStringLiteral(" software on this workstation?"),
                                              caption, TPromptButtons::YesNoCancel);
        if (installed == idCancel)
            return;
        if (installed == idNo) {
            const int download = MainProgramsAsk(QStringLiteral("Do you want to download ") + name
                                                     + QStringLiteral(" from the web now?"),
                                                 caption, TPromptButtons::YesNoCancel);
            if (download == idCancel)
                return;
            if (download == idNo)
                ErrorAbort(QStringLiteral("Return to this selection after you install the ") + name
                           + QStringLiteral(" utility"));
            // The download takes place outside the program, so the command ends here and the user
            // starts it again after installing.
            main.OpenWebPage(HttpsUrl(LoadInstallSettings().AccuWageDownloadAddress));
            return;
        }
        // "/accu" without its slash plus "12.exe" gives "accu12.exe", which serves as both the
        // dialog's file name and its filter.
        const QString exe = QLatin1String(utility.ClassicExe).mid(1) + QStringLiteral("12.exe");
        const QString chosen = MainProgramsLocate(
            QStringLiteral("Locate the \"") + name + QStringLiteral(" 32-bit\"..."),
            name + QStringLiteral(" (") + exe + u')', exe,
            kMainProgramsProgramFiles);
        if (chosen.isEmpty())
            return;
        path = chosen;
        // Only a place chosen by hand is saved at once. The Java launcher and the usual folder are
        // tried again at later launches, so they need no saving here.
        main.SaveSettings(QStringLiteral("Desktop"));
    }
    MainProgramsStart(process, path);
}

} // namespace

void TfwMain::muMainModuleLaunchAccuwageClick()
{
    MainProgramsLaunchAccu(*this, kMainProgramsAccuWage, AccuWage);
}

void TfwMain::muMainModuleLaunchAccuW2CClick()
{
    MainProgramsLaunchAccu(*this, kMainProgramsAccuW2C, AccuW2C);
}

// ---- Import mapping utility ------------------------------------------------------------------

void TfwMain::muMainModuleLaunchImportMappingClick()
{
    // A stale path is dropped first, so that an installation moved or removed since then leads to
    // the questions and not to a failed start.
    MainProgramsForgetMissing(UtilityFolders().ImportMappingPath);
    if (UtilityFolders().ImportMappingPath.isEmpty()) {
        const int installed =
            MainProgramsAsk(QStringLiteral("Have you installed the Import Mapping Utility on this workstation?"),
                            QStringLiteral("Import Mapping Utility for 2012"), TPromptButtons::YesNoCancel);
        if (installed == idCancel)
            return;
        if (installed == idNo) {
            // The instructions below send the user to the Explore command and also name this
            // folder, so it is set before they appear.
            ExploreFolder = ProgramFolders().ProgramDir + QStringLiteral("/Import");
            const QString q = QStringLiteral("\"");
            ShowMessageBox(QStringLiteral("Installation Instructions:\r\n\r\n1) Select ") + q + QStringLiteral("Explore")
                               + q + QStringLiteral(" from the ") + q + QStringLiteral("Module") + q
                               + QStringLiteral(" menu\r\n2) Double-click the file ") + q + QStringLiteral("setup.exe")
                               + q + QStringLiteral("\r\n3) Follow the installation instructions.\r\n\r\nIf the ") + q
                               + QStringLiteral("Explore") + q + QStringLiteral(" selection fails to run,\r\nyou will find the ")
                               + q + QStringLiteral("setup.exe") + q + QStringLiteral(" in folder\r\n") + ExploreFolder,
                           QStringLiteral("Import Mapping Utility"), mbOK, mbDefFirst, mbIconInformation);
            return;
        }
        // Its installation may have recorded the place in the settings.
        LoadSettings();
        // The loaded path may be stale as well, so it gets the same test before it is accepted.
        MainProgramsForgetMissing(UtilityFolders().ImportMappingPath);
        if (UtilityFolders().ImportMappingPath.isEmpty()) {
            const QString chosen = MainProgramsLocate(QStringLiteral("Locate the \"Import Mapping Utility\"..."),
                                                      QStringLiteral("Import Mapping (impmap.exe)"),
                                                      QStringLiteral("impmap.exe"), ProgramFolders().ProgramDir);
            if (chosen.isEmpty())
                return;
            UtilityFolders().ImportMappingPath = chosen;
        }
        // Reached with either the reloaded path or the one just chosen, and skipped when the
        // remembered path was good from the start.
        SaveSettings(QStringLiteral("Desktop"));
    }
    MainProgramsStart(ImportMapping, UtilityFolders().ImportMappingPath);
}

// Re-allocating means forgetting a path, so an item is enabled only when there is one to forget.
// The file itself is not checked here: a path to a deleted program still enables the item. The
// names are looked up without a test and must exist in the Module menu.
void TfwMain::muMainModuleReallocateClick()
{
    const TUtilityFolders& utilities = UtilityFolders();
    MenuItem(QStringLiteral("muMainModuleReallocateSSAAccuwageUtility"))->setEnabled(!utilities.AccuwagePath.isEmpty());
    MenuItem(QStringLiteral("muMainModuleReallocateSSAAccuw2cUtility"))->setEnabled(!utilities.AccuW2CPath.isEmpty());
    MenuItem(QStringLiteral("muMainModuleReallocateImportMappingUtility"))
        ->setEnabled(!utilities.ImportMappingPath.isEmpty());
}

// ---- Vellumry -------------------------------------------------------------------------------

bool TfwMain::IsVellumryInstalled() const
{
    // Asks for the installation at each call and keeps no flag of its own.
    return ReadVellumryInstall(LoadInstallSettings().VellumryRegistryKey).Installed();
}

void TfwMain::SetVellumryMinimized(bool minimized)
{
    // Stores the choice under the installation folder's settings without starting anything;
    // LaunchVellumry writes the same setting itself before a start.
    WriteVellumryMinimized(ReadVellumryInstall(LoadInstallSettings().VellumryRegistryKey).InstallDir, minimized);
}

void TfwMain::LaunchVellumry(bool fromMenu)
{
    if (Vellumry.Running())
        return; // its window is the user's already
    const TInstallSettings installation = LoadInstallSettings();
    const TVellumryInstall install = ReadVellumryInstall(installation.VellumryRegistryKey);
    if (install.Installed()) {
        // Written before the start so that the new process can find it. A launch from the menu
        // asks for an open window, any other launch for a minimized one.
        WriteVellumryMinimized(install.InstallDir, !fromMenu);
        // The two parts are joined as they are, so the separator has to be in one of them.
        const QString program = install.InstallDir + install.ExeName;
        // A failed start gives only a notification, not ErrorAbort as in MainProgramsStart, so a
        // caller that launches it without the menu can carry on.
        if (!Vellumry.Start(program))
            ShowNotification(QStringLiteral("Formwell Vellumry"),
                             QStringLiteral("ERROR: ") + QFileInfo(program).fileName() + QStringLiteral(" not found?"));
        return;
    }
    // Reached only when it is not installed, whether or not the call came from the menu. Any
    // answer but Yes leaves things as they are.
    if (MainProgramsAsk(QStringLiteral("You will now be redirected to Formwell's \"Download\" page.\r\nTo install the "
                                       "free trial, click the Vellumry's \"Download\" button.\r\n\r\nOkay to proceed?"),
                        QStringLiteral("Formwell Vellumry"), TPromptButtons::YesNoCancel)
        == idYes)
        OpenWebPage(HttpsUrl(installation.DownloadsAddress));
}

void TfwMain::RzLaunchExplorerError(const QString& text)
{
    // The caller supplies the reason; it goes on the line below "Error:", the same layout that
    // MainProgramsStart uses.
    Prompter().Beep(TBeepKind::Default);
    ShowMessageBox(QStringLiteral("Error:\r\n") + text, QString(), mbOK, mbDefFirst, mbIconStop);
}
