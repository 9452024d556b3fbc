// The main window's Window, Module, Preferences and Help commands, the
// external programs and the remote-support download.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

#include <zip.h>

#include "foundation/FWDMod.h"
#include "foundation/AboutDB.h"
#include "foundation/Memodlg.h"
#include "foundation/fwStateInformation.h"
#include "platform/Abort.h"
#include "platform/IniFile.h"
#include "foundation/DesktopLinks.h"
#include "foundation/InstallSettings.h"
#include "shell/Main.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "foundation/ToolButton.h"
#include "support/Ed25519TestKey.h"
#include "support/LocalHttpServer.h"
#include "support/RealDialogs.h"
#include "support/ScopedConfigHome.h"
#include "support/ScopedProgramHome.h"
#include "support/ScriptedPrompter.h"
#include "MainWindowFixture.h"
#include "MainWindowAccess.h"

namespace {

// Sets an environment variable for the scope.
class TScopedVariable {
public:
    TScopedVariable(const char* name, const QByteArray& value)
        : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        // The member initialisers have already read the old state, so overwriting the variable
        // here loses nothing.
        qputenv(name, value);
    }
    // A variable that was absent is removed rather than set to an empty value, because programs
    // can tell the two apart.
    ~TScopedVariable()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

class MainCommandsTest : public TMainWindowFixture {
protected:
    MainCommandsTest() : TMainWindowFixture(false) {}
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // The opener records each URL and starts nothing on the desktop. It reads openerAnswer at
        // the time of the call, so a test can switch from success to failure halfway through.
        window->DesktopOpener = [this](const QUrl& url) {
            opened << url;
            return openerAnswer;
        };
    }

    void SetInstallation(QLatin1StringView key, const QString& value)
    {
        // The IniFile is gone when this returns, before any command reads the settings. Tests call
        // this between two clicks and expect the second click to work with the new value.
        IniFile ini(ZirIniPath());
        ini.WriteString(InstallationSection, key, value);
    }

    // A plain window in the form-window area, tagged with a form-type row.
    QMdiSubWindow* AddFormWindow(int row)
    {
        auto* form = new QWidget;
        // The row number tells the window's commands which form type is active; the tests below
        // use row 13 for 1099-R.
        form->setProperty(FormWindowTagProperty, row);
        QMdiSubWindow* sub = MainChild<QMdiArea>(*window, "MdiClient")->addSubWindow(form);
        sub->resize(200, 150);
        sub->show();
        return sub;
    }

