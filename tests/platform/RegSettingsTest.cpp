/*
 * Checks RegSettings, which keeps registry-like sections and values in a file under the user's
 * configuration folder. Most tests write through one object and read back through it or through a
 * second one, comparing texts, defaults, names and the lists of sections. Names match in any case,
 * sections nest by backslash, and numbers and switches are kept as plain text. The last two tests
 * belong together: one starts this program again so that the other runs as its child with a
 * different configuration folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/RegSettings.h"
#include "support/ScopedConfigHome.h"
#include "support/QtPrinters.h"

namespace {

// Built before the body of a test, so a RegSettings made there finds its file below home.Path().
class RegSettingsTest : public ::testing::Test {
protected:
    TScopedConfigHome home;
};

TEST_F(RegSettingsTest, LivesInTheFormwellFileOfTheConfigHome)
{
    RegSettings reg;
    reg.WriteString(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), QStringLiteral("1"));
    // Flush brings the values to the disk; the check that the file exists relies on it.
    ASSERT_TRUE(reg.Flush());
    const QString expected = QDir(home.Path()).filePath(QStringLiteral("FORMWELL/FORMWELL.conf"));
    EXPECT_EQ(reg.FileName(), expected);
    EXPECT_TRUE(QFile::exists(expected));
}

TEST_F(RegSettingsTest, TextsComeBackExactly)
{
    // Texts that a settings file could easily change. In the INI form of QSettings a comma makes a
    // list, a leading @ marks a typed value, a semicolon starts a comment, and outer blanks are
    // lost unless quoted. Backslashes, percent codes, line breaks, control characters and NUL need
    // an escape to come back the same.
    const QStringList values = {
        QString(), QStringLiteral(" lead"), QStringLiteral("trail "), QStringLiteral("  "),
        QStringLiteral("a,b"), QStringLiteral("a, b"), QStringLiteral("@x"), QStringLiteral("@@y"),
        QStringLiteral("@Variant(abc)"), QStringLiteral("@Invalid()"), QStringLiteral("\"q\""),
        QStringLiteral("semi;colon"), QStringLiteral("#hash"), QStringLiteral("=eq"),
        QStringLiteral("[sec]"), QStringLiteral("C:\\FW2012\\2012DATA\\"), QStringLiteral("\\x41"),
        QStringLiteral("line\r\nbreak"), QStringLiteral("tab\there"),
        QString(QChar(1)) + QStringLiteral("ab"), QString(QChar(0)) + QStringLiteral("z"),
        QString::fromUtf8("Jos\xC3\xA9 \xE2\x82\xAC 1.234,50"), QStringLiteral("%20"),
    };
    {
        // The block ends the writer's life before the reader below is built.
        RegSettings reg;
        for (int i = 0; i < values.size(); ++i)
            reg.WriteString(QStringLiteral("Odd\\Texts"), QStringLiteral("V%1").arg(i), values[i]);
        ASSERT_TRUE(reg.Flush());
    }
    RegSettings reg;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral("V%1").arg(i);
        // The first text is empty, so existence is checked as well: an empty value that was stored
        // is not the same as none.
        EXPECT_TRUE(reg.ValueExists(QStringLiteral("Odd\\Texts"), name)) << i;
        EXPECT_EQ(reg.ReadString(QStringLiteral("Odd\\Texts"), name, QStringLiteral("default")), values[i]) << i;
    }
}

TEST_F(RegSettingsTest, NumbersAndSwitchesAreStoredAsText)
{
    RegSettings reg;
    // Close to the lowest 32-bit number, -2147483648, so the sign and all the digits have to
    // survive.
    reg.WriteInteger(QStringLiteral("Hints"), QStringLiteral("BColor"), -2147483624);
    reg.WriteBool(QStringLiteral("Hints"), QStringLiteral("Enabled"), true);
    reg.WriteBool(QStringLiteral("Desktop"), QStringLiteral("Background"), false);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Hints"), QStringLiteral("BColor"), QString()), QStringLiteral("-2147483624"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Hints"), QStringLiteral("Enabled"), QString()), QStringLiteral("1"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Desktop"), QStringLiteral("Background"), QString()), QStringLiteral("0"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Hints"), QStringLiteral("BColor"), 0), -2147483624);
}

TEST_F(RegSettingsTest, TextsAreReadAsNumbersAndSwitches)
{
    // A whole number is read with blanks around it ignored, and as a switch anything but 0 is
    // true. Fractions, hexadecimal, words, empty text and numbers beyond 32 bits give the default.
    // As the default switch is true, "0" is the one row where the stored text shows in asBool.
    struct Case { const char* stored; int asInteger; bool asBool; };
    // Defaults: 77 and true, so a fall-back shows.
    const Case cases[] = {
        {"12", 12, true},   {"-5", -5, true},  {"0", 0, false},   {"1", 1, true},
        {" 7 ", 7, true},   {"", 77, true},    {"abc", 77, true}, {"1.5", 77, true},
        {"True", 77, true}, {"0x10", 77, true}, {"99999999999", 77, true},
    };
    RegSettings reg;
    for (const Case& c : cases) {
        // The same value is overwritten on each turn, so the reads below must see the latest write
        // without a Flush.
        reg.WriteString(QStringLiteral("S"), QStringLiteral("V"), QString::fromLatin1(c.stored));
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("S"), QStringLiteral("V"), 77), c.asInteger) << c.stored;
        EXPECT_EQ(reg.ReadBool(QStringLiteral("S"), QStringLiteral("V"), true), c.asBool) << c.stored;
    }
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("S"), QStringLiteral("Missing"), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("S"), QStringLiteral("Missing"), 3), 3);
}

TEST_F(RegSettingsTest, MissingValuesGiveTheDefaultButAnEmptyValueIsRead)
{
    RegSettings reg;
    EXPECT_EQ(reg.ReadString(QStringLiteral("Import"), QStringLiteral("DOSDirectory"), QStringLiteral("/x")), QStringLiteral("/x"));
    reg.WriteString(QStringLiteral("Import"), QStringLiteral("DOSDirectory"), QString());
    // The stored empty text wins over "/x", which was the answer while nothing was stored.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Import"), QStringLiteral("DOSDirectory"), QStringLiteral("/x")), QString());
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Import"), QStringLiteral("Other")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("NoSuchSection"), QStringLiteral("DOSDirectory")));
}

TEST_F(RegSettingsTest, NamesMatchWhateverTheirCase)
{
    RegSettings reg;
    reg.WriteString(QStringLiteral("Forms\\FW2012\\1099-MISC"), QStringLiteral("ColWidth"), QStringLiteral("5"));
    reg.WriteString(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), QStringLiteral("1"));

    // A slash parts sections just as the backslash used for writing does.
    EXPECT_EQ(reg.ReadString(QStringLiteral("forms/fw2012/1099-misc"), QStringLiteral("COLWIDTH"), QString()), QStringLiteral("5"));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("DESKTOP"), QStringLiteral("enteristab")));
    // This section holds no value itself; it exists through its subsection 1099-MISC.
    EXPECT_TRUE(reg.SectionExists(QStringLiteral("FORMS\\Fw2012")));

    // Written under other spellings, these must replace the values above and not add entries
    // beside them.
    reg.WriteString(QStringLiteral("DESKTOP"), QStringLiteral("ENTERISTAB"), QStringLiteral("0"));
    reg.WriteString(QStringLiteral("forms\\FW2012\\1099-misc"), QStringLiteral("colwidth"), QStringLiteral("9"));
    ASSERT_TRUE(reg.Flush());

    // A second object lists the names, so the spelling kept is the stored one and not something
    // the first object remembers.
    RegSettings again;
    // One entry each, under the spelling first stored.
    EXPECT_EQ(again.ReadSections(), QStringList({QStringLiteral("Desktop"), QStringLiteral("Forms")}));
    EXPECT_EQ(again.ReadSection(QStringLiteral("Desktop")), QStringList{QStringLiteral("EnterIsTab")});
    EXPECT_EQ(again.ReadSections(QStringLiteral("Forms\\FW2012")), QStringList{QStringLiteral("1099-MISC")});
    EXPECT_EQ(again.ReadString(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), QString()), QStringLiteral("0"));
    EXPECT_EQ(again.ReadString(QStringLiteral("Forms\\FW2012\\1099-MISC"), QStringLiteral("ColWidth"), QString()), QStringLiteral("9"));
}

TEST_F(RegSettingsTest, AValueAndASubSectionMayShareAName)
{
    // Import holds a value FW2012 and also a subsection FW2012. Each is listed once, in its own
    // list, and neither may hide the other.
    RegSettings reg;
    reg.WriteString(QStringLiteral("Import"), QStringLiteral("FW2012"), QStringLiteral("/opt/mapper"));
    reg.WriteString(QStringLiteral("Import\\FW2012"), QStringLiteral("TextDirectory"), QStringLiteral("/data/"));
    EXPECT_EQ(reg.ReadSection(QStringLiteral("Import")), QStringList{QStringLiteral("FW2012")});
    EXPECT_EQ(reg.ReadSections(QStringLiteral("Import")), QStringList{QStringLiteral("FW2012")});

    // Removes the subsection only; the value of the same name in Import stays.
    reg.EraseSection(QStringLiteral("import\\fw2012"));
    EXPECT_FALSE(reg.SectionExists(QStringLiteral("Import\\FW2012")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Import"), QStringLiteral("FW2012"), QString()), QStringLiteral("/opt/mapper"));

    // The subsection is put back to try the reverse: deleting the value must leave it alone.
    reg.WriteString(QStringLiteral("Import\\FW2012"), QStringLiteral("TextDirectory"), QStringLiteral("/data/"));
    reg.DeleteValue(QStringLiteral("IMPORT"), QStringLiteral("fw2012"));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Import"), QStringLiteral("FW2012")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Import\\FW2012"), QStringLiteral("TextDirectory"), QString()), QStringLiteral("/data/"));
}

TEST_F(RegSettingsTest, ErasingASectionTakesItsSubSections)
{
    RegSettings reg;
    reg.WriteString(QStringLiteral("LocateClient"), QStringLiteral("Index"), QStringLiteral("ByName"));
    reg.WriteInteger(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("FW2012"), 3);
    reg.WriteString(QStringLiteral("Tips"), QStringLiteral("Show"), QStringLiteral("1"));
    EXPECT_TRUE(reg.SectionExists(QStringLiteral("LocateClient\\LastForm")));

    // Takes the section's own value and the subsection LastForm together, in whatever case the
    // name is given.
    reg.EraseSection(QStringLiteral("locateclient"));
    EXPECT_FALSE(reg.SectionExists(QStringLiteral("LocateClient")));
    EXPECT_FALSE(reg.SectionExists(QStringLiteral("LocateClient\\LastForm")));
    EXPECT_EQ(reg.ReadSections(), QStringList{QStringLiteral("Tips")});
    // Erasing a section that does not exist does nothing, and Tips is still there afterwards.
    reg.EraseSection(QStringLiteral("NoSuchSection"));
    EXPECT_TRUE(reg.SectionExists(QStringLiteral("Tips")));
}

TEST_F(RegSettingsTest, ASecondRootKeyIsAFileOfItsOwn)
{
    RegSettings formwell;
    // The root key picks the file, so a section written here does not show up under the default
    // root.
    RegSettings other(QStringLiteral("DAZOVIR"));
    other.WriteString(QStringLiteral("Options"), QStringLiteral("Level"), QStringLiteral("1"));
    EXPECT_NE(other.FileName(), formwell.FileName());
    EXPECT_FALSE(formwell.SectionExists(QStringLiteral("Options")));
}

// Run only as the child of the next test, in a process whose first settings
// object sees the XDG_CONFIG_HOME it was started with.
TEST(RegSettingsChildProcess, WritesOneValue)
{
    // In an ordinary run the variable is not set and the test is skipped, so it writes nothing to
    // the settings of whoever runs it.
    if (!qEnvironmentVariableIsSet("FW_REGSETTINGS_CHILD"))
        GTEST_SKIP() << "runs as a child of RegSettingsConfigHome";
    RegSettings reg;
    reg.WriteString(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), QStringLiteral("0"));
    ASSERT_TRUE(reg.Flush());
}

// Starts this program again with XDG_CONFIG_HOME set to a fresh folder, then looks there for what
// the child wrote.
TEST(RegSettingsConfigHome, XdgConfigHomeIsHonoured)
{
    QTemporaryDir configHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
    environment.insert(QStringLiteral("FW_REGSETTINGS_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RegSettingsChildProcess.*")});
    // Waits without a time limit; false here means that the child did not start or had ended
    // before the wait.
    ASSERT_TRUE(child.waitForFinished(-1));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    QFile file(QDir(configHome.path()).filePath(QStringLiteral("FORMWELL/FORMWELL.conf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A skipped test also ends with exit code 0, so only the stored value proves that the child
    // wrote to this folder.
    EXPECT_TRUE(file.readAll().contains("EnterIsTab=0"));
}

} // namespace
