#include "efile/FixedRecord.h"

#include <algorithm>
#include <cstring>

#include "foundation/PelmMessages.h"

namespace {

QString FixedRecordFold(QChar c)
{
    if (c.unicode() < 128)
        return QString(c);
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_KD);
    QString ascii;
    for (QChar part : decomposed) {
        if (part.unicode() < 128)
            ascii += part;
        else if (part.category() != QChar::Mark_NonSpacing)
            return QStringLiteral(" ");
    }
    return ascii.isEmpty() ? QStringLiteral(" ") : ascii;
}

char FixedRecordUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Eight bytes of plain ASCII upper-cased at once: a byte from 'a' to 'z'
// loses 0x20. No sum carries into the next byte while every byte is below 128.
quint64 FixedRecordUpper8(quint64 bytes)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    const quint64 fromA = bytes + kOnes * (128 - 'a');
    const quint64 pastZ = bytes + kOnes * (127 - 'z');
    const quint64 lower = fromA & ~pastZ & (kOnes * 0x80);
    return bytes - (lower >> 2);
}

// Copies the text upper-cased to target; false when a byte is beyond
// ASCII, and then what target holds is no text.
bool FixedRecordUpperAscii(char* target, QByteArrayView text)
{
    const char* source = text.data();
    qsizetype size = text.size();
    quint64 seen = 0;
    for (; size >= 8; size -= 8, source += 8, target += 8) {
        quint64 bytes;
        std::memcpy(&bytes, source, 8);
        seen |= bytes;
        bytes = FixedRecordUpper8(bytes);
        std::memcpy(target, &bytes, 8);
    }
    if (size >= 4) { // four of the last seven at once
        quint32 bytes;
        std::memcpy(&bytes, source, 4);
        seen |= bytes;
        bytes = quint32(FixedRecordUpper8(bytes));
        std::memcpy(target, &bytes, 4);
        size -= 4, source += 4, target += 4;
    }
    for (; size > 0; --size) {
        const char c = *source++;
        seen |= uchar(c);
        *target++ = FixedRecordUpper(c);
    }
    return (seen & 0x8080808080808080ull) == 0;
}

// True when every byte of the text is below 128, eight at a time.
bool FixedRecordIsAscii(QByteArrayView text)
{
    const char* source = text.data();
    qsizetype size = text.size();
    quint64 seen = 0;
    for (; size >= 8; size -= 8, source += 8) {
        quint64 bytes;
        std::memcpy(&bytes, source, 8);
        seen |= bytes;
    }
    for (; size > 0; --size)
        seen |= uchar(*source++);
    return (seen & 0x8080808080808080ull) == 0;
}

// Copies a few bytes in words, the last word overlapping the one before.
void FixedRecordCopyShort(char* target, const char* source, int count)
{
    if (count >= 8) {
        for (int at = 0; at + 8 < count; at += 8)
            std::memcpy(target + at, source + at, 8);
        std::memcpy(target + count - 8, source + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(target, source, 4);
        std::memcpy(target + count - 4, source + count - 4, 4);
    } else {
        for (int at = 0; at < count; ++at)
            target[at] = source[at];
    }
}

} // namespace

bool IsAsciiText(QByteArrayView bytes) { return FixedRecordIsAscii(bytes); }

void CheckCentsWidth(TCurrency amount, int width, const QString& fileName, const std::function<QString()>& what)
{
    if (IsWiderThan(CentsMagnitude(amount), amount < 0 ? width - 1 : width))
        ErrorAbort(what() + QStringLiteral(" is too large for the ") + fileName + QStringLiteral(" file"));
}

TFixedText& TFixedText::operator=(const TFixedText& other)
{
    if (this != &other)
        SetBytes(other.Bytes(), other.FUpperAscii);
    ++FVersion;
    return *this;
}

TFixedText& TFixedText::operator=(const QString& text)
{
    SetBytes(text.toUtf8());
    ++FVersion;
    return *this;
}

void TFixedText::Grow(qsizetype size)
{
    const qsizetype capacity = qMax(size, 2 * FCapacity);
    std::unique_ptr<char[]> heap(new char[size_t(capacity)]);
    if (FSize > 0)
        std::memcpy(heap.get(), FData, size_t(FSize));
    FHeap = std::move(heap);
    FData = FHeap.get();
    FCapacity = capacity;
}

