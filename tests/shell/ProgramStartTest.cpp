// The whole program, started on a new installation and a new user profile
// under the offscreen platform, and closed again.
#include <QTest>
#include <gtest/gtest.h>

#include "support/TestHelpers.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "clients/LocCli.h"
#include "foundation/FWDMod.h"
#include "frame/fmTxChild.h"
#include "foundation/PelmSystem.h"
#include "platform/Database.h"
#include "platform/IniFile.h"
#include "platform/RegSettings.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/ProgramMain.h"
#include "foundation/ProgramSettings.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "RunningProgramSupport.h"
#include "MainWindowAccess.h"

namespace {

// Runs the whole program inside the test process, from the first window to the exit question, and
// checks what it leaves in the settings and on the disk. RecordingStart supplies hooks that note
// each window as it is created and destroyed, and queues the test's own step for when the event
// loop runs. That step has to close the main window, since RunProgram returns only after the loop
// has ended. The prompter answers the boxes on the way, taking the exit question's answers from
// exitAnswers. The last test starts the program file as a separate process instead.
const QString kExitQuestion = QStringLiteral("Okay to exit Formwell?");

// What the start showed at each of its moments.
struct TStartRecord {
    QStringList Created;
    // Runs parallel to Created: the element at an index belongs to the class name at the same
    // index.
    std::vector<bool> SplashVisibleAtCreation;
    bool SplashGoneBeforeLoop = false;
    bool MainWindowBeforeLoop = false;
    // Shared with the handlers of the windows' destroyed signals. Each handler holds its own
    // reference, so the list exists for as long as a window can still report to it.
    std::shared_ptr<QStringList> Destroyed = std::make_shared<QStringList>();
};

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One fixed printer makes the start independent of the printers set up on the machine.
        SetPrinterListSource([] { return TPrinterList{QStringLiteral("Office"), {QStringLiteral("Office")}}; });
        // The session state is shared by the whole test program, so a client chosen in an earlier
        // test could still be active here.
        SessionState().ActiveClientId.clear();
        // Every box but the exit question gets its default button.
        prompter.SetResponder([this](const TPromptRequest& request) {
            if (request.Text == kExitQuestion) {
                // The answers are used up from the front. Once none is left the answer is Yes, so
                // a test that sets none can still end the program.
                const int answer = exitAnswers.empty() ? idYes : exitAnswers.front();
                if (!exitAnswers.empty())
                    exitAnswers.erase(exitAnswers.begin());
                return answer;
            }
            // The backup reminder at exit has tests of its own.
            if (request.Text.startsWith(QStringLiteral("BACKUP REMINDER!")))
                return int(idNo);
            return request.DefaultButton;
        });
    }
    void TearDown() override
    {
        SetPrinterListSource({});
        QGuiApplication::setApplicationDisplayName(QString());
    }

    // The start, recording what it does, with `inLoop` run once the loop runs.
    TProgramStart RecordingStart(TStartRecord& record, std::function<void()> inLoop)
    {
        TProgramStart start;
        TAboutEnvironment splash = DefaultAboutEnvironment();
        // The test program carries no version block of its own.
        splash.ReadVersion = [] { return std::optional<TProgramVersion>(TProgramVersion{"(c)", "1.00"}); };
        start.SplashEnvironment = splash;
        start.AfterFormCreated = [&record](QObject* form) {
            // The name is taken now and copied into the handler below. When destroyed is emitted
            // the window's own class is already torn down, and its meta object would only say
            // QObject.
            const QString name = QLatin1String(form->metaObject()->className());
            record.Created << name;
            record.SplashVisibleAtCreation.push_back(fwAbout && fwAbout->isVisible());
            QObject::connect(form, &QObject::destroyed, [destroyed = record.Destroyed, name] { *destroyed << name; });
            // No tip window during the test, and no forms-ordering offer, which a
            // loaded machine can reach at the first tick before the window closes.
            if (auto* window = qobject_cast<TfwMain*>(form)) {
                window->Tips1.SetModalRunner([](TTipForm&) { return 0; });
                TfwMainTestAccess::FormsDivisionOffered(*window) = true;
            }
        };
        start.BeforeLoop = [&record, inLoop = std::move(inLoop)] {
            record.SplashGoneBeforeLoop = fwAbout == nullptr;
            record.MainWindowBeforeLoop = fwMain != nullptr;
            // A timer of zero length fires once the loop is running. Calling the step directly
            // would close the window before there is a loop to end.
            QTimer::singleShot(0, inLoop);
        };
        return start;
    }

    // Members are built in this order and destroyed in reverse, so the profile and program folders
    // are in place before SetUp and outlast the prompter.
    TScopedConfigHome profile;
    TScopedProgramHome home;
    TScopedScriptedPrompter prompter;
    std::vector<int> exitAnswers;
};

