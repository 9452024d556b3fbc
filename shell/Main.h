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
// portals open in the default browser.
using TIntegratedBrowserOpener = std::function<void(const TPortalVisit&)>;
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

    // Settings: loads them all and applies them to the window, or saves one
    // group ("LastSession", "Desktop", "Windows", "Import" or "*").
    void LoadSettings();
    void SaveSettings(const QString& section) override;
    void RefreshChildSettings();

    // The form windows: the MDI children, oldest first.
    QList<QWidget*> FormWindows() const override;
    int FormWindowCount() const;
    QWidget* ActiveFormWindow() const;

    // One tick of Timer1, and the two routines it runs first.
    void Timer1Timer();
    void ShowActiveClient();
    void UpdateCommandState();

    // Notices without a modal box. Both texts empty hides the current one.
    void ShowNotification(const QString& title, const QString& text) override;
    void ShowProgressNotice(const QString& title, const QString& text, int threshold, int count) override;
    void SetMessagePaneText(const QString& text) override;
    void ClearMessagePane() override;
    void SetMessagePaneColor(const QColor& color) override;
    void ShowReturnCount(int count) override;
    void ShowTinMatchStatus(bool applies, const QString& result, int controlNumber) override;
    void ShowCapsLockNotice();
    void CapsLockTimerExpired();

    // One-shot requests that open the next client dialog on a given page;
    // the dialog reads and clears them.
    void SetClientDialogRtnFocus(bool value);
    void SetClientDialogStateIdFocus(bool value);
    void SetClientDialogCustomizeFocus(bool value);
    void SetClientDialog1098TFocus(bool value);
    void SetClientDialog1098Focus(bool value);
    bool TakeClientDialogRequest(TClientDialogRequest request);
    // ---- Forms menu and the form windows' openers ----
    // These forward to the host of the form windows (frame/FormWindowHost.h).
    void OpenFormWindow(int formTypeRow);
    TTaxChild* FormWindowOfRow(int formTypeRow) const;
    void ForgetFormWindow(TTaxChild* window);
    void CheckFormPassword(int row, const QString& storedPassword, const QString& clientId) override;
    void CenterChildWindow(QWidget* child);
    void LocateActiveClient();
    QStringList& AcceptedFormPasswords();
    TFormWindowHost& FormHost() const;
    // Checks and enables the Forms items (menu and pop-up) by the open windows.
    void RefreshFormsMenu();
    void muMainFormsClick();
    void popupFormsPopup();
    // The PDF printer's settings back to their defaults.
    void ResetPdfDriverSettings();
    // True while the main window closes: the last form window then opens nothing.
    bool Closing() const override;
    void SetClosing(bool closing);

    // Commands of this window.
    void muMainModuleExitClick();
    void muMainModuleClientManagementClick();
    // The transmitter window, modally; the sender's name asks for a page
    // ("bEditCorrespondenceInformation", "bEditSubmitter", "bEditSubmitterContact").
    void muMainModuleTransmitterClick(const QString& requestedBy = QString());
    // The next transmitter window starts on the TCC (Help > Form 4419).
    bool TransmitterTccFocus = false;
    // The folder of the next Explore command; empty: the program folder.
    void SetExploreFolder(const QString& folder) { ExploreFolder = folder; }
    QString ExploreFolder;
    void sbExitClick();
    void sbFormsClick();
    void CloseAboutBox();

    // Bulk TIN matching, backup and restore, logged users, database locations
    // and the country codes.
    void muMainModuleCreateBULKTINClick(QAction* item);
    void muMainModuleRenameBULKTINClick();
    void muMainModuleProcessBULKTINResponseClick();
    void muMainModuleBackupClick();
    void muMainModuleLoggedUsersClick();
    void muMainHelpLocatePriorYearClick();
    void muMainModuleReallocateDatabaseClick();
    void muMainHelpCountryCodesClick();
    // Help > "United States Postal Service": its ZIP+4 lookup page; also what a
    // return's address verification falls back to.
    void muMainHelpUSPSClick();
    // The web link: the default browser, unless an opener is set (tests).
    bool OpenWebLink(const QUrl& url) override;
    std::function<bool(const QUrl&)> WebLinkOpener;
    // The bars of a recipient's Intelligent Mail barcode; empty when none can be made.
    QString EncodeIntelligentMailBarcode(const QString& barcodeId, const QString& serviceTypeId,
                                         const QString& mailerId, const QString& zip, const QString& zipExt,
                                         const QString& deliveryPoint, bool foreign) const;
    void muMainModuleClick();
    // The backup window for the backup reminder at exit: backup page only.
    void OfferReminderBackup();

    // ---- Window, Module, Preferences and Help commands (MainCommands.cpp) ----
    // Puts the settings' hint look, focus colours and background on the window.
    void ApplySettingsToComponents();
    // The preferences dialog on a page (0 to 4); the stored settings are
    // loaded again however it ends, which undoes what was never applied.
    void OpenPreferences(int page);
    // The form name of the active form window; empty when none is open.
    QString ActiveFormName() const;
    void muMainWindowClick();
    void muMainWindowCascadeClick();
    void muMainWindowStackClick();
    void muMainModuleTransmitterNotesClick();
    void muMainModuleLaunchExplorerClick();
    void muMainModulePrepareLaserClick();
    void muMainModuleMagTransmittalsClick();
    void muMainPreferencesClick();
    void muMainPreferencesCheckForUpdatesClick();
    // Special folders: 0 desktop, 11 start menu, 2 programs, 22 and 23 the common ones.
    void CreateProgramShortcut(int folder, const QString& placeName);
    void DeleteProgramShortcut(int folder, const QString& placeName);
    void CreateUpdateShortcut(const QString& installerFile, const QString& password, const QString& version);
    void DeleteUpdateShortcut();
    void muMainHelpClick();
    void muMainHelpAboutAAClick();
    void muMainHelpAboutDBClick();
    void muMainHelpCFSPClick();
    // Lists the states in the state codes window when it has none open.
    void FillStateCodes();
    void muMainHelpTipoftheDayClick();
    void muMainHelpSampleASCFilesClick();
    void muMainHelpPELMFormsClick();
    void muMainHelpPELMHomePageClick();
    void sbDueDatesClick();
    void sbDueDatesMouseEnter();
    // Help menu documents, web pages and small commands (MainHelp.cpp).
    // The documents of the user guide folder open from their menu items.
    void pnInformationClick();
    void pnInformationMouseEnter();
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
    // Opens the help page of a topic (the contents when it has none) in the
    // desktop's browser; ends the command saying why when it cannot.
    void ShowHelpTopic(int topic);
    QString HelpFolder() const;
    void pnClientOnLineClick();
    // Opens a file of the program's folders with the desktop's reader; ends
    // the command with the reader error when none opened it.
    void OpenProgramDocument(const QString& fileName);
    // Opens a web page, mail address, folder or file with the desktop's
    // program; false when none opened it. Tests put their own opener.
    bool OpenUrl(const QUrl& url);
    std::function<bool(const QUrl&)> DesktopOpener;
    // Runs the mail program (program, arguments; its exit code, -1 when it
    // did not run); the desktop's when unset.
    std::function<int(const QString&, const QStringList&)> MailRunner;
    // Opens a folder in the desktop's file manager.
    void LaunchExplorer(const QString& folder);
    void RzLaunchExplorerError(const QString& text);

    // External programs (MainPrograms.cpp): the calculator, the SSA report
    // checkers, the import mapping utility and the e-delivery program.
    void LaunchCalculator();
    bool IsVellumryInstalled() const;
    void SetVellumryMinimized(bool minimized);
    void muMainModuleLaunchAccuwageClick();
    void muMainModuleLaunchAccuW2CClick();
    void muMainModuleLaunchImportMappingClick();
    // From the menu the program starts in its normal window, else minimized.
    void LaunchVellumry(bool fromMenu);
    void muMainModuleReallocateClick();
    TStartedProgram Calculator; // closed at exit
    TStartedProgram HelpDesk;
    TStartedProgram AccuWage;
    TStartedProgram AccuW2C;
    TStartedProgram ImportMapping;
    TStartedProgram Vellumry;
    // Seams to the windows of other subsystems; unset ones do nothing.
    std::function<void(const QString& printer)> OpenTransmittalViewer; // the 4804 viewer
    bool SampleFilesNoticeShown = false;

    // E-file output tools and the agencies' portals (MainPortals.cpp).
    // Transmittal kinds: 0 IRSTAX, 1 W2REPORT (W-2), 2 W2REPORT (W-2c).
    void muMainModuleCopyPathClick();
    void CopyPathToClipboard(const QString& text) override;
    void ViewTransmittalFilers(int kind);
    void RenameTransmittal(int kind);
    void muMainModuleIRSFIREClick(bool test);
    void OpenPortal(const TPortalVisit& visit);
    void muMainModuleSSABSOClick();
    void muMainModuleIRSEServicesClick();
    // The e-file writers list a transmittal's filers (kind, file); unset: nothing.
    std::function<void(int kind, const QString& file)> ShowTransmittalFilers;

    // Outsourcing services by mail (MainServices.cpp). Service kinds: 0 IRS,
    // 1 SSA W-2, 2 SSA W-2c, 3 TIN matching, 4 print and mail.
    void SendToOutsourcingService(int service);

    // What the windows below the shell ask of it (MainInterface.cpp); the
    // overrides above are its own commands.
    QWidget* Window() override;
    void MeterStart(int maximum) override;
    void MeterStep() override;
    void MeterHide() override;
    int MeterMaximum() const override;
    TToolButton* FormButton(TFormButton button) const override;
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

    void SetTrayNotices(std::unique_ptr<TTrayNotices> tray);
    // The menu item of that name; nullptr when there is none.
    QAction* MenuItem(const QString& name) const;

    // Menus: the bar and its menus, and the pop-up copy of the Forms menu.
    QMenuBar* muMain = nullptr;
    QMenu* muMainModule = nullptr;
    QMenu* muMainPreferences = nullptr;
    QMenu* muMainForms = nullptr;
    QMenu* muMainWindow = nullptr;
    QAction* muMainHelpDesk = nullptr;
    QMenu* muMainHelp = nullptr;
    QMenu* popupForms = nullptr;

    QMdiArea* MdiClient = nullptr;

    // The shared tool bar, top to bottom.
    QToolBar* RzToolbar2 = nullptr;
    TToolButton* sbClientManagement = nullptr;
    TToolButton* sbForms = nullptr;
    TToolButton* sbNewRecipient = nullptr;
    TToolButton* sbLocateRecipient = nullptr;
    TToolButton* sbDeleteRecipient = nullptr;
    TToolButton* sbTotals = nullptr;
    TToolButton* sbFirst = nullptr;
    TToolButton* sbPrior = nullptr;
    TToolButton* sbNext = nullptr;
    TToolButton* sbLast = nullptr;
    TToolButton* sbPrint = nullptr;
    TToolButton* sbPrintForms = nullptr;
    TToolButton* sbMagMedia = nullptr;
    TToolButton* sbOK = nullptr;
    TToolButton* sbCancel = nullptr;
    TToolButton* sbExit = nullptr;
    TToolButton* sbCalculator = nullptr;
    TToolButton* sbDueDates = nullptr;
    // The buttons that the active form window binds to its commands.
    QList<TToolButton*> FormCommandButtons() const override;

    // The status bar, left to right.
    QStatusBar* StatusBar = nullptr;
    TStatusPane* pnDateTime = nullptr;
    TStatusPane* pnClientOnLine = nullptr;
    TStatusPane* pnTINStatus = nullptr;
    TStatusPane* pnFacebook = nullptr;
    TStatusPane* pnInformation = nullptr;
    TStatusPane* pnFormsDivision = nullptr;
    TStatusPane* pnReturnCount = nullptr;
    TStatusPane* pnCurrentUser = nullptr;
    QProgressBar* Meter = nullptr;
    TStatusPane* pnMessages = nullptr;

    QTimer* Timer1 = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    TBalloonHint* BalloonHint1 = nullptr;
    TFocusColor* FocusColor1 = nullptr;
    TTips Tips1;
    THttpClient HTTP1;

    QStringList PrintMailFields;

    bool StartupComplete = false; // the settings are loaded
    bool WelcomePending = false;
    bool MinimizeNoticeShown = false;
    bool FormsDivisionOffered = false;
    bool TipOffered = false;
    bool CapsLockNoticeShown = false;
    TUpdateCheckSchedule UpdateCheck;

