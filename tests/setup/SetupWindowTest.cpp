/*
 * Drives the setup window as a user would, with keys and mouse clicks, and checks its controls,
 * its messages and the launcher it writes. The fixture points the home and XDG variables at a
 * temporary folder, so the desktop that receives the launcher is a test folder, while a second
 * temporary folder plays the server's share. Message boxes and the file dialog go to a scripted
 * prompter, which records them for the helpers to compare. A typical test puts a program into the
 * share, types its path, clicks OK, and then reads the last message and the launcher file.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <unistd.h>

#include "foundation/AutoSize.h"
#include "setup/uFWCS2012.h"
#include "support/DesktopEntryReader.h"
#include "support/FileModes.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedPrompter.h"

namespace {

QString BuildTreeFile(const char* name)
{
    return qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + u'/' + QLatin1String(name);
}

// File rights do not bind the superuser: the step runs as nobody then.
class TScopedNobody {
public:
    // The group is changed first, because once the user is no longer root the process may not
    // change its group. For an ordinary user the first test fails and nothing is switched.
    TScopedNobody() : FActive(geteuid() == 0 && setegid(65534) == 0 && seteuid(65534) == 0) {}
    // Goes back in the opposite order: the user must be root again before the group can be set.
    // This works because only the effective ids were changed.
    ~TScopedNobody()
    {
        if (FActive && (seteuid(0) != 0 || setegid(0) != 0))
            ADD_FAILURE() << "the superuser could not come back";
    }
    // A copy would switch the process back to root when it is destroyed, while the first object's
    // step is still running.
    TScopedNobody(const TScopedNobody&) = delete;
    TScopedNobody& operator=(const TScopedNobody&) = delete;

private:
    bool FActive;
};

class SetupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The desktop of the XDG user directories, not simply ~/Desktop.
        ASSERT_TRUE(QDir().mkpath(FHome.filePath(QStringLiteral(".config"))));
        // The entry uses $HOME, which FHomeVariable has already pointed at the temporary home; the
        // folder's space also tests that the path is handled whole.
        QFile dirs(FHome.filePath(QStringLiteral(".config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Work Desk\"\n");
        dirs.close();
        FDesktop = FHome.filePath(QStringLiteral("Work Desk"));
        ASSERT_TRUE(QDir().mkpath(FDesktop));
        // Comes last, so that whatever the window reads while it is built or shown already comes
        // from the test's folders.
        FWindow = std::make_unique<TForm1>();
        FWindow->show();
    }

    QString Launcher() const { return FDesktop + QStringLiteral("/Formwell 2012.desktop"); }
    // Hidden files are listed too, so a leftover whose name starts with a dot also breaks the
    // comparisons.
    QStringList DesktopFiles() const { return QDir(FDesktop).entryList(QDir::Files | QDir::Hidden); }

    // A folder of that name holding FW2012, a link to the built program (a
    // copy where another user must read it: the build tree may be closed to
    // others), and the program's picture unless told otherwise.
    QString ProgramIn(const QString& folderName, bool picture = true, bool copied = false)
    {
        // Each call within a test needs a new folder name: neither link nor copy replaces an
        // existing file, so a second call for the same folder fails its expectations.
        const QString folder = FShare.filePath(folderName);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/FW2012");
        if (copied)
            EXPECT_TRUE(QFile::copy(BuildTreeFile("FW2012"), program));
        else
            EXPECT_TRUE(QFile::link(BuildTreeFile("FW2012"), program));
        if (picture) {
            EXPECT_TRUE(QFile::copy(BuildTreeFile("FW2012.png"), program + QStringLiteral(".png")));
        }
        return program;
    }

    void TypePath(const QString& path)
    {
        // Selecting everything first makes the typed text replace the old path. An empty path
        // types no key that could do so, hence the separate Delete.
        QTest::keyClick(FWindow->RzButtonEdit1, Qt::Key_A, Qt::ControlModifier);
        if (path.isEmpty())
            QTest::keyClick(FWindow->RzButtonEdit1, Qt::Key_Delete);
        else
            TypeText(path);
    }

    // Key by key; a letter beyond ASCII comes as its text, as a keyboard layout sends it.
    void TypeText(const QString& text)
    {
        // Goes by UTF-16 units: U+00E9 is one unit above 0x80 and is sent as text, but a character
        // outside the basic plane would arrive as two halves.
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(FWindow->RzButtonEdit1, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, FWindow->RzButtonEdit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Has no effect while OK is disabled, so a test must first type a path that enables it.
    void ClickOk() { QTest::mouseClick(FWindow->Button1, Qt::LeftButton); }

    // The second button reads "Cancel" until a launcher has been created and "Close" from then on.
    void ExpectButtons(const char* second, bool okEnabled)
    {
        EXPECT_EQ(FWindow->Button1->text(), "OK");
        EXPECT_EQ(FWindow->Button2->text(), second);
        EXPECT_EQ(FWindow->Button1->isEnabled(), okEnabled);
    }

    void ExpectBox(const QString& text, const QString& caption, TPromptIcon icon)
    {
        // Last() needs at least one recorded message. The assertion leaves only this helper, and
        // the calling test goes on.
        ASSERT_GT(FPrompter.Count(), 0);
        EXPECT_EQ(FPrompter.Last().Text, text);
        EXPECT_EQ(FPrompter.Last().Caption, caption);
        EXPECT_EQ(FPrompter.Last().Icon, icon);
        EXPECT_EQ(FPrompter.Last().Buttons, TPromptButtons::Ok);
    }

    // The order of these members matters. FHome must exist before the variables that take their
    // values from it, and the window, declared last, is destroyed first, while the prompter, the
    // environment objects and the folders are still there.
    TScopedScriptedPrompter FPrompter;
    QTemporaryDir FHome;
    TScopedEnvironment FHomeVariable{"HOME", FHome.path().toLocal8Bit()};
    TScopedEnvironment FConfigVariable{"XDG_CONFIG_HOME", FHome.filePath(QStringLiteral(".config")).toLocal8Bit()};
    TScopedEnvironment FDataVariable{"XDG_DATA_HOME", FHome.filePath(QStringLiteral(".local/share")).toLocal8Bit()};
    QTemporaryDir FShare;
    QString FDesktop;
    std::unique_ptr<TForm1> FWindow;
};

} // namespace

TEST_F(SetupWindow, LaysOutItsControlsAtTheirDesignedPlacesAndBeepsWhenShown)
{
    TForm1& form = *FWindow;
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Formwell Concurrent User Setup");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.size(), QSize(406, 128));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(form.font().pointSize(), 8);
    // A small distance is allowed, since centring an odd size within an even one cannot be exact.
    EXPECT_LE((form.frameGeometry().center() - form.screen()->availableGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(FPrompter.Beeps().size(), 1u);

    for (const char* name : {"Label1", "Image2", "Label3", "Image1", "RzButtonEdit1", "Button1", "Button2",
                             "RzPanel1", "OpenDialog1", "AutoSize1"})
        EXPECT_NE(form.findChild<QObject*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(form.Label1->pos(), QPoint(11, 41));
    EXPECT_EQ(form.Label1->text(), "Click on the");
    // The picture stands inside the sentence, between its two parts.
    EXPECT_EQ(form.Image2->size(), QSize(10, 10));
    EXPECT_EQ(form.Image2->y(), 42);
    // Only a lower bound is set, because the place depends on how wide the font draws Label1. The
    // two checks after it make sure that the picture overlaps neither part of the sentence.
    EXPECT_GE(form.Image2->x(), 73);
    EXPECT_GT(form.Image2->x(), form.Label1->geometry().right());
    EXPECT_GT(form.Label3->x(), form.Image2->geometry().right());
    EXPECT_LE(form.Label3->geometry().right(), form.width());
    EXPECT_EQ(form.Label3->text(), "to locate FW2012 on the server, then click OK.");
    // Its right edge is 364 + 32 = 396, the same as that of the edit below, 10 + 386.
    EXPECT_EQ(form.Image1->geometry(), QRect(364, 5, 32, 32));
    EXPECT_FALSE(form.Image1->pixmap().isNull());
    EXPECT_EQ(form.RzButtonEdit1->geometry().topLeft(), QPoint(10, 64));
    EXPECT_EQ(form.RzButtonEdit1->width(), 386);
    ASSERT_NE(form.RzButtonEdit1->findChild<QToolButton*>(), nullptr);
    EXPECT_EQ(form.RzButtonEdit1->actions().value(0)->toolTip(), "Locate the server copy of FW2012");
    EXPECT_EQ(form.Button1->geometry(), QRect(237, 93, 75, 25));
    EXPECT_EQ(form.Button2->geometry(), QRect(319, 93, 75, 25));
    ExpectButtons("Cancel", false);
    EXPECT_EQ(form.RzPanel1->geometry(), QRect(11, 92, 196, 27));
    EXPECT_EQ(form.RzPanel1->text(), "Tax Form Preparation Software");
    EXPECT_TRUE(form.RzPanel1->font().bold());
    EXPECT_EQ(form.OpenDialog1->nameFilters(), QStringList{"Formwell (FW2012)"});
    // Two pixels short of the lower right corner in both directions: 406 - 404 and 128 - 126.
    EXPECT_EQ(form.AutoSize1->pos(), QPoint(404, 126));
    // The Tab order should lead from the edit to OK. A next widget that takes no focus, as a
    // button inside the edit may be, is accepted, because Tab would skip it.
    EXPECT_EQ(form.RzButtonEdit1->nextInFocusChain()->focusPolicy() == Qt::NoFocus
                  ? form.Button1 : form.RzButtonEdit1->nextInFocusChain(),
              form.Button1);
}

TEST_F(SetupWindow, OkWaitsForAPathThatIsNotBlank)
{
    TypePath(QStringLiteral("   "));
    ExpectButtons("Cancel", false);
    // No test creates this file: the text alone enables OK, and the program is checked only after
    // the click.
    TypePath(QStringLiteral(" /srv/FW2012"));
    ExpectButtons("Cancel", true);
    TypePath(QString());
    ExpectButtons("Cancel", false);
}

TEST_F(SetupWindow, LauncherNamesTheTypedProgramItsFolderAndItsPictureWhateverTheirCharacters)
{
    // Each run edits the path, which enables OK again, and replaces the launcher.
    for (const char* folder : {"tax share", "100%", "say \"hi\"", "back\\slash", "caf\u00E9",
                               "all of b%\"\\\u00E9 $`x`"}) {
        // The names hold characters with a meaning in a launcher's Exec line: a space separates
        // words, a percent sign starts a field code, and quotes, backslashes, dollar signs and
        // backticks need escaping.
        const QString program = ProgramIn(QString::fromUtf8(folder));
        TypePath(program);
        // No message has been shown before the first round, so the button still reads "Cancel";
        // each later round follows a success and finds "Close".
        ExpectButtons(FPrompter.Count() == 0 ? "Cancel" : "Close", true);
        ClickOk();
        ExpectBox("A shortcut has been successfully created on your desktop.",
                  "Setup for Formwell 2012 is complete...", TPromptIcon::Information);
        ExpectButtons("Close", false);

        // Still one file after every round, so the launcher is overwritten and not numbered or
        // added to.
        EXPECT_EQ(DesktopFiles(), QStringList{"Formwell 2012.desktop"}) << folder;
        const TDesktopEntry entry = ReadDesktopEntry(Launcher());
        ASSERT_TRUE(entry.Valid) << folder;
        EXPECT_EQ(entry.Values.value("Type"), "Application");
        EXPECT_EQ(entry.Values.value("Name"), "Formwell 2012");
        EXPECT_EQ(entry.Values.value("Comment"), "Formwell 2012");
        // The link is kept, not resolved: it may be the share's mount point.
        EXPECT_EQ(entry.ExecWords(), QStringList{program}) << folder;
        EXPECT_EQ(entry.Values.value("Path"), QFileInfo(program).path() + u'/') << folder;
        EXPECT_EQ(entry.Values.value("Icon"), program + QStringLiteral(".png")) << folder;
        // Execute rights are part of the result, as some desktops will not start a launcher
        // without them.
        EXPECT_EQ(FileModeOf(Launcher()), 0755u);
    }
}

TEST_F(SetupWindow, RelativePathIsMadeAbsoluteAndAMissingPictureLeavesTheIconOut)
{
    const QString program = ProgramIn(QStringLiteral("plain"), false);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(FShare.path()));
    // Resolves to plain/FW2012 below the share: the dot, the step up and back, and the double
    // slash must all be gone from the launcher.
    TypePath(QStringLiteral("./plain/../plain//FW2012"));
    ClickOk();
    // Goes back only after the click, because the relative path is resolved against the current
    // folder when OK is handled.
    QDir::setCurrent(previous);
    const TDesktopEntry entry = ReadDesktopEntry(Launcher());
    EXPECT_EQ(entry.ExecWords(), QStringList{program});
    EXPECT_EQ(entry.Values.value("Path"), FShare.filePath(QStringLiteral("plain/")));
    // The key is left out altogether and does not name a picture that is not there.
    EXPECT_FALSE(entry.Keys.contains("Icon"));
}

TEST_F(SetupWindow, BrowsingStartsBesideTheSetupAndPutsThePickedFileIntoTheEdit)
{
    QString title;
    QString folder;
    // The handler runs in place of the user while the dialog is up, and its return value is the
    // dialog's result. Title and folder are noted here, since this is where the dialog can be
    // reached.
    FPrompter.OnDialog([&](QDialog& dialog) {
        auto& open = static_cast<QFileDialog&>(dialog);
        title = open.windowTitle();
        folder = open.directory().absolutePath();
        open.selectFile(BuildTreeFile("FW2012"));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(FWindow->RzButtonEdit1->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_EQ(title, "Locate FW2012 on the server and click Open");
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath());
    // Compared as files and not as text, so a relative and an absolute spelling of the same path
    // count as equal.
    EXPECT_EQ(QFileInfo(FWindow->RzButtonEdit1->text()), QFileInfo(BuildTreeFile("FW2012")));
    ExpectButtons("Cancel", true);

    // The picture in the sentence browses too; a cancelled dialog changes nothing.
    FPrompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    QTest::mouseClick(FWindow->Image2, Qt::LeftButton);
    EXPECT_EQ(FPrompter.Dialogs(), (QStringList{"OpenDialog1", "OpenDialog1"}));
    EXPECT_EQ(QFileInfo(FWindow->RzButtonEdit1->text()), QFileInfo(BuildTreeFile("FW2012")));

    ClickOk();
    const TDesktopEntry entry = ReadDesktopEntry(Launcher());
    // BuildTreeFile may give a path starting with "./"; the launcher must hold the absolute,
    // cleaned form.
    EXPECT_EQ(entry.Values.value("Icon"), QDir::cleanPath(QFileInfo(BuildTreeFile("FW2012.png")).absoluteFilePath()));
}

TEST_F(SetupWindow, WrongFilesAreRefusedUnderTheTitleAndNothingIsWritten)
{
    // The file bears the right name and its text mentions the expected values, yet it has no
    // version record, so neither may be enough to pass.
    const QString notes = FShare.filePath(QStringLiteral("FW2012"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("FW2012 PELM 21.00\n");
    text.close();
    const struct {
        QString Path;
        QString Refusal;
    } cases[] = {
        {notes, "No version information for " + notes},
        {BuildTreeFile("FWCS2012"), "Original filename \"FWCS2012.EXE\" unknown"},
        {FShare.filePath("none"), "No version information for " + FShare.filePath("none")},
    };
    for (const auto& c : cases) {
        TypePath(c.Path);
        ClickOk();
        ExpectBox(c.Refusal, "Formwell Concurrent User Setup", TPromptIcon::Stop);
        // A refusal leaves OK enabled and the window open, so the user can correct the path and
        // try again.
        ExpectButtons("Cancel", true);
        EXPECT_TRUE(FWindow->isVisible());
    }
    EXPECT_EQ(DesktopFiles(), QStringList());
}

TEST_F(SetupWindow, DesktopThatIsMissingOrCannotBeWrittenIsReported)
{
    // A real copy is needed, because the second half of the test reads the program as another
    // user.
    const QString program = ProgramIn(QStringLiteral("share"), true, true);
    ASSERT_TRUE(QDir(FDesktop).removeRecursively());
    TypePath(program);
    ClickOk();
    ExpectBox("Unable to locate the folder for your desktop", "Formwell Concurrent User Setup", TPromptIcon::Stop);
    // OK stays enabled here, which lets the second click below reuse the typed path.
    ExpectButtons("Cancel", true);

    ASSERT_TRUE(QDir().mkpath(FDesktop));
    // Temporary folders are open to their owner only. Others get read and search rights, so that
    // the step run as nobody reaches the program and the desktop and fails at writing, not
    // earlier.
    for (const QString& folder : {FHome.path(), FShare.path()})
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther);
    // Write permission is taken from the owner as well, which makes the step fail for an ordinary
    // user too, where TScopedNobody switches nothing.
    QFile::setPermissions(FDesktop, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    {
        // The inner block ends this object before the permissions are put back, which nobody would
        // have no right to do for a folder owned by root.
        const TScopedNobody nobody;
        ClickOk();
    }
    // Without write permission an ordinary user could not remove files from the folder when the
    // test cleans up.
    QFile::setPermissions(FDesktop, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExpectBox("Unable to create a shortcut on your desktop.", "Information", TPromptIcon::Information);
    ExpectButtons("Cancel", true);
    // A failed attempt must not leave a partly written launcher behind, not even a hidden one.
    EXPECT_EQ(DesktopFiles(), QStringList());
}

TEST_F(SetupWindow, CancelAndTheCloseBoxEndTheProgram)
{
    // The program ends when its event loop does; a guard ends a loop that stays.
    const auto endsTheProgram = [](const std::function<void()>& step) {
        // The step is queued to run once exec() has started; a request to quit made before that
        // would be lost.
        QTimer::singleShot(0, step);
        QTimer guard;
        guard.setSingleShot(true);
        // Exit code 1 makes the helper return false, so a window that fails to end the loop gives
        // a failed expectation after a minute and not a hanging test.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(60000);
        return QCoreApplication::exec() == 0;
    };
    EXPECT_TRUE(endsTheProgram([&] { QTest::mouseClick(FWindow->Button2, Qt::LeftButton); }));
    EXPECT_FALSE(FWindow->isVisible());

    // The fixture's window is hidden by now, so this second one is the only setup window open when
    // it is closed.
    TForm1 other;
    other.show();
    EXPECT_TRUE(endsTheProgram([&] { other.close(); }));
    EXPECT_FALSE(other.isVisible());
}
