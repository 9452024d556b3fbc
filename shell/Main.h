#pragma once
// The program's main window: the frame of the form windows, with its menus,
// the shared tool bar on its right edge, the status bar and the one-second
// timer that keeps the commands and panes current. Other windows talk to the
// user through its notices and panes instead of modal boxes.
//
// Its unit also holds the session's program-wide state.
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

#include "clients/ClientServices.h"
#include "foundation/FormTypeTable.h"
#include "foundation/MainWindowServices.h"
#include "foundation/Notices.h"
#include "foundation/PortalHosts.h"
#include "shell/ExternalPrograms.h"
#include "shell/TipsUnit.h"
#include "shell/uDownloadServicePack.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class TBalloonHint;
class TFocusColor;
class TFormWindowHost;
class TStatusPane;
class TTaxChild;
class TToolButton;
struct THintInfo;

// ---- Session state ---------------------------------------------------------------

extern QString ClientFilePrefix; // "FW2012_" + the active client + "_"
extern bool BackupTaken;         // a backup succeeded during this run
extern bool BackgroundAvailable; // the display has colours enough for the background

// The texts of the IRS TIN matching result codes 0 to 8.
extern const std::array<QString, 9> TinMatchResultTexts;

// ---- Rules of the panes ------------------------------------------------------------

struct TTinMatchPane {
    int Glyph = -1; // of the menu images; -1 none
    QString Hint;
    bool Enabled = false;
    bool GlyphVisible = false;
};
// The TIN-matching pane for the current record; controlNumber -1 is no record.
TTinMatchPane TinMatchPaneState(bool applies, const QString& result, int controlNumber);

struct TClientPane {
    QString Caption;
    QString Hint;
};
TClientPane ActiveClientPane(const QString& clientId);

// ---- The integrated browser -----------------------------------------------------------

// The integrated browser lives in a library of its own (it brings the web
// engine), which the program plugs in here before its start. Unset, the
// portals open in the default browser. It returns why it could not show the
// visit (its web engine cannot start), empty when it shows it.
using TIntegratedBrowserOpener = std::function<QString(const TPortalVisit&)>;
TIntegratedBrowserOpener& IntegratedBrowserOpener();

// ---- The tray icon ------------------------------------------------------------------

// The notices' balloons. The desktop's tray icon unless a test puts another.
class TTrayNotices {
public:
    virtual ~TTrayNotices() = default;
    virtual bool CanShowBalloons() const = 0;
    virtual void ShowBalloon(const QString& title, const QString& text,
                             QSystemTrayIcon::MessageIcon icon, int milliseconds) = 0;
    virtual void HideBalloon() = 0;
};

// ---- The window -----------------------------------------------------------------------

class TfwMain : public QMainWindow, public TMainWindowServices {
    Q_OBJECT
public:
    explicit TfwMain(QWidget* parent = nullptr);
    ~TfwMain() override;

    // ---- What the program's start and the shell's units call ----
    // Settings: loads them all and applies them to the window, or saves one
    // group ("LastSession", "Desktop", "Windows", "Import" or "*").
    void LoadSettings();
    // Puts the settings' hint look, focus colours and background on the window.
    void ApplySettingsToComponents();

    // The form windows: the MDI children, oldest first.
    int FormWindowCount() const;
    QWidget* ActiveFormWindow() const;
    // The form name of the active form window; empty when none is open.
    QString ActiveFormName() const;
    // These forward to the host of the form windows (frame/FormWindowHost.h).
    void OpenFormWindow(int formTypeRow);
    TTaxChild* FormWindowOfRow(int formTypeRow) const;
    // The width the client register takes when it has none stored.
    int DefaultRegisterWidth() const;

    // The one-second timer (the data module starts it once the databases
    // are open), and one tick of it.
    QTimer* MainTimer() const;
    void Timer1Timer();
    void ShowCapsLockNotice();
    // The one-shot request for the next client dialog's page; true once.
    bool TakeClientDialogRequest(TClientDialogRequest request);

