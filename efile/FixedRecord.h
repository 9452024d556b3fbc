#pragma once
// One fixed-length record of an agency file: a buffer of blanks with its line
// end, filled by 1-based position. Text is made upper-case ASCII as it goes
// in, and a value never runs past its field.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

#include "foundation/Money.h"

// Upper case, each character folded to ASCII (accents dropped, "ß" to "SS"),
// anything else outside ASCII a blank.
QString EfileText(const QString& text);

// True when every byte is below 128 (the text is plain ASCII).
bool IsAsciiText(QByteArrayView bytes);

// True when the number has more than the given count of decimal digits.
// Inline, as the next: they run for every amount of every record.
inline bool IsWiderThan(quint64 number, int digits)
{
    constexpr quint64 kPowersOfTen[] = {1ull,
                                        10ull,
                                        100ull,
                                        1000ull,
                                        10000ull,
                                        100000ull,
                                        1000000ull,
                                        10000000ull,
                                        100000000ull,
                                        1000000000ull,
                                        10000000000ull,
                                        100000000000ull,
                                        1000000000000ull,
                                        10000000000000ull,
                                        100000000000000ull,
                                        1000000000000000ull,
                                        10000000000000000ull,
                                        100000000000000000ull,
                                        1000000000000000000ull,
                                        10000000000000000000ull};
    if (digits >= int(std::size(kPowersOfTen)))
        return false; // no quint64 has more than twenty digits
    return number >= kPowersOfTen[qMax(digits, 0)];
}
// The whole cents of an amount, the fraction of a cent dropped.
inline quint64 CentsMagnitude(TCurrency amount)
{
    return (amount < 0 ? 0 - quint64(amount) : quint64(amount)) / quint64(kUnitsPerCent);
}
// Stops the run when the whole cents of the amount, a "-" before a negative
// one, do not fit in width positions: what names the amount, and the text
// ends "is too large for the " + the file's name + " file".
void CheckCentsWidth(TCurrency amount, int width, const QString& fileName, const std::function<QString()>& what);

// A text field of a record kept as UTF-8, as the database stores it: a value
// read from a row is copied into the record without becoming a QString, and
// its room is reused from one record to the next.
class TFixedText {
public:
    TFixedText() = default;
    TFixedText(const QString& text) { SetBytes(text.toUtf8()); }
    TFixedText(const TFixedText& other) : FVersion(other.FVersion) { SetBytes(other.Bytes(), other.FUpperAscii); }
    TFixedText& operator=(const TFixedText& other);
    TFixedText& operator=(const QString& text);
    void Assign(QByteArrayView utf8)
    {
        ++FVersion;
        SetBytes(utf8);
    }
    // Upper-cased as QString::toUpper does it.
    void AssignUpper(QByteArrayView utf8)
    {
        Clear();
        AppendUpper(utf8);
    }
    void AppendUpper(QByteArrayView utf8);
    void Clear()
    {
        FSize = 0;
        FUpperAscii = true;
        ++FVersion;
    }
    // Changes with every change of the text: a record built from it earlier
    // is reused while it stays the same.
    quint32 Version() const { return FVersion; }
    QByteArrayView Bytes() const { return QByteArrayView(FData, FSize); }
    // Known to be plain ASCII without a small letter (as AssignUpper and
    // AppendUpper leave most texts): a record takes the bytes as they are.
    bool IsUpperAscii() const { return FUpperAscii; }
    bool IsEmpty() const { return FSize == 0; }
    // Empty or white space alone, as QString::trimmed sees it.
    bool IsBlank() const;
    QString Text() const { return QString::fromUtf8(Bytes()); }
    operator QString() const { return Text(); }

private:
    void SetBytes(QByteArrayView utf8, bool upperAscii = false)
    {
        Reserve(utf8.size());
        if (!utf8.isEmpty())
            std::memmove(FData, utf8.data(), size_t(utf8.size()));
        FSize = utf8.size();
        FUpperAscii = upperAscii || utf8.isEmpty();
    }
    // Room for size bytes, the text kept.
    void Reserve(qsizetype size)
    {
        if (size > FCapacity)
            Grow(size);
    }
    void Grow(qsizetype size);

    // Most values fit beside the text: a run sets some ten of them for each
    // of a million records, and keeps the room of a longer one.
    char FInline[48];
    std::unique_ptr<char[]> FHeap;
    char* FData = FInline;
    qsizetype FSize = 0;
    qsizetype FCapacity = sizeof(FInline);
    quint32 FVersion = 0;
    bool FUpperAscii = true;
};

class TFixedRecord {
public:
    TFixedRecord(int length, const QByteArray& lineEnd);

    // All blanks, the line end at the end.
    void Clear();
    // The text as EfileText, left-justified in width positions from position;
    // what does not fit is cut. The line end is never overwritten.
    void Put(int position, int width, const QString& text);
    // The same for text given as UTF-8.
    void PutUtf8(int position, int width, QByteArrayView utf8);
    void Put(int position, int width, const TFixedText& text)
    {
        if (text.IsUpperAscii())
            PutBytes(position, text.Bytes().first(qMin<qsizetype>(text.Bytes().size(), qMax(width, 0))));
        else
            PutUtf8(position, width, text.Bytes());
    }
    // Bytes an earlier record of the file holds, copied as they are.
    void PutBytes(int position, QByteArrayView bytes);
    // A number right-justified with zeros in width positions; a longer one
    // keeps its last width digits. Inline, as Room: a payee record has
    // some twenty, most of them zero.
    void PutZeroFilled(int position, int width, quint64 number)
    {
        int count = 0;
        char* target = Room(position, width, count);
        if (!target)
            return;
        if (number == 0) {
            std::memset(target, '0', size_t(count));
            return;
        }
        PutDigits(target, width, count, number);
    }
    // Whole cents zero-filled, a negative amount as "-" and width - 1 digits.
    void PutCents(int position, int width, TCurrency amount)
    {
        if (amount < 0) {
            PutBytes(position, "-");
            PutZeroFilled(position + 1, width - 1, CentsMagnitude(amount));
        } else {
            PutZeroFilled(position, width, CentsMagnitude(amount));
        }
    }
    // The stretch as it stands in the record.
    QString Text(int position, int width) const;
    const QByteArray& Bytes() const { return FBytes; }
    int Length() const { return int(FBytes.size()); }

private:
    // The bytes of the record that a field may fill: from position, at most
    // width, never the line end. Null when nothing fits. Inline: every
    // field of every record asks.
    char* Room(int position, int width, int& count)
    {
        const int start = position - 1;
        count = qMin(width, FFillable - start);
        if (start < 0 || count <= 0)
            return nullptr;
        return FBytes.data() + start;
    }

    // The digits of a number not zero into the width positions at target,
    // of which count fit.
    static void PutDigits(char* target, int width, int count, quint64 number);

    QByteArray FBytes;
    QByteArray FLineEnd;
    int FFillable = 0; // the bytes before the line end
};