signals:
    // The close was accepted: the program's message loop ends.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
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

    void FormShow();
    void FormCloseQuery(bool& canClose);
    void FormDestroy();
    // True when every form window may close; none is closed.
    bool CloseFormWindowsQuery();
    void CloseFormWindows();
    void FormWindowActivated(QMdiSubWindow* sub);
    void ConnectFormsMenu();
    void SetVellumryStatus(const QString& status);

    void AppHint(const QString& longHint);
    void AppShowHint(THintInfo& info);
    void AppActivate();
    void TrayIconMinimizeApp();
    void TrayIconRestoreApp();
    void pnDateTimeMouseEnter();
    void pnMessagesMouseEnter();
    void pnReturnCountMouseEnter();
    void sbExitMouseMove();

    // The timer's steps after the command state.
    void RunAutomaticUpdateCheck();
    void OfferFormsDivision();
    void OfferTipOfTheDay();
    bool AboutBoxOpen() const;
    int ScreenWidth() const;

    std::unique_ptr<TTrayNotices> FTray;
    std::array<bool, 5> FClientDialogRequests{};
    std::unique_ptr<TFormWindowHost> FFormHost;
    QList<int> FFontIds;
    bool FShown = false;
    bool FClosing = false; // the last form window then opens nothing
    bool FEndWithoutQuestion = false; // a re-allocated database: end without the exit question
    QColor FMessagePaneColor;
};

extern TfwMain* fwMain;