bool TFixedText::IsBlank() const
{
    const QByteArrayView bytes = Bytes();
    if (!IsAsciiText(bytes))
        return Text().trimmed().isEmpty();
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void TFixedText::AppendUpper(QByteArrayView utf8)
{
    ++FVersion;
    if (utf8.isEmpty())
        return;
    // Copied as plain ASCII, the usual case, in one pass that finds any other byte.
    const qsizetype at = FSize;
    Reserve(at + utf8.size());
    if (FixedRecordUpperAscii(FData + at, utf8)) {
        FSize = at + utf8.size();
        return;
    }
    FUpperAscii = false;
    // A text stored whole is valid UTF-8, so its parts are upper-cased apart.
    const QByteArray upper = QString::fromUtf8(utf8).toUpper().toUtf8();
    Reserve(at + upper.size());
    std::memcpy(FData + at, upper.constData(), size_t(upper.size()));
    FSize = at + upper.size();
}

QString EfileText(const QString& text)
{
    const QString upper = text.toUpper(); // "ß" becomes "SS" here
    if (std::all_of(upper.cbegin(), upper.cend(), [](QChar c) { return c.unicode() < 128; }))
        return upper;
    QString ascii;
    ascii.reserve(upper.size());
    for (QChar c : upper)
        ascii += FixedRecordFold(c);
    return ascii.toUpper();
}

TFixedRecord::TFixedRecord(int length, const QByteArray& lineEnd)
    : FLineEnd(lineEnd), FFillable(length - int(lineEnd.size()))
{
    FBytes.resize(length);
    Clear();
}

void TFixedRecord::Clear()
{
    if (FFillable < 0) { // a line end longer than the record
        FBytes.fill(' ');
        FBytes.replace(FBytes.size() - FLineEnd.size(), FLineEnd.size(), FLineEnd);
        return;
    }
    char* bytes = FBytes.data();
    std::memset(bytes, ' ', size_t(FFillable));
    std::memcpy(bytes + FFillable, FLineEnd.constData(), size_t(FLineEnd.size()));
}

void TFixedRecord::Put(int position, int width, const QString& text)
{
    int count = 0;
    char* target = Room(position, width, count);
    if (!target)
        return;
    // Plain ASCII, the usual case, goes in without a copy of the text.
    const qsizetype length = qMin<qsizetype>(text.size(), count);
    const QChar* source = text.constData();
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = source[i].unicode() < 128;
    if (ascii) {
        for (qsizetype i = 0; i < length; ++i) {
            const char c = char(source[i].unicode());
            target[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        return;
    }
    const QByteArray bytes = EfileText(text).toLatin1().left(count);
    std::copy(bytes.cbegin(), bytes.cend(), target);
}

void TFixedRecord::PutUtf8(int position, int width, QByteArrayView utf8)
{
    int count = 0;
    char* target = Room(position, width, count);
    if (!target)
        return;
    // Plain ASCII, the usual case, is copied as it is upper-cased; the
    // characters that fit are then its first bytes.
    const QByteArrayView fitting = utf8.first(qMin<qsizetype>(utf8.size(), count));
    if (FixedRecordIsAscii(fitting)) {
        FixedRecordUpperAscii(target, fitting);
        return;
    }
    const QByteArray bytes = EfileText(QString::fromUtf8(utf8)).toLatin1().left(count);
    std::copy(bytes.cbegin(), bytes.cend(), target);
}

void TFixedRecord::PutBytes(int position, QByteArrayView bytes)
{
    int count = 0;
    if (char* target = Room(position, int(bytes.size()), count))
        std::memcpy(target, bytes.data(), size_t(count));
}

void TFixedRecord::PutDigits(char* target, int width, int count, quint64 number)
{
    // The twenty digits any number has, zeros in front, two at a time from
    // the right; the field takes its last width of them, cut to what fits.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    constexpr int kDigits = 20;
    char digits[kDigits];
    std::memset(digits, '0', sizeof(digits));
    int at = kDigits;
    while (number >= 100) {
        const int pair = int(number % 100) * 2;
        number /= 100;
        at -= 2;
        digits[at] = kPairs[pair];
        digits[at + 1] = kPairs[pair + 1];
    }
    if (number >= 10) {
        digits[at - 2] = kPairs[number * 2];
        digits[at - 1] = kPairs[number * 2 + 1];
    } else {
        digits[at - 1] = char('0' + number);
    }
    if (width > kDigits) { // zeros before all twenty
        const int zeros = qMin(width - kDigits, count);
        std::memset(target, '0', size_t(zeros));
        if (count > zeros)
            std::memcpy(target + zeros, digits, size_t(count - zeros));
        return;
    }
    FixedRecordCopyShort(target, digits + kDigits - width, count);
}

QString TFixedRecord::Text(int position, int width) const
{
    return QString::fromLatin1(FBytes.mid(position - 1, width));
}