TEST_F(ProgramStartTest, StartsOnANewInstallationAndClosesAgain)
{
    TStartRecord record;
    bool timerRan = false;
    const int code = RunProgram(RecordingStart(record, [&] {
        // Read inside the loop, because the timer and its window are gone by the time RunProgram
        // returns.
        timerRan = fwMain->MainTimer()->isActive();
        fwMain->close();
    }));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(timerRan) << "the data module starts the main timer";

    home.ExpectFirstStartFolders();
    const QString dataFile = home.FilePath(QStringLiteral("2012DATA/FW2012.abs"));
    // The place of the data file is written twice, to ZIR.INI here and to the user's settings
    // below, and both must name the same file.
    EXPECT_EQ(IniFile(home.FilePath(QStringLiteral("ZIR.INI")))
                  .ReadString(QStringLiteral("databases"), QStringLiteral("FW2012"), QString()),
              dataFile);

    RegSettings settings;
    EXPECT_EQ(settings.ReadString(QStringLiteral("Import"), QStringLiteral("DOSDirectory"), QString()), home.Path());
    EXPECT_EQ(settings.ReadString(QStringLiteral("Database"), QStringLiteral("FW2012"), QString()), dataFile);
    EXPECT_EQ(settings.ReadString(QStringLiteral("LocateClient"), QStringLiteral("UserName"), QString()),
              GetWindowsUserName());
    // The value -1 stands for no open form window; with the 1099-MISC window open at exit, a later
    // test finds 0 here.
    EXPECT_EQ(settings.ReadString(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("FW2012"), QString()),
              QStringLiteral("-1"));
    EXPECT_TRUE(settings.ValueExists(QStringLiteral("StateInfo"), QStringLiteral("Visible")));
    EXPECT_EQ(settings.ReadString(QStringLiteral("VELLUMRY"), QStringLiteral("STATUS"), QString()),
              QStringLiteral("0"));
    EXPECT_EQ(prompter.Texts().count(kExitQuestion), 1);
}

// Compares the windows created with the program's own list, then with that list reversed for their
// destruction.
TEST_F(ProgramStartTest, CreatesTheStartUpWindowsInOrderUnderTheSplashAndDestroysThemInReverse)
{
    TStartRecord record;
    RunProgram(RecordingStart(record, [] { fwMain->close(); }));

    const QStringList expected = TStartupForms::ClassNames();
    // The count and the three names below pin the list itself; comparing the record with it would
    // not notice a window missing from both.
    ASSERT_EQ(expected.size(), 28);
    EXPECT_EQ(expected.first(), QStringLiteral("TfwMain"));
    EXPECT_EQ(expected[1], QStringLiteral("TFWDM"));
    EXPECT_EQ(expected.last(), QStringLiteral("TfmRecipientMasterOptions"));
    EXPECT_EQ(record.Created, expected);
    for (std::size_t i = 0; i < record.SplashVisibleAtCreation.size(); ++i)
        EXPECT_TRUE(record.SplashVisibleAtCreation[i]) << record.Created[int(i)].toStdString();
    EXPECT_TRUE(record.SplashGoneBeforeLoop);
    EXPECT_TRUE(record.MainWindowBeforeLoop);

    QStringList reversed = expected;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(*record.Destroyed, reversed);
    // Follows from the reversed order, but states the part that matters most on its own: the data
    // module goes before the main window.
    EXPECT_LT(record.Destroyed->indexOf(QStringLiteral("TFWDM")), record.Destroyed->indexOf(QStringLiteral("TfwMain")));
    // The global pointers must be cleared as well, since other code tests them to learn whether a
    // window exists.
    EXPECT_EQ(fwMain, nullptr);
    EXPECT_EQ(FWDM, nullptr);
    EXPECT_EQ(fwAbout, nullptr);
}

