#pragma once
// One fixed-length record of an agency file: a buffer of blanks with its line
// end, filled by 1-based position. Text is made upper-case ASCII as it goes
// in, and a value never runs past its field.
#include <QByteArray>
#include <QString>

// Upper case, each character folded to ASCII (accents dropped, "ß" to "SS"),
// anything else outside ASCII a blank.
QString EfileText(const QString& text);

class TFixedRecord {
public:
    TFixedRecord(int length, const QByteArray& lineEnd);

    // All blanks, the line end at the end.
    void Clear();
    // The text as EfileText, left-justified in width positions from position;
    // what does not fit is cut. The line end is never overwritten.
    void Put(int position, int width, const QString& text);
    // A number right-justified with zeros in width positions; a longer one
    // keeps its last width digits.
    void PutZeroFilled(int position, int width, quint64 number);
    // The stretch as it stands in the record.
    QString Text(int position, int width) const;
    const QByteArray& Bytes() const { return FBytes; }
    int Length() const { return int(FBytes.size()); }

private:
    char* Room(int position, int width, int& count);

    QByteArray FBytes;
    QByteArray FLineEnd;
};
