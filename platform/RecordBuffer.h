#pragma once
// One record as the storage holds it: a cell per column (NULL, integer, float,
// UTF-8 text or blob) with all text and blob bytes in one shared buffer, so that
// fetching a row costs no allocation once the buffer has grown.
#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <cstring>
#include <vector>

enum class TCellType : quint8 { Null, Integer, Float, Text, Blob };

class TRecordBuffer {
public:
    void Reset(int cellCount);          // every cell NULL, bytes dropped
    int CellCount() const { return int(FCells.size()); }
    qint64 RowId() const { return FRowId; }
    void SetRowId(qint64 rowId) { FRowId = rowId; }

    TCellType Type(int cell) const { return FCells[cell].Type; }
    bool IsNull(int cell) const { return FCells[cell].Type == TCellType::Null; }
    qint64 Integer(int cell) const { return FCells[cell].Int; }
    double Float(int cell) const { return FCells[cell].Real; }
    QByteArrayView Bytes(int cell) const
    {
        const TCell& c = FCells[cell];
        if (c.Type != TCellType::Text && c.Type != TCellType::Blob)
            return {};
        return QByteArrayView(FBytes.constData() + c.Span.Offset, c.Span.Length);
    }

    // Inline: a row read sets every cell of the row.
    void SetNull(int cell) { FCells[cell].Type = TCellType::Null; }
    void SetInteger(int cell, qint64 value)
    {
        TCell& c = FCells[cell];
        c.Type = TCellType::Integer;
        c.Int = value;
    }
    void SetFloat(int cell, double value)
    {
        TCell& c = FCells[cell];
        c.Type = TCellType::Float;
        c.Real = value;
    }
    void SetText(int cell, QByteArrayView utf8) { SetBytes(cell, TCellType::Text, utf8); }
    void SetBlob(int cell, QByteArrayView bytes) { SetBytes(cell, TCellType::Blob, bytes); }
    void CopyCell(int cell, const TRecordBuffer& from, int fromCell);

    // Cells [0, count) hold the same type and value in both records.
    bool SameCells(const TRecordBuffer& other, int count) const;
    bool SameCell(int cell, const TRecordBuffer& other) const;

private:
    // A cell's value is read by its type alone. Sixteen bytes: a walk's
    // window of rows stays small in the caches.
    struct TCell {
        union {
            qint64 Int = 0;
            double Real;
            struct {
                quint32 Offset;
                quint32 Length;
            } Span;   // of a text or blob in FBytes
        };
        TCellType Type = TCellType::Null;
    };
    void SetBytes(int cell, TCellType type, QByteArrayView bytes)
    {
        // Appended; the old bytes of a changed value stay unused until Reset.
        // When the room is short the source may lie in our own buffer.
        if (FUsed + bytes.size() > FBytes.size())
            Grow(bytes);
        else if (!bytes.isEmpty())
            std::memmove(FBytes.data() + FUsed, bytes.data(), size_t(bytes.size()));
        TCell& c = FCells[cell];
        c.Type = type;
        c.Span.Offset = quint32(FUsed);
        c.Span.Length = quint32(bytes.size());
        FUsed += bytes.size();
    }
    void Grow(QByteArrayView bytes);
    void Compact();

    std::vector<TCell> FCells;
    QByteArray FBytes;   // its first FUsed bytes hold the cells'; the rest is room for the next
    qsizetype FUsed = 0;
    qint64 FRowId = 0;
};