    // A shell script on a folder of its own that is put first on the PATH.
    QString AddScript(const QString& name, const QString& body)
    {
        const QString path = QDir(bin.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        file.close();
        // Without the owner's execute permission the script could not be started as a program. The
        // folder itself is searched by name only after a test has set PATH to it with
        // TScopedVariable.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    // Every URL handed to DesktopOpener, in order; tests check its size to prove that nothing was
    // opened as well as what was.
    QList<QUrl> opened;
    bool openerAnswer = true;
    QTemporaryDir bin;
};

TEST_F(MainCommandsTest, CascadePutsTheActiveFormWindowLastAndOnTop)
{
    window->show();
    // The click handler of the Window menu sets the enabled state of its items, so it is called
    // again after the form windows are added.
    window->muMainWindowClick();
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainWindowCascade"))->isEnabled());
    QMdiSubWindow* first = AddFormWindow(0);
    QMdiSubWindow* second = AddFormWindow(1);
    QMdiSubWindow* third = AddFormWindow(2);
    // The middle window is made active so that its place in the cascade cannot be explained by
    // creation order.
    MainChild<QMdiArea>(*window, "MdiClient")->setActiveSubWindow(second);
    window->muMainWindowClick();
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainWindowCascade"))->isEnabled());
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainWindowStack"))->isEnabled());

    window->muMainWindowCascadeClick();
    // Each window sits 15 pixels right of and one title bar below the previous one. The active
    // window goes last, so the order is first, third, second, and second ends at (30, 2 * step).
    const int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_EQ(third->pos(), QPoint(15, step));
    EXPECT_EQ(second->pos(), QPoint(30, 2 * step));
    // StackingOrder lists windows from bottom to top, so last() is the one in front.
    EXPECT_EQ(MainChild<QMdiArea>(*window, "MdiClient")->subWindowList(QMdiArea::StackingOrder).last(), second);

    window->muMainWindowStackClick();
    for (QMdiSubWindow* sub : {first, second, third})
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
}

TEST_F(MainCommandsTest, PrepareLaserOnlyForPclWithAutomaticDownloadAndItQueuesTheFonts)
{
    struct TCase {
        QChar Config;
        bool AutoDownload;
        bool Enabled;
    };
    // Only the first case meets both conditions. The second drops automatic download, and the
    // other two keep it but choose another configuration.
    for (const TCase& c : {TCase{u'L', true, true}, TCase{u'L', false, false}, TCase{u'G', true, false},
                           TCase{u'D', true, false}}) {
        PrinterSettings().ConfigLGD = c.Config;
        PrinterSettings().AutoDownload = c.AutoDownload;
        // The item's state is worked out when the menu is about to open, so the signal is emitted
        // by hand after each settings change.
        emit MainChild<QMenu>(*window, "muMainModule")->aboutToShow();
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainModulePrepareLaser"))->isEnabled(), c.Enabled)
            << c.Config.toLatin1() << c.AutoDownload;
    }
    // The command asks a question and then reports the outcome, so two answers are queued: Yes for
    // Requests()[0] and OK for the closing message.
    prompter.Answer({idYes, idOK});
    window->muMainModulePrepareLaserClick();
    EXPECT_TRUE(SessionState().LaserFontsPending);
    EXPECT_EQ(prompter.Requests()[0].Text, "Do you want to queue PELM fonts for downloading?");
    EXPECT_EQ(prompter.Requests()[0].Caption, "Initialize Laser");
    EXPECT_EQ(prompter.Last().Text, "PELM fonts have been queued for downloading.");
    PrinterSettings().ConfigLGD = u'L';
    PrinterSettings().AutoDownload = true;
    emit MainChild<QMenu>(*window, "muMainModule")->aboutToShow();
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainModulePrepareLaser"))->isChecked()); // fonts pending

    // The same command works as a switch: with fonts pending, No takes them out of the queue. The
    // check mark is the reverse of the pending flag, so the item is checked again afterwards.
    prompter.Answer({idNo, idOK});
    window->muMainModulePrepareLaserClick();
    EXPECT_FALSE(SessionState().LaserFontsPending);
    EXPECT_EQ(prompter.Last().Text, "PELM fonts have been removed from the download queue.");
    emit MainChild<QMenu>(*window, "muMainModule")->aboutToShow();
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainModulePrepareLaser"))->isChecked());
}

TEST_F(MainCommandsTest, ProgramShortcutsAreDesktopEntriesInTheirPlaces)
{
    QTemporaryDir user;
    // Both variables point into a temporary folder, so the shortcuts do not land on the desktop or
    // in the menu of whoever runs the tests. They are declared after the folder and therefore
    // restored before it is removed.
    const TScopedVariable homeVariable("HOME", user.path().toUtf8());
    const TScopedVariable data("XDG_DATA_HOME", QDir(user.path()).filePath(QStringLiteral("share")).toUtf8());

    // The temporary home has no Desktop folder yet, so place 0 cannot be found. The same call
    // succeeds once the folder is made.
    EXPECT_EQ(ErrorOf([&] { TfwMainTestAccess::CreateProgramShortcut(*window, 0, QStringLiteral("your desktop")); }),
              "Unable to locate the folder for your desktop.");
    QDir(user.path()).mkdir(QStringLiteral("Desktop"));
    TfwMainTestAccess::CreateProgramShortcut(*window, 0, QStringLiteral("your desktop"));
    const QString desktopLink = QDir(user.path()).filePath(QStringLiteral("Desktop/Formwell 2012.desktop"));
    EXPECT_TRUE(QFileInfo::exists(desktopLink));
    EXPECT_EQ(prompter.Last().Text, "Shortcut successfully created on your desktop.");
    EXPECT_EQ(prompter.Last().Caption, "Shortcut to Formwell 2012");

    // Place 2 is the programs menu, found through XDG_DATA_HOME. Unlike the desktop, its folder is
    // not created by the test beforehand, so the command has to make it.
    TfwMainTestAccess::CreateProgramShortcut(*window, 2, QStringLiteral("your programs menu"));
    const QString menuLink = QDir(user.path()).filePath(QStringLiteral("share/applications/Formwell 2012.desktop"));
    EXPECT_TRUE(QFileInfo::exists(menuLink));
    QFile entry(menuLink);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray written = entry.readAll();
    EXPECT_TRUE(written.contains(QCoreApplication::applicationFilePath().toUtf8()));
    // A program file holds no picture: the icon is the one beside it, here none.
    EXPECT_FALSE(written.contains("Icon="));

    TfwMainTestAccess::DeleteProgramShortcut(*window, 2, QStringLiteral("your programs menu"));
    EXPECT_FALSE(QFileInfo::exists(menuLink));
    EXPECT_EQ(prompter.Last().Text, "Shortcut successfully deleted from your programs menu.");
    // The entry is already gone, so this second deletion must fail, and it does so with a Stop
    // message rather than an exception.
    TfwMainTestAccess::DeleteProgramShortcut(*window, 2, QStringLiteral("your programs menu"));
    EXPECT_EQ(prompter.Last().Text, "Unable to delete the shortcut from your programs menu.");
    EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Stop);

    // The last two arguments are the password and the version; both must turn up in the numbered
    // instructions, in steps 3 and 6.
    TfwMainTestAccess::CreateUpdateShortcut(*window, QStringLiteral("/tmp/setup.exe"), QStringLiteral("PW-123"), QStringLiteral("12.0.7"));
    const QString updateLink = QDir(user.path()).filePath(QStringLiteral("Desktop/Update Formwell 2012.desktop"));
    EXPECT_TRUE(QFileInfo::exists(updateLink));
    EXPECT_EQ(prompter.Last().Caption, "Update Formwell 2012");
    EXPECT_TRUE(prompter.Last().Text.startsWith(
        "The following shortcut has been created on your Desktop\r\n\r\n\"Update Formwell 2012\"\r\n\r\n"
        "Installation Instructions\r\n\r\n1) Have all users exit Formwell.\r\n"));
    EXPECT_TRUE(prompter.Last().Text.contains("3) When prompted for a password, enter PW-123\r\n"));
    EXPECT_TRUE(prompter.Last().Text.endsWith("6) The version should now read 12.0.7\r\n7) Delete the shortcut from your Desktop."));
    TfwMainTestAccess::DeleteUpdateShortcut(*window);
    EXPECT_FALSE(QFileInfo::exists(updateLink));
}

TEST_F(MainCommandsTest, SampleFilesExplainThemselvesOnceAndOpenTheSchemaFolder)
{
    // The folder has to exist, since the command checks for it before it calls the opener.
    QDir().mkpath(ProgramFolders().ProgramDir + QStringLiteral("/SCHEMA/2012"));
    window->muMainHelpSampleASCFilesClick();
    window->muMainHelpSampleASCFilesClick();
    // Two clicks give one explanation but two opened folders: the message appears only the first
    // time, the folder each time.
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Last().Text.startsWith("Click OK to display a list of sample ASCII Import Files."));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(ProgramFolders().ProgramDir + QStringLiteral("/SCHEMA/2012/")));

    // When the opener refuses, the command shows a message instead of throwing. The URL is still
    // recorded, because the recorder adds it before it answers.
    openerAnswer = false;
    window->muMainModuleLaunchExplorerClick();
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(ProgramFolders().ProgramDir));
    EXPECT_TRUE(prompter.Last().Text.startsWith("Error:\r\n"));
}

TEST_F(MainCommandsTest, FoldersThatCannotBeShownSayWhy)
{
    const QString schema = ProgramFolders().ProgramDir + QStringLiteral("/SCHEMA/2012/");
    // The schema folder has not been made in this test, so the command reports it and must not
    // reach the opener.
    window->muMainHelpSampleASCFilesClick();
    EXPECT_EQ(prompter.Last().Text, "Error:\r\nThe folder " + schema + " does not exist.");
    EXPECT_TRUE(opened.isEmpty());

    // The desktop's own opener, on a computer without a file manager or a browser.
    window->DesktopOpener = nullptr;
    const TScopedVariable path("PATH", bin.path().toUtf8());
    const TScopedVariable browser("BROWSER", QByteArray());
    AddScript(QStringLiteral("xdg-mime"), QStringLiteral("exit 0"));
    window->muMainModuleLaunchExplorerClick();
    EXPECT_EQ(prompter.Last().Text,
              "Error:\r\nThe folder " + ProgramFolders().ProgramDir + " could not be shown: no file manager is set up on this computer.");
    const QString manual = QDir(ProgramFolders().UserGuideDir).filePath(QStringLiteral("FWHELP.PDF"));
    QDir().mkpath(ProgramFolders().UserGuideDir);
    // Opening the temporary QFile for writing creates an empty file, and its destructor closes it
    // at the end of the statement. The tests use this wherever only a file's existence matters.
    QFile(manual).open(QIODevice::WriteOnly);
    EXPECT_TRUE(ErrorOf([&] { TfwMainTestAccess::OpenProgramDocument(*window, manual); })
                    .startsWith("Failed to open Acrobat Reader for file\r\n\r\n" + manual));
}

