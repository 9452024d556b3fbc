/*
 * Finds the version record of a 64-bit ELF file through its section table and copies its texts and
 * numbers into the object. The constructor does all the work: FindVersionSection gives the place
 * of the record, ReadAt fetches it, and the fields are taken over only after the magic, the record
 * version and the translation count have passed. The byte order found in the file's header serves
 * for the integers of the section table and of the record alike. A missing section and an unusable
 * record throw different exceptions.
 */
#include "foundation/VerInfo.h"

#include <QByteArray>
#include <QFile>

#include <cstring>
#include <optional>

namespace {

// Where the record lies in the file.
struct TSectionExtent {
    quint64 Offset = 0;
    quint64 Size = 0;
};

// Fixed-width integers of an ELF file in its own byte order.
class TElfBytes {
public:
    TElfBytes(const QByteArray& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    bool Has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset + count <= bytes_.size();
    }
    // Takes the bytes from most to least significant: 09 04 gives 0x0409 in a little-endian file
    // and 0x0904 in a big-endian one. The caller must make sure that offset and width lie within
    // the array.
    quint64 Read(qint64 offset, int width) const
    {
        quint64 value = 0;
        for (int i = 0; i < width; ++i) {
            const int index = bigEndian_ ? i : width - 1 - i;
            value = (value << 8) | static_cast<quint8>(bytes_[offset + index]);
        }
        return value;
    }

private:
    // Held by reference, so the array must outlive this reader.
    const QByteArray& bytes_;
    bool bigEndian_;
};

constexpr int kElfHeaderSize = 64;
constexpr int kSectionHeaderSize = 64;
constexpr quint32 kSectionNoBits = 8; // a section that occupies no bytes of the file
constexpr quint16 kExtendedIndex = 0xFFFF;
constexpr quint64 kMaxSections = 65536 * 4;

// Gives all count bytes or an empty array, so callers can test for failure by size alone. Testing
// count against the file size first keeps a nonsense value from asking for a huge buffer.
QByteArray ReadAt(QFile& file, quint64 offset, quint64 count)
{
    if (count > static_cast<quint64>(file.size()) || !file.seek(static_cast<qint64>(offset)))
        return {};
    QByteArray bytes = file.read(static_cast<qint64>(count));
    return bytes.size() == static_cast<qint64>(count) ? bytes : QByteArray();
}

// The version section of an ELF64 file, found through its section headers.
std::optional<TSectionExtent> FindVersionSection(QFile& file, bool& bigEndian)
{
    const QByteArray header = ReadAt(file, 0, kElfHeaderSize);
    if (header.size() != kElfHeaderSize || !header.startsWith("\x7F" "ELF") || header[4] != 2)
        return std::nullopt; // not an ELF file of 64 bits
    if (header[5] != 1 && header[5] != 2)
        return std::nullopt;
    bigEndian = header[5] == 2;
    const TElfBytes elf(header, bigEndian);
    const quint64 tableOffset = elf.Read(0x28, 8);
    const quint64 entrySize = elf.Read(0x3A, 2);
    quint64 count = elf.Read(0x3C, 2);
    quint64 namesIndex = elf.Read(0x3E, 2);
    if (tableOffset == 0 || entrySize < kSectionHeaderSize)
        return std::nullopt;

    // Counts too large for the header live in the first section header.
    const QByteArray first = ReadAt(file, tableOffset, kSectionHeaderSize);
    if (first.isEmpty())
        return std::nullopt;
    const TElfBytes firstEntry(first, bigEndian);
    if (count == 0)
        count = firstEntry.Read(32, 8);
    if (namesIndex == kExtendedIndex)
        namesIndex = firstEntry.Read(40, 4);
    // Past this test the entry of the names section lies inside the table, and count * entrySize,
    // at most 262144 * 65535, cannot overflow.
    if (count == 0 || count > kMaxSections || namesIndex >= count)
        return std::nullopt;

    const QByteArray table = ReadAt(file, tableOffset, count * entrySize);
    if (table.isEmpty())
        return std::nullopt;
    const TElfBytes sections(table, bigEndian);
    auto entry = [&](quint64 index) { return static_cast<qint64>(index * entrySize); };
    const QByteArray names = ReadAt(file, sections.Read(entry(namesIndex) + 24, 8),
                                    sections.Read(entry(namesIndex) + 32, 8));
    const QByteArray wanted(kVersionSectionName);
    for (quint64 i = 0; i < count; ++i) {
        const qint64 nameOffset = static_cast<qint64>(sections.Read(entry(i), 4));
        // The name and its NUL need 11 bytes: in a names section of 30 bytes they can start at 19
        // at the latest.
        if (nameOffset + wanted.size() + 1 > names.size())
            continue;
        // Comparing the NUL as well keeps a longer name with the same beginning from matching.
        if (std::strncmp(names.constData() + nameOffset, wanted.constData(), wanted.size() + 1) != 0)
            continue;
        // The empty extent makes the constructor treat this like a file without the section.
        if (sections.Read(entry(i) + 4, 4) == kSectionNoBits)
            return TSectionExtent{};
        return TSectionExtent{sections.Read(entry(i) + 24, 8), sections.Read(entry(i) + 32, 8)};
    }
    return std::nullopt;
}

QString ValueText(const char* bytes)
{
    return QString::fromLatin1(bytes, static_cast<qsizetype>(qstrnlen(bytes, TVersionRecord::kValueSize)));
}

} // namespace

TVerInfoRes::TVerInfoRes(const QString& fileName)
{
    QFile file(fileName);
    bool bigEndian = false;
    std::optional<TSectionExtent> section;
    if (file.open(QIODevice::ReadOnly))
        section = FindVersionSection(file, bigEndian);
    if (!section || section->Size == 0)
        throw ENoVerInfoError(QStringLiteral("No version information for ") + fileName);

    // Of a longer section only the start is read; a shorter one leaves the block empty and is
    // rejected below.
    const QByteArray block = section->Size < sizeof(TVersionRecord)
        ? QByteArray()
        : ReadAt(file, section->Offset, sizeof(TVersionRecord));
    const TElfBytes record(block, bigEndian);
    // The empty test must stay first, since the comparison and the read need a full block. Record
    // versions above the known one are accepted.
    if (block.isEmpty() || std::memcmp(block.constData(), kVersionMagic, sizeof kVersionMagic) != 0
        || record.Read(offsetof(TVersionRecord, RecordVersion), 2) < TVersionRecord::kRecordVersion)
        throw EVerInfoError(QStringLiteral("Unable to obtain version info for ") + fileName);
    if (record.Read(offsetof(TVersionRecord, TranslationCount), 2) == 0)
        throw EVerInfoError(QStringLiteral("No language information available for ") + fileName);

    language_ = static_cast<std::uint16_t>(record.Read(offsetof(TVersionRecord, Language), 2));
    codePage_ = static_cast<std::uint16_t>(record.Read(offsetof(TVersionRecord, CodePage), 2));
    for (int key = 0; key < TVersionRecord::kKeyCount; ++key)
        values_[key] = ValueText(block.constData() + offsetof(TVersionRecord, Values)
                                 + key * TVersionRecord::kValueSize);
}

QString TVerInfoRes::GetValue(int key) const
{
    if (key < 0 || key >= TVersionRecord::kKeyCount)
        return {};
    return values_[key];
}
