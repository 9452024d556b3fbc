/*
 * Starts the program, keeps its message loop going and tears it down again. ProgramMain creates
 * the application object and hands over to RunProgram, which shows a splash, creates the start-up
 * windows from one ordered table of recipes and then waits for the main window to close. The main
 * window comes first in that table because later recipes read its timer or call it while they run.
 * Windows in other modules get their settings and main window actions through structures of
 * callbacks filled here. TStartupForms owns the created windows and deletes them in reverse order.
 */
#include "shell/ProgramMain.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QUrl>
#include <QGuiApplication>

#include "clients/LocCli.h"
#include "clients/uRecipientMasterOptions.h"
#include "efile/MagBase.h"
#include "efile/MagW2Base.h"
#include "efile/MagW2c.h"
#include "efile/Magview.h"
#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "forms/FormDescriptions.h"
#include "forms/w2/uParse.h"
#include "forms/w2/uStateLocalDialog.h"
#include "forms/w2/uW2REPORT.h"
#include "foundation/Application.h"
#include "foundation/FWDMod.h"
#include "foundation/PelmSystem.h"
#include "foundation/Prompter.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/fmControlReportDlg.h"
#include "foundation/fmGetPasswordDlg.h"
#include "foundation/fmPasswordDlg.h"
#include "foundation/fwStateInformation.h"
#include "frame/uASCImportDialog.h"
#include "frame/fmCustomizeTabStops.h"
#include "frame/uIRSTAX.h"
#include "frame/uTwoPass.h"
#include "frame/uFileterDialog.h"
#include "frame/uLocateFilers.h"
#include "frame/uSelectRangeDlg.h"
#include "frame/uUserInfo.h"
#include "printing/GDIprt.h"
#include "printing/uLTCOption.h"
#include "printing/uPDFOptions.h"
#include "foundation/InstallSettings.h"
#include "shell/Main.h"
#include "foundation/ProgramSettings.h"
#include "shell/uCountryCodes.h"