    // The Order Forms pane: red while the forms division is not shown.
    void SetFormsDivisionPaneRed(bool red);
    bool TrayIconVisible() const;
    void SetTrayNotices(std::unique_ptr<TTrayNotices> tray);
    // The menu item of that name; nullptr when there is none.
    QAction* MenuItem(const QString& name) const;

    // Lists the states in the state codes window when it has none open.
    void FillStateCodes();
    // The folder of the next Explore command; empty: the program folder.
    void SetExploreFolder(const QString& folder) override { ExploreFolder = folder; }
    // From the menu the program starts in its normal window, else minimized.
    void LaunchVellumry(bool fromMenu);
    // Opens a web page, mail address, folder or file with the desktop's
    // program; false when none opened it.
    bool OpenUrl(const QUrl& url);
    // A web page or mail address through OpenUrl; ends the command saying that
    // no web browser is set up when none opened it.
    void OpenWebPage(const QUrl& url);

    // Seams to the windows of other subsystems and to the desktop; unset
    // ones do nothing or use the desktop's. The program and tests set them.
    std::function<void(const QString& printer)> OpenTransmittalViewer; // the 4804 viewer
    // The e-file writers list a transmittal's filers (kind, file); unset: nothing.
    std::function<void(int kind, const QString& file)> ShowTransmittalFilers;
    // The web link: the default browser, unless an opener is set.
    std::function<bool(const QUrl&)> WebLinkOpener;
    std::function<bool(const QUrl&)> DesktopOpener;
    // Runs the mail program (program, arguments; its exit code, -1 when it
    // did not run); the desktop's when unset.
    std::function<int(const QString&, const QStringList&)> MailRunner;
    // The tips of the day; tests put their own modal runner.
    TTips Tips1;

    // ---- What the windows below the shell ask of it (MainInterface.cpp) ----
    void SaveSettings(const QString& section) override;
    QList<QWidget*> FormWindows() const override;
    // Notices without a modal box. Both texts empty hides the current one.
    void ShowNotification(const QString& title, const QString& text) override;
    void ShowProgressNotice(const QString& title, const QString& text, int threshold, int count) override;
    void SetMessagePaneText(const QString& text) override;
    void ClearMessagePane() override;
    void SetMessagePaneColor(const QColor& color) override;
    void ShowReturnCount(int count) override;
    void ShowTinMatchStatus(bool applies, const QString& result, int controlNumber) override;
    void CheckFormPassword(int row, const QString& storedPassword, const QString& clientId) override;
    // True while the main window closes: the last form window then opens nothing.
    bool Closing() const override;
    bool OpenWebLink(const QUrl& url) override;
    // Opens the help page of a topic (the contents when it has none) in the
    // desktop's browser; ends the command saying why when it cannot.
    void ShowHelpTopic(int topic) override;
    void CopyPathToClipboard(const QString& text) override;
    QWidget* Window() override;
    void MeterStart(int maximum) override;
    void MeterStep() override;
    void MeterHide() override;
    int MeterMaximum() const override;
    TToolButton* FormButton(TFormButton button) const override;
    // The buttons that the active form window binds to its commands.
    QList<TToolButton*> FormCommandButtons() const override;
    void SetToolbarEnabled(bool enabled) override;
    QMdiSubWindow* ActiveSubWindow() const override;
    void ForgetFormWindow(QWidget* window) override;
    void RemoveWindowMenus(const QList<QMenu*>& menus) override;
    void OpenClientRegister() override;
    void RequestClientDialogPage(TClientDialogRequest page, bool value) override;
    void OpenTransmitterWindow(const QString& requestedBy) override;
    void ReloadSettings() override;
    void OpenUspsLookup() override;
    void SetPrintMailFields(const QStringList& fields) override;

