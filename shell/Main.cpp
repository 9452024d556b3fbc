// The main window's life: creation, showing, closing and destruction, and
// the application-wide handlers it installs.
#include "shell/Main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "clients/LocCli.h"
#include "foundation/Balloon.h"
#include "foundation/FWDMod.h"
#include "foundation/FocusColor.h"
#include "foundation/Guid.h"
#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "foundation/ProgramSettings.h"
#include "foundation/QRPrev.h"
#include "foundation/StatusPane.h"
#include "foundation/StrTable.h"
#include "foundation/ToolButton.h"
#include "foundation/TopMostDialogs.h"
#include "foundation/fwStateInformation.h"
#include "frame/FormWindowHost.h"
#include "platform/Database.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"
#include "shell/About.h"
#include "shell/RestoreRecord.h"
#include "shell/UsFormats.h"
#include "foundation/HelpTopics.h"
#include "foundation/MenuLetters.h"

// Set at the start of the constructor, and cleared by the destructor or when start-up throws.
TfwMain* fwMain = nullptr;

// Filled in by the ClientLocated callback that ConnectFormsMenu gives to the form host.
QString ClientFilePrefix;
// When true, FormCloseQuery leaves out the backup reminder.
bool BackupTaken = false;
// SetUpColours decides this and ApplySettingsToComponents reads it, so the colours are set up
// before the settings load.
bool BackgroundAvailable = true;

namespace {

const QString kProgramName = QStringLiteral("Formwell");
const QString kTaxYear = QStringLiteral("2012"); // characters 3 to 6 of "FW2012"

// The desktop's tray icon; balloons only where the desktop shows messages.
class TSystemTrayNotices : public TTrayNotices {
public:
    explicit TSystemTrayNotices(QSystemTrayIcon* icon) : FIcon(icon) {}
    bool CanShowBalloons() const override
    {
        return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
    }
    void ShowBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                     int milliseconds) override
    {
        // Qt shows no message for a tray icon that is not visible.
        if (!FIcon->isVisible())
            FIcon->show();
        FIcon->showMessage(title, text, icon, milliseconds);
    }
    // The desktop's notifications cannot be withdrawn; they time out.
    void HideBalloon() override {}

private:
    // Not owned: the main window is the icon's parent and deletes it.
    QSystemTrayIcon* FIcon;
};

int TextWidth(const QWidget* widget, const QString& text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

// The settings reach the form windows however loading or saving ended.
class TRefreshAtEnd {
public:
    explicit TRefreshAtEnd(std::function<void()> refresh) : FRefresh(std::move(refresh)) {}
    // Runs when the scope ends, by return or by exception. A destructor may not let an exception
    // out, so the refresh function must not throw.
    ~TRefreshAtEnd() { FRefresh(); }
    // A copy would run the refresh a second time.
    TRefreshAtEnd(const TRefreshAtEnd&) = delete;
    TRefreshAtEnd& operator=(const TRefreshAtEnd&) = delete;

private:
    std::function<void()> FRefresh;
};

TBalloonPosition BalloonCorner(int corner)
{
    switch (corner) {
    case 0: return bpBelowLeft;
    case 1: return bpBelowRight;
    case 2: return bpAboveLeft;
    // Takes 3 and also every value outside the range, negative ones included.
    default: return bpAboveRight;
    }
}

} // namespace

// ---- Creation -------------------------------------------------------------------------

