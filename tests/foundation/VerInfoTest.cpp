#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "foundation/VerInfo.h"
#include "foundation/VersionBlock.h"

namespace {

QString ProgramPath()
{
    return qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + QStringLiteral("/FW2012");
}

void PutLittleEndian(QByteArray& bytes, int offset, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// A minimal little-endian ELF64 file: a null section, the section names and,
// when sectionName is not empty, one section of that name holding content.
QByteArray MakeElf(const QByteArray& sectionName, const QByteArray& content)
{
    const QByteArray names = QByteArray(1, '\0') + QByteArray(".shstrtab") + '\0' + sectionName + '\0';
    const int namesOffset = 64;
    const int contentOffset = namesOffset + int(names.size());
    const int tableOffset = (contentOffset + int(content.size()) + 7) / 8 * 8;
    const int sectionCount = sectionName.isEmpty() ? 2 : 3;
    QByteArray file(tableOffset + 64 * sectionCount, '\0');
    std::memcpy(file.data(), "\x7F" "ELF\x02\x01\x01", 7);
    PutLittleEndian(file, 0x10, 2, 2);    // executable
    PutLittleEndian(file, 0x12, 0x3E, 2); // x86-64
    PutLittleEndian(file, 0x28, tableOffset, 8);
    PutLittleEndian(file, 0x34, 64, 2);
    PutLittleEndian(file, 0x3A, 64, 2);
    PutLittleEndian(file, 0x3C, sectionCount, 2);
    PutLittleEndian(file, 0x3E, 1, 2);
    file.replace(namesOffset, names.size(), names);
    file.replace(contentOffset, content.size(), content);
    auto section = [&](int index, int nameOffset, int type, int offset, int size) {
        const int at = tableOffset + 64 * index;
        PutLittleEndian(file, at, nameOffset, 4);
        PutLittleEndian(file, at + 4, type, 4);
        PutLittleEndian(file, at + 24, offset, 8);
        PutLittleEndian(file, at + 32, size, 8);
    };
    section(1, 1, 3, namesOffset, int(names.size()));
    if (!sectionName.isEmpty())
        section(2, 11, 1, contentOffset, int(content.size()));
    return file;
}

QByteArray RecordBytes(const std::function<void(TVersionRecord&)>& change = {})
{
    TVersionRecord record = FwProgramVersionRecord;
    if (change)
        change(record);
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

class VerInfo : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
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
        try {
            TVerInfoRes info(path);
        } catch (const TError& error) {
            return error.Message();
        }
        return {};
    }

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
    const QString path = Write(QStringLiteral("named"), MakeElf(kVersionSectionName, RecordBytes()));
    EXPECT_EQ(TVerInfoRes(path).GetValue(viCompanyName), QStringLiteral("PELM"));
    const QString other = Write(QStringLiteral("other"), MakeElf(".fwother", RecordBytes()));
    EXPECT_EQ(ErrorOf<ENoVerInfoError>(other), QStringLiteral("No version information for ") + other);
}

TEST_F(VerInfo, FilesWithoutTheBlockRaiseNoVersionInformation)
{
    const QString text = Write(QStringLiteral("notes.txt"), "just some text\r\n");
    const QString noSection = Write(QStringLiteral("plain"), MakeElf({}, {}));
    const QString emptySection = Write(QStringLiteral("empty"), MakeElf(kVersionSectionName, {}));
    const QString missing = folder_.filePath(QStringLiteral("missing"));
    for (const QString& path : {QStringLiteral("/bin/true"), text, noSection, emptySection, missing})
        EXPECT_EQ(ErrorOf<ENoVerInfoError>(path), QStringLiteral("No version information for ") + path);
}

TEST_F(VerInfo, DamagedBlockRaisesUnableToObtain)
{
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
    const QString path = Write(QStringLiteral("nolanguage"),
                               MakeElf(kVersionSectionName,
                                       RecordBytes([](TVersionRecord& r) { r.TranslationCount = 0; })));
    EXPECT_EQ(ErrorOf<EVerInfoError>(path),
              QStringLiteral("No language information available for ") + path);
}

TEST_F(VerInfo, ValuesAreLatin1UpToTheirFirstNul)
{
    const QByteArray content = RecordBytes([](TVersionRecord& r) {
        std::memcpy(r.Values[viLegalCopyright], "\xA9 2012 PELM\0tail", 16);
    });
    const QString path = Write(QStringLiteral("latin1"), MakeElf(kVersionSectionName, content));
    EXPECT_EQ(TVerInfoRes(path).GetValue(viLegalCopyright), QStringLiteral("\u00A9 2012 PELM"));
}