TEST_F(MainCommandsTest, HelpTopicsOpenTheirPageOrSayTheHelpIsNotInstalled)
{
    const QString folder = ProgramFolders().ProgramDir + QStringLiteral("/HELP");
    // Without the HELP folder the command names the folder it looked in and does not call the
    // opener.
    EXPECT_EQ(ErrorOf([&] { window->muMainHelpFIRESystemClick(); }),
              "Formwell's help pages are not installed on this computer (they are read from the folder " + folder
                  + ").");
    EXPECT_TRUE(opened.isEmpty());
    QDir().mkpath(folder);
    // Only these three pages exist, so a topic whose page is not among them has to fall back to
    // index.html, as the SSABSO item does.
    for (const char* page : {"index.html", "696.html", "2010.html"})
        QFile(QDir(folder).filePath(QLatin1String(page))).open(QIODevice::WriteOnly);
    const auto page = [&folder](const char* name) { return QUrl::fromLocalFile(QDir(folder).filePath(QLatin1String(name))); };

    window->MenuItem(QStringLiteral("muMainHelpFIRESystem"))->trigger();
    EXPECT_EQ(opened.last(), page("696.html"));
    window->MenuItem(QStringLiteral("muMainHelpSSABSO"))->trigger(); // no page of its own
    EXPECT_EQ(opened.last(), page("index.html"));
    window->MenuItem(QStringLiteral("muMainHelpTopics"))->trigger();
    EXPECT_EQ(opened.last(), page("index.html"));
    // With a form window active, the Topics item goes to the form windows' page, 2010.html,
    // instead of the index it opened a moment ago.
    MainChild<QMdiArea>(*window, "MdiClient")->setActiveSubWindow(AddFormWindow(0));
    window->MenuItem(QStringLiteral("muMainHelpTopics"))->trigger();
    EXPECT_EQ(opened.last(), page("2010.html"));

    openerAnswer = false;
    EXPECT_EQ(ErrorOf([&] { window->muMainHelpTopicsClick(); }),
              "The help page " + QDir(folder).filePath(QStringLiteral("2010.html"))
                  + " could not be shown: no web browser is set up on this computer.");
}

TEST_F(MainCommandsTest, SearchesOfTheMakersPagesArePercentEncoded)
{
    SetInstallation(FormsListAddressKey, QStringLiteral("https://forms.example/FormsListItems.php"));
    SetInstallation(FaqAddressKey, QStringLiteral("faq.example/FAQ.php"));

    // The blanks at both ends must be trimmed and the rest encoded. A bare & would start another
    // query parameter and a bare # a fragment, so they have to arrive as %26 and %23.
    prompter.AnswerInput(QStringLiteral("  1099-R & W-2 #1  "));
    window->muMainHelpPELMFormsClick();
    EXPECT_EQ(prompter.InputRequests().back().Prompt,
              "Which form (e.g. 1099-MISC) are you interested in? (don't forget the hyphen)");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toEncoded(), "https://forms.example/FormsListItems.php?FilterText=1099-R%20%26%20W-2%20%231");

    window->show();
    MainChild<QMdiArea>(*window, "MdiClient")->setActiveSubWindow(AddFormWindow(13)); // 1099-R
    // No value means the input box was cancelled, so nothing may open. An empty string, used
    // further down, means OK without a filter and opens the page without a query.
    prompter.AnswerInput(std::nullopt);
    window->muMainHelpPELMFormsClick();
    // The active form window supplies the suggested text, and the prompt changes to suit it.
    EXPECT_EQ(prompter.InputRequests().back().Value, "1099-R");
    EXPECT_EQ(prompter.InputRequests().back().Prompt, "Click OK to list forms and envelopes for:");
    EXPECT_EQ(opened.size(), 1); // cancelled

    prompter.AnswerInput(QString());
    window->muMainHelpFAQClick();
    EXPECT_EQ(opened.last().toEncoded(), "https://faq.example/FAQ.php");
    prompter.AnswerInput(QStringLiteral(" e-file "));
    window->muMainHelpFAQClick();
    EXPECT_EQ(opened.last().toEncoded(), "https://faq.example/FAQ.php?FilterText=e-file");
}

TEST_F(MainCommandsTest, DueDatesAndInstructionsOpenTheActiveFormsFiles)
{
    window->show();
    MainChild<QMdiArea>(*window, "MdiClient")->setActiveSubWindow(AddFormWindow(13)); // 1099-R
    // The due dates file is the form name followed by D, so 1099-R gives 1099-RD.PDF. The IRS
    // instructions further down use the form name alone, 1099-R.PDF.
    const QString file = ProgramFolders().ProgramDir + QStringLiteral("/INSTRUCTIONS/2012/1099-RD.PDF");
    EXPECT_EQ(ErrorOf([&] { window->sbDueDatesClick(); }), "File not found: \r\n" + file + u'.');
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile(file).open(QIODevice::WriteOnly);
    // The file now exists but the opener fails, which must give the message about the reader
    // rather than "File not found".
    openerAnswer = false;
    EXPECT_EQ(ErrorOf([&] { window->sbDueDatesClick(); }),
              "Failed to open Acrobat Reader for file\r\n\r\n" + file
                  + "\r\n\r\nIf you need to install Acrobat Reader, select\r\n\r\n\"User Manuals & IRS "
                    "Instructions\" on the 'Help' menu.");
    openerAnswer = true;
    window->sbDueDatesClick();
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(file));
    // The hint is checked after the mouse enters, with the 1099-R window active, so both of its
    // parts must name that form.
    window->sbDueDatesMouseEnter();
    EXPECT_EQ(MainChild<TToolButton>(*window, "sbDueDates")->Hint(),
              "1099-R Instructions for the filer ~(Acrobat reader required)|Important dates for Form 1099-R");

    // The IRS instructions: the case of the name counts.
    const QString irs = ProgramFolders().ProgramDir + QStringLiteral("/INSTRUCTIONS/2012/1099-R.PDF");
    QFile(irs).open(QIODevice::WriteOnly);
    // The pane is enabled by hand, so the test does not depend on what would normally enable it.
    MainChild<TStatusPane>(*window, "pnInformation")->setEnabled(true);
    window->pnInformationClick();
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(irs));

    // The user guide's documents, by their menu items.
    const QString w9 = QDir(ProgramFolders().UserGuideDir).filePath(QStringLiteral("W9.PDF"));
    EXPECT_EQ(ErrorOf([&] { TfwMainTestAccess::OpenProgramDocument(*window, w9); }), "File not found: \r\n" + w9 + u'.');
    QDir().mkpath(ProgramFolders().UserGuideDir);
    QFile(w9).open(QIODevice::WriteOnly);
    window->MenuItem(QStringLiteral("muMainHelpPrintFormW9"))->trigger();
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(w9));
}