TfwMain::TfwMain(QWidget* parent) : QMainWindow(parent)
{
    fwMain = this; // the start-up below may already reach the window's services
    SetMainWindow(this);
    setObjectName(QStringLiteral("fwMain"));
    // Qt asks the filter installed last first, so the menu letter filter sees a key before the
    // help key filter does.
    qApp->installEventFilter(new THelpKeyFilter(this));
    qApp->installEventFilter(new TMenuLetterFilter(this));
    MdiClient = new QMdiArea(this);
    MdiClient->setObjectName(QStringLiteral("MdiClient"));
    setCentralWidget(MdiClient);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick a second once the timer runs; it is not started here.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfwMain::Timer1Timer);
    TrayIcon = new QSystemTrayIcon(this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    connect(TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            TrayIconRestoreApp();
    });
    connect(TrayIcon, &QSystemTrayIcon::messageClicked, this, &TfwMain::TrayBalloonClicked);
    FTray = std::make_unique<TSystemTrayNotices>(TrayIcon);
    BalloonHint1 = new TBalloonHint(this);
    BalloonHint1->setObjectName(QStringLiteral("BalloonHint1"));
    FocusColor1 = new TFocusColor(this);
    FocusColor1->setObjectName(QStringLiteral("FocusColor1"));
    SetUpFormwellTips(Tips1);
    // Menus, tool bar and status bar must be built before FormCreate, which looks up menu items
    // and writes to the status panes, and whose settings refresh changes tool button pictures.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ConnectUtilityCommands();
    ConnectMainCommands();
    try {
        FormCreate();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the global
        // pointers are cleared by hand before the error goes on to the caller.
        fwMain = nullptr; // this window will never exist
        SetMainWindow(nullptr);
        throw;
    }
}

TfwMain::~TfwMain()
{
    // The MDI area's last activations come after this window's members are gone.
    if (MdiClient)
        disconnect(MdiClient, nullptr, this, nullptr);
    FormDestroy();
    // The test keeps a window that is going away from erasing the entry of another one that has
    // registered since.
    if (fwMain == this)
        fwMain = nullptr;
    if (MainWindow() == this)
        SetMainWindow(nullptr);
}

// The order of the steps matters: the folders are needed for the restore check and the fonts, the
// restore check comes before the data file is opened, and the settings are loaded before the
// screen warning reads them. An exception from a step ends the creation of the window.
void TfwMain::FormCreate()
{
    Meter->hide();
    AcceptedFormPasswords().clear();
    PrintMailFields.clear();

    TGuid guid;
    NewGuid(guid);
    // Stored before ShowCurrentUser, which puts the session number into its hint.
    SessionState().SessionId = guid.ToString();
    ShowCurrentUser(GetWindowsUserName());

    Tips1.Header = Tips1.Header.trimmed() + u' ' + kTaxYear;
    CaptionReallocateItems();
    SetUpColours();
    ForceUsFormats();
    WelcomePending = false;
    SessionState().LaserFontsPending = true;
    // The sample is as long as a full date with two letters to spare, so the pane keeps one width
    // whatever the date.
    pnDateTime->setFixedWidth(TextWidth(pnDateTime, QStringLiteral("99/99/9999XX")));
    InstallApplicationHandlers();
    ClearStatusPanes();

    QGuiApplication::setApplicationDisplayName(LoadStr(100));
    setWindowTitle(LoadStr(100));

    SetProgramFolders(ResolveProgramDir());
    CreateProgramFolders();
    // A restore cut off by a kill is finished or undone before any data file opens.
    const QString interruptedRestore = FinishInterruptedRestore(ProgramFolders().ProgramDir);
    if (!interruptedRestore.isEmpty())
        ShowMessageBox(interruptedRestore, QStringLiteral("Formwell Backup/Restore Utility"), mbOK, mbDefFirst,
                       mbIconInformation);
    InstallFonts();
    CreateDataFileWhenMissing();

    LoadSettings();
    StartupComplete = true;
    ReadDatabaseLocations();

    setWindowIcon(LoadAppIcon(2, 1));
    WarnSmallScreen();
    WelcomeFirstStart();
    // A tray icon needs a picture, so a standard one stands in when the program's own could not be
    // loaded.
    TrayIcon->setIcon(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                            : windowIcon());
    TrayIcon->setToolTip(windowTitle());
}

