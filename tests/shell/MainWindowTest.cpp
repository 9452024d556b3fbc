/*
 * Exercises the program's main window by building it on a throwaway profile and program folder and
 * reading back its child widgets, its settings files and the boxes and balloons it raised. Each
 * window test calls Create() before it touches the window, and seeds ZIR.INI beforehand where
 * startup or a later check should find something there. Ticks are made by calling Timer1Timer()
 * directly, so they can be counted. Session and desktop settings are reached through global
 * accessors shared with the window, so a test changes them there and then lets a tick or a refresh
 * carry them to the widgets. Destroying the window also writes settings, so it has to happen while
 * the profile is still in place.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QStatusTipEvent>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolBar>
#include <memory>
#include <vector>

#include "forms/FormDescriptions.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "foundation/ToolButton.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"
#include "shell/About.h"
#include "shell/FormTips.h"
#include "shell/Main.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "support/TestHelpers.h"
#include "MainWindowAccess.h"

namespace {

// ---- Rules of the panes ------------------------------------------------------------------

TEST(TinMatchPaneTest, GlyphAndHintByResult)
{
    // Rows run from the strongest rule to the weakest: not applying wins over any result, then a
    // control number of -1 blanks the pane, then the result picks glyph and hint. An empty result
    // and " 5 " both give the ready pane with glyph 78, while "9" and "X", which have no wording
    // of their own, still show the bare result with glyph 77.
    const struct {
        bool Applies;
        const char* Result;
        int Control;
        int Glyph;
        // One string carries two hints, parted by the bar; the part after it may be empty, as in
        // the first row.
        const char* Hint;
        // Checked against both GlyphVisible and Enabled, which have to agree. Only the row with
        // control number -1 expects false.
        bool Shown;
    } cases[] = {
        {false, "0", 7, 79, "TIN Matching does not apply|", true},
        {true, "0", -1, -1, "", false},
        {true, "", 7, 78, "TIN is ready for testing against IRS records|Bulk TIN Control # 7", true},
        {true, " 5 ", 7, 78, "TIN is ready for testing against IRS records|Bulk TIN Control # 7", true},
        {true, "0", 12, 76,
         "TIN Matching Result = 0~TIN and Name combination matches IRS records|Bulk TIN Control # 12", true},
        {true, "3", 12, 77,
         "TIN Matching Result = 3~TIN and Name combination does not match IRS records|Bulk TIN Control # 12",
         true},
        {true, "8", 1, 77,
         "TIN Matching Result = 8~TIN and Name combination matches IRS SSN and EIN records|Bulk TIN Control # 1",
         true},
        {true, "9", 1, 77, "TIN Matching Result = 9|Bulk TIN Control # 1", true},
        {true, "X", 1, 77, "TIN Matching Result = X|Bulk TIN Control # 1", true},
    };
    // The result is printed as the label of a failure. Three rows share "0", so the glyph or hint
    // in the message tells which one failed.
    for (const auto& c : cases) {
        const TTinMatchPane pane = TinMatchPaneState(c.Applies, QLatin1String(c.Result), c.Control);
        EXPECT_EQ(pane.Glyph, c.Glyph) << c.Result;
        EXPECT_EQ(pane.Hint, QLatin1String(c.Hint)) << c.Result;
        EXPECT_EQ(pane.GlyphVisible, c.Shown) << c.Result;
        EXPECT_EQ(pane.Enabled, c.Shown) << c.Result;
    }
}

// An empty id stands for no client, and both the caption and the hint switch on it. With
// "ACME0001" the caption is the bare id and the hint repeats it in each of its two parts.
TEST(ActiveClientPaneTest, ClientOrNoClient)
{
    EXPECT_EQ(ActiveClientPane(QString()).Caption, QStringLiteral("NO CLIENT"));
    EXPECT_EQ(ActiveClientPane(QString()).Hint, QStringLiteral("NO CLIENT ACTIVE|No client on line"));
    EXPECT_EQ(ActiveClientPane(QStringLiteral("ACME0001")).Caption, QStringLiteral("ACME0001"));
    EXPECT_EQ(ActiveClientPane(QStringLiteral("ACME0001")).Hint,
              QStringLiteral("Active Client = ACME0001|Client on line: ACME0001"));
}

// ---- The window ------------------------------------------------------------------------------

// Records the balloons instead of showing them.
class TFakeTray : public TTrayNotices {
public:
    struct TBalloon {
        QString Title;
        QString Text;
        QSystemTrayIcon::MessageIcon Icon;
        int Milliseconds;
    };
    // Answering true is what steers notices to the tray; otherwise they go to the message pane.
    bool CanShowBalloons() const override { return true; }
    void ShowBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                     int milliseconds) override
    {
        Balloons->push_back({title, text, icon, milliseconds});
    }
    // Counts the calls, so a test can tell a balloon taken down from one that was never shown.
    void HideBalloon() override { ++*Hidden; }

    // The window takes over the tray object when it is set, so the test copies these shared
    // pointers first and reads the records through its own copies afterwards.
    std::shared_ptr<std::vector<TBalloon>> Balloons = std::make_shared<std::vector<TBalloon>>();
    std::shared_ptr<int> Hidden = std::make_shared<int>(0);
};

// Holds one window at a time, built on demand, so that a test can prepare files and settings
// before startup runs or start the program twice on the same profile.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed list with one printer keeps the tests independent of the printers installed on
        // the machine. It has to be in place before Create() builds the window.
        SetPrinterListSource([] { return TPrinterList{QStringLiteral("Office"), {QStringLiteral("Office")}}; });
        // The session state outlives the window, so a client id left by an earlier test would
        // otherwise enable the form commands here.
        SessionState().ActiveClientId.clear();
    }
    void TearDown() override
    {
        // The window goes first, while the profile, the folders and the printer source still
        // exist, because its destruction still writes settings.
        window.reset();
        SetPrinterListSource({});
        SessionState().ActiveClientId.clear();
        // The display name belongs to the application object and not to the window, so it would
        // otherwise carry over into the next test.
        QGuiApplication::setApplicationDisplayName(QString());
    }

    // Startup runs inside this call, so whatever it should find has to be written before. A second
    // start in one test calls window.reset() first, because the assignment below builds the new
    // window before it drops the old one.
    TfwMain& Create()
    {
        // The forms-ordering offer of the first tick has tests of its own.
        RegSettings reg;
        // Flushed before the window exists, so the "0" is already stored when the first tick comes
        // to look at it.
        reg.WriteString(QStringLiteral("Desktop"), QStringLiteral("FormsDivision2012"), QStringLiteral("0"));
        reg.Flush();
        RegisterFormWindowClasses(); // as the program does before its main window
        window = std::make_unique<TfwMain>();
        // Replaces the modal run of the tip form, which would wait for a user, with a counter. The
        // lambda holds the fixture's address, which is fine because the window is destroyed before
        // the fixture.
        window->Tips1.SetModalRunner([this](TTipForm&) {
            ++tipsShown;
            return 0;
        });
        return *window;
    }

    // Both sides must fit: 800 by 600 counts as small, 1024 by 600 does not.
    bool SmallScreen() const
    {
        const QSize size = QGuiApplication::primaryScreen()->size();
        return size.width() <= 800 && size.height() <= 600;
    }

    // Opens a plain window as a form window of the frame.
    QWidget* OpenFormWindow(int row)
    {
        // Made without a parent, because addSubWindow() puts it in a frame of its own that the
        // area owns; the caller must not delete it.
        auto* form = new QWidget;
        // The row marks the widget as a form window and says which form it is. Row 0 turns up as
        // 1099-MISC in the hint of the return count pane.
        form->setProperty(FormWindowTagProperty, row);
        form->setWindowTitle(QStringLiteral("Form ") + QString::number(row));
        // The frame that addSubWindow() makes is deleted on close, but only by a deferred delete,
        // so it outlives the close call until that event is delivered.
        MainChild<QMdiArea>(*window, "MdiClient")->addSubWindow(form)->show();
        return form;
    }

    // Declared ahead of the window so that profile, folders and prompter are built before it and
    // destroyed after it.
    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
    // Null until Create() is called, and again after window.reset().
    std::unique_ptr<TfwMain> window;
    int tipsShown = 0;
};

// A start on an empty program folder must record the same data file path twice, in ZIR.INI for the
// next start and in the session state for this run.
TEST_F(MainWindowTest, CreatesTheProgramFoldersTheDataFileAndTheLocation)
{
    Create();
    home.ExpectFirstStartFolders();
    const QString dataFile = home.FilePath(QStringLiteral("2012DATA/FW2012.abs"));
    EXPECT_EQ(IniFile(home.FilePath(QStringLiteral("ZIR.INI"))).ReadString(QStringLiteral("databases"),
                                                                           QStringLiteral("FW2012"), QString()),
              dataFile);
    EXPECT_EQ(SessionState().DatabasePath, dataFile);
    EXPECT_EQ(ProgramFolders().ProgramDir, home.Path());
    EXPECT_TRUE(TfwMainTestAccess::StartupComplete(*window));
    // Startup only marks the laser fonts as pending; the mark is still set when the constructor is
    // done.
    EXPECT_TRUE(SessionState().LaserFontsPending);
}

TEST_F(MainWindowTest, MakesASessionIdAndShowsTheUser)
{
    Create();
    // The shape of a random (version 4) GUID in braces and capitals: the third group starts with 4
    // and the fourth with 8, 9, A or B.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                                  "[0-9A-F]{12}\\}$"))
                    .match(SessionState().SessionId)
                    .hasMatch())
        << SessionState().SessionId.toStdString();
    // The name depends on who runs the tests, so it is only required to be non-empty, and is then
    // reused to build the expected hint.
    const QString user = MainChild<TStatusPane>(*window, "pnCurrentUser")->text();
    EXPECT_FALSE(user.isEmpty());
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnCurrentUser")->Hint(),
              QStringLiteral("Session ID = ") + SessionState().SessionId + QStringLiteral("|Logged User: ") + user);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("FORMWELL - Tax Form Preparation for 2012"));
    EXPECT_EQ(window->Tips1.Header, QStringLiteral("Tax Form Preparation for 2012"));
}

TEST_F(MainWindowTest, WelcomesTheFirstStartOnly)
{
    const QString welcome = QStringLiteral("Welcome to \r\n\r\nFORMWELL - Tax Form Preparation for 2012\r\n\r\n"
                                           "User manuals are available in PDF format on the \"Help\" menu.");
    Create();
    EXPECT_TRUE(prompter.Texts().contains(welcome));
    EXPECT_FALSE(TfwMainTestAccess::WelcomePending(*window));
    // Forgets the boxes of the first start, so the search below sees only those of the second.
    prompter.Clear();
    // Only the window goes; profile and folders stay, and that is what makes the next Create() a
    // second start.
    window.reset();
    Create();
    EXPECT_FALSE(prompter.Texts().contains(welcome));
}

TEST_F(MainWindowTest, WarnsOfASmallScreenOncePerUser)
{
    const QString warning = QStringLiteral("Formwell is best run on a screen resolution of 1024 X 768 pixels.\r\n"
                                           "Refer to the Display Settings on your system's Control Panel.");
    Create();
    // On a larger screen the only thing to prove is that no warning came, and the rest of the test
    // does not apply.
    if (!SmallScreen()) {
        EXPECT_FALSE(prompter.Texts().contains(warning));
        return;
    }
    EXPECT_TRUE(prompter.Texts().contains(warning));
    // The mark that keeps the warning from coming back is stored in the user's settings, so it
    // survives the window.
    EXPECT_EQ(RegSettings().ReadString(QStringLiteral("Desktop"), QStringLiteral("TaskBarMessage8X6"), QString()),
              QStringLiteral("1"));
    prompter.Clear();
    window.reset();
    Create();
    EXPECT_FALSE(prompter.Texts().contains(warning));
}

TEST_F(MainWindowTest, AMissingRecordedDataFileIsReportedAndReplaced)
{
    // The "gone" folder is never created, so ZIR.INI points to a file that cannot be found.
    const QString missing = home.FilePath(QStringLiteral("gone/FW2012.abs"));
    ASSERT_TRUE(IniFile(home.FilePath(QStringLiteral("ZIR.INI")))
                    .WriteString(QStringLiteral("databases"), QStringLiteral("FW2012"), missing));
    Create();
    const QString dataFile = home.FilePath(QStringLiteral("2012DATA/FW2012.abs"));
    const QStringList texts = prompter.Texts();
    // Positions are looked up so that the order of the boxes can be tested as well as their text;
    // indexOf() gives -1 for a box that never came.
    const int notFound = int(texts.indexOf(QStringLiteral("FW2012: ") + missing));
    const int reallocating = int(texts.indexOf(
        dataFile + QStringLiteral("\r\n(see the \"Re-allocate\" selection on the \"Module\" menu)")));
    // Has to be an ASSERT, because the position is used as an index into the requests below.
    ASSERT_GE(notFound, 0);
    // The box naming the new place must directly follow the one naming the lost file, with nothing
    // asked in between.
    EXPECT_EQ(reallocating, notFound + 1);
    EXPECT_EQ(prompter.Requests()[notFound].Caption, QStringLiteral("Database Not Found"));
    EXPECT_EQ(prompter.Requests()[reallocating].Caption, QStringLiteral("Re-allocating Database"));
    // The welcome comes after the database boxes, so it greets the user once the data file is
    // settled.
    EXPECT_TRUE(texts.last().startsWith(QStringLiteral("Welcome to ")));
    EXPECT_EQ(SessionState().DatabasePath, dataFile);
}

TEST_F(MainWindowTest, MenusCarryTheirNamesAndCaptions)
{
    Create();
    QStringList titles;
    // Name and caption are joined into one string, so a single comparison covers the names, the
    // captions and the order of the menus.
    for (QAction* action : MainChild<QMenuBar>(*window, "muMain")->actions())
        titles << action->objectName() + u'=' + action->text();
    EXPECT_EQ(titles, (QStringList{"muMainModule=&Module", "muMainPreferences=&Preferences", "muMainForms=&Forms",
                                   "muMainWindow=&Window", "muMainHelpDesk=Help Desk", "muMainHelp=&Help"}));
    // Captions are compared to the letter, including the blank at the end of "Import Mapping
    // Utility ".
    const struct {
        const char* Name;
        const char* Caption;
    } items[] = {
        {"muMainModuleClientManagement", "Client (Filer) Management"},
        {"muMainModuleTransmitter", "Transmitter / Submitter Information..."},
        {"muMainModuleCreateBULKTIN", "Create a BULKTIN Transmittal..."},
        {"muMainModuleBackup", "Backup/Restore..."},
        {"muMainModuleLoggedUsers", "Logged Users..."},
        {"muMainModuleExit", "Exit Formwell"},
        {"muMainModuleReallocateSSAAccuwageUtility", "SSA AccuWage 2012 Utility"},
        {"muMainModuleReallocateSSAAccuw2cUtility", "SSA AccuW2C 2012 Utility"},
        {"muMainModuleReallocateImportMappingUtility", "Import Mapping Utility "},
        {"muMainModuleReallocateDatabase", "Formwell's 2012 Database"},
        {"muMainPreferencesLaserOffsets", "Laser, GDI Offsets..."},
        {"muMainPreferencesCheckForUpdates", "Check for Updates at Startup..."},
        {"muMainWindowCascade", "Cascade"},
        {"muMainHelpAboutAA", "About Formwell (Check for Updates)"},
        {"muMainHelpTipoftheDay", "Tip of the Day"},
        {"muMainHelpDeskSupport", "Help Desk ( Remote ) Support"},
    };
    for (const auto& item : items) {
        QAction* action = window->MenuItem(QLatin1String(item.Name));
        // Stops the test at an unknown name, since the next line uses the pointer.
        ASSERT_NE(action, nullptr) << item.Name;
        EXPECT_EQ(action->text(), QLatin1String(item.Caption)) << item.Name;
    }
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainModuleReallocateDatabase"))->statusTip(),
              QStringLiteral("Specify a new folder for Formwell's 2012 Database"));
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainModuleLaunchAccuwage"))->shortcut(), QKeySequence(Qt::Key_F3));
}

TEST_F(MainWindowTest, FormsMenuAndItsPopUpListTheTwentyNineFormTypes)
{
    Create();
    // The list is in menu order, and the name checks at the end of the test count on it: position
    // 14 is 1099-MISC, 24 is 5498-ESA and 27 is W-2C.
    const QStringList captions{"1098",     "1098-C",  "1098-E",   "1098-T",   "1099-A",   "1099-B",
                               "1099-C",   "1099-CAP", "1099-DIV", "1099-G",   "1099-H",   "1099-INT",
                               "1099-K",   "1099-LTC", "1099-MISC", "1099-OID", "1099-PATR", "1099-Q",
                               "1099-R",   "1099-S",  "1099-SA",  "3921",     "3922",     "5498",
                               "5498-ESA", "5498-SA", "W-2",      "W-2C",     "W-2G"};
    QStringList menu, popup, names;
    for (QAction* action : MainChild<QMenu>(*window, "muMainForms")->actions()) {
        menu << action->text();
        names << action->objectName();
    }
    // The pop-up has a heading and separators that the menu lacks. Separators are skipped here and
    // the heading is cut off below by mid(1), which leaves the same list of forms.
    for (QAction* action : MainChild<QMenu>(*window, "popupForms")->actions())
        if (!action->isSeparator())
            popup << action->text();
    EXPECT_EQ(menu, captions);
    EXPECT_EQ(popup.first(), QStringLiteral("Active Forms..."));
    EXPECT_EQ(popup.mid(1), captions);
    // Object names drop the hyphens of the captions, so "1099-MISC" becomes muMainForms1099MISC.
    // Spot checks on three hyphenated forms stand for the rule.
    EXPECT_EQ(names[14], QStringLiteral("muMainForms1099MISC"));
    EXPECT_EQ(names[24], QStringLiteral("muMainForms5498ESA"));
    EXPECT_EQ(names[27], QStringLiteral("muMainFormsW2C"));
}

TEST_F(MainWindowTest, ToolBarAndStatusBarInTheirOrder)
{
    Create();
    QStringList buttons;
    // Qt adds tool buttons of its own to a tool bar, such as the one that opens an overflowing
    // bar, so only names starting with "sb" are taken.
    for (QToolButton* button : MainChild<QToolBar>(*window, "RzToolbar2")->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (!button->objectName().isEmpty() && button->objectName().startsWith(u"sb"))
            buttons << button->objectName();
    EXPECT_EQ(buttons, (QStringList{"sbClientManagement", "sbForms", "sbNewRecipient", "sbLocateRecipient",
                                    "sbDeleteRecipient", "sbTotals", "sbFirst", "sbPrior", "sbNext", "sbLast",
                                    "sbPrint", "sbPrintForms", "sbMagMedia", "sbOK", "sbCancel", "sbExit",
                                    "sbCalculator", "sbDueDates"}));
    QList<QWidget*> panes = MainChild<QStatusBar>(*window, "StatusBar")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::sort(panes.begin(), panes.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    QStringList names;
    for (QWidget* pane : panes)
        if (!pane->objectName().isEmpty())
            names << pane->objectName();
    for (const char* name : {"pnDateTime", "pnClientOnLine", "pnTINStatus", "pnFacebook", "pnInformation",
                             "pnFormsDivision", "pnReturnCount", "pnCurrentUser", "Meter", "pnMessages"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
    // child here, because the window is never shown in this test.
    EXPECT_TRUE(MainChild<QProgressBar>(*window, "Meter")->isHidden());
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnFormsDivision")->text(), QStringLiteral("Order Forms"));
}

// The meter of a long run moves by the thousandth of its steps and ends full;
// a short run's moves with every step.
TEST_F(MainWindowTest, TheMeterMovesByTheThousandthAndEndsFull)
{
    Create();
    auto* meter = MainChild<QProgressBar>(*window, "Meter");
    // With a maximum of 1000000 the meter moves every 1000 steps: 999 steps still show 0, 1999
    // show 1000, and 1000005 stay at the maximum. A thousandth of 7 is less than one step, so
    // there each step shows and 3 steps give 3.
    const struct {
        int Maximum;
        int Steps;
        int Shown;
    } cases[] = {{1000000, 999, 0}, {1000000, 1000, 1000}, {1000000, 1999, 1000}, {1000000, 1000000, 1000000},
                 {1000000, 1000005, 1000000}, {7, 3, 3}, {7, 7, 7}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Steps);
        // The same meter serves all cases, so each start must also bring it back to 0 from the
        // value the last case left.
        window->MeterStart(c.Maximum);
        EXPECT_EQ(meter->value(), 0);
        for (int i = 0; i < c.Steps; ++i)
            window->MeterStep();
        EXPECT_EQ(meter->value(), c.Shown);
        EXPECT_EQ(meter->maximum(), c.Maximum);
    }
    window->MeterHide();
    EXPECT_TRUE(meter->isHidden());
}

// The gradient spans the whole area however little of it is painted again, so
// the place of a closed form window shows no band of its own.
TEST_F(MainWindowTest, TheBackgroundGradientSpansTheAreaWhenPartOfItIsRepainted)
{
    Create();
    // A fixed size gives the area enough height for the band cut out below.
    window->resize(1000, 700);
    window->show();
    DesktopSettings().Background = true;
    // Changing the setting alone does not reach the window; this call applies it.
    window->ApplySettingsToComponents();
    QWidget* area = MainChild<QMdiArea>(*window, "MdiClient")->viewport();
    const QSize size = area->size();
    // Keeps the band of 60 rows, which starts at half height, inside the area: at 201 rows it
    // would cover 100 to 159.
    ASSERT_GT(size.height(), 200);

    QImage whole(size, QImage::Format_ARGB32);
    area->render(&whole);
    const QRect band(0, size.height() / 2, size.width(), 60);
    QImage part(size, QImage::Format_ARGB32);
    part.fill(Qt::transparent);
    // The band is drawn at its own place in the second image, so the same coordinates can be
    // compared in both.
    area->render(&part, band.topLeft(), QRegion(band));
    // One row near each edge of the band is compared. For an area 600 high the band covers 300 to
    // 359 and rows 301 and 358 are read. A gradient that started afresh inside the band would
    // differ from the whole picture there.
    for (int y : {band.top() + 1, band.bottom() - 1})
        EXPECT_EQ(part.pixelColor(10, y), whole.pixelColor(10, y)) << y;
}

// ---- The timer and the command state ------------------------------------------------------------

TEST_F(MainWindowTest, FormsNeedAnActiveClientAndLoadedSettings)
{
    Create();
    // Without a client the tick has to switch off the menu and the button alike, and leave the
    // button without a hint.
    window->Timer1Timer();
    EXPECT_FALSE(MainChild<QMenu>(*window, "muMainForms")->menuAction()->isEnabled());
    EXPECT_FALSE(MainChild<TToolButton>(*window, "sbForms")->isEnabled());
    EXPECT_EQ(MainChild<TToolButton>(*window, "sbForms")->Hint(), QString());
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnClientOnLine")->text(), QStringLiteral("NO CLIENT"));

    // Only the session state changes; the next tick has to notice it and carry it to the menu, the
    // button and the pane.
    SessionState().ActiveClientId = QStringLiteral("ACME0001");
    window->Timer1Timer();
    EXPECT_TRUE(MainChild<QMenu>(*window, "muMainForms")->menuAction()->isEnabled());
    EXPECT_TRUE(MainChild<TToolButton>(*window, "sbForms")->isEnabled());
    EXPECT_EQ(MainChild<TToolButton>(*window, "sbForms")->Hint(), QStringLiteral("Open a form for client \"ACME0001\"|Open a form"));
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnClientOnLine")->text(), QStringLiteral("ACME0001"));
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnClientOnLine")->Hint(), QStringLiteral("Active Client = ACME0001|Client on line: ACME0001"));

    // The access function returns a reference, so startup can be marked as unfinished. The client
    // is still active, which shows that a client alone is not enough to open forms.
    TfwMainTestAccess::StartupComplete(*window) = false;
    TfwMainTestAccess::UpdateCommandState(*window);
    EXPECT_FALSE(MainChild<QMenu>(*window, "muMainForms")->menuAction()->isEnabled());
    EXPECT_FALSE(MainChild<TToolButton>(*window, "sbForms")->isEnabled());
}

TEST_F(MainWindowTest, UnboundToolButtonsAreAlwaysDisabled)
{
    Create();
    // Every button starts enabled, so one found disabled later was switched off by the state
    // update and not by its initial state.
    for (TToolButton* button : window->FormCommandButtons())
        button->setEnabled(true);
    MainChild<TToolButton>(*window, "sbTotals")->OnClick = [] {};
    // A handler is needed but not sufficient: sbNext has one and was switched off by its form, and
    // the update must not switch it on again.
    MainChild<TToolButton>(*window, "sbNext")->OnClick = [] {};
    MainChild<TToolButton>(*window, "sbNext")->setEnabled(false); // its form window's own state
    TfwMainTestAccess::UpdateCommandState(*window);
    for (TToolButton* button : window->FormCommandButtons()) {
        if (button == MainChild<TToolButton>(*window, "sbTotals"))
            EXPECT_TRUE(button->isEnabled());
        else
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    EXPECT_EQ(window->FormCommandButtons().size(), 13);
    // Exit and client management work without a form window. They cannot be among the form
    // commands, since the loop above expects all of those except sbTotals to be disabled.
    EXPECT_TRUE(MainChild<TToolButton>(*window, "sbExit")->isEnabled());
    EXPECT_TRUE(MainChild<TToolButton>(*window, "sbClientManagement")->isEnabled());
}

TEST_F(MainWindowTest, OpenFormWindowsMoveTheAcceleratorsAndKeepAcceptedPasswords)
{
    Create();
    // Put straight into the list, as if the user had already given the password of a protected
    // form.
    TfwMainTestAccess::AcceptedFormPasswords(*window) << QStringLiteral("secret");
    OpenFormWindow(0);
    TfwMainTestAccess::UpdateCommandState(*window);
    // The ampersand marks the access key. While a form window is open Forms answers to R, Module
    // to U and Preferences to E instead of their first letters.
    EXPECT_EQ(MainChild<QMenu>(*window, "muMainForms")->title(), QStringLiteral("Fo&rms"));
    EXPECT_EQ(MainChild<QMenu>(*window, "muMainModule")->title(), QStringLiteral("Mod&ule"));
    EXPECT_EQ(MainChild<QMenu>(*window, "muMainPreferences")->title(), QStringLiteral("Pr&eferences"));
    EXPECT_TRUE(MainChild<TStatusPane>(*window, "pnInformation")->isEnabled());
    EXPECT_TRUE(MainChild<TStatusPane>(*window, "pnInformation")->GlyphVisible());
    EXPECT_TRUE(MainChild<TToolButton>(*window, "sbDueDates")->isEnabled());
    EXPECT_EQ(TfwMainTestAccess::AcceptedFormPasswords(*window), QStringList{QStringLiteral("secret")});

    MainChild<QMdiArea>(*window, "MdiClient")->closeAllSubWindows();
    // Closed form windows wait for a deferred delete, and no event loop is running to deliver it.
    // Without this line they would still exist when the state is updated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfwMainTestAccess::UpdateCommandState(*window);
    EXPECT_EQ(MainChild<QMenu>(*window, "muMainForms")->title(), QStringLiteral("&Forms"));
    EXPECT_EQ(MainChild<QMenu>(*window, "muMainModule")->title(), QStringLiteral("&Module"));
    EXPECT_EQ(MainChild<QMenu>(*window, "muMainPreferences")->title(), QStringLiteral("&Preferences"));
    EXPECT_FALSE(MainChild<TStatusPane>(*window, "pnInformation")->isEnabled());
    EXPECT_FALSE(MainChild<TStatusPane>(*window, "pnTINStatus")->isEnabled());
    EXPECT_FALSE(MainChild<TToolButton>(*window, "sbDueDates")->isEnabled());
    // Accepted passwords last only as long as form windows are open; once the last one is closed
    // the update forgets them.
    EXPECT_TRUE(TfwMainTestAccess::AcceptedFormPasswords(*window).isEmpty());
}

TEST_F(MainWindowTest, TipOfTheDayOnTheFirstTickAfterTheSplash)
{
    Create();
    {
        TAboutEnvironment environment;
        // A fixed version keeps the splash independent of whether this test program carries a
        // version block.
        environment.ReadVersion = [] { return std::optional<TProgramVersion>(TProgramVersion{"(c)", "1.00"}); };
        // The splash frees itself when closed: made as the program makes it.
        auto* splash = new TfwAbout(environment);
        window->Timer1Timer();
        EXPECT_EQ(tipsShown, 0);
        // Both marks must stay false while the splash is up, or the tip and the forms offer would
        // count as made and never come.
        EXPECT_FALSE(TfwMainTestAccess::TipOffered(*window));
        EXPECT_FALSE(TfwMainTestAccess::FormsDivisionOffered(*window));
        // Takes the splash away between two ticks, so the next one finds nothing in its way.
        delete splash;
    }
    window->Timer1Timer();
    EXPECT_EQ(tipsShown, 1);
    EXPECT_TRUE(TfwMainTestAccess::TipOffered(*window));
    EXPECT_TRUE(TfwMainTestAccess::FormsDivisionOffered(*window));
    EXPECT_TRUE(MainChild<TStatusPane>(*window, "pnFormsDivision")->isEnabled());
    // A further tick must not show the tip again; the count stays at 1.
    window->Timer1Timer();
    EXPECT_EQ(tipsShown, 1);
}

TEST_F(MainWindowTest, TipsSwitchedOffAtStartAreNotShown)
{
    Create();
    // The first argument switches the tips off. The tick still marks the tip as offered, so later
    // ticks do not take it up again.
    window->Tips1.WriteSettings(false, 0);
    window->Timer1Timer();
    EXPECT_TRUE(TfwMainTestAccess::TipOffered(*window));
    EXPECT_EQ(tipsShown, 0);
}

// A version service on this machine: answers every GET with one text.
class TVersionService {
public:
    // Works through signals on the test's own thread, so it can answer only while that thread
    // processes events. The update check must therefore do so while it waits, because the tests
    // look for the request as soon as the tick returns.
    explicit TVersionService(QByteArray answer) : FAnswer(std::move(answer))
    {
        QObject::connect(&FServer, &QTcpServer::newConnection, &FServer, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time. The sockets are children of the server and go with it.
            while (QTcpSocket* socket = FServer.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Each arrival of data is logged as one request, which suits a short GET that
                    // comes in one piece.
                    FRequests << socket->readAll();
                    // The length is taken from the answer, 5 for "99.99", and the connection is
                    // closed after it, so the client knows where the text ends.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                                  + QByteArray::number(FAnswer.size()) + "\r\nConnection: close\r\n\r\n" + FAnswer);
                    socket->disconnectFromHost();
                });
            }
        });
        // No port is given, so the system picks a free one and Address() has to ask the server for
        // it.
        FServer.listen(QHostAddress::LocalHost);
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(FServer.serverPort()); }
    const QList<QByteArray>& Requests() const { return FRequests; }

private:
    QTcpServer FServer;
    QByteArray FAnswer;
    QList<QByteArray> FRequests;
};

TEST_F(MainWindowTest, TheUpdateCheckRunsOnceOnTheTwentiethTick)
{
    // The check compares against the program's own version, which a test program may not have.
    if (!ReadProgramVersion())
        GTEST_SKIP() << "this test program carries no version block";
    TVersionService service("99.99");
    ASSERT_TRUE(IniFile(home.FilePath(QStringLiteral("ZIR.INI")))
                    .WriteString(QStringLiteral("Installation"), QStringLiteral("UpdateServiceAddress"),
                                 service.Address()));
    Create();
    auto tray = std::make_unique<TFakeTray>();
    // Copied before the tray is moved into the window; after that the local pointer is empty.
    const auto balloons = tray->Balloons;
    window->SetTrayNotices(std::move(tray));
    DesktopSettings().CheckForUpdates = true;
    // Ticks 1 to 19 must send nothing; the call after the loop is the twentieth.
    for (int tick = 1; tick < 20; ++tick)
        window->Timer1Timer();
    EXPECT_TRUE(service.Requests().isEmpty());
    window->Timer1Timer();
    ASSERT_EQ(service.Requests().size(), 1);
    EXPECT_TRUE(service.Requests().first().startsWith("GET /CheckVersion.php?Alias=FW2012 "))
        << service.Requests().first().toStdString();
    // Thirty more ticks, fifty in all, go past another multiple of twenty and so show that the
    // check does not repeat.
    for (int tick = 0; tick < 30; ++tick)
        window->Timer1Timer();
    EXPECT_EQ(service.Requests().size(), 1);
    ASSERT_EQ(balloons->size(), 1u);
    EXPECT_EQ(balloons->front().Title, QStringLiteral("A new version (99.99) is available!"));
    EXPECT_EQ(balloons->front().Text, QStringLiteral("(see \"About Formwell\" on the 'Help' menu)"));
    // The check must leave the window's timer running, since the clock of later ticks depends on
    // it.
    EXPECT_TRUE(window->MainTimer()->isActive());
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QString());
}

TEST_F(MainWindowTest, NoUpdateCheckWhenItIsSwitchedOff)
{
    TVersionService service("99.99");
    ASSERT_TRUE(IniFile(home.FilePath(QStringLiteral("ZIR.INI")))
                    .WriteString(QStringLiteral("Installation"), QStringLiteral("UpdateServiceAddress"),
                                 service.Address()));
    Create();
    // Switched off before the first tick. The 45 ticks that follow go well past the twentieth, so
    // a check that was merely late would still be caught.
    DesktopSettings().CheckForUpdates = false;
    for (int tick = 0; tick < 45; ++tick)
        window->Timer1Timer();
    EXPECT_TRUE(service.Requests().isEmpty());
}

// ---- Notices and panes ------------------------------------------------------------------------

TEST_F(MainWindowTest, NoticesGoToTheTrayWhenItShowsBalloons)
{
    Create();
    auto tray = std::make_unique<TFakeTray>();
    const auto balloons = tray->Balloons;
    const auto hidden = tray->Hidden;
    window->SetTrayNotices(std::move(tray));
    window->ShowNotification(QStringLiteral("Import Error"), QStringLiteral("WARNING: file is empty"));
    ASSERT_EQ(balloons->size(), 1u);
    // An error notice carries the critical icon and asks for 30000 milliseconds, that is 30
    // seconds.
    EXPECT_EQ(balloons->front().Icon, QSystemTrayIcon::Critical);
    EXPECT_EQ(balloons->front().Milliseconds, 30000);
    // An empty title and text mean "take the notice down": the hide counter goes up and no new
    // balloon is added.
    window->ShowNotification(QString(), QString());
    EXPECT_EQ(*hidden, 1);
    EXPECT_EQ(balloons->size(), 1u);
}

TEST_F(MainWindowTest, NoticesGoToTheMessagePaneWithoutBalloons)
{
    Create();
    // No fake tray is set here, so the real desktop decides where notices go. Where it can show
    // balloons the message pane is not used and there is nothing to test.
    if (QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages())
        GTEST_SKIP() << "this desktop shows balloons";
    window->ShowNotification(QStringLiteral("Import"), QStringLiteral("12 records imported"));
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QStringLiteral("12 records imported"));
    window->ShowNotification(QString(), QString());
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QString());
}

TEST_F(MainWindowTest, ProgressNoticesWaitForTheirThreshold)
{
    Create();
    auto tray = std::make_unique<TFakeTray>();
    const auto balloons = tray->Balloons;
    window->SetTrayNotices(std::move(tray));
    // The last two numbers are the threshold and the progress so far: 99 is below 100 and must
    // leave both tray and pane untouched.
    window->ShowProgressNotice(QStringLiteral("Posting"), QStringLiteral("99 of 500"), 100, 99);
    EXPECT_TRUE(balloons->empty());
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QString());
    window->ShowProgressNotice(QStringLiteral("Posting"), QStringLiteral("100 of 500"), 100, 100);
    // On a narrow screen the pane takes the notice even though the tray could show it, and then it
    // shows the title. On a wider one the balloon carries the text with the count.
    if (QGuiApplication::primaryScreen()->size().width() <= 800) {
        EXPECT_TRUE(balloons->empty());
        EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QStringLiteral("Posting"));
    } else {
        ASSERT_EQ(balloons->size(), 1u);
        EXPECT_EQ(balloons->front().Text, QStringLiteral("100 of 500"));
    }
}

// The count follows every record move, also one made while a window is being
// shown: it runs no pending event, which could delete what its caller holds.
TEST_F(MainWindowTest, TheReturnCountRunsNoPendingEvent)
{
    Create();
    window->show();
    bool pendingRan = false;
    // Queued on the application, this runs as soon as anything processes events, so it gives away
    // an event loop started inside ShowReturnCount().
    QMetaObject::invokeMethod(qApp, [&pendingRan] { pendingRan = true; }, Qt::QueuedConnection);
    window->ShowReturnCount(3);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnReturnCount")->text(), QStringLiteral("3 Returns"));
    EXPECT_FALSE(pendingRan) << "a pending event ran inside the call";
    // Proves that the queued call was really waiting; without it a call that was never posted
    // would pass as well.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pendingRan);
}

TEST_F(MainWindowTest, ReturnCountAndTinMatchingPanes)
{
    Create();
    window->ShowReturnCount(1);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnReturnCount")->text(), QStringLiteral("1 Return"));
    window->ShowReturnCount(2);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnReturnCount")->text(), QStringLiteral("2 Returns"));
    SessionState().ActiveClientId = QStringLiteral("ACME0001");
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // The hint is made up when the mouse enters the pane, so the event is sent again after every
    // change that should show in it.
    QCoreApplication::sendEvent(MainChild<TStatusPane>(*window, "pnReturnCount"), &enter);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnReturnCount")->Hint(), QStringLiteral("Total returns recorded for client \"ACME0001\"|"));
    // With a form window open the hint names that form's type instead of all returns of the
    // client.
    OpenFormWindow(0);
    QCoreApplication::sendEvent(MainChild<TStatusPane>(*window, "pnReturnCount"), &enter);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnReturnCount")->Hint(),
              QStringLiteral("Total 1099-MISC returns recorded for client \"ACME0001\"|"));
    // A count of zero blanks the pane instead of showing "0 Returns".
    window->ShowReturnCount(0);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnReturnCount")->text(), QString());

    window->ShowTinMatchStatus(true, QStringLiteral("0"), 42);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnTINStatus")->GlyphIndex(), 76);
    EXPECT_TRUE(MainChild<TStatusPane>(*window, "pnTINStatus")->isEnabled());
    EXPECT_TRUE(MainChild<TStatusPane>(*window, "pnTINStatus")->GlyphVisible());
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnTINStatus")->Hint(),
              QStringLiteral("TIN Matching Result = 0~TIN and Name combination matches IRS records"
                             "|Bulk TIN Control # 42"));
    // A control number of -1 must also wipe the glyph and hint left by the status shown before.
    window->ShowTinMatchStatus(true, QString(), -1);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnTINStatus")->GlyphIndex(), -1);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnTINStatus")->Hint(), QString());
}

TEST_F(MainWindowTest, MessagePaneTextColourAndHint)
{
    Create();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // An empty pane explains itself; once it has text, the hint repeats that text, so a message
    // too long for the pane can still be read.
    QCoreApplication::sendEvent(MainChild<TStatusPane>(*window, "pnMessages"), &enter);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->Hint(), QStringLiteral("Message Panel:~Helpful hints and messages display here|"));
    window->SetMessagePaneText(QStringLiteral("Posting results..."));
    window->SetMessagePaneColor(Qt::darkBlue);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->palette().color(QPalette::Window), QColor(Qt::darkBlue));
    // The caller sets only the background, and the pane picks a text colour that can be read on
    // dark blue.
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCoreApplication::sendEvent(MainChild<TStatusPane>(*window, "pnMessages"), &enter);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->Hint(), QStringLiteral("Posting results...|"));
    window->ClearMessagePane();
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QString());
    // Clearing also drops the colour. The normal one depends on the desktop, so the test only asks
    // that dark blue is gone.
    EXPECT_NE(MainChild<TStatusPane>(*window, "pnMessages")->palette().color(QPalette::Window), QColor(Qt::darkBlue));
}

TEST_F(MainWindowTest, LongHintsGoToTheMessagePane)
{
    Create();
    HintSettings().HintsEnabled = true;
    QStatusTipEvent tip(QStringLiteral("Open a form"));
    QCoreApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QStringLiteral("Open a form"));
    // With hints off the same event has to empty the pane, not just leave it alone, or the last
    // hint would stay there.
    HintSettings().HintsEnabled = false;
    QCoreApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(MainChild<TStatusPane>(*window, "pnMessages")->text(), QString());
}

TEST_F(MainWindowTest, SettingsPickTheGlyphsOfNewAndDelete)
{
    Create();
    DesktopSettings().ConfirmDeletes = false;
    DesktopSettings().AutoInsert = true;
    // The glyphs follow the settings only when the child settings are refreshed, so the call is
    // repeated after both are flipped.
    TfwMainTestAccess::RefreshChildSettings(*window);
    EXPECT_EQ(MainChild<TToolButton>(*window, "sbDeleteRecipient")->GlyphId(), 1005);
    EXPECT_EQ(MainChild<TToolButton>(*window, "sbNewRecipient")->GlyphId(), 1007);
    DesktopSettings().ConfirmDeletes = true;
    DesktopSettings().AutoInsert = false;
    TfwMainTestAccess::RefreshChildSettings(*window);
    EXPECT_EQ(MainChild<TToolButton>(*window, "sbDeleteRecipient")->GlyphId(), 1004);
    EXPECT_EQ(MainChild<TToolButton>(*window, "sbNewRecipient")->GlyphId(), 1008);
}

// ---- Closing -------------------------------------------------------------------------------------

TEST_F(MainWindowTest, AnsweringNoToTheExitQuestionSavesNothing)
{
    Create();
    window->show();
    const QString settingsFile = RegSettings().FileName();
    // Taken after the window is shown, so any difference found later comes from the attempt to
    // close.
    const QByteArray before = FileBytes(settingsFile);
    int closed = 0;
    QObject::connect(window.get(), &TfwMain::Closed, [&closed] { ++closed; });
    // Drops the boxes of startup, so Last() can only be the exit question.
    prompter.Clear();
    prompter.Answer(idNo);
    // close() gives false when the window refuses the close event, which is how the answer No
    // shows from outside.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(prompter.Last().Text, QStringLiteral("Okay to exit Formwell?"));
    EXPECT_EQ(FileBytes(settingsFile), before);
}

TEST_F(MainWindowTest, AnsweringYesSavesTheImportSettingsAndCloses)
{
    Create();
    int closed = 0;
    QObject::connect(window.get(), &TfwMain::Closed, [&closed] { ++closed; });
    // The answer is lined up before the window asks, because the question comes up inside close().
    prompter.Answer(idYes);
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed, 1);
    // Opened after the close, so it reads what was saved and not values held from before.
    RegSettings settings;
    EXPECT_EQ(settings.ReadString(QStringLiteral("Import"), QStringLiteral("DOSDirectory"), QString()), home.Path());
    EXPECT_EQ(settings.ReadString(QStringLiteral("Database"), QStringLiteral("FW2012"), QString()),
              SessionState().DatabasePath);
    // Closing leaves the running mark at "1"; it drops to "0" only when the window is destroyed,
    // as the next test shows.
    EXPECT_EQ(settings.ReadString(QStringLiteral("VELLUMRY"), QStringLiteral("STATUS"), QString()),
              QStringLiteral("1"));
}

TEST_F(MainWindowTest, DestroyingResetsThePdfDriverAndTheRunningMark)
{
    Create();
    RegSettings driver{PdfPrinterName};
    // Sets the PDF driver up as a print run would leave it if it never cleaned up, with an output
    // file and no Save As box.
    driver.WriteString(QString(), QStringLiteral("BypassSaveAs"), QStringLiteral("1"));
    driver.WriteString(QString(), QStringLiteral("OutputFile"), QStringLiteral("/tmp/x.pdf"));
    driver.Flush();
    window.reset();
    // A second object is opened for the check, so the values do not come from the one that wrote
    // them.
    RegSettings after{PdfPrinterName};
    // The fallback "?" differs from every expected value, so a key that was never written fails
    // too. AddSecurity, Level and UserPassword were not set above and must come from the reset
    // itself.
    EXPECT_EQ(after.ReadString(QString(), QStringLiteral("BypassSaveAs"), QStringLiteral("?")), QStringLiteral("0"));
    EXPECT_EQ(after.ReadString(QString(), QStringLiteral("OutputFile"), QStringLiteral("?")), QString());
    EXPECT_EQ(after.ReadString(QString(), QStringLiteral("AddSecurity"), QStringLiteral("?")), QStringLiteral("0"));
    EXPECT_EQ(after.ReadString(QString(), QStringLiteral("Level"), QStringLiteral("?")), QStringLiteral("1"));
    EXPECT_EQ(after.ReadString(QString(), QStringLiteral("UserPassword"), QStringLiteral("?")), QString());
    EXPECT_EQ(RegSettings().ReadString(QStringLiteral("VELLUMRY"), QStringLiteral("STATUS"), QString()),
              QStringLiteral("0"));
    // The global pointer has to be cleared with the window, or code that tests it for null would
    // go on to use a destroyed one.
    EXPECT_EQ(fwMain, nullptr);
}

} // namespace
