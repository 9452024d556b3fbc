#pragma once
// One record as the storage holds it: a cell per column (NULL, integer, float,
// UTF-8 text or blob) with all text and blob bytes in one shared buffer, so that
// fetching a row costs no allocation once the buffer has grown.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <cstring>
#include <span>
#include <vector>

enum class TCellType : quint8 { Null, Integer, Float, Text, Blob };

class TRecordBuffer {
public:
    void Reset(int cellCount);          // every cell NULL, bytes dropped
    int CellCount() const { return int(FTypes.size()); }
    qint64 RowId() const { return FRowId; }
    void SetRowId(qint64 rowId) { FRowId = rowId; }

    TCellType Type(int cell) const { return FTypes[cell]; }
    bool IsNull(int cell) const { return FTypes[cell] == TCellType::Null; }
    qint64 Integer(int cell) const { return FValues[cell].Int; }
    double Float(int cell) const { return FValues[cell].Real; }
    QByteArrayView Bytes(int cell) const
    {
        if (FTypes[cell] != TCellType::Text && FTypes[cell] != TCellType::Blob)
            return {};
        const TValue& v = FValues[cell];
        return QByteArrayView(FBytes.constData() + v.Span.Offset, v.Span.Length);
    }

    // Inline: a row read sets every cell of the row.
    void SetNull(int cell) { FTypes[cell] = TCellType::Null; }
    void SetInteger(int cell, qint64 value)
    {
        FTypes[cell] = TCellType::Integer;
        FValues[cell].Int = value;
    }
    void SetFloat(int cell, double value)
    {
        FTypes[cell] = TCellType::Float;
        FValues[cell].Real = value;
    }
    void SetText(int cell, QByteArrayView utf8) { SetBytes(cell, TCellType::Text, utf8); }
    void SetBlob(int cell, QByteArrayView bytes) { SetBytes(cell, TCellType::Blob, bytes); }
    void CopyCell(int cell, const TRecordBuffer& from, int fromCell);

    // The cells of a TRecordImage into the cells given, one each in turn;
    // false, changing nothing, when the image is not one of that many cells.
    bool LoadImage(QByteArrayView image, std::span<const int> cells);

    // Cells [0, count) hold the same type and value in both records.
    bool SameCells(const TRecordBuffer& other, int count) const;
    bool SameCell(int cell, const TRecordBuffer& other) const;

private:
    // A cell's value, read by its type alone; the types apart, so that a row
    // is cleared in one stroke and a walk's window of rows stays small in the
    // caches.
    union TValue {
        qint64 Int = 0;
        double Real;
        struct {
            quint32 Offset;
            quint32 Length;
        } Span;   // of a text or blob in FBytes
    };
    void SetBytes(int cell, TCellType type, QByteArrayView bytes)
    {
        // Appended; the old bytes of a changed value stay unused until Reset.
        // When the room is short the source may lie in our own buffer.
        if (FUsed + bytes.size() > FBytes.size())
            Grow(bytes);
        else if (!bytes.isEmpty())
            std::memmove(FBytes.data() + FUsed, bytes.data(), size_t(bytes.size()));
        FTypes[cell] = type;
        TValue& v = FValues[cell];
        v.Span.Offset = quint32(FUsed);
        v.Span.Length = quint32(bytes.size());
        FUsed += bytes.size();
    }
    void Grow(QByteArrayView bytes);
    void MakeRoom(qsizetype size);
    void Compact();

    std::vector<TCellType> FTypes;
    std::vector<TValue> FValues;
    QByteArray FBytes;   // its first FUsed bytes hold the cells'; the rest is room for the next
    qsizetype FUsed = 0;
    qint64 FRowId = 0;
};

// Cells written into one run of bytes, so that a row read hands a whole row
// over through one value of the engine instead of one call per column: the
// count, each cell's type, each cell's value (a text's or blob's as offset and
// length in the bytes that follow), then the texts' and blobs' bytes.
class TRecordImage {
public:
    void Start(int cellCount);
    void SetNull(int cell) { FTypes[cell] = char(TCellType::Null); }
    void SetInteger(int cell, qint64 value) { SetValue(cell, TCellType::Integer, &value); }
    void SetFloat(int cell, double value) { SetValue(cell, TCellType::Float, &value); }
    void SetText(int cell, QByteArrayView utf8) { SetBytes(cell, TCellType::Text, utf8); }
    void SetBlob(int cell, QByteArrayView bytes) { SetBytes(cell, TCellType::Blob, bytes); }
    QByteArrayView Image() const { return QByteArrayView(FRoom.data(), FTail - FRoom.data()); }

    static constexpr qsizetype HeaderSize = sizeof(quint32);
    static constexpr qsizetype ValueSize = 8;
    static qsizetype CellsSize(qsizetype cellCount) { return HeaderSize + cellCount * (1 + ValueSize); }

private:
    // Inline, through pointers into the room: an image is written a column
    // at a time.
    void SetValue(int cell, TCellType type, const void* value)
    {
        FTypes[cell] = char(type);
        std::memcpy(FValues + cell * ValueSize, value, ValueSize);
    }
    void SetBytes(int cell, TCellType type, QByteArrayView bytes)
    {
        if (bytes.size() > FEnd - FTail)
            Grow(bytes.size());
        const quint32 span[2] = {quint32(FTail - FBytes), quint32(bytes.size())};
        if (!bytes.isEmpty())
            std::memcpy(FTail, bytes.data(), size_t(bytes.size()));
        FTail += bytes.size();
        SetValue(cell, type, span);
    }
    void Grow(qsizetype size);
    void Place(qsizetype used);

    std::vector<char> FRoom;    // the image, then room for the next
    char* FTypes = nullptr;
    char* FValues = nullptr;
    char* FBytes = nullptr;     // the first text's or blob's
    char* FTail = nullptr;      // the end of the image
    char* FEnd = nullptr;       // of the room
    int FCount = 0;
};