void TfwMain::ShowCurrentUser(const QString& userName)
{
    pnCurrentUser->setText(userName);
    // As many W as the name has characters and one more: "anna" gets the width of "WWWWW". W is
    // among the widest letters, so names fit in ordinary proportional fonts.
    pnCurrentUser->setFixedWidth(TextWidth(pnCurrentUser, QString(userName.size() + 1, u'W')));
    pnCurrentUser->SetHint(QStringLiteral("Session ID = ") + SessionState().SessionId
                           + QStringLiteral("|Logged User: ") + userName);
}

// Copies the launchers' captions to the matching items for re-allocating, so the two cannot differ
// in wording. MenuItem's result is used without a test, so every name listed here must belong to a
// built menu item.
void TfwMain::CaptionReallocateItems()
{
    const struct {
        const char* SubItem;
        const char* Launcher;
    } pairs[] = {
        {"muMainModuleReallocateSSAAccuwageUtility", "muMainModuleLaunchAccuwage"},
        {"muMainModuleReallocateSSAAccuw2cUtility", "muMainModuleLaunchAccuW2c"},
        {"muMainModuleReallocateImportMappingUtility", "muMainModuleLaunchImportMapping"},
    };
    for (const auto& pair : pairs)
        MenuItem(QLatin1String(pair.SubItem))->setText(MenuItem(QLatin1String(pair.Launcher))->text());
    QAction* database = MenuItem(QStringLiteral("muMainModuleReallocateDatabase"));
    database->setText(QStringLiteral("Formwell's ") + kTaxYear + QStringLiteral(" Database"));
    // Read back from the caption set just above: "Specify a new folder for Formwell's 2012
    // Database".
    database->setStatusTip(QStringLiteral("Specify a new folder for ") + database->text());
}

void TfwMain::SetUpColours()
{
    // Without more than 256 colours the gradient would band: plain workspace instead.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A depth of 8 bits is 256 colours and turns the gradient off; 16 or 24 bits leave it on. With
    // no screen to ask, it also stays on.
    BackgroundAvailable = !screen || screen->depth() > 8;
}

void TfwMain::InstallApplicationHandlers()
{
    BalloonHint1->OnShowHint = [this](THintInfo& info) { AppShowHint(info); };
    // The report preview lives below the shell and reads the user's choice here.
    TrptPreview::SuppressPrintDlgSetting = &PrinterSettings().SuppressPrintDlg;
    // The address is handed over, not a copy, so later changes to the folder are seen at once. The
    // settings object must therefore stay where it is for as long as the pointer is in use.
    PdfOutputFolderSetting = &UtilityFolders().PdfOutputFolder; // where the Save PDF question opens
    // With this as the context object, Qt drops the connection when the window is destroyed.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            AppActivate();
    });
}

void TfwMain::ClearStatusPanes()
{
    pnClientOnLine->clear();
    pnMessages->clear();
    ShowReturnCount(0);
}

void TfwMain::InstallFonts()
{
    // The tax and barcode fonts are there for this run only.
    for (const char* name : {"PELMTax.ttf", "usps4cb.ttf"}) {
        const QString file = ProgramFolders().ResourcesDir + u'/' + QLatin1String(name);
        if (QFile::exists(file)) {
            // A font that cannot be loaded gives -1 and is passed over, as a missing file is;
            // start-up goes on without it. The numbers are kept so that FormDestroy can remove the
            // fonts again.
            const int id = QFontDatabase::addApplicationFont(file);
            if (id >= 0)
                FFontIds << id;
        }
    }
}

void TfwMain::CreateDataFileWhenMissing()
{
    const QString file = DefaultDatabasePath();
    // An existing file is left alone; only a missing one is opened and closed again here.
    if (QFile::exists(file))
        return;
    // A failure here ends the program with the error's message.
    TDatabase database(file);
    database.open();
    database.close();
}

