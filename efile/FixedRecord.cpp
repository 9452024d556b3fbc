#include "efile/FixedRecord.h"

#include <algorithm>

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

} // namespace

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

TFixedRecord::TFixedRecord(int length, const QByteArray& lineEnd) : FLineEnd(lineEnd)
{
    FBytes.resize(length);
    Clear();
}

void TFixedRecord::Clear()
{
    FBytes.fill(' ');
    FBytes.replace(FBytes.size() - FLineEnd.size(), FLineEnd.size(), FLineEnd);
}

// The bytes of the record that a field may fill: from position, at most
// width, never the line end. Null when nothing fits.
char* TFixedRecord::Room(int position, int width, int& count)
{
    const int start = position - 1;
    const int room = int(FBytes.size() - FLineEnd.size()) - start;
    count = qMin(width, room);
    if (start < 0 || count <= 0)
        return nullptr;
    return FBytes.data() + start;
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

void TFixedRecord::PutZeroFilled(int position, int width, quint64 number)
{
    int count = 0;
    char* target = Room(position, width, count);
    if (!target)
        return;
    // Digits from the right end of the field; what does not fit is cut.
    for (int i = width - 1; i >= 0; --i) {
        if (i < count)
            target[i] = char('0' + number % 10);
        number /= 10;
        if (number == 0) {
            std::fill(target, target + qMin(i, count), '0');
            return;
        }
    }
}

QString TFixedRecord::Text(int position, int width) const
{
    return QString::fromLatin1(FBytes.mid(position - 1, width));
}