TEST_F(MainCommandsTest, SupportMailGoesToTheMailProgramElseToAMailtoAddress)
{
    SetInstallation(SupportEmailAddressKey, QStringLiteral("help@pelm.example"));
    QStringList arguments;
    int exitCode = 0;
    // The runner captures exitCode by reference, so each later assignment changes what the next
    // mail attempt gets back. Here 0 means the message was taken, 3 leads to a mailto address and
    // 1 is reported as an error.
    window->MailRunner = [&](const QString& program, const QStringList& args) {
        EXPECT_EQ(program, "xdg-email");
        arguments = args;
        return exitCode;
    };
    window->muMainHelpEMailTechnicalSupportClick();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_GE(arguments.size(), 6);
    // mid(1, 2) skips the first argument and takes the subject option with its value. The
    // recipient is expected at the very end.
    EXPECT_EQ(arguments.mid(1, 2), (QStringList{"--subject", "FW2012 Technical Support"}));
    EXPECT_EQ(arguments.last(), "help@pelm.example");
    EXPECT_FALSE(arguments.contains("--attach"));

    exitCode = 3; // no mail program
    window->muMainHelpEMailTechnicalSupportClick();
    ASSERT_EQ(opened.size(), 1);
    const QByteArray mailto = opened[0].toEncoded();
    EXPECT_TRUE(mailto.startsWith("mailto:help@pelm.example?subject=FW2012%20Technical%20Support&body=Please%20describe"));
    // Line ends in the body must be encoded as a plain line feed: %0A and no %0D.
    EXPECT_TRUE(mailto.contains("%0A%0A"));
    EXPECT_FALSE(mailto.contains("%0D"));

    exitCode = 1;
    EXPECT_EQ(ErrorOf([&] { window->muMainHelpEMailTechnicalSupportClick(); }),
              "The mail program could not take the message.");
}

TEST_F(MainCommandsTest, OneCalculatorIsStartedAndClosedAtExit)
{
    // PATH holds only the test's folder, so a calculator installed on the computer cannot be found
    // and the first launch must fail. The launch succeeds once the xcalc script is added.
    const TScopedVariable path("PATH", bin.path().toUtf8());
    EXPECT_EQ(ErrorOf([&] { window->LaunchCalculator(); }), "Calculator not found.");
    const QString log = QDir(bin.path()).filePath(QStringLiteral("started.log"));
    // exec replaces the shell by sleep under the same process ID, so the ID read below belongs to
    // the process that has to end. sleep needs its full path because PATH no longer includes /bin.
    AddScript(QStringLiteral("xcalc"), QStringLiteral("echo started >> '%1'\nexec /bin/sleep 30").arg(log));
    window->LaunchCalculator();
    window->LaunchCalculator(); // the first still runs
    const qint64 pid = TfwMainTestAccess::Calculator(*window).ProcessId();
    ASSERT_GT(pid, 0);
    // A loaded machine may take seconds to start a shell; ">>" makes the
    // file before echo fills it, so wait for its line.
    for (int i = 0; i < 500 && QFileInfo(log).size() < qint64(sizeof("started")); ++i)
        QThread::msleep(20);
    QFile started(log);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // One line proves that the second launch did not start another calculator.
    EXPECT_EQ(started.readAll(), "started\n");
    // Destroying the window has to end the calculator; the sleep of 30 seconds is longer than the
    // wait of about 10 below, so the process cannot pass by finishing on its own.
    window.reset(); // the program ends
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
        if (!gone) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            // A process that has ended but has not been collected by its parent still has a /proc
            // entry, with state Z after the name in brackets. It counts as gone.
            gone = stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z");
        }
        if (!gone)
            QThread::msleep(20);
    }
    EXPECT_TRUE(gone);
}