void TfwMain::ReadDatabaseLocations()
{
    // The leading :: reaches the free function, whose name this method hides.
    const TDatabaseLocations locations = ::ReadDatabaseLocations();
    if (!locations.MissingDatabasePath.isEmpty()) {
        // Two messages in turn: the first names the file that was not found, the second the path
        // the session holds.
        ShowMessageBox(QStringLiteral("FW2012: ") + locations.MissingDatabasePath,
                       QStringLiteral("Database Not Found"), mbOK, mbDefFirst, mbIconExclamation);
        ShowMessageBox(SessionState().DatabasePath + QStringLiteral("\r\n")
                           + QStringLiteral("(see the \"Re-allocate\" selection on the \"Module\" menu)"),
                       QStringLiteral("Re-allocating Database"), mbOK, mbDefFirst, mbIconInformation);
    }
    // Only ever sets the flag, so it has to come after FormCreate clears it and before
    // WelcomeFirstStart tests it.
    if (locations.FirstStart)
        WelcomePending = true;
}

void TfwMain::WarnSmallScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || DesktopSettings().TaskBarMessage8X6)
        return;
    const QSize size = screen->size();
    // Both sides must be small: a height of 600 can still bring the warning, 601 cannot.
    if (size.width() > SmallScreenWidth || size.height() > 600)
        return;
    ShowMessageBox(QStringLiteral("Formwell is best run on a screen resolution of 1024 X 768 pixels.\r\n"
                                  "Refer to the Display Settings on your system's Control Panel."),
                   LoadStr(100), mbOK, mbDefFirst, mbIconInformation);
    // Saved at once, so the warning comes only one time and not at every start.
    DesktopSettings().TaskBarMessage8X6 = true;
    SaveSettings(QStringLiteral("Desktop"));
    // The message box may have covered the about box. repaint() draws immediately, where update()
    // would wait for the event loop.
    if (fwAbout && fwAbout->isVisible())
        fwAbout->repaint();
}

void TfwMain::WelcomeFirstStart()
{
    if (!WelcomePending)
        return;
    ShowMessageBox(QStringLiteral("Welcome to \r\n\r\n") + LoadStr(100) + QStringLiteral("\r\n\r\n")
                       + QStringLiteral("User manuals are available in PDF format on the \"Help\" menu."),
                   LoadStr(100), mbOK, mbDefFirst, mbIconInformation);
    WelcomePending = false;
    setWindowState(windowState() | Qt::WindowMaximized);
    // Lets the maximised state take effect before start-up goes on. Other pending events are
    // handled here too.
    QCoreApplication::processEvents();
}

// ---- Settings ----------------------------------------------------------------------

void TfwMain::LoadSettings()
{
    // Declared first so that its destructor runs last, after the settings have been applied to the
    // components or after either step has failed.
    const TRefreshAtEnd refresh([this] { RefreshChildSettings(); });
    ::LoadSettings();
    ApplySettingsToComponents();
}

void TfwMain::ApplySettingsToComponents()
{
    BalloonHint1->SetColor(ColorFromSetting(HintSettings().BalloonColor));
    QFont font(HintSettings().BalloonFontName, HintSettings().BalloonFontSize);
    ApplyFontStyleBits(font, HintSettings().BalloonFontStyle);
    BalloonHint1->SetFont(font);
    BalloonHint1->SetFontColor(ColorFromSetting(HintSettings().BalloonFontColor));

    FocusColor1->BackgroundColor = ColorFromSetting(FocusColorSettings().FocusBGColor);
    FocusColor1->ForegroundColor = ColorFromSetting(FocusColorSettings().FocusFGColor);
    FocusColor1->SetActive(FocusColorSettings().FocusActive);

    // Both the screen and the user's setting must allow the gradient; otherwise the area gets one
    // plain dark colour.
    if (BackgroundAvailable && DesktopSettings().Background) {
        // Relative to the area itself: the area repaints only what a closed
        // window uncovers, and a gradient of the painted rectangle would band there.
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::StretchToDeviceMode);
        gradient.setColorAt(0, palette().color(QPalette::Highlight));
        gradient.setColorAt(1, palette().color(QPalette::Mid));
        MdiClient->setBackground(gradient);
    } else {
        MdiClient->setBackground(palette().color(QPalette::Dark));
    }
}

