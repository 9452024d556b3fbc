#include "platform/RecordBuffer.h"

#include "platform/EngineError.h"

#include <algorithm>
#include <cstring>
#include <limits>

void TRecordBuffer::Reset(int cellCount)
{
    // A cell's value is read by its type alone: a row read into the cells
    // of the last one needs only the types cleared.
    if (FTypes.size() == size_t(cellCount)) {
        std::fill(FTypes.begin(), FTypes.end(), TCellType::Null);
    } else {
        FTypes.assign(size_t(cellCount), TCellType::Null);
        FValues.assign(size_t(cellCount), TValue{});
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
    MakeRoom(bytes.size());
    std::memcpy(FBytes.data() + FUsed, bytes.data(), size_t(bytes.size()));
}

// Room for size more bytes after FUsed.
void TRecordBuffer::MakeRoom(qsizetype size)
{
    constexpr qsizetype limit = std::numeric_limits<quint32>::max();
    if (FUsed + size > limit)
        Compact();
    if (FUsed + size > limit)
        throw EDatabaseError(QStringLiteral("A record's texts and blobs are larger than 4 GB"));
    // Grown by half again at least: a row read appends every text cell.
    FBytes.resize(qMin(limit, qMax(FUsed + size, FBytes.size() + FBytes.size() / 2)));
}

bool TRecordBuffer::LoadImage(QByteArrayView image, std::span<const int> cells)
{
    static_assert(sizeof(TValue) == TRecordImage::ValueSize);
    const qsizetype count = qsizetype(cells.size());
    const qsizetype cellsSize = TRecordImage::CellsSize(count);
    quint32 imageCount = 0;
    if (image.size() < cellsSize)
        return false;
    std::memcpy(&imageCount, image.data(), sizeof imageCount);
    if (imageCount != quint32(count))
        return false;
    const QByteArrayView bytes = image.sliced(cellsSize);
    if (FUsed + bytes.size() > FBytes.size())
        MakeRoom(bytes.size());
    const quint32 base = quint32(FUsed);
    if (!bytes.isEmpty())
        std::memcpy(FBytes.data() + FUsed, bytes.data(), size_t(bytes.size()));
    FUsed += bytes.size();
    const char* types = image.data() + TRecordImage::HeaderSize;
    const char* values = types + count;
    for (qsizetype i = 0; i < count; ++i) {
        const int cell = cells[size_t(i)];
        const auto type = TCellType(types[i]);
        TValue& v = FValues[cell];
        FTypes[cell] = type;
        std::memcpy(&v, values + i * TRecordImage::ValueSize, sizeof v);
        if (type == TCellType::Text || type == TCellType::Blob)
            v.Span.Offset += base;
    }
    return true;
}

void TRecordBuffer::Compact()
{
    QByteArray kept;
    for (size_t cell = 0; cell < FTypes.size(); ++cell) {
        if (FTypes[cell] != TCellType::Text && FTypes[cell] != TCellType::Blob)
            continue;
        TValue& v = FValues[cell];
        const quint32 offset = quint32(kept.size());
        kept.append(FBytes.constData() + v.Span.Offset, v.Span.Length);
        v.Span.Offset = offset;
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
    const TCellType type = FTypes[cell];
    if (type != other.FTypes[cell])
        return false;
    const TValue& a = FValues[cell];
    const TValue& b = other.FValues[cell];
    switch (type) {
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

void TRecordImage::Start(int cellCount)
{
    FCount = cellCount;
    const qsizetype cellsSize = CellsSize(cellCount);
    if (FRoom.size() < size_t(cellsSize))
        FRoom.resize(size_t(cellsSize));
    Place(cellsSize);
    const quint32 count = quint32(cellCount);
    std::memcpy(FRoom.data(), &count, sizeof count);
    std::memset(FTypes, int(TCellType::Null), size_t(cellCount));
}

void TRecordImage::Grow(qsizetype size)
{
    const qsizetype used = FTail - FRoom.data();
    FRoom.resize(std::max(size_t(used + size), FRoom.size() + FRoom.size() / 2));
    Place(used);
}

// The pointers into the room, whose first used bytes are taken.
void TRecordImage::Place(qsizetype used)
{
    FTypes = FRoom.data() + HeaderSize;
    FValues = FTypes + FCount;
    FBytes = FValues + FCount * ValueSize;
    FTail = FRoom.data() + used;
    FEnd = FRoom.data() + FRoom.size();
}