TEST_F(MainCommandsTest, HelpDeskStartsOnlyAVerifiedDownload)
{
    TEd25519TestKey key;
    TLocalHttpServer server;
    const QString marker = QDir(bin.path()).filePath(QStringLiteral("ran"));
    // The download is a script that creates the marker file, so the marker shows whether the
    // program was really run.
    const QByteArray program = QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8();
    server.Route(QStringLiteral("/HELPDESK.exe"), {200, program});
    // The signature covers exactly the bytes served as the program and is sent as Base64 text at
    // the same address with .sig added.
    server.Route(QStringLiteral("/HELPDESK.exe.sig"), {200, key.Sign(program).toBase64()});
    SetInstallation(HelpDeskDownloadAddressKey, server.BaseUrl() + QStringLiteral("HELPDESK.exe"));
    const QString file = QDir(ProgramFolders().TempDir).filePath(QStringLiteral("HELPDESK.exe"));

    // A download that fails says so in words and leaves nothing behind.
    SetInstallation(HelpDeskDownloadAddressKey, server.BaseUrl() + QStringLiteral("MISSING.exe"));
    EXPECT_EQ(ErrorOf([&] { window->muMainHelpDeskSupportClick(); }),
              "The Help Desk program could not be downloaded from " + server.BaseUrl()
                  + "MISSING.exe.\r\nCheck this computer's connection to the Internet and try again.");
    EXPECT_FALSE(QFileInfo::exists(file));
    SetInstallation(HelpDeskDownloadAddressKey, server.BaseUrl() + QStringLiteral("HELPDESK.exe"));

    // No key set up: nothing is kept or started.
    EXPECT_TRUE(ErrorOf([&] { window->muMainHelpDeskSupportClick(); }).endsWith("It has been deleted."));
    EXPECT_FALSE(QFileInfo::exists(file));

    TEd25519TestKey otherKey;
    // The download was signed with the other key pair, so a well-formed public key is not enough:
    // the signature must match it, and the file must be deleted when it does not.
    SetInstallation(HelpDeskPublicKeyKey, otherKey.PublicKeyOneLine());
    EXPECT_EQ(ErrorOf([&] { window->muMainHelpDeskSupportClick(); }),
              "The Help Desk program's signature is not valid.\r\nIt has been deleted.");
    EXPECT_FALSE(QFileInfo::exists(file));

    // With the matching key the file stays, is made executable and is started. The start is not
    // waited for by the command, so the loop gives the marker up to about 4 seconds.
    SetInstallation(HelpDeskPublicKeyKey, key.PublicKeyOneLine());
    window->muMainHelpDeskSupportClick();
    EXPECT_TRUE(QFileInfo(file).isExecutable());
    for (int i = 0; i < 200 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST_F(MainCommandsTest, VellumryIsFoundThroughItsSettingsFileAndStartsMinimizedWhenAskedByOthers)
{
    QTemporaryDir install;
    const QString settings = QDir(install.path()).filePath(QStringLiteral("vellumry.ini"));
    // The settings file is named but does not exist yet, so the program counts as not installed
    // and the menu item offers a trial.
    SetInstallation(VellumryRegistryKeyKey, settings);
    emit MainChild<QMenu>(*window, "muMainModule")->aboutToShow();
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainLaunchVellumry"))->text(), "Try eDelivery for Free...");
    prompter.Answer(idYes);
    // Without an installation the launch asks for consent and, after Yes, opens one web address
    // instead of starting a program.
    window->LaunchVellumry(true);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(prompter.Last().Text.endsWith("Okay to proceed?"));

    const QString marker = QDir(install.path()).filePath(QStringLiteral("ran"));
    const QString exe = QDir(install.path()).filePath(QStringLiteral("vellumry.sh"));
    QFile script(exe);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        // Both IniFile objects end with this block, so the settings are complete before the menu
        // and the launch read them.
        IniFile ini(settings);
        ini.WriteString(QStringLiteral("Vellumry"), QStringLiteral("InstallDir"), install.path());
        ini.WriteString(QStringLiteral("Vellumry"), QStringLiteral("ExeName"), QStringLiteral("vellumry.sh"));
        IniFile options(QDir(install.path()).filePath(QStringLiteral("ZEDudezare.ini")));
        options.WriteString(QStringLiteral("Settings"), QStringLiteral("Minimized"), QStringLiteral("0"));
    }
    emit MainChild<QMenu>(*window, "muMainModule")->aboutToShow();
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainLaunchVellumry"))->text(), "Formwell Vellumry");
    // The option file was written with Minimized 0. A launch with false must set it to 1 as well
    // as start the program, and both are checked below.
    window->LaunchVellumry(false);
    for (int i = 0; i < 200 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
    EXPECT_EQ(IniFile(QDir(install.path()).filePath(QStringLiteral("ZEDudezare.ini")))
                  .ReadString(QStringLiteral("Settings"), QStringLiteral("Minimized"), QString()),
              "1");
}

TEST_F(MainCommandsTest, TheJavaAccuWageWinsAndReallocateAsksAgain)
{
    QTemporaryDir user;
    const TScopedVariable data("XDG_DATA_HOME", user.path().toUtf8());
    const QString marker = QDir(bin.path()).filePath(QStringLiteral("java"));
    // The script stands for the Java edition and leaves a marker. It is reached by the full path
    // in the desktop entry, so PATH need not change.
    const QString javaTarget = AddScript(QStringLiteral("accuwage"), QStringLiteral("touch '%1'").arg(marker));
    const QString javaDir = QDir(user.path()).filePath(QStringLiteral("applications/AccuWage 2012 Java"));
    QDir().mkpath(javaDir);
    QFile entry(QDir(javaDir).filePath(QStringLiteral("AccuWage 2012 Java.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // The command is quoted and followed by %f, the placeholder for a file in desktop entries. The
    // launcher has to undo the quotes and must not take %f as part of the program's name.
    entry.write(("[Desktop Entry]\nType=Application\nName=AccuWage\nExec=\"" + javaTarget + "\" %f\n").toUtf8());
    entry.close();

    // A remembered path whose file is missing must start a new search. The entry found by it
    // replaces the old path, and the user is not asked anything.
    UtilityFolders().AccuwagePath = QStringLiteral("/nowhere/accu12.exe"); // remembered but gone
    window->muMainModuleLaunchAccuwageClick();
    EXPECT_EQ(UtilityFolders().AccuwagePath, entry.fileName());
    EXPECT_EQ(prompter.Count(), 0);
    for (int i = 0; i < 200 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));

    UtilityFolders().AccuW2CPath.clear();
    // The submenu sets its items as it opens: AccuWage has a remembered path and can be
    // reallocated, whereas the W2C path was just cleared.
    emit window->MenuItem(QStringLiteral("muMainModuleReallocate"))->menu()->aboutToShow();
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainModuleReallocateSSAAccuwageUtility"))->isEnabled());
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainModuleReallocateSSAAccuw2cUtility"))->isEnabled());

    // Without any edition the user is asked; No and No again stop with the error.
    QFile::remove(entry.fileName());
    prompter.Answer({idNo, idNo});
    // The error text is discarded here; ErrorOf is used so that an exception does not end the test
    // before the prompts are checked.
    ErrorOf([&] {
        UtilityFolders().AccuwagePath.clear(); // as Re-allocate does
        window->muMainModuleLaunchAccuwageClick();
    });
    EXPECT_EQ(prompter.Requests()[0].Text, "Have you installed the AccuWage software on this workstation?");
    EXPECT_EQ(prompter.Requests()[0].Caption, "SSA AccuWage Utility for 2012");
    EXPECT_EQ(prompter.Last().Text, "Return to this selection after you install the AccuWage utility.");
}

} // namespace

// ---- Outsourcing services --------------------------------------------------------------

namespace {

// Reads the only entry of an archive with the given password. Failures come back as words, "not an
// archive", "refused" or "short read", so a comparison with the expected content fails with a
// readable reason. The result is empty unless there is exactly one entry. The two output pointers
// may be null and are filled before the password is tried.
QByteArray ArchiveEntry(const QString& archive, const char* password, QString* name = nullptr, int* method = nullptr)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return "not an archive";
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_get_num_entries(zip, 0) == 1 && zip_stat_index(zip, 0, 0, &stat) == 0) {
        // The name in stat belongs to the open archive, so it is copied into the QString before
        // zip_discard frees it.
        if (name)
            *name = QString::fromUtf8(stat.name);
        if (method)
            *method = stat.encryption_method;
        if (zip_file_t* file = zip_fopen_index_encrypted(zip, 0, 0, password)) {
            bytes.resize(qsizetype(stat.size));
            if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes = "short read";
            zip_fclose(file);
        } else {
            bytes = "refused";
        }
    }
    // The archive was only read, so it is closed by discarding, which releases it without writing
    // anything back.
    zip_discard(zip);
    return bytes;
}

} // namespace

TEST_F(MainCommandsTest, AServiceGetsItsFileInAProtectedArchiveBesideIt)
{
    SetInstallation(ArchivePasswordKey, QStringLiteral("s3cret-pass"));
    SetInstallation(EfileServiceAddressKey, QStringLiteral("efile@service.example"));
    const QString irstax = QDir(ProgramFolders().IrsDir).filePath(QStringLiteral("IRSTAX"));
    QFile file(irstax);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("T2012 first run");
    file.close();
    QStringList arguments;
    int exitCode = 0;
    window->MailRunner = [&](const QString&, const QStringList& args) {
        arguments = args;
        return exitCode;
    };

    prompter.AnswerFile(irstax);
    window->SendToOutsourcingService(0);
    EXPECT_EQ(prompter.FileRequests().back().Directory, ProgramFolders().IrsDir);
    EXPECT_EQ(prompter.FileRequests().back().Caption, "Locate the IRSTAX file to be processed...");
    // The service's extension is added to the file's full name: IRSTAX becomes IRSTAX.IRS in the
    // same folder.
    const QString archive = irstax + QStringLiteral(".IRS");
    QString entry;
    int method = 0;
    EXPECT_EQ(ArchiveEntry(archive, "s3cret-pass", &entry, &method), "T2012 first run");
    EXPECT_EQ(entry, "IRSTAX");
    EXPECT_EQ(method, ZIP_EM_AES_256);
    // With the wrong password the entry cannot be opened, which shows that the content really is
    // encrypted and not merely marked so.
    EXPECT_EQ(ArchiveEntry(archive, "wrong"), "refused");
    EXPECT_EQ(arguments.mid(1, 2), (QStringList{"--subject", "2012 IRS RIVIZ Erizeva"}));
    const qsizetype attach = arguments.indexOf("--attach");
    ASSERT_GE(attach, 0);
    EXPECT_EQ(arguments.value(attach + 1), archive);
    EXPECT_EQ(arguments.last(), "efile@service.example");
    // The password must not travel with the archive, so it may appear in none of the mail
    // arguments, nor in the mailto address further down.
    EXPECT_FALSE(arguments.join(u' ').contains("s3cret"));

    // A second run makes the archive anew; without a mail program the mailto address asks to attach it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("T2012 second run");
    file.close();
    exitCode = 3;
    prompter.AnswerFile(irstax);
    window->SendToOutsourcingService(0);
    // The archive from the first run still existed, so the new text proves that it was replaced.
    // ArchiveEntry also insists on a single entry, so an entry added beside the old one would not
    // pass.
    EXPECT_EQ(ArchiveEntry(archive, "s3cret-pass"), "T2012 second run");
    ASSERT_EQ(opened.size(), 1);
    const QString mailto = QString::fromLatin1(opened[0].toEncoded());
    EXPECT_TRUE(mailto.startsWith("mailto:efile@service.example?subject=2012%20IRS%20RIVIZ%20Erizeva&body=IMPORTANT%3A%20Attach"));
    EXPECT_TRUE(mailto.contains(QString::fromLatin1(QUrl::toPercentEncoding(archive))));
    EXPECT_FALSE(mailto.contains("s3cret"));
}

// Every form type but the W-2c has a print-and-mail file, the W-2G before the W-2.
TEST_F(MainCommandsTest, ThePrintAndMailServiceOffersEveryFormsFilesInItsOrder)
{
    SetInstallation(ArchivePasswordKey, QStringLiteral("pw"));
    window->MailRunner = [](const QString&, const QStringList&) { return 0; };
    // An empty file name stands for a cancelled selection. The request with its filter list is
    // recorded all the same, and that is all this test needs.
    prompter.AnswerFile(QString());
    window->SendToOutsourcingService(4);
    const std::pair<const char*, const char*> forms[] = {
        {"1098", "003"},      {"1098-C", "00X"},   {"1098-E", "002"},    {"1098-T", "008"},   {"1099-A", "004"},
        {"1099-B", "00B"},    {"1099-C", "005"},   {"1099-CAP", "00P"},  {"1099-DIV", "001"}, {"1099-G", "00F"},
        {"1099-H", "00J"},    {"1099-INT", "006"}, {"1099-K", "0MC"},    {"1099-LTC", "00T"}, {"1099-MISC", "00A"},
        {"1099-OID", "00D"},  {"1099-PATR", "007"}, {"1099-Q", "00Q"},   {"1099-R", "009"},   {"1099-S", "00S"},
        {"1099-SA", "00M"},   {"3921", "00N"},     {"3922", "00Z"},      {"5498", "00L"},     {"5498-ESA", "00V"},
        {"5498-SA", "00K"},   {"W-2G", "00W"},     {"W-2", "0W2"},
    };
    // Each pair becomes one filter, for example "1098 (003_ files) (003_*.txt)". They are joined
    // by ";;", Qt's separator between filters, so the comparison covers the order as well as the
    // codes.
    QStringList expected;
    for (const auto& [form, code] : forms)
        expected << QStringLiteral("%1 (%2_ files) (%2_*.txt)").arg(QLatin1String(form), QLatin1String(code));
    EXPECT_EQ(prompter.FileRequests().back().Filter, expected.join(QStringLiteral(";;")));
}

TEST_F(MainCommandsTest, TheServicesPickTheirFilesWhereTheyLieAndNameTheArchivesByKind)
{
    SetInstallation(ArchivePasswordKey, QStringLiteral("pw"));
    window->MailRunner = [](const QString&, const QStringList&) { return 0; };
    // This name has an extension, which the archive's replaces: BULKTIN.TXT gives BULKTIN.ZIP.
    // IRSTAX above has none, so .IRS is simply added.
    const QString bulk = QDir(ProgramFolders().BulkTinDir).filePath(QStringLiteral("BULKTIN.TXT"));
    QFile(bulk).open(QIODevice::WriteOnly);
    prompter.AnswerFile(bulk);
    window->SendToOutsourcingService(3);
    EXPECT_TRUE(QFileInfo::exists(QDir(ProgramFolders().BulkTinDir).filePath(QStringLiteral("BULKTIN.ZIP"))));

    // The remaining services are only asked for the folder and filters of their file dialog, so
    // each selection is cancelled.
    prompter.AnswerFile(QString());
    window->SendToOutsourcingService(1);
    EXPECT_EQ(prompter.FileRequests().back().Directory, ProgramFolders().SsaW2Dir);
    prompter.AnswerFile(QString());
    window->SendToOutsourcingService(2);
    EXPECT_EQ(prompter.FileRequests().back().Directory, ProgramFolders().SsaW2cDir);
    EXPECT_TRUE(prompter.FileRequests().back().Filter.startsWith("W2REPORT (EFW2C compliant)"));
    prompter.AnswerFile(QString());
    window->SendToOutsourcingService(4);
    EXPECT_EQ(prompter.FileRequests().back().Directory, ProgramFolders().PmailDir);
    EXPECT_TRUE(prompter.FileRequests().back().Filter.startsWith("1098 (003_ files) (003_*.txt);;1098-C"));
    EXPECT_TRUE(prompter.FileRequests().back().Filter.contains("1099-MISC (00A_ files) (00A_*.txt)"));

    // Without an archive password nothing is packed or mailed.
    SetInstallation(ArchivePasswordKey, QString());
    SetInstallation(DatabasePasswordKey, QString());
    const QString pm = QDir(ProgramFolders().PmailDir).filePath(QStringLiteral("00A_ACME.txt"));
    QFile(pm).open(QIODevice::WriteOnly);
    bool mailed = false;
    // The runner reports success and sets a flag, so a mail sent in spite of the missing password
    // could not go unnoticed.
    window->MailRunner = [&mailed](const QString&, const QStringList&) { mailed = true; return 0; };
    prompter.AnswerFile(pm);
    EXPECT_TRUE(ErrorOf([&] { window->SendToOutsourcingService(4); }).startsWith("No archive password is set up"));
    EXPECT_FALSE(QFileInfo::exists(QDir(ProgramFolders().PmailDir).filePath(QStringLiteral("00A_ACME.PM"))));
    EXPECT_FALSE(mailed);
}

// ---- E-file tools and portals -----------------------------------------------------------------

TEST_F(MainCommandsTest, TransmittalPathsAreOfferedOnlyWhereTheFileIs)
{
    // Only the W-2 transmittal is created, so of the three items only the W-2 one may be enabled.
    // The tip of the W-2c item names its folder even though the item is disabled.
    QFile(QDir(ProgramFolders().SsaW2Dir).filePath(QStringLiteral("W2REPORT"))).open(QIODevice::WriteOnly);
    window->muMainModuleCopyPathClick();
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainModuleCopyPathIRS"))->isEnabled());
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainModuleCopyPathW2"))->isEnabled());
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainModuleCopyPathW2C"))->isEnabled());
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainModuleCopyPathW2C"))->statusTip(), ProgramFolders().SsaW2cDir);
    window->MenuItem(QStringLiteral("muMainModuleCopyPathW2"))->trigger();
    // The copied path is the bare folder. The two portal commands below put a folder with a
    // trailing slash on the clipboard instead.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ProgramFolders().SsaW2Dir);

    window->muMainModuleSSABSOClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ProgramFolders().ProgramDir + u'/');
    // The argument true selects the test system's address, which is read from the same install
    // settings the command uses.
    window->muMainModuleIRSFIREClick(true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ProgramFolders().IrsDir + u'/');
    EXPECT_EQ(opened.last(), HttpsUrl(LoadInstallSettings().FireTestAddress));
}