void TfwMain::SaveSettings(const QString& section)
{
    // Holds the state of those windows that exist at this moment. A window that was never created
    // leaves its part unset, which differs from one that is merely hidden.
    TWindowStates windows;
    if (fwStateInformation)
        windows.StateInfo = TStateInfoWindowState{fwStateInformation->x(), fwStateInformation->y(),
                                                  fwStateInformation->isVisible()};
    if (fwLocateClient) {
        TLocateClientWindowState state;
        state.Width = fwLocateClient->width();
        state.Height = fwLocateClient->height();
        state.ClientOnLine = SessionState().ActiveClientId;
        state.UserName = GetWindowsUserName();
        state.StayOnTop = fwLocateClient->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        state.Index = fwLocateClient->CurrentIndex();
        state.Filter = ClientListFilter;
        const QList<QWidget*> forms = FormWindows();
        // The list is in order of creation, so with A, B and C open this is C's tag, even when A
        // is the active one. With no form open it is -1.
        state.LastFormTag = forms.isEmpty() ? -1 : forms.last()->property(FormWindowTagProperty).toInt();
        windows.LocateClient = state;
    }
    // Created only after the window states are collected, so an error while collecting them causes
    // no refresh.
    const TRefreshAtEnd refresh([this] { RefreshChildSettings(); });
    ::SaveSettings(section, windows);
}

void TfwMain::RefreshChildSettings()
{
    sbDeleteRecipient->SetGlyphId(DesktopSettings().ConfirmDeletes ? 1004 : 1005);
    sbNewRecipient->SetGlyphId(DesktopSettings().AutoInsert ? 1007 : 1008);
    // Only the active form is told. Qt takes ownership of a posted event and delivers it later
    // from the event loop, which is why it is made with new and never deleted here.
    if (QWidget* form = ActiveFormWindow())
        QCoreApplication::postEvent(form, new QEvent(RefreshSettingsEvent));
}

// ---- Form windows ----------------------------------------------------------------------

QList<QWidget*> TfwMain::FormWindows() const
{
    QList<QWidget*> forms;
    // Sub-windows that hold no widget are left out, so the list can be shorter than
    // FormWindowCount().
    for (QMdiSubWindow* sub : MdiClient->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            forms << sub->widget();
    return forms;
}

int TfwMain::FormWindowCount() const
{
    return int(MdiClient->subWindowList().size());
}

QWidget* TfwMain::ActiveFormWindow() const
{
    QMdiSubWindow* sub = MdiClient->activeSubWindow();
    // activeSubWindow() is null while another window, such as a dialog, has the focus;
    // currentSubWindow() still names the form the user was working in.
    if (!sub && !MdiClient->subWindowList().isEmpty())
        sub = MdiClient->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

// ---- Showing, minimising and activating -----------------------------------------------

void TfwMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events also come when the window is restored. The exchange returns the old value, so
    // FormShow runs for the first one only.
    if (!std::exchange(FShown, true))
        FormShow();
}

void TfwMain::FormShow()
{
    // FormDestroy writes the matching "0" at the end.
    SetVellumryStatus(QStringLiteral("1"));
    const int dpi = logicalDpiX();
    // 96 dpi is the usual 100 percent scale and passes without a message; 120 dpi, for example,
    // brings the warning below.
    if (dpi <= 96)
        return;
    ShowMessageBox(QStringLiteral("This application runs best for fonts sized at 96 dots per inch (dpi).\r\n"
                                  "Fonts are currently sized at ")
                       + QString::number(dpi) + QStringLiteral(" dpi.") + QStringLiteral("\r\n\r\n")
                       + QStringLiteral("Refer to your Display properties on your system's Control Panel."),
                   QStringLiteral("Large Fonts Detected"), mbOK, mbDefFirst, mbIconExclamation);
    if (fwAbout && fwAbout->isVisible())
        fwAbout->repaint();
}

void TfwMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        TrayIconMinimizeApp();
}

