/*
 * Runs the setup's version check on files on disk and compares the text of each refusal. The
 * fixture reads the built FW2012 into memory and finds its version record there; the helpers then
 * write changed copies, or small ELF files holding only the record, into a temporary folder.
 * Because the record comes from the real build, the cases also fail when the build and the check
 * disagree. The last test needs no fixture and inspects the setup's linked libraries through
 * readelf.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "foundation/Errors.h"
#include "foundation/VerInfo.h"
#include "setup/uFWCS2012.h"
#include "support/ElfFiles.h"

namespace {

QString BuiltProgram(const char* name)
{
    return qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + u'/' + QLatin1String(name);
}

// The message of the check's refusal; "" when the file passes.
QString RefusalOf(const QString& path)
{
    // Only EFwError becomes a text; an exception of another type leaves this function and fails
    // the test.
    try {
        CheckProgramVersion(path);
    } catch (const EFwError& error) {
        return error.Message();
    }
    return {};
}

// Where the version record of a built program lies in its file.
qint64 RecordOffset(const QByteArray& program)
{
    // The length is given explicitly, so zero bytes inside the magic do not cut it short.
    QByteArray head(kVersionMagic, sizeof kVersionMagic);
    // The longer head keeps a bare copy of the magic elsewhere in the program from being taken for
    // the record. If nothing matches, indexOf gives -1, which SetUp turns into a failure.
    head += QByteArray::fromHex("01000100" "0904" "e404") + "PELM";
    return program.indexOf(head);
}

class SetupProgramCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile program(BuiltProgram("FW2012"));
        ASSERT_TRUE(program.open(QIODevice::ReadOnly)) << program.fileName().toStdString();
        FProgram = program.readAll();
        FRecord = RecordOffset(FProgram);
        ASSERT_GT(FRecord, 0);
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = FFolder.filePath(name);
        // The file is closed, and so flushed, when the function returns; callers can read the path
        // at once.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A copy of the built program with one value of its record changed.
    QString Patched(const QString& name, int key, const QByteArray& value)
    {
        QByteArray copy = FProgram;
        // Values lie back to back, so key 2 starts two value sizes after the start of Values.
        const qint64 at = FRecord + qint64(offsetof(TVersionRecord, Values)) + key * TVersionRecord::kValueSize;
        // Padding to the full value size wipes the old text and keeps the file's length. A longer
        // value would not be cut and would shift everything behind it.
        copy.replace(at, TVersionRecord::kValueSize, value.leftJustified(TVersionRecord::kValueSize, '\0'));
        return Write(name, copy);
    }

    // The record alone, changed, in a small file of our own.
    QString SmallFile(const QString& name, const std::function<void(TVersionRecord&)>& change, int size)
    {
        TVersionRecord record;
        // The record may start at any byte of the file, so it is copied out, not read through a
        // cast pointer.
        std::memcpy(&record, FProgram.constData() + FRecord, sizeof record);
        change(record);
        // A size below the record's cuts its tail off; a larger one would read past the local
        // record.
        return Write(name, MakeElf(kVersionSectionName, QByteArray(reinterpret_cast<const char*>(&record), size)));
    }

    QByteArray FProgram;
    qint64 FRecord = -1;
    QTemporaryDir FFolder;
};

} // namespace

TEST_F(SetupProgramCheck, FourValuesInTheirOrderThenTheReadersOwnMessages)
{
    const QString missing = FFolder.filePath(QStringLiteral("missing/FW2012"));
    const QString folder = FFolder.filePath(QStringLiteral("a folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const int whole = int(sizeof(TVersionRecord));
    const struct {
        QString Path;
        QString Refusal; // "" passes
    } cases[] = {
        {BuiltProgram("FW2012"), ""},
        {Patched("company", viCompanyName, "ACME"), "Company \"ACME\" unknown"},
        {Patched("original", viOriginalFileName, "FW2011.EXE"), "Original filename \"FW2011.EXE\" unknown"},
        {Patched("internal", viInternalName, "FW2011"), "Internal name \"FW2011\" unknown"},
        {Patched("version", viProductVersion, "21.0"), "Incorrect version 21.0"},
        {Patched("lower", viCompanyName, "pelm"), ""},
        {Patched("lowerwrong", viInternalName, "fw2011"), "Internal name \"FW2011\" unknown"},
        {SmallFile("first", [](TVersionRecord& r) { std::strcpy(r.Values[viProductVersion], "20.00");
                                                     // Two values are wrong and the company is the one
                                                     // reported, so it is compared before the version.
                                                     std::strcpy(r.Values[viCompanyName], "ACME"); }, whole),
         "Company \"ACME\" unknown"},
        {SmallFile("nocompany", [](TVersionRecord& r) { r.Values[viCompanyName][0] = '\0'; }, whole),
         "Company \"\" unknown"},
        {missing, "No version information for " + missing},
        {folder, "No version information for " + folder},
        {Write("notes.txt", "FW2012 PELM 21.00\r\n"), "No version information for " + FFolder.filePath("notes.txt")},
        {Write("empty", {}), "No version information for " + FFolder.filePath("empty")},
        {Write("nosection", MakeElf({}, {})), "No version information for " + FFolder.filePath("nosection")},
        {SmallFile("cut", [](TVersionRecord&) {}, 100),
         "Unable to obtain version info for " + FFolder.filePath("cut")},
        {SmallFile("nolanguage", [](TVersionRecord& r) { r.TranslationCount = 0; }, whole),
         "No language information available for " + FFolder.filePath("nolanguage")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusalOf(c.Path), c.Refusal) << c.Path.toStdString();
}

TEST_F(SetupProgramCheck, TheSetupCarriesItsOwnRecordAndRefusesItself)
{
    const QString setup = BuiltProgram("FWCS2012");
    const TVerInfoRes info(setup);
    EXPECT_EQ(info.GetValue(viInternalName), QStringLiteral("FWCS2012"));
    // The internal name differs from FW2012 too, so this message also fixes that the original
    // filename is compared first.
    EXPECT_EQ(RefusalOf(setup), "Original filename \"FWCS2012.EXE\" unknown");
}

TEST(SetupProgram, LinksNoneOfTheProgramsHeavyLibraries)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), BuiltProgram("FWCS2012")});
    // False when readelf cannot be started as well as when it takes over 30 seconds.
    ASSERT_TRUE(readelf.waitForFinished(30000));
    ASSERT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
    QStringList needed;
    // A line ending in "[libQt6Widgets.so.6]" is cut after the bracket, then loses its last
    // character, leaving "libQt6Widgets.so.6".
    for (const QByteArray& line : readelf.readAllStandardOutput().split('\n'))
        if (line.contains("(NEEDED)"))
            needed << QString::fromUtf8(line.mid(line.indexOf('[') + 1).chopped(1));
    // Proves that the parsing found something; with an empty list the loop below would pass
    // without checking anything.
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets.so.6"))) << needed.join(u' ').toStdString();
    for (const char* heavy : {"libsqlite3", "libcups", "libzip", "libzint", "libqpdf", "libQt6PrintSupport",
                              "libQt6Network", "libQt6Svg", "libQt6WebEngine", "libcrypto"})
        for (const QString& library : needed)
            EXPECT_FALSE(library.startsWith(QLatin1String(heavy))) << library.toStdString();
}