TEST_F(MainCommandsTest, TransmittalsAreViewedOnlyUnderTheirNameAndRenamedUpperCase)
{
    const QString renamed = QDir(ProgramFolders().IrsDir).filePath(QStringLiteral("IRSTAX.TXT"));
    QFile(renamed).open(QIODevice::WriteOnly);
    prompter.AnswerFile(renamed);
    // The name must be exactly that of the transmittal, so an added extension is enough for a
    // refusal. The hook that receives accepted files is installed only after this.
    EXPECT_EQ(ErrorOf([&] { window->ViewTransmittalFilers(0); }), "IRSTAX.TXT is not an \"IRSTAX\" transmittal.");
    int shown = -1;
    window->ShowTransmittalFilers = [&shown](int kind, const QString&) { shown = kind; };
    // The file name is in lower case and is still accepted, so the comparison ignores case.
    const QString w2 = QDir(ProgramFolders().SsaW2Dir).filePath(QStringLiteral("w2report"));
    QFile(w2).open(QIODevice::WriteOnly);
    prompter.AnswerFile(w2);
    window->ViewTransmittalFilers(1);
    EXPECT_EQ(shown, 1);
    const QString w2c = QDir(ProgramFolders().SsaW2cDir).filePath(QStringLiteral("W2REPORT"));
    QFile(w2c).open(QIODevice::WriteOnly);
    prompter.AnswerFile(w2c);
    window->ViewTransmittalFilers(2);
    EXPECT_EQ(shown, 2);

    const QString irstax = QDir(ProgramFolders().IrsDir).filePath(QStringLiteral("IRSTAX"));
    QFile(irstax).open(QIODevice::WriteOnly);
    // The typed name is trimmed and changed to upper case, so the file ends up as 1099MISC.1234.
    prompter.AnswerFile(irstax).AnswerInput(QStringLiteral(" 1099misc.1234 "));
    window->RenameTransmittal(0);
    EXPECT_TRUE(QFileInfo::exists(QDir(ProgramFolders().IrsDir).filePath(QStringLiteral("1099MISC.1234"))));
    EXPECT_EQ(prompter.Last().Text, "IRSTAX renamed to 1099MISC.1234");

    // The first rename moved IRSTAX away, so it is created again. The target is now taken, and the
    // command must refuse instead of overwriting it.
    QFile(irstax).open(QIODevice::WriteOnly);
    prompter.AnswerFile(irstax).AnswerInput(QStringLiteral("1099misc.1234"));
    EXPECT_EQ(ErrorOf([&] { window->RenameTransmittal(0); }),
              QDir(ProgramFolders().IrsDir).filePath(QStringLiteral("1099MISC.1234")) + " already exists.");
    // ".." names the parent folder and not a file, so the rename must fail with an error.
    prompter.AnswerFile(irstax).AnswerInput(QStringLiteral(".."));
    EXPECT_EQ(ErrorOf([&] { window->RenameTransmittal(0); }), "Unable to rename " + irstax + u'.');
    // The earlier messages are removed so that the count of 0 speaks for the last rename alone.
    // "irstax" in upper case is the name the file already has.
    prompter.Clear();
    prompter.AnswerFile(irstax).AnswerInput(QStringLiteral("irstax"));
    window->RenameTransmittal(0);
    EXPECT_EQ(prompter.Count(), 0); // the same name: nothing happens
}