void TfwMain::TrayIconMinimizeApp()
{
    // The notice is given at the first minimising of a run only; the window itself has already
    // been minimised when this is called.
    if (MinimizeNoticeShown)
        return;
    ShowNotification(QGuiApplication::applicationDisplayName(),
                     QStringLiteral("To restore Formwell, click the flag icon below."));
    MinimizeNoticeShown = true;
}

void TfwMain::TrayIconRestoreApp()
{
    showNormal();
    activateWindow();
    // With no form open the window would come back empty, so client management is opened.
    if (FormWindowCount() == 0)
        muMainModuleClientManagementClick();
}

void TfwMain::AppActivate()
{
    // Window changes still waiting are handled first, so the search for the topmost dialog sees
    // the present state. A dialog goes before the active window, since raising only the window
    // could hide the dialog that blocks it.
    QCoreApplication::processEvents();
    if (QWidget* dialog = TopMostDialog())
        dialog->raise();
    else if (QWidget* active = QApplication::activeWindow())
        active->raise();
    QCoreApplication::processEvents();
}

// ---- Hints ---------------------------------------------------------------------------------

bool TfwMain::event(QEvent* event)
{
    // The long part of a hint goes to the message pane, not to Qt's status text.
    if (event->type() == QEvent::StatusTip) {
        AppHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Reports the event as handled; QMainWindow would otherwise show the same text in its
        // status bar.
        return true;
    }
    return QMainWindow::event(event);
}

void TfwMain::AppHint(const QString& longHint)
{
    // No hint (the mouse left its control) gives the pane back to the notice it holds.
    const bool hint = HintSettings().HintsEnabled && !longHint.isEmpty();
    // The notice is only covered, never changed, so it reappears by itself when the hint ends.
    PaintMessagePane(hint ? longHint : FPaneNotice);
}

void TfwMain::AppShowHint(THintInfo& info)
{
    // HintControl is tested before it is used, so a hint without a control is refused and not
    // followed through a null pointer.
    info.CanShow = HintSettings().HintsEnabled && info.HintControl && info.HintControl->isEnabled();
    if (!info.CanShow)
        return;
    // Any value other than 0 or 1 leaves the balloon's present shape as it is.
    if (HintSettings().HintShape == 0)
        BalloonHint1->SetShape(bsRoundRect);
    else if (HintSettings().HintShape == 1)
        BalloonHint1->SetShape(bsRectangle);
    // The corrected value goes back into the setting itself: a stored 7 becomes 3 for every later
    // reader.
    if (HintSettings().HintCorner > 3)
        HintSettings().HintCorner = 3;
    BalloonHint1->SetPosition(BalloonCorner(HintSettings().HintCorner));
    // A delay setting of 5 gives 5000.
    info.HideTimeout = HintSettings().HintHideDelay * 1000;
}

// ---- Closing -------------------------------------------------------------------------------

void TfwMain::closeEvent(QCloseEvent* event)
{
    // Refused until the close query says otherwise, also when it raises.
    event->ignore();
    bool canClose = false;
    FormCloseQuery(canClose);
    if (!canClose)
        return;
    event->accept();
    // Sent only when the close was accepted, after all the steps of the close query.
    emit Closed();
}

