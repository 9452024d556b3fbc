/*
 * Checks IniFile both by what a reader gets back and by the exact bytes left on disk. The fixture
 * gives a test a temporary folder and one path in it; the test may seed that path with raw bytes,
 * drives an IniFile over it and then compares the whole file. Reading has to put up with odd case,
 * spacing and quotes, while a write keeps the text of the other lines and ends the lines with CR
 * LF. The bytes are compared while the IniFile is still alive, so a write must have reached the
 * disk by the time it returns true.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "support/QtPrinters.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so dir has to stay declared above it: members are initialised in the order
    // of their declaration.
    QString path = dir.filePath(QStringLiteral("ZIR.INI"));

    // Opened without the Text flag, so line ends land as written. A failed ASSERT_TRUE leaves only
    // this helper, and the calling test goes on.
    void writeFile(const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives the same empty array as an empty file; a test that must
    // tell the two apart asks QFile::exists.
    QByteArray fileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, AMissingFileReadsAsEmptyAndIsCreatedByTheFirstWrite)
{
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("databases"), QStringLiteral("FW2012"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    // Reading alone must not create the file.
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(ini.WriteString(QStringLiteral("databases"), QStringLiteral("FW2012"), QStringLiteral("/srv/fw/2012DATA/FW2012.abs")));
    EXPECT_EQ(fileBytes(), QByteArray("[databases]\r\nFW2012=/srv/fw/2012DATA/FW2012.abs\r\n"));
    // The second key has to join the section that is there, after FW2012, and not bring a second
    // header.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("databases"), QStringLiteral("FW2011"), QStringLiteral("/srv/fw2011/FW2011.ABS")));
    EXPECT_EQ(fileBytes(), QByteArray("[databases]\r\nFW2012=/srv/fw/2012DATA/FW2012.abs\r\nFW2011=/srv/fw2011/FW2011.ABS\r\n"));
}

TEST_F(IniFileTest, AHandEditedFileIsReadWhateverItsCase)
{
    // Each line tries one freedom: blanks inside and around the brackets, double quotes, single
    // quotes, blanks around a bare value, and a line that has no equals sign.
    writeFile("; paths of the shared data files\n"
              "  [ DataBases ]  \n"
              "fw2012 =  \"/mnt/server/FW 2012/FW2012.abs\"  \n"
              "Fw2011='/mnt/old/FW2011.ABS'\n"
              "plain =  /x  \n"
              "noequals\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("databases"), QStringLiteral("FW2012"), QString()), QStringLiteral("/mnt/server/FW 2012/FW2012.abs"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("DATABASES"), QStringLiteral("fw2011"), QString()), QStringLiteral("/mnt/old/FW2011.ABS"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("databases"), QStringLiteral("PLAIN"), QString()), QStringLiteral("/x"));
    // Without an equals sign the line is no entry, so the default comes back and the list of names
    // below leaves it out.
    EXPECT_EQ(ini.ReadString(QStringLiteral("databases"), QStringLiteral("noequals"), QStringLiteral("d")), QStringLiteral("d"));
    // Lookups ignore case, but names are listed in the file's own spelling and order.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("databases")),
              QStringList({QStringLiteral("fw2012"), QStringLiteral("Fw2011"), QStringLiteral("plain")}));
    EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("DataBases")});
}

TEST_F(IniFileTest, AWriteChangesOnlyItsOwnLine)
{
    // Mixes CR LF with bare LF, puts a key ahead of any header, holds a byte that is not valid
    // UTF-8 and ends without a line break.
    writeFile("orphan=before any section\r\n"
              "[Other]\r\n"
              "; caf\xE9 in Latin-1, no UTF-8\r\n"
              "Key=Value\r\n"
              "\r\n"
              "[DATABASES]\n"
              "Fw2012=/old/FW2012.abs\n"
              "\n"
              "[Last]\n"
              "x=1");
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("databases"), QStringLiteral("FW2012"), QStringLiteral("/new/FW2012.abs")));
    // FW2011 is new, so it goes after the last entry of its section and before the blank line that
    // parts it from [Last].
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Databases"), QStringLiteral("FW2011"), QStringLiteral("/prior/FW2011.ABS")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("last"), QStringLiteral("X"), QStringLiteral("2")));
    // The keys keep their spelling, Fw2012 and x, though they were written as FW2012 and X. The
    // 0xE9 byte comes through as it was, which decoding the file as UTF-8 and encoding it again
    // would not allow.
    EXPECT_EQ(fileBytes(), QByteArray("orphan=before any section\r\n"
                                      "[Other]\r\n"
                                      "; caf\xE9 in Latin-1, no UTF-8\r\n"
                                      "Key=Value\r\n"
                                      "\r\n"
                                      "[DATABASES]\r\n"
                                      "Fw2012=/new/FW2012.abs\r\n"
                                      "FW2011=/prior/FW2011.ABS\r\n"
                                      "\r\n"
                                      "[Last]\r\n"
                                      "x=2\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("orphan"), QStringLiteral("-")), QStringLiteral("-"));
}

TEST_F(IniFileTest, PathsOutsideAsciiRoundTrip)
{
    const QString value = QString::fromUtf8("/home/jos\xC3\xA9/Formwell/2012DATA/FW2012.abs");
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("databases"), QStringLiteral("FW2012"), value));
    // A second IniFile does the reading, so the value cannot come from anything the writing object
    // still holds.
    EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("databases"), QStringLiteral("FW2012"), QString()), value);
}

TEST_F(IniFileTest, ErasingASectionTakesEveryCopyOfIt)
{
    // [A] and [a] are one section by name, so both copies go, while [b] between them stays.
    writeFile("[A]\r\nk=1\r\n[b]\r\nk=2\r\n[a]\r\nk=3\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.EraseSection(QStringLiteral("a")));
    EXPECT_EQ(fileBytes(), QByteArray("[b]\r\nk=2\r\n"));
    // Erasing a section that is not there counts as success and leaves the bytes alone.
    ASSERT_TRUE(ini.EraseSection(QStringLiteral("missing")));
    EXPECT_EQ(fileBytes(), QByteArray("[b]\r\nk=2\r\n"));
}

TEST_F(IniFileTest, RefusedWritesChangeNothingAndSayWhy)
{
    writeFile("[databases]\r\nFW2012=/a\r\n");
    IniFile ini(path);
    // The line break would end the entry and make the rest a section header of its own, so the
    // value is refused whole.
    EXPECT_FALSE(ini.WriteString(QStringLiteral("databases"), QStringLiteral("FW2012"), QStringLiteral("/a\r\n[evil]")));
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_EQ(fileBytes(), QByteArray("[databases]\r\nFW2012=/a\r\n"));

    // The write does not make the folders that lack; it fails, and the message names the file.
    IniFile nowhere(dir.filePath(QStringLiteral("no/such/folder/ZIR.INI")));
    EXPECT_FALSE(nowhere.WriteString(QStringLiteral("databases"), QStringLiteral("FW2012"), QStringLiteral("/a")));
    EXPECT_TRUE(nowhere.ErrorString().contains(QStringLiteral("ZIR.INI")));
}

} // namespace
