/*
 * Checks the reader of a program's version record against the real program file, the running test
 * program and small ELF files made on the spot. For the made files, RecordBytes copies the
 * program's own record, altered if a test asks, MakeElf wraps it in a named section, and the
 * fixture writes the result to a temporary folder. ErrorOf turns the exception raised while
 * reading into its message, so tests compare the exact text. A file with no record raises
 * ENoVerInfoError, while a record that is damaged or lacks a language raises EVerInfoError.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "foundation/VerInfo.h"
#include "foundation/VersionBlock.h"
#include "support/ElfFiles.h"

namespace {

QString ProgramPath()
{
    // The default "." applies when the variable is unset, so the tests that use this path then
    // need FW2012 in the current folder.
    return qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + QStringLiteral("/FW2012");
}

QByteArray RecordBytes(const std::function<void(TVersionRecord&)>& change = {})
{
    // Changes go to a copy, so one test's damage does not reach the shared record that later tests
    // start from.
    TVersionRecord record = FwProgramVersionRecord;
    if (change)
        change(record);
    // The size is passed because the record holds NUL bytes, and QByteArray copies the data, so
    // the result outlives the local record.
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

class VerInfo : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        // Opening for writing truncates, so a test may reuse a name. The file is closed by its
        // destructor on return, which puts the bytes on disk before a reader opens the path.
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The message of the error the reader raises, or "" when it raises none.
    template <class TError>
    QString ErrorOf(const QString& path)
    {
        // An exception that TError does not match leaves this helper and fails the test, so the
        // type is checked along with the message.
        try {
            TVerInfoRes info(path);
        } catch (const TError& error) {
            return error.Message();
        }
        return {};
    }

    // GoogleTest builds a new fixture for each test, so files do not carry over between tests, and
    // the folder goes with the fixture.
    QTemporaryDir folder_;
};

} // namespace

TEST_F(VerInfo, ProgramFileCarriesTheValuesTheWorkstationSetupChecks)
{
    const TVerInfoRes info(ProgramPath());
    EXPECT_EQ(info.GetValue(viCompanyName), QStringLiteral("PELM"));
    EXPECT_EQ(info.GetValue(viOriginalFileName), QStringLiteral("FW2012.EXE"));
    EXPECT_EQ(info.GetValue(viInternalName), QStringLiteral("FW2012"));
    EXPECT_EQ(info.GetValue(viProductVersion), QStringLiteral("21.00"));
    EXPECT_EQ(info.GetValue(viProductName), QStringLiteral("Formwell 2012"));
    EXPECT_EQ(info.GetValue(viFileVersion), QStringLiteral("1.0.0"));
    EXPECT_EQ(info.Language(), 0x0409);
    EXPECT_EQ(info.CodePage(), 1252);
}

TEST_F(VerInfo, KeyNotDefinedGivesEmptyText)
{
    const TVerInfoRes info(ProgramPath());
    // QString() compares equal to an empty string that is not null, so these checks do not tell
    // the two apart. The indexes -1 and 10 must give empty text rather than raise an error.
    EXPECT_EQ(info.GetValue(viServicePack), QString());
    EXPECT_EQ(info.GetValue(viLegalTrademarks), QString());
    EXPECT_EQ(info.GetValue(-1), QString());
    EXPECT_EQ(info.GetValue(10), QString());
}

TEST_F(VerInfo, ReadsTheRunningTestProgramToo)
{
    const TVerInfoRes info(QCoreApplication::applicationFilePath());
    EXPECT_EQ(info.GetValue(viInternalName), QStringLiteral("FW2012"));
}

TEST_F(VerInfo, SectionNameOfTheRecordIsTheOneTheReaderLooksFor)
{
    // Both files hold the same valid record and differ in the section name, so the second failure
    // comes from the name alone.
    const QString path = Write(QStringLiteral("named"), MakeElf(kVersionSectionName, RecordBytes()));
    EXPECT_EQ(TVerInfoRes(path).GetValue(viCompanyName), QStringLiteral("PELM"));
    const QString other = Write(QStringLiteral("other"), MakeElf(".fwother", RecordBytes()));
    EXPECT_EQ(ErrorOf<ENoVerInfoError>(other), QStringLiteral("No version information for ") + other);
}

TEST_F(VerInfo, FilesWithoutTheBlockRaiseNoVersionInformation)
{
    const QString text = Write(QStringLiteral("notes.txt"), "just some text\r\n");
    const QString noSection = Write(QStringLiteral("plain"), MakeElf({}, {}));
    // A section of the right name with no bytes counts as no version information, unlike the
    // record cut to 100 bytes in the next test, which counts as damaged.
    const QString emptySection = Write(QStringLiteral("empty"), MakeElf(kVersionSectionName, {}));
    const QString missing = folder_.filePath(QStringLiteral("missing"));
    for (const QString& path : {QStringLiteral("/bin/true"), text, noSection, emptySection, missing})
        EXPECT_EQ(ErrorOf<ENoVerInfoError>(path), QStringLiteral("No version information for ") + path);
}

TEST_F(VerInfo, DamagedBlockRaisesUnableToObtain)
{
    // Each content spoils one thing: the first letter of the magic, the record version, or the
    // length.
    const QByteArray wrongMagic = RecordBytes([](TVersionRecord& r) { r.Magic[0] = 'X'; });
    const QByteArray oldVersion = RecordBytes([](TVersionRecord& r) { r.RecordVersion = 0; });
    const QByteArray cut = RecordBytes().left(100);
    for (const QByteArray& content : {wrongMagic, oldVersion, cut}) {
        const QString path = Write(QStringLiteral("damaged"), MakeElf(kVersionSectionName, content));
        EXPECT_EQ(ErrorOf<EVerInfoError>(path), QStringLiteral("Unable to obtain version info for ") + path);
    }
}

TEST_F(VerInfo, BlockWithoutTranslationRaisesNoLanguageInformation)
{
    // The record is otherwise whole. A translation count of zero raises the same error type as a
    // damaged block but with its own message.
    const QString path = Write(QStringLiteral("nolanguage"),
                               MakeElf(kVersionSectionName,
                                       RecordBytes([](TVersionRecord& r) { r.TranslationCount = 0; })));
    EXPECT_EQ(ErrorOf<EVerInfoError>(path),
              QStringLiteral("No language information available for ") + path);
}

TEST_F(VerInfo, ValuesAreLatin1UpToTheirFirstNul)
{
    const QByteArray content = RecordBytes([](TVersionRecord& r) {
        // The 16 bytes are the sign A9, ten characters of " 2012 PELM", a NUL and the four letters
        // of "tail". The text behind the NUL must not show in the value.
        std::memcpy(r.Values[viLegalCopyright], "\xA9 2012 PELM\0tail", 16);
    });
    const QString path = Write(QStringLiteral("latin1"), MakeElf(kVersionSectionName, content));
    EXPECT_EQ(TVerInfoRes(path).GetValue(viLegalCopyright), QStringLiteral("\u00A9 2012 PELM"));
}

TEST_F(VerInfo, RandomBytesNeverBreakTheReaderAndAnIntactRecordReads)
{
    // Changed bytes of the header, the section table or the names, and files
    // cut short: each read ends with the record or one of the reader's errors.
    QRandomGenerator random(20120401);
    // The seed above is fixed, so a failing round comes back on the next run.
    const QByteArray intact = MakeElf(kVersionSectionName, RecordBytes());
    const QString path = folder_.filePath(QStringLiteral("random"));
    int read = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = intact;
        // Zero to three changes. With none and no cut the file stays intact, which happens in
        // about 3 of 16 rounds, some 375 of the 2000.
        const int changes = int(random.bounded(4));
        for (int i = 0; i < changes; ++i) {
            const bool inHeaders = random.bounded(2) == 0;
            // Half the changes fall in the first 64 bytes and half in the last 222, which is 64 *
            // 3 + 30. The file must be at least that long for the index to stay valid.
            const int at = inHeaders ? int(random.bounded(64))
                                     : int(bytes.size()) - 1 - int(random.bounded(64 * 3 + 30));
            bytes[at] = char(random.bounded(256));
        }
        // One round in four keeps between 0 and size - 1 bytes, so an empty file can occur too.
        if (random.bounded(4) == 0)
            bytes.truncate(int(random.bounded(int(bytes.size()))));
        Write(QStringLiteral("random"), bytes);
        // Another exception type would escape the two handlers and fail the test.
        try {
            const TVerInfoRes info(path);
            EXPECT_LT(info.GetValue(viInternalName).size(), TVersionRecord::kValueSize);
            ++read;
        } catch (const ENoVerInfoError&) {
        } catch (const EVerInfoError&) {
        }
    }
    EXPECT_GT(read, 0); // the unchanged files
}