    // ---- The commands the menus, tool buttons and panes connect ----
    void muMainFormsClick();
    void popupFormsPopup();
    void muMainModuleClick();
    void muMainModuleExitClick();
    void muMainModuleClientManagementClick();
    // The transmitter window, modally; the sender's name asks for a page
    // ("bEditCorrespondenceInformation", "bEditSubmitter", "bEditSubmitterContact").
    void muMainModuleTransmitterClick(const QString& requestedBy = QString());
    void muMainModuleCreateBULKTINClick(QAction* item);
    void muMainModuleRenameBULKTINClick();
    void muMainModuleProcessBULKTINResponseClick();
    void muMainModuleBackupClick();
    void muMainModuleLoggedUsersClick();
    void muMainModuleReallocateDatabaseClick();
    void muMainModuleTransmitterNotesClick();
    void muMainModuleLaunchExplorerClick();
    void muMainModulePrepareLaserClick();
    void muMainModuleMagTransmittalsClick();
    void muMainModuleLaunchAccuwageClick();
    void muMainModuleLaunchAccuW2CClick();
    void muMainModuleLaunchImportMappingClick();
    void muMainModuleReallocateClick();
    void muMainModuleCopyPathClick();
    void muMainModuleIRSFIREClick(bool test);
    void muMainModuleSSABSOClick();
    void muMainModuleIRSEServicesClick();
    void muMainPreferencesClick();
    void muMainPreferencesCheckForUpdatesClick();
    void muMainWindowClick();
    void muMainWindowCascadeClick();
    void muMainWindowStackClick();
    void muMainHelpClick();
    void muMainHelpLocatePriorYearClick();
    void muMainHelpCountryCodesClick();
    // Help > "United States Postal Service": its ZIP+4 lookup page; also what a
    // return's address verification falls back to.
    void muMainHelpUSPSClick();
    void muMainHelpAboutAAClick();
    void muMainHelpAboutDBClick();
    void muMainHelpCFSPClick();
    void muMainHelpTipoftheDayClick();
    void muMainHelpSampleASCFilesClick();
    void muMainHelpPELMFormsClick();
    void muMainHelpPELMHomePageClick();
    // Help menu documents, web pages and small commands (MainHelp.cpp).
    void muMainHelpFAQClick();
    void muMainHelpPELMSuppliesClick();
    void muMainHelpPELMSupportPageClick();
    void muMainHelpFacebookClick();
    void muMainHelpUserManualsGetAcrobatReaderClick();
    void muMainHelpEMailTechnicalSupportClick();
    void muMainHelpPrintForm4419Click();
    void muMainHelpDeskSupportClick();
    // Help > Help Topics, IRS FIRE System and SSA Business Services Online.
    void muMainHelpTopicsClick();
    void muMainHelpFIRESystemClick();
    void muMainHelpSSABSOClick();
    void sbExitClick();
    void sbFormsClick();
    void sbDueDatesClick();
    void sbDueDatesMouseEnter();
    void pnInformationClick();
    void pnInformationMouseEnter();
    void pnClientOnLineClick();
    void LaunchCalculator();
    // The preferences dialog on a page (0 to 4); the stored settings are
    // loaded again however it ends, which undoes what was never applied.
    void OpenPreferences(int page);
    // E-file output tools. Transmittal kinds: 0 IRSTAX, 1 W2REPORT (W-2), 2 W2REPORT (W-2c).
    void ViewTransmittalFilers(int kind);
    void RenameTransmittal(int kind);
    // Outsourcing services by mail (MainServices.cpp). Service kinds: 0 IRS,
    // 1 SSA W-2, 2 SSA W-2c, 3 TIN matching, 4 print and mail.
    void SendToOutsourcingService(int service);

signals:
    // The close was accepted: the program's message loop ends.
    void Closed();
    // The user clicked the tray icon's balloon.
    void TrayBalloonClicked();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TfwMainTestAccess; // the shell's tests read the state flags

