/*
 * Checks desktop entry files written into temporary folders, first as raw lines and then as a
 * reader of the format sees them. CreateShellLink writes the entry; LinesOf compares its literal
 * text, while ReadDesktopEntry undoes the escaping so that a path can be compared with the one
 * passed in. DesktopExecLine is tested apart because its result is the command line before the
 * file's own escaping is added. The remaining tests cover the lookup of a program's icon and of
 * the desktop folder, the latter with the environment pointed at a temporary home.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/ShellLnk.h"
#include "support/DesktopEntryReader.h"
#include "support/ScopedEnvironment.h"

namespace {

// A file that cannot be opened gives an empty list, so a missing entry shows up as a failed
// comparison. Skipping empty parts drops the piece after the final newline, and also means blank
// lines go unnoticed here.
QStringList LinesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(ShellLnk, ShortcutIsWrittenAsAnExecutableDesktopEntry)
{
    QTemporaryDir desktop;
    const QString link = desktop.filePath(QStringLiteral("Formwell 2012.lnk"));
    ASSERT_TRUE(CreateShellLink(QStringLiteral("Formwell 2012"), QStringLiteral("/srv/tax share/FW2012"),
                                QStringLiteral("/srv/tax share/"), QString(),
                                QStringLiteral("/srv/tax share/FW2012"), link, 0));
    // The link was requested with the suffix .lnk, but the entry is expected under the same base
    // name with .desktop, and nothing may remain at the requested path.
    const QString entry = desktop.filePath(QStringLiteral("Formwell 2012.desktop"));
    EXPECT_FALSE(QFileInfo::exists(link));
    EXPECT_EQ(LinesOf(entry), (QStringList{
                                  QStringLiteral("[Desktop Entry]"),
                                  QStringLiteral("Type=Application"),
                                  QStringLiteral("Version=1.0"),
                                  QStringLiteral("Name=Formwell 2012"),
                                  QStringLiteral("Comment=Formwell 2012"),
                                  QStringLiteral("Exec=\"/srv/tax share/FW2012\""),
                                  QStringLiteral("Path=/srv/tax share/"),
                                  QStringLiteral("Icon=/srv/tax share/FW2012"),
                                  QStringLiteral("Terminal=false"),
                              }));
    // Many desktops refuse to start an entry that lacks the execute permission, so the mode of the
    // file matters as well as its text.
    EXPECT_TRUE(QFileInfo(entry).isExecutable());
}

TEST(ShellLnk, ExistingShortcutIsReplaced)
{
    QTemporaryDir desktop;
    const QString link = desktop.filePath(QStringLiteral("Formwell 2012.desktop"));
    ASSERT_TRUE(CreateShellLink(QStringLiteral("Old"), QStringLiteral("/old/FW2012"), QString(), QString(),
                                QString(), link, 0));
    ASSERT_TRUE(CreateShellLink(QStringLiteral("New"), QStringLiteral("/new/FW2012"), QString(), QString(),
                                QString(), link, 0));
    EXPECT_TRUE(LinesOf(link).contains(QStringLiteral("Exec=\"/new/FW2012\"")));
    // A count of one shows that the second call wrote over the first entry and left no extra file
    // beside it.
    EXPECT_EQ(QDir(desktop.path()).entryList(QDir::Files).size(), 1);
}

TEST(ShellLnk, LinkInAMissingFolderIsNotWritten)
{
    QTemporaryDir desktop;
    // The folder "no" does not exist. The call has to report failure through its result, which is
    // the only thing checked here.
    EXPECT_FALSE(CreateShellLink(QStringLiteral("Formwell 2012"), QStringLiteral("/srv/FW2012"), QString(),
                                 QString(), QString(), desktop.filePath(QStringLiteral("no/such.lnk")), 0));
}

TEST(ShellLnk, ExecLineQuotesEveryArgument)
{
    // Each argument gets its own pair of quotes. Inside them a quote, backslash, dollar sign or
    // backtick takes a backslash, and a percent sign is doubled because a single one starts a
    // field code in Exec. So the arguments -a "two words" become two quoted words, and 50% becomes
    // "50%%".
    const struct {
        const char* Target;
        const char* Arguments;
        const char* Exec; // as the program reads it, before the value escaping of the file
    } cases[] = {
        {"/opt/fw/FW2012", "", "\"/opt/fw/FW2012\""},
        {"/opt/my fw/FW2012", "-a \"two words\"", "\"/opt/my fw/FW2012\" \"-a\" \"two words\""},
        {"/opt/$HOME`x`/FW2012", "", "\"/opt/\\$HOME\\`x\\`/FW2012\""},
        {"/opt/a\"b\\c", "", "\"/opt/a\\\"b\\\\c\""},
        {"/opt/100%/FW2012", "50%", "\"/opt/100%%/FW2012\" \"50%%\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopExecLine(QString::fromUtf8(c.Target), QString::fromUtf8(c.Arguments)),
                  QString::fromUtf8(c.Exec))
            << c.Target;
}

TEST(ShellLnk, PathsReadBackThroughBothLevelsOfTheEntryRules)
{
    // Exec is quoted, then escaped as a value; Path and Icon are values only.
    QTemporaryDir desktop;
    const QString link = desktop.filePath(QStringLiteral("x.desktop"));
    // Each folder but the last tries one kind of awkward character: space, percent, quote,
    // backslash, non-ASCII letter. The last mixes them all and adds a dollar sign and backticks,
    // where a wrong order of escaping would show.
    for (const char* folder : {"/srv/tax share", "/srv/100%", "/srv/say \"hi\"", "/srv/back\\slash",
                               "/srv/caf\u00E9", "/srv/a b%\"c\\d\u00E9 $`x`"}) {
        const QString path = QString::fromUtf8(folder);
        ASSERT_TRUE(CreateShellLink(QStringLiteral("X"), path + QStringLiteral("/FW2012"), path + u'/', QString(),
                                    path + QStringLiteral("/FW2012.png"), link, 0));
        const TDesktopEntry entry = ReadDesktopEntry(link);
        ASSERT_TRUE(entry.Valid) << folder;
        // A list of exactly one word proves that the spaces in the path did not split it and that
        // the doubled percent signs came back as single ones.
        EXPECT_EQ(entry.ExecWords(), QStringList{path + QStringLiteral("/FW2012")}) << folder;
        EXPECT_EQ(entry.Values.value(QStringLiteral("Path")), path + u'/') << folder;
        EXPECT_EQ(entry.Values.value(QStringLiteral("Icon")), path + QStringLiteral("/FW2012.png")) << folder;
    }
}

TEST(ShellLnk, WorkingFolderIsCleanedAndKeepsItsFinalSlash)
{
    QTemporaryDir desktop;
    const QString link = desktop.filePath(QStringLiteral("x.desktop"));
    // Doubled slashes and "." steps go, but a final slash stays if one was given and is not added
    // if it was not. QDir::cleanPath alone would drop that slash. The root is the edge case: it
    // must stay a single "/".
    const struct {
        const char* Given;
        const char* Written;
    } cases[] = {{"/srv/fw/", "/srv/fw/"}, {"/srv/fw", "/srv/fw"}, {"/srv//fw/./", "/srv/fw/"}, {"/", "/"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CreateShellLink(QStringLiteral("X"), QStringLiteral("/srv/fw/FW2012"), QString::fromUtf8(c.Given),
                                    QString(), QString(), link, 0));
        EXPECT_EQ(ReadDesktopEntry(link).Values.value(QStringLiteral("Path")), QString::fromUtf8(c.Written)) << c.Given;
    }
}

TEST(ShellLnk, ProgramIconIsThePictureBesideTheProgramWhenThereIsOne)
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("FW2012"));
    EXPECT_EQ(ProgramIconFile(program), QString());
    QFile picture(program + QStringLiteral(".png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // Nothing is written to the picture. An empty file is enough, so the lookup is expected to go
    // by the name and not by the content.
    picture.close();
    EXPECT_EQ(ProgramIconFile(program), program + QStringLiteral(".png"));
}

TEST(ShellLnk, BackslashOfAnArgumentIsWrittenFourfold)
{
    QTemporaryDir desktop;
    const QString link = desktop.filePath(QStringLiteral("x.desktop"));
    ASSERT_TRUE(CreateShellLink(QStringLiteral("X"), QStringLiteral("/opt/a\\b"), QString(), QString(),
                                QString(), link, 0));
    // Quoting for Exec turns the one backslash into two, and escaping the value doubles those to
    // four. The C++ literal doubles them once more, hence eight here for four in the file.
    EXPECT_TRUE(LinesOf(link).contains(QStringLiteral("Exec=\"/opt/a\\\\\\\\b\"")));
}

TEST(ShellLnk, SpecialFolderExistsOrIsReportedMissing)
{
    QTemporaryDir home;
    // Both variables have to be redirected: the desktop folder can come from user-dirs.dirs in the
    // configuration folder, and otherwise defaults to Desktop under HOME. With only one changed,
    // the settings of the account running the test could decide the result.
    const TScopedEnvironment homeVariable("HOME", home.path().toLocal8Bit());
    const TScopedEnvironment config("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    // The variable starts with text in it so that the check below proves a failed lookup clears
    // it.
    QString path = QStringLiteral("left over");
    EXPECT_FALSE(GetSpecialFolderPath(path, TSpecialFolder::Desktop));
    EXPECT_TRUE(path.isEmpty());

    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Desktop")));
    EXPECT_TRUE(GetSpecialFolderPath(path, TSpecialFolder::Desktop));
    EXPECT_EQ(path, home.filePath(QStringLiteral("Desktop")));
}