TEST_F(ProgramStartTest, AnsweringNoToTheExitQuestionKeepsTheProgramRunningAndSavesNothing)
{
    // The first close is refused and the second accepted; without the second the loop would never
    // end.
    exitAnswers = {idNo, idYes};
    TStartRecord record;
    bool stillRunning = false;
    bool settingsUnchanged = false;
    bool locationsUnchanged = false;
    RunProgram(RecordingStart(record, [&] {
        // The timer's first tick offers the forms division and saves the desktop; on a slow
        // machine it can come inside close(), so let it come before the snapshot.
        prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
        fwMain->Timer1Timer();
        const QString settingsFile = RegSettings().FileName();
        // Compares the files byte by byte, so any write that changes their contents between the
        // two closes is noticed, whatever key it touches.
        const QByteArray settingsBefore = FileBytes(settingsFile);
        const QByteArray locationsBefore = FileBytes(home.FilePath(QStringLiteral("ZIR.INI")));
        fwMain->close();
        // The pointers are tested first, because a close that wrongly went through could leave
        // them null. The result is kept in a flag and checked after the program has ended.
        stillRunning = fwMain && fwMain->isVisible() && FWDM && FWDM->ZOZEVidiRuroBase.connected()
                       && fwMain->MainTimer()->isActive();
        settingsUnchanged = FileBytes(settingsFile) == settingsBefore;
        locationsUnchanged = FileBytes(home.FilePath(QStringLiteral("ZIR.INI"))) == locationsBefore;
        fwMain->close();
    }));
    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(settingsUnchanged);
    EXPECT_TRUE(locationsUnchanged);
    EXPECT_EQ(prompter.Texts().count(kExitQuestion), 2);
    EXPECT_EQ(fwMain, nullptr);
}

TEST_F(ProgramStartTest, NoToTheExitQuestionKeepsTheFormWindowAndYesRecordsItForTheNextStart)
{
    exitAnswers = {idNo, idYes};
    // Opens the settings anew at each call, so it sees what has been stored by then.
    const auto lastForm = [] {
        return RegSettings().ReadString(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("FW2012"), QString());
    };
    TStartRecord first;
    bool keptAfterNo = false;
    QString lastFormAfterNo;
    QString lastFormBefore;
    RunProgram(RecordingStart(first, [&] {
        StartWorkOnANewClient(prompter, QStringLiteral("ABC"));
        fwMain->MenuItem(QStringLiteral("muMainForms1099MISC"))->trigger();
        // The guarded pointer turns null if the window is destroyed, so the check after the
        // refused exit cannot touch a dead window.
        const QPointer<QWidget> form = fwMain->FormWindowOfRow(0);
        lastFormBefore = lastForm();
        // Leaves through the menu command this time rather than close(), and must meet the same
        // question.
        fwMain->MenuItem(QStringLiteral("muMainModuleExit"))->trigger();
        keptAfterNo = form && fwMain->FormWindowCount() == 1 && FWDM->ZOZEVidiRuroBase.connected();
        lastFormAfterNo = lastForm();
        fwMain->MenuItem(QStringLiteral("muMainModuleExit"))->trigger();
    }));
    EXPECT_TRUE(keptAfterNo);
    EXPECT_EQ(lastFormAfterNo, lastFormBefore) << "No saves nothing";
    EXPECT_EQ(lastForm(), QStringLiteral("0")) << "the 1099-MISC window was open at exit";
    EXPECT_EQ(RegSettings().ReadString(QStringLiteral("LocateClient"), QStringLiteral("ClientOnLine"), QString()),
              QStringLiteral("ABC"));
    EXPECT_EQ(prompter.Texts().count(kExitQuestion), 2);

    // These two settings are what the client register reads at the next start to reselect
    // the client and reopen its form window (see the client register's tests).
}

// Qt by default quits when the last visible window closes. A box closed during the start could
// trigger that, so the program has to switch the behaviour off before its first window is created.
TEST_F(ProgramStartTest, ClosingAWindowShownBeforeTheMainWindowDoesNotEndTheProgram)
{
    TStartRecord record;
    bool ranInTheLoop = false;
    bool anyWindowsClosingWouldEndIt = false;
    TProgramStart start = RecordingStart(record, [&] {
        ranInTheLoop = fwMain && fwMain->isVisible();
        fwMain->close();
    });
    // The recorder's own hook is kept and called first, so wrapping it loses none of its settings,
    // such as the suppressed tip window.
    const auto recordCreation = start.AfterFormCreated;
    start.AfterFormCreated = [&](QObject* form) {
        recordCreation(form);
        // Gathers the answer over each window created: a single moment with the default behaviour
        // switched on is enough to fail.
        anyWindowsClosingWouldEndIt = anyWindowsClosingWouldEndIt || QGuiApplication::quitOnLastWindowClosed();
        if (!qobject_cast<TfwMain*>(form))
            return;
        // As a message box of a reopened form window: the only window on the screen,
        // closed by the user before the main window shows.
        const bool splashShown = fwAbout && fwAbout->isVisible();
        // The splash would count as another visible window, so it is hidden while the box closes
        // and shown again afterwards.
        if (splashShown)
            fwAbout->hide();
        QWidget box;
        box.show();
        QTest::mouseClick(&box, Qt::LeftButton);
        box.close();
        if (splashShown)
            fwAbout->show();
    };
    EXPECT_EQ(RunProgram(start), 0);
    EXPECT_TRUE(ranInTheLoop);
    EXPECT_FALSE(anyWindowsClosingWouldEndIt) << "only the main window's closing ends the program";
}