    // Widgets and steps the shell's tests reach by name or through the access class.
    void SetClosing(bool closing);
    void SetClientDialogRtnFocus(bool value);
    void CenterChildWindow(QWidget* child);
    void LocateActiveClient();
    QStringList& AcceptedFormPasswords();
    // Checks and enables the Forms items (menu and pop-up) by the open windows.
    void RefreshFormsMenu();
    // The bars of a recipient's Intelligent Mail barcode; empty when none can be made.
    QString EncodeIntelligentMailBarcode(const QString& barcodeId, const QString& serviceTypeId,
                                         const QString& mailerId, const QString& zip, const QString& zipExt,
                                         const QString& deliveryPoint, bool foreign) const;
    QMenuBar* muMain = nullptr;
    QMdiArea* MdiClient = nullptr;
    QToolBar* RzToolbar2 = nullptr;
    TToolButton* sbNewRecipient = nullptr;
    TToolButton* sbLocateRecipient = nullptr;
    TToolButton* sbDeleteRecipient = nullptr;
    TToolButton* sbTotals = nullptr;
    TToolButton* sbFirst = nullptr;
    TToolButton* sbNext = nullptr;
    TToolButton* sbPrint = nullptr;
    TToolButton* sbOK = nullptr;
    QProgressBar* Meter = nullptr;
    int FMeterSteps = 0; // since MeterStart; the bar shows them by the thousandth
    TStatusPane* pnReturnCount = nullptr;
    TStatusPane* pnMessages = nullptr;

    // Creation and its steps.
    void FormCreate();
    void ShowCurrentUser(const QString& userName);
    void CaptionReallocateItems();
    void SetUpColours();
    void InstallApplicationHandlers();
    void ClearStatusPanes();
    void CreateDataFileWhenMissing();
    void InstallFonts();
    void ReadDatabaseLocations();
    void WarnSmallScreen();
    void WelcomeFirstStart();

    // Building the window.
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void ConnectUtilityCommands();
    void ConnectMainCommands();
    void ConnectHelpCommands();
    void ConnectProgramCommands();
    void ConnectPortalCommands();
    bool RunBackupWindow(bool backupOnly);
    bool ReconnectAfterBackup(const QString& clientId);
    // True (after telling the user) when a form window holds unposted changes.
    bool RefuseWhileFormChanges();
    void EndAfterReallocation();
    // The backup window for the backup reminder at exit: backup page only.
    void OfferReminderBackup();
    void RefreshChildSettings();
    void UpdateCommandState();
    // Opens a file of the program's folders with the desktop's reader; ends
    // the command with the reader error when none opened it.
    void OpenProgramDocument(const QString& fileName);
    // Special folders: 0 desktop, 11 start menu, 2 programs, 22 and 23 the common ones.
    void CreateProgramShortcut(int folder, const QString& placeName);
    void DeleteProgramShortcut(int folder, const QString& placeName);
    void CreateUpdateShortcut(const QString& installerFile, const QString& password, const QString& version);
    void DeleteUpdateShortcut();

    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormDestroy();
    // True when every form window may close; none is closed.
    bool CloseFormWindowsQuery();
    void CloseFormWindows();
    void FormWindowActivated(QMdiSubWindow* sub);
    void ConnectFormsMenu();
    TFormWindowHost& FormHost() const;
    void ForgetFormWindow(TTaxChild* window);
    // The PDF printer's settings back to their defaults.
    void ResetPdfDriverSettings();
    void CloseAboutBox();

    // One-shot requests that open the next client dialog on a given page;
    // the dialog reads and clears them.
    void SetClientDialogStateIdFocus(bool value);
    void SetClientDialogCustomizeFocus(bool value);
    void SetClientDialog1098TFocus(bool value);
    void SetClientDialog1098Focus(bool value);

    void AppHint(const QString& longHint);
    // A notice in the pane stays its time under the hints that pass over it,
    // as a balloon would; a command's own pane text ends it.
    void HoldPaneNotice(const QString& text, int milliseconds);
    void PaintMessagePane(const QString& text);
    void ForgetPaneNotice();
    void AppShowHint(THintInfo& info);
    void AppActivate();
    void TrayIconMinimizeApp();
    void TrayIconRestoreApp();
    void pnDateTimeMouseEnter();
    void pnMessagesMouseEnter();
    void pnReturnCountMouseEnter();
    void sbExitMouseMove();