// Asks and cleans up in one pass. The early returns before the settings are saved leave canClose
// false and everything open; from the saving on, only an exception can still stop the exit. Any
// new question that may refuse the exit belongs before that point.
void TfwMain::FormCloseQuery(bool& canClose)
{
    CloseAboutBox();
    canClose = false;
    // Every form window first: a busy one or a No to its question stops the exit.
    if (!CloseFormWindowsQuery())
        return;
    if (!FEndWithoutQuestion && !ConfirmExit(kProgramName)) {
        show();
        return;
    }
    // The settings keep the last form window for the next start, so it closes after them.
    SaveSettings(QStringLiteral("Windows"));
    SaveSettings(QStringLiteral("Import"));
    // Counted before the windows close, because the reminder test below needs the number that was
    // open.
    const int openForms = FormWindowCount();
    FClosing = true;
    CloseFormWindows();
    FClosing = false;
    // Without a connected database there are no users to count and no backup reminder, so the exit
    // is allowed straight away. FWDM is tested before it is used.
    if (!FWDM || !FWDM->ZOZEVidiRuroBase.connected()) {
        canClose = true;
        return;
    }
    // The session's client is released once the settings kept it for the next start.
    bool released = true;
    if (fwLocateClient) {
        // An error in here is swallowed on purpose: by now the forms are closed, so the exit must
        // go through.
        try {
            fwLocateClient->SetAbortActivityReport(true);
            fwLocateClient->ClearSessionClient();
            fwLocateClient->close();
        } catch (...) {
            released = false; // only the backup reminder is skipped
        }
    }
    canClose = true;
    // No further tick can reach Timer1Timer while the reminder is waiting for an answer.
    Timer1->stop();
    // The reminder comes only when this is the sole logged user and at most one form was open. The
    // flags stand first, so the users are counted only if the reminder is still possible.
    if (released && !FEndWithoutQuestion && !BackupTaken && DesktopSettings().BackupReminder && FWDM->CountLoggedUsers() == 1
        && openForms <= 1)
        OfferReminderBackup();
}

void TfwMain::muMainModuleExitClick()
{
    // Goes through closeEvent, so the menu command asks the same questions as the window's close
    // button.
    close();
}

// ---- Destruction ---------------------------------------------------------------------------

void TfwMain::FormDestroy()
{
    ResetPdfDriverSettings();
    // as_const keeps the loop from detaching a shared Qt list and copying it for nothing.
    for (int id : std::as_const(FFontIds))
        QFontDatabase::removeApplicationFont(id);
    FFontIds.clear();
    SetVellumryStatus(QStringLiteral("0"));
    SetVellumryMinimized(false);
    AcceptedFormPasswords().clear();
    PrintMailFields.clear();
}

// Without the leading :: the method would call itself without end.
void TfwMain::ResetPdfDriverSettings() { ::ResetPdfDriverSettings(); }

void TfwMain::SetVellumryStatus(const QString& status)
{
    RegSettings settings;
    settings.WriteString(QStringLiteral("VELLUMRY"), QStringLiteral("STATUS"), status);
    settings.Flush();
}

// ---- Client-dialog requests ------------------------------------------------------------------

void TfwMain::SetClientDialogRtnFocus(bool value)
{
    // Each kind of request has its own flag, indexed by the enum, so several can wait side by
    // side. A flag stays set until TakeClientDialogRequest collects it or false is passed here.
    FClientDialogRequests[int(TClientDialogRequest::RoutingNumber)] = value;
}

void TfwMain::SetClientDialogStateIdFocus(bool value)
{
    FClientDialogRequests[int(TClientDialogRequest::StateId)] = value;
}

void TfwMain::SetClientDialogCustomizeFocus(bool value)
{
    FClientDialogRequests[int(TClientDialogRequest::Customize)] = value;
}

void TfwMain::SetClientDialog1098TFocus(bool value)
{
    FClientDialogRequests[int(TClientDialogRequest::Instructions1098T)] = value;
}

void TfwMain::SetClientDialog1098Focus(bool value)
{
    FClientDialogRequests[int(TClientDialogRequest::Setup1098)] = value;
}

bool TfwMain::TakeClientDialogRequest(TClientDialogRequest request)
{
    // Reads and clears in one step, so a request is acted on once: after one Set call with true,
    // the first Take returns true and the next returns false.
    return std::exchange(FClientDialogRequests[int(request)], false);
}

#include "moc_Main.cpp"