TEST_F(ProgramStartTest, ASecondCopyEndsAtOnceAndCreatesNothing)
{
    // The question also claims the key for this process, which is why the program started next
    // finds a copy running and ends.
    ASSERT_FALSE(IsSingleInstanceRunning(SingleInstanceKey())) << "this test is the first copy";
    TStartRecord record;
    // Ending as a second copy is no error, so the code is 0; no window, data folder or box may
    // appear.
    EXPECT_EQ(RunProgram(RecordingStart(record, [] { fwMain->close(); })), 0);
    EXPECT_TRUE(record.Created.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.FilePath(QStringLiteral("2012DATA"))));
    EXPECT_EQ(prompter.Count(), 0);
}

TEST_F(ProgramStartTest, ADataFileThatCannotBeCreatedEndsTheProgramWithItsMessage)
{
    // The program folder is a plain file: no folder and no data file can be made under it.
    const QString blocked = home.FilePath(QStringLiteral("blocked"));
    {
        // The file is left empty and closed at the end of the block. It only has to exist, since a
        // path below a plain file cannot be created.
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("FW2012_HOME", blocked.toLocal8Bit());
    TStartRecord record;
    const int code = RunProgram(RecordingStart(record, [] { fwMain->close(); }));
    // Unlike the second copy, this start failed and must say so through its exit code.
    EXPECT_NE(code, 0);
    EXPECT_TRUE(record.Created.isEmpty()) << "the main window never came to exist";
    // Stops the test when no box was shown, as the check below reads the last one.
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Kind, TPromptKind::Error);
    EXPECT_FALSE(record.MainWindowBeforeLoop);
    EXPECT_EQ(fwMain, nullptr);
    EXPECT_EQ(fwAbout, nullptr);
}

// The program file itself, as the preparer starts it: without a display every
// box is closed unanswered, so the copy comes up and keeps running.
TEST(ProgramFileTest, StartsOnANewInstallationWithoutADisplay)
{
    const QString program = qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + QStringLiteral("/FW2012");
    // Skipped rather than failed where the program itself has not been built beside the tests.
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "no program file at " << program.toStdString();
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcess copy;
    // Begins with the surrounding environment, so that search paths stay valid, and replaces only
    // the platform, the program folder, the runtime folder and the settings folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FW2012_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    copy.setProcessEnvironment(environment);
    copy.start(program, {});
    ASSERT_TRUE(copy.waitForStarted());

    // The welcome box is the last step of the main window's start. The limit is
    // only a safety net for a start that hangs.
    const QByteArray welcome = "Box without a display: FORMWELL - Tax Form Preparation for 2012 - Welcome to";
    QByteArray errors;
    const QDeadlineTimer limit(60000);
    // Ends at whichever comes first: the welcome text, the end of the process or the limit. The
    // checks after the loop tell these apart.
    while (!limit.hasExpired() && copy.state() == QProcess::Running && !errors.contains(welcome)) {
        // QProcess waits on standard output unless told otherwise, so this is mainly a pause of at
        // most 50 milliseconds between looks at the error output.
        copy.waitForReadyRead(50);
        // Collected over the rounds, because the text may arrive in pieces and would not be found
        // in one of them alone.
        errors += copy.readAllStandardError();
    }
    EXPECT_TRUE(errors.contains(welcome)) << errors.toStdString();
    // A copy that printed the welcome and then ended would pass the check above but fails here.
    EXPECT_EQ(copy.state(), QProcess::Running) << errors.toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("2012DATA/FW2012.abs"))));
    EXPECT_EQ(IniFile(home.filePath(QStringLiteral("ZIR.INI")))
                  .ReadString(QStringLiteral("databases"), QStringLiteral("FW2012"), QString()),
              home.filePath(QStringLiteral("2012DATA/FW2012.abs")));
    // The copy keeps running by design and has to be ended from here. Waiting for its end lets it
    // release its files before the temporary folders are removed.
    copy.kill();
    copy.waitForFinished();
}

} // namespace
