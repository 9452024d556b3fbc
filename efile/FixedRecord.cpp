#include "efile/FixedRecord.h"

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

void TFixedRecord::Put(int position, int width, const QString& text)
{
    const int start = position - 1;
    const int room = int(FBytes.size() - FLineEnd.size()) - start;
    const int count = qMin(width, room);
    if (start < 0 || count <= 0)
        return;
    const QByteArray bytes = EfileText(text).toLatin1().left(count);
    FBytes.replace(start, bytes.size(), bytes);
}

QString TFixedRecord::Text(int position, int width) const
{
    return QString::fromLatin1(FBytes.mid(position - 1, width));
}