    // The timer's steps after the command state.
    void ShowActiveClient();
    void CapsLockTimerExpired();
    void RunAutomaticUpdateCheck();
    void OfferFormsDivision();
    void OfferTipOfTheDay();
    bool AboutBoxOpen() const;
    int ScreenWidth() const;

    // Help and the desktop's programs.
    QString HelpFolder() const;
    // Opens a folder in the desktop's file manager.
    void LaunchExplorer(const QString& folder);
    void RzLaunchExplorerError(const QString& text);
    bool IsVellumryInstalled() const;
    void SetVellumryMinimized(bool minimized);
    void SetVellumryStatus(const QString& status);
    void OpenPortal(const TPortalVisit& visit);

    // Menus: the bar's menus, and the pop-up copy of the Forms menu.
    QMenu* muMainModule = nullptr;
    QMenu* muMainPreferences = nullptr;
    QMenu* muMainForms = nullptr;
    QMenu* muMainWindow = nullptr;
    QAction* muMainHelpDesk = nullptr;
    QMenu* muMainHelp = nullptr;
    QMenu* popupForms = nullptr;

    // The shared tool bar's other buttons, top to bottom.
    TToolButton* sbClientManagement = nullptr;
    TToolButton* sbForms = nullptr;
    TToolButton* sbPrior = nullptr;
    TToolButton* sbLast = nullptr;
    TToolButton* sbPrintForms = nullptr;
    TToolButton* sbMagMedia = nullptr;
    TToolButton* sbCancel = nullptr;
    TToolButton* sbExit = nullptr;
    TToolButton* sbCalculator = nullptr;
    TToolButton* sbDueDates = nullptr;

    // The status bar's other panes, left to right.
    QStatusBar* StatusBar = nullptr;
    TStatusPane* pnDateTime = nullptr;
    TStatusPane* pnClientOnLine = nullptr;
    TStatusPane* pnTINStatus = nullptr;
    TStatusPane* pnFacebook = nullptr;
    TStatusPane* pnInformation = nullptr;
    TStatusPane* pnFormsDivision = nullptr;
    TStatusPane* pnCurrentUser = nullptr;

    QTimer* Timer1 = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    TBalloonHint* BalloonHint1 = nullptr;
    TFocusColor* FocusColor1 = nullptr;
    THttpClient HTTP1;

    // The started programs; the calculator is closed at exit.
    TStartedProgram Calculator;
    TStartedProgram HelpDesk;
    TStartedProgram AccuWage;
    TStartedProgram AccuW2C;
    TStartedProgram ImportMapping;
    TStartedProgram Vellumry;

    QStringList PrintMailFields;
    QString ExploreFolder;

    bool StartupComplete = false; // the settings are loaded
    bool WelcomePending = false;
    bool MinimizeNoticeShown = false;
    bool FormsDivisionOffered = false;
    bool TipOffered = false;
    bool CapsLockNoticeShown = false;
    bool SampleFilesNoticeShown = false;
    // The next transmitter window starts on the TCC (Help > Form 4419).
    bool TransmitterTccFocus = false;
    TUpdateCheckSchedule UpdateCheck;

    std::unique_ptr<TTrayNotices> FTray;
    std::array<bool, 5> FClientDialogRequests{};
    std::unique_ptr<TFormWindowHost> FFormHost;
    QList<int> FFontIds;
    bool FShown = false;
    bool FClosing = false; // the last form window then opens nothing
    bool FEndWithoutQuestion = false; // a re-allocated database: end without the exit question
    QColor FMessagePaneColor;
    QString FPaneNotice;                // the notice the pane gives back after a hint
    QTimer* FPaneNoticeTimer = nullptr; // its display time
};

extern TfwMain* fwMain;
