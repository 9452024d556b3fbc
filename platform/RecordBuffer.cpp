#include "platform/RecordBuffer.h"

#include "platform/EngineError.h"

#include <cstring>
#include <limits>

void TRecordBuffer::Reset(int cellCount)
{
    // A cell's other members are read by its type alone: a row read into
    // the cells of the last one needs only the types cleared.
    if (FCells.size() == size_t(cellCount)) {
        for (TCell& cell : FCells)
            cell.Type = TCellType::Null;
    } else {
        FCells.assign(size_t(cellCount), TCell{});
    }
    FUsed = 0;   // the bytes stay, as room for the next row
    FRowId = 0;
}

// Grows the buffer and puts bytes at FUsed; the source may be an earlier cell
// of this buffer, which growing it can move. Offsets are 32-bit: a record
// whose bytes would pass them keeps only the bytes of its cells.
void TRecordBuffer::Grow(QByteArrayView bytes)
{
    QByteArray copy;
    const char* begin = FBytes.constData();
    if (bytes.data() >= begin && bytes.data() < begin + FBytes.size()) {
        copy = bytes.toByteArray();
        bytes = copy;
    }
    constexpr qsizetype limit = std::numeric_limits<quint32>::max();
    if (FUsed + bytes.size() > limit)
        Compact();
    if (FUsed + bytes.size() > limit)
        throw EDatabaseError(QStringLiteral("A record's texts and blobs are larger than 4 GB"));
    // Grown by half again at least: a row read appends every text cell.
    FBytes.resize(qMin(limit, qMax(FUsed + bytes.size(), FBytes.size() + FBytes.size() / 2)));
    std::memcpy(FBytes.data() + FUsed, bytes.data(), size_t(bytes.size()));
}

void TRecordBuffer::Compact()
{
    QByteArray kept;
    for (TCell& c : FCells) {
        if (c.Type != TCellType::Text && c.Type != TCellType::Blob)
            continue;
        const quint32 offset = quint32(kept.size());
        kept.append(FBytes.constData() + c.Span.Offset, c.Span.Length);
        c.Span.Offset = offset;
    }
    FUsed = kept.size();
    FBytes = std::move(kept);
}

void TRecordBuffer::CopyCell(int cell, const TRecordBuffer& from, int fromCell)
{
    switch (from.Type(fromCell)) {
    case TCellType::Null: SetNull(cell); break;
    case TCellType::Integer: SetInteger(cell, from.Integer(fromCell)); break;
    case TCellType::Float: SetFloat(cell, from.Float(fromCell)); break;
    case TCellType::Text: SetText(cell, from.Bytes(fromCell)); break;
    case TCellType::Blob: SetBlob(cell, from.Bytes(fromCell)); break;
    }
}

bool TRecordBuffer::SameCell(int cell, const TRecordBuffer& other) const
{
    const TCell& a = FCells[cell];
    const TCell& b = other.FCells[cell];
    if (a.Type != b.Type)
        return false;
    switch (a.Type) {
    case TCellType::Null: return true;
    case TCellType::Integer: return a.Int == b.Int;
    // Bit for bit: a stored value is the value that was read.
    case TCellType::Float: return std::memcmp(&a.Real, &b.Real, sizeof a.Real) == 0;
    case TCellType::Text:
    case TCellType::Blob: return Bytes(cell) == other.Bytes(cell);
    }
    return false;
}

bool TRecordBuffer::SameCells(const TRecordBuffer& other, int count) const
{
    if (CellCount() < count || other.CellCount() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!SameCell(i, other))
            return false;
    }
    return true;
}