// ---- Commands on the data module ----------------------------------------------------------------

class MainCommandsDataTest : public TMainWindowFixture {};

TEST_F(MainCommandsDataTest, AboutTheDatabaseShowsTheDataFileAndClosesWithOk)
{
    QString title;
    QString file;
    // The handler plays the user: it gets the dialog that would otherwise wait for input, reads
    // it, clicks the button and returns the dialog's result.
    prompter.OnDialog([&](QDialog& dialog) {
        dialog.show();
        title = dialog.windowTitle();
        file = dialog.findChild<QLabel*>(QStringLiteral("Label11"))->text();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("RzButton1")), Qt::LeftButton);
        return dialog.result();
    });
    window->MenuItem(QStringLiteral("muMainHelpAboutDB"))->trigger();
    EXPECT_EQ(title, QStringLiteral("About Formwell's 2012 Database"));
    EXPECT_EQ(file, QFileInfo(SessionState().DatabasePath).fileName()
                        + QStringLiteral(" [ No Transactions Pending ]"));
    // Deferred deletions are normally carried out by an event loop, which does not run here. They
    // are delivered by hand so that the dialog is gone before the global pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AboutFormwellDB, nullptr) << "made for one showing";
}

TEST_F(MainCommandsDataTest, StateCodesListTheStatesOfTheDataFile)
{
    fwStateInformation = new TfwStateInformation();
    // The global window is deleted however the test ends, also when an ASSERT leaves it early.
    const auto forget = qScopeGuard([] { delete fwStateInformation; });
    // The index name is noted before the window opens, because the form windows read the same
    // States table and would show another order if it stayed changed.
    const QString order = FWDM->States.IndexName();
    QAction* item = window->MenuItem(QStringLiteral("muMainHelpCFSP"));
    item->trigger();
    ASSERT_TRUE(item->isChecked());
    EXPECT_TRUE(fwStateInformation->isVisible());
    EXPECT_GE(fwStateInformation->StateGrid->rowCount(), 50);
    EXPECT_EQ(FWDM->States.IndexName(), order) << "the form windows' state lists keep their order";
    QTableWidget* grid = fwStateInformation->StateGrid;
    // Typing a letter must select one row whose second column starts with it, which is a search by
    // name rather than by the first column.
    QTest::keyClick(grid, Qt::Key_M);
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(grid->item(selected.first().row(), 1)->text().startsWith(u'M'));
    item->trigger();
    EXPECT_FALSE(fwStateInformation->isVisible());
}

