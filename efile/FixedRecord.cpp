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

// Plain ASCII upper-cased into target, eight bytes at a time: in each byte
// below 128, bit 7 of the two sums says whether it is at least 'a' and
// beyond 'z', and a lower-case letter loses its bit 5.
void FixedRecordUpperAscii(QByteArrayView ascii, char* target)
{
    const char* from = ascii.data();
    qsizetype left = ascii.size();
    for (; left >= 8; left -= 8, from += 8, target += 8) {
        quint64 word;
        std::memcpy(&word, from, sizeof word);
        const quint64 lower = (word + 0x1f1f1f1f1f1f1f1full) & ~(word + 0x0505050505050505ull) & 0x8080808080808080ull;
        word ^= lower >> 2;
        std::memcpy(target, &word, sizeof word);
    }
    for (; left > 0; --left)
        *target++ = FixedRecordUpper(*from++);
}

constexpr char kFixedRecordDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                          "8081828384858687888990919293949596979899";

} // namespace

bool IsAsciiText(QByteArrayView bytes)
{
    // Eight bytes at a time: a record's texts are short, but there are millions.
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    quint64 seen = 0;
    for (; end - at >= 8; at += 8) {
        quint64 word;
        std::memcpy(&word, at, sizeof word);
        seen |= word;
    }
    for (; at < end; ++at)
        seen |= uchar(*at);
    return (seen & 0x8080808080808080ull) == 0;
}

void CheckCentsWidth(TCurrency amount, int width, const QString& fileName, const std::function<QString()>& what)
{
    if (IsWiderThan(CentsMagnitude(amount), amount < 0 ? width - 1 : width))
        ErrorAbort(what() + QStringLiteral(" is too large for the ") + fileName + QStringLiteral(" file"));
}

TFixedText& TFixedText::operator=(const TFixedText& other)
{
    FBytes = other.FBytes;
    ++FVersion;
    return *this;
}

TFixedText& TFixedText::operator=(const QString& text)
{
    FBytes = text.toUtf8();
    ++FVersion;
    return *this;
}

void TFixedText::Assign(QByteArrayView utf8)
{
    ++FVersion;
    if (utf8.isEmpty()) {
        FBytes.truncate(0);
        return;
    }
    // A resize keeps the room of the earlier value.
    FBytes.resize(utf8.size());
    std::memmove(FBytes.data(), utf8.data(), size_t(utf8.size()));
}

bool TFixedText::IsBlank() const
{
    if (!IsAsciiText(FBytes))
        return Text().trimmed().isEmpty();
    return std::all_of(FBytes.cbegin(), FBytes.cend(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void TFixedText::AssignUpper(QByteArrayView utf8)
{
    Clear();
    AppendUpper(utf8);
}

void TFixedText::AppendUpper(QByteArrayView utf8)
{
    ++FVersion;
    if (utf8.isEmpty())
        return;
    // Copied as plain ASCII, the usual case, in one pass that finds any other byte.
    const qsizetype at = FBytes.size();
    FBytes.resize(at + utf8.size());
    char* target = FBytes.data() + at;
    uchar seen = 0;
    for (char c : utf8) {
        seen |= uchar(c);
        *target++ = FixedRecordUpper(c);
    }
    if (seen < 128)
        return;
    // A text stored whole is valid UTF-8, so its parts are upper-cased apart.
    FBytes.resize(at);
    FBytes += QString::fromUtf8(utf8).toUpper().toUtf8();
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
    if (IsAsciiText(fitting)) {
        FixedRecordUpperAscii(fitting, target);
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

void TFixedRecord::PutZeroFilled(int position, int width, quint64 number)
{
    int count = 0;
    char* target = Room(position, width, count);
    if (!target)
        return;
    // From the right end of the field: the digits two at a time, then zeros
    // in one fill; what does not fit is cut. Most amounts are zero: all fill.
    int i = width;
    for (; i > 1 && number >= 10; number /= 100) {
        const char* pair = kFixedRecordDigitPairs + 2 * (number % 100);
        i -= 2;
        if (i + 1 < count)
            target[i + 1] = pair[1];
        if (i < count)
            target[i] = pair[0];
    }
    if (i > 0 && number != 0 && --i < count)
        target[i] = char('0' + number % 10);
    std::memset(target, '0', size_t(qMin(i, count)));
}

QString TFixedRecord::Text(int position, int width) const
{
    return QString::fromLatin1(FBytes.mid(position - 1, width));
}
