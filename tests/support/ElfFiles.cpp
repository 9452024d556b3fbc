/*
 * Builds an ELF file in memory, in this order: the 64-byte header, the section names, the content,
 * and the section table. The offsets are worked out first, the buffer is made zeroed at its full
 * size, and the parts are then written into place.
 */
#include "ElfFiles.h"

#include <cstring>

namespace {

void PutLittleEndian(QByteArray& bytes, int offset, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray MakeElf(const QByteArray& sectionName, const QByteArray& content)
{
    // The names start with a zero byte, so ".shstrtab" is at 1 and, after its nine letters and a
    // zero, sectionName is at 11; section() is given these offsets below.
    const QByteArray names = QByteArray(1, '\0') + QByteArray(".shstrtab") + '\0' + sectionName + '\0';
    const int namesOffset = 64;
    const int contentOffset = namesOffset + int(names.size());
    // Rounds up to a multiple of 8: an end at 85 puts the table at 88.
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
    // Index 0 is never written, so its zeros serve as the null section.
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