TEST_F(MainCommandsDataTest, GlobalNotesArePostedOnOkAndTheEditNeverOutlivesTheWindow)
{
    // The notes are stored in the Transmitter table, so it has to be open before the command can
    // edit it.
    ASSERT_TRUE(FWDM->Transmitter.Active());
    prompter.OnDialog([](QDialog& dialog) {
        auto& notes = static_cast<TMemodg&>(dialog);
        EXPECT_EQ(notes.windowTitle(), "Global Notes");
        notes.show();
        notes.Memo->setPlainText(QStringLiteral("Call the payer first"));
        notes.bOkay->click();
        return notes.result();
    });
    window->muMainModuleTransmitterNotesClick();
    // Browse state shows that the edit was finished by a post. A record left in edit state would
    // be open to unintended changes later.
    EXPECT_EQ(FWDM->Transmitter.State(), TDataSetState::Browse);
    EXPECT_EQ(FWDM->Transmitter.FieldByName(QStringLiteral("Notes")).AsString(), "Call the payer first");

    prompter.OnDialog([](QDialog& dialog) {
        auto& notes = static_cast<TMemodg&>(dialog);
        notes.show();
        notes.Memo->setPlainText(QStringLiteral("dropped"));
        // The handler returns Rejected after changing the text, as when the window is closed
        // without OK. The command must then cancel the edit and not post it.
        return int(QDialog::Rejected); // closed without OK
    });
    window->muMainModuleTransmitterNotesClick();
    EXPECT_EQ(FWDM->Transmitter.State(), TDataSetState::Browse);
    // The record is read again, so the comparison is with the stored text and not with a leftover
    // edit buffer.
    FWDM->Transmitter.Refresh();
    EXPECT_EQ(FWDM->Transmitter.FieldByName(QStringLiteral("Notes")).AsString(), "Call the payer first");
}

namespace {

// Clicks the main menu's item as a person does: the titles of its menus, then the item.
void ClickMainMenuItem(TfwMain& main, const char* itemName)
{
    QAction* item = main.MenuItem(QLatin1String(itemName));
    ASSERT_NE(item, nullptr) << itemName;
    QList<QMenu*> chain; // from the bar's menu down to the item's
    // Works upwards from the item: finds the menu that contains the action, puts it at the front
    // of the chain and goes on with that menu's own action. It stops when that action lies on the
    // menu bar, or when no menu holds it.
    for (QAction* step = item; step;) {
        QMenu* holder = nullptr;
        for (QMenu* menu : main.findChildren<QMenu*>())
            if (menu->actions().contains(step))
                holder = menu;
        if (!holder)
            break;
        chain.prepend(holder);
        step = main.menuBar()->actions().contains(holder->menuAction()) ? nullptr : holder->menuAction();
    }
    // An assertion in this helper returns from the helper only, so the calling test runs on and
    // its own checks have to fail as well.
    ASSERT_FALSE(chain.isEmpty()) << itemName;
    QMenuBar* bar = main.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(chain.first()->menuAction()).center());
    // The click on the bar opens the first menu. Each menu must be visible before the next click,
    // because that click goes either to the title of the following submenu or, in the last menu,
    // to the item itself.
    for (int at = 0; at < chain.size(); ++at) {
        QMenu* menu = chain[at];
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << itemName;
        QAction* next = at + 1 < chain.size() ? chain[at + 1]->menuAction() : item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(next).center());
    }
}

} // namespace

TEST_F(MainCommandsTest, TheHelpButtonsAndF1OpenTheirPagesAsHelpTopicsDoes)
{
    window->show();
    const QString folder = ProgramFolders().ProgramDir + QStringLiteral("/HELP");
    QDir().mkpath(folder);
    for (const char* page : {"index.html", "2010.html"})
        QFile(QDir(folder).filePath(QLatin1String(page))).open(QIODevice::WriteOnly);
    const auto page = [&folder](const char* name) { return QUrl::fromLocalFile(QDir(folder).filePath(QLatin1String(name))); };
    {
        // The Preferences' Help button and its "Configuration Help?" link.
        TRealDialogs dialogs;
        // The handler works on the real Preferences window: it uses both ways to the help and then
        // cancels, since OpenPreferences returns only when the window is closed.
        dialogs.Then([](QWidget& preferences) {
            ClickButton(preferences, "bHelp");
            auto* link = preferences.findChild<QLabel*>(QStringLiteral("pnConfigurationHelp"));
            ASSERT_NE(link, nullptr);
            emit link->linkActivated(QStringLiteral("#"));
            ClickButton(preferences, "bCancel");
        });
        window->OpenPreferences(0);
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], page("index.html"));
    EXPECT_EQ(opened[1], page("index.html"));
    // F1 in a form window opens the form windows' page.
    window->activateWindow();
    // Keyboard focus needs an active window, so the test waits for it before it sets the focus and
    // sends F1.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QMdiSubWindow* sub = AddFormWindow(0);
    auto* edit = new QLineEdit(sub->widget());
    // The key is pressed in the edit, which has no help number of its own. The number is set on
    // the form around it, so the search has to go up through the parents to reach 2010.
    sub->widget()->setProperty("helpContext", 2010);
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2], page("2010.html"));
}

TEST_F(MainCommandsTest, EveryWebItemSaysSoWhenNoWebBrowserIsSetUp)
{
    window->show();
    openerAnswer = false;
    // Both openers are made to fail, so each item must give the message whichever of the two it
    // uses.
    window->WebLinkOpener = [](const QUrl&) { return false; };
    for (const char* item : {"muMainModuleIRSEServices", "muMainHelpPELMSupportPage", "muMainHelpFacebook",
                             "muMainHelpPELMHomePage", "muMainHelpUSPS"}) {
        // The loop runs the same checks for five items, and the trace adds the item's name to a
        // failure message.
        SCOPED_TRACE(item);
        QString text;
        {
            TRealDialogs dialogs;
            // The handler copies the message before it clicks OK, because the box may be gone by
            // the time the text is checked.
            dialogs.Then([&text](QWidget& box) {
                text = static_cast<QMessageBox&>(box).text();
                ClickButton(box, QMessageBox::Ok);
            });
            ClickMainMenuItem(*window, item);
            (void)QTest::qWaitFor([&text] { return !text.isEmpty(); }, 2000);
        }
        EXPECT_TRUE(text.endsWith(" could not be shown: no web browser is set up on this computer.")) << text.toStdString();
    }
}