namespace {

// Without a display nobody can answer a box: each one is closed as by Esc
// (its default button when it has no Esc), and its text goes to the error
// output. Only the offscreen platform runs the program so.
class THeadlessPrompter : public TPrompter {
public:
    // A button value of 0 means the request names none. With no Esc button and no default, the
    // first of the request's buttons is the answer, so the button set must not be empty: front()
    // on an empty list is undefined.
    int Ask(const TPromptRequest& request) override
    {
        const int answer = request.EscapeButton != 0 ? request.EscapeButton
                           : request.DefaultButton != 0 ? request.DefaultButton
                                                        : PromptButtonIds(request.Buttons).front();
        qWarning().noquote() << "Box without a display:" << request.Caption << "-" << request.Text;
        return answer;
    }
    void Beep(TBeepKind) override {}
    // Returning false reports a cancelled choice and leaves the caller's string as it was;
    // AskInput does the same.
    bool AskFile(const TFileRequest& request, QString&) override
    {
        qWarning().noquote() << "File dialog without a display:" << request.Caption;
        return false;
    }
    bool AskInput(const TInputRequest& request, QString&) override
    {
        qWarning().noquote() << "Input box without a display:" << request.Caption;
        return false;
    }
    // The dialog is never shown or executed, so the caller gets Rejected with the fields as they
    // were set up.
    int RunDialog(QDialog& dialog) override
    {
        qWarning().noquote() << "Dialog without a display:" << dialog.windowTitle();
        return QDialog::Rejected;
    }
};

// A recipe for one window, not the window itself. Create may run long after the recipe is made;
// Forget runs after the window is deleted and resets its variable, so that later null tests hold.
struct TStartupForm {
    const char* ClassName;
    std::function<QObject*()> Create; // creates the window and sets its form variable
    std::function<void()> Forget;
};

// A window made with no more than its class, as most of them are.
template <class TForm>
TStartupForm Form(TForm*& variable)
{
    // Both lambdas hold a reference to the variable, not its value, so it must live as long as the
    // recipe. The variable is assigned only once the constructor has returned.
    return {TForm::staticMetaObject.className(), [&variable]() -> QObject* { return variable = new TForm(); },
            [&variable] { variable = nullptr; }};
}

// Needs the main window to exist, since its timer is read here. Plain fields are copied at this
// moment, while the callbacks read the settings anew at each call and so follow later changes.
TDataModuleSetup DataModuleSetup()
{
    const TInstallSettings install = LoadInstallSettings();
    TDataModuleSetup setup{SessionState().DatabasePath, install.SupportTelephone, fwMain->MainTimer()};
    setup.ProgramDir = ProgramFolders().ProgramDir;
    setup.SessionId = SessionState().SessionId;
    setup.LastSessionId = SessionState().LastSessionId;
    setup.DatabasePassword = install.DatabasePassword;
    setup.PriorYearDatabasePassword = install.PriorYearDatabasePassword;
    setup.PriorYearDatabase = [] { return SessionState().PriorYearDatabase; };
    setup.SuppressDashes = [] { return DesktopSettings().SuppressDashes; };
    // An earlier last session is kept; only an empty one is filled with the current id. With "A"
    // as last and "B" as current session, "A" is saved again; with none, "B" is.
    setup.SaveLastSession = [] {
        if (SessionState().LastSessionId.isEmpty())
            SessionState().LastSessionId = SessionState().SessionId;
        fwMain->SaveSettings(QStringLiteral("LastSession"));
    };
    setup.ShowNotification = [](const QString& title, const QString& text) {
        fwMain->ShowNotification(title, text);
    };
    // An empty text takes the warning away instead of showing a blank red pane.
    setup.ShowMessagePaneWarning = [](const QString& text) {
        if (text.isEmpty()) {
            fwMain->ClearMessagePane();
            return;
        }
        fwMain->SetMessagePaneColor(Qt::red);
        fwMain->SetMessagePaneText(text);
    };
    return setup;
}

// The setup is gathered inside the lambda, when the window is created. Gathered while the table is
// built, it would use fwMain before the main window exists.
TStartupForm DataModule()
{
    return {TFWDM::staticMetaObject.className(),
            []() -> QObject* {
                // The main window has prepared the data file's location.
                return new TFWDM(DataModuleSetup());
            },
            [] { FWDM = nullptr; }};
}

// The printer of the current configuration among its three.
QString ProgramMainConfiguredPrinter(const QString& laser, const QString& system, const QString& dotMatrix)
{
    // The match is exact: 'L' picks the laser printer, 'D' the dot matrix one, and any other
    // value, a lower-case 'l' included, the system printer.
    if (PrinterSettings().ConfigLGD == u'L')
        return laser;
    return PrinterSettings().ConfigLGD == u'D' ? dotMatrix : system;
}

// Adds to services already begun by ProgramMainClientServices. The page addresses and the fax
// number are copied once, whereas the printer names are worked out at each call, so a changed
// printer configuration takes effect at once.
void AddTransmitterServices(TClientServices& services)
{
    const TInstallSettings installation = LoadInstallSettings();
    services.IrsHomePage = installation.IrsHomePage;
    services.IrsEfilePage = installation.IrsEfilePage;
    services.SsaEmployerPage = installation.SsaEmployerPage;
    services.SsaBsoPage = installation.SsaBsoPage;
    services.Form4419FaxNumber = installation.Form4419FaxNumber;
    services.IntegratedBrowser = [] { return DesktopSettings().IntegratedBrowser; };
    // The choice is saved as soon as it is made, unlike SetTextDirectory, which only changes the
    // value in memory.
    services.SetIntegratedBrowser = [](bool value) {
        DesktopSettings().IntegratedBrowser = value;
        fwMain->SaveSettings(QStringLiteral("Desktop"));
    };
    services.LoadSettings = [] { fwMain->LoadSettings(); };
    services.ShowCapsLockNotice = [] { fwMain->ShowCapsLockNotice(); };
    services.ShowMessagePane = [](const QString& text) {
        if (text.isEmpty())
            fwMain->ClearMessagePane();
        else
            fwMain->SetMessagePaneText(text);
    };
    services.FormPrinterName = [] { return ProgramMainConfiguredPrinter(PrinterSettings().LaserForm, PrinterSettings().GDIForm, PrinterSettings().DotForm); };
    services.ReportPrinterName = [] { return ProgramMainConfiguredPrinter(PrinterSettings().LaserReport, PrinterSettings().GDIReport, PrinterSettings().DotReport); };
    services.SetExploreFolder = [](const QString& folder) { fwMain->SetExploreFolder(folder); };
}

// The callbacks use fwMain without testing it, so they may be called only while the main window
// exists. Building the structure itself doesn't touch the window.
TClientServices ProgramMainClientServices()
{
    TClientServices services;
    services.SessionId = SessionState().SessionId;
    services.WindowsUserName = GetWindowsUserName();
    services.VendorFormsPage = LoadInstallSettings().VendorFormsPage;
    services.SuppressDashes = [] { return DesktopSettings().SuppressDashes; };
    services.ConfirmDeletes = [] { return DesktopSettings().ConfirmDeletes; };
    services.CapitalizeFirst = [] { return DesktopSettings().CapitalizeFirst; };
    services.EnterIsTab = [] { return DesktopSettings().EnterIsTab; };
    services.AutoMaticReturn = [] { return DesktopSettings().AutoMaticReturn; };
    services.AutoSelect = [] { return DesktopSettings().AutoSelect; };
    services.TextDirectory = [] { return UtilityFolders().TextDirectory; };
    services.SetTextDirectory = [](const QString& folder) { UtilityFolders().TextDirectory = folder; };
    services.ExportDir = [] { return ProgramFolders().ExportDir; };
    services.FormWindowCount = [] { return fwMain->FormWindowCount(); };
    // The name is found through the row number stored as a property on the active window. A window
    // without that property fails the conversion, and a row below 0 or at FormTypeCount and above
    // is outside the table; both give an empty name, as does having no active window.
    services.ActiveFormName = []() -> QString {
        QWidget* form = fwMain->ActiveFormWindow();
        if (!form)
            return QString();
        bool isRow = false;
        const int row = form->property(FormWindowTagProperty).toInt(&isRow);
        return isRow && row >= 0 && row < FormTypeCount ? QString(FormTypeTable[row].FormName) : QString();
    };
    services.OpenFormWindow = [](int row) { fwMain->OpenFormWindow(row); };
    services.PopupFormsMenu = [] { fwMain->sbFormsClick(); };
    services.DefaultRegisterWidth = [] { return fwMain->DefaultRegisterWidth(); };
    services.ShowNotification = [](const QString& title, const QString& text) {
        fwMain->ShowNotification(title, text);
    };
    services.OpenUrl = [](const QString& url) { fwMain->OpenWebPage(QUrl(url)); };
    services.TakeClientDialogRequest = [](TClientDialogRequest request) {
        return fwMain->TakeClientDialogRequest(request);
    };
    AddTransmitterServices(services);
    return services;
}

TStartupForm ClientRegister()
{
    return {TfwLocateClient::staticMetaObject.className(),
            []() -> QObject* { return new TfwLocateClient(ProgramMainClientServices()); },
            [] { fwLocateClient = nullptr; }};
}

// The state codes window lists the states of this year's data file.
TStartupForm StateInformation()
{
    return {TfwStateInformation::staticMetaObject.className(),
            []() -> QObject* {
                fwStateInformation = new TfwStateInformation();
                // A failure to list the states must not stop the start: an exception let through
                // here would reach RunProgram, which ends the program with code 1.
                try {
                    fwMain->FillStateCodes();
                } catch (const std::exception&) {
                    // listed again when the Help menu shows the window
                }
                return fwStateInformation;
            },
            [] { fwStateInformation = nullptr; }};
}

// The order of the rows is the order of creation, and its reverse is the order of deletion.
// Form(fwMain) must stay first, because DataModuleSetup and StateInformation call the main window
// while they create theirs. The table is built once, at first use, and building it creates no
// window.
const std::vector<TStartupForm>& StartupFormTable()
{
    static const std::vector<TStartupForm> table = {
        Form(fwMain),
        DataModule(),
        Form(fmGetPasswordDlg),
        ClientRegister(),
        StateInformation(),
        Form(fmSelectDrive),
        Form(fmSelectDriveW2),
        Form(RollForwardAvi),
        Form(fmControlReportDlg),
        Form(fmPasswordDlg),
        Form(fmCustomizeTabStops),
        Form(fmIRSTAX),
        Form(fmW2REPORT),
        Form(fmTwoPass),
        Form(fmParse),
        Form(fmASCImportDialog),
        Form(fmStateLocalDialog),
        Form(fmFilterDialog),
        Form(fmSelectDriveW2c),
        Form(fmUserInfo),
        Form(mw508),
        Form(fwCountryCodes),
        Form(fmSelectRangeDlg),
        Form(IDW2),
        Form(fmPDFOptions),
        Form(fmLTCOption),
        Form(fmLocateFilers),
        Form(fmRecipientMasterOptions),
    };
    return table;
}

// The splash is left standing on return; CloseSplash finds it through fwAbout, not through the
// local pointer. Without an environment in start, the default one is used.
void ShowSplash(const TProgramStart& start)
{
    auto* splash = new TfwAbout(start.SplashEnvironment ? *start.SplashEnvironment : DefaultAboutEnvironment());
    splash->show();
    splash->repaint(); // it stands on screen while the windows are created
    // The message loop isn't running yet, so waiting events are handled here by hand.
    QCoreApplication::processEvents();
}

// Does nothing without a splash, so the error path can call it even when creating the splash is
// what failed.
void CloseSplash()
{
    if (!fwAbout)
        return;
    fwAbout->hide();
    delete fwAbout; // clears its form variable
}

// The message loop ends when the main window's close was accepted.
int RunMessageLoop()
{
    // The queued connection lets the main window finish its close handling before quit runs. It
    // also holds the request until the loop is running, since a quit called before exec has no
    // effect.
    const QMetaObject::Connection quit =
        QObject::connect(fwMain, &TfwMain::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    fwMain->showMaximized();
    const int code = QApplication::exec();
    // A Closed signal sent after the loop has ended, for instance during teardown, no longer asks
    // the application to quit.
    QObject::disconnect(quit);
    return code;
}

} // namespace

// ---- The start-up windows -------------------------------------------------------------------

TClientServices ClientRegisterServices()
{
    return ProgramMainClientServices();
}

// Deletes the windows however RunProgram is left, also when start-up fails halfway.
TStartupForms::~TStartupForms()
{
    DestroyAll();
}

// Lists the classes in creation order from the recipes alone, so it works before any window
// exists.
QStringList TStartupForms::ClassNames()
{
    QStringList names;
    for (const TStartupForm& form : StartupFormTable())
        names << QLatin1String(form.ClassName);
    return names;
}

// Each window is recorded before afterEach sees it and before the next is created. If the fourth
// Create throws, the first three are in the list and DestroyAll deletes them; the exception goes
// on to the caller.
void TStartupForms::CreateAll(const std::function<void(QObject*)>& afterEach)
{
    for (const TStartupForm& form : StartupFormTable()) {
        QObject* created = form.Create();
        FCreated.push_back({created, form.Forget});
        if (afterEach)
            afterEach(created);
    }
}

// The record leaves the list before its window is deleted, so no window can be deleted twice, even
// if a destructor leads back here. Forget comes after the delete, which lets a destructor still
// use its own form variable. A second call finds an empty list and does nothing.
void TStartupForms::DestroyAll()
{
    while (!FCreated.empty()) {
        const TCreated last = FCreated.back();
        FCreated.pop_back();
        delete last.Form;
        last.Forget();
    }
}

// ---- The program ------------------------------------------------------------------------------

QString SingleInstanceKey()
{
    // With the user name in the key, two Windows users can each run a copy, while one user gets a
    // single copy.
    return QString(SingleInstanceName) + u'-' + GetWindowsUserName();
}

// The print dialogs hand their e-delivery start and PDF folder to the main window.
static void ConnectPrintDialogHooks()
{
    // The hooks are set before the main window is created and stay set after it is deleted, hence
    // the test of fwMain in each.
    GDIDlgHooks().LaunchEDelivery = [] {
        if (fwMain)
            fwMain->LaunchVellumry(false);
    };
    GDIDlgHooks().SetExploreFolder = [](const QString& folder) {
        if (fwMain)
            fwMain->SetExploreFolder(folder);
    };
}

// The main window's e-file tools open the IRSTAX viewer and list a file's filers.
static void ConnectEfileWindows()
{
    // Assigned straight to the main window, so this may run only after CreateAll.
    fwMain->OpenTransmittalViewer = [](const QString& printer) { OpenTransmittalViewer(printer); };
    // The kind picks the lister: 0 for IRSTAX files, 1 for W-2 reports, 2 for W-2c reports. Any
    // other kind is ignored.
    fwMain->ShowTransmittalFilers = [](int kind, const QString& file) {
        if (kind == 0)
            ShowIrstaxFilers(file);
        else if (kind == 1)
            ShowW2ReportEmployers(file);
        else if (kind == 2)
            ShowW2cReportEmployers(file);
    };
}

// Returns 0 for a second copy, 1 when a start-up window can't be created, and otherwise the
// message loop's exit code.
int RunProgram(const TProgramStart& start)
{
    // A second copy only brings the running one forward.
    if (IsSingleInstanceRunning(SingleInstanceKey()))
        return 0;
    // Only the main window's closing ends the program. A form window reopened for the last
    // client shows its message boxes before the main window does; closing the last of them
    // must not end the program.
    struct TQuitOnlyWithTheMainWindow {
        // Read before the constructor body changes the setting. The guard is declared ahead of
        // forms and so destroyed after it: the old value returns only when the windows are gone.
        const bool Before = QGuiApplication::quitOnLastWindowClosed();
        TQuitOnlyWithTheMainWindow() { QGuiApplication::setQuitOnLastWindowClosed(false); }
        ~TQuitOnlyWithTheMainWindow() { QGuiApplication::setQuitOnLastWindowClosed(Before); }
    } quitOnlyWithTheMainWindow;
    // The splash shows the installation's addresses, so it needs the program folder.
    SetProgramFolders(ResolveProgramDir());
    RegisterFormWindowClasses();
    ConnectPrintDialogHooks();
    // Declared outside the try block, so the windows already created still exist while the error
    // is shown, and are deleted on return.
    TStartupForms forms;
    try {
        ShowSplash(start);
        forms.CreateAll(start.AfterFormCreated);
        ConnectEfileWindows();
    } catch (...) {
        // Taken down first, so the splash isn't left on screen beside the error message.
        CloseSplash();
        TFwApplication::ShowException(std::current_exception());
        return 1;
    }
    CloseSplash();
    // Runs with all start-up windows created but before the main window is shown.
    if (start.BeforeLoop)
        start.BeforeLoop();
    return RunMessageLoop();
}

int ProgramMain(int argc, char** argv)
{
    // The integrated browser's web engine shares its drawing context with the
    // windows; that must be asked before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TFwApplication application(argc, argv);
    // Declared after the application and so destroyed before it. The platform name tested below is
    // settled only once the application object exists.
    THeadlessPrompter headless;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        SetPrompter(&headless);
    const int code = RunProgram();
    // The prompter may be the local object above, so it is withdrawn before that object goes out
    // of scope.
    SetPrompter(nullptr);
    return code;
}
