#include "platform/Keyset.h"

#include "platform/DbStorage.h"
#include "platform/EngineError.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The most rows one seek reads: the window of a walk. Each seek is a read
// transaction of its own, whose cost a long walk shares among this many rows.
constexpr int KeysetWindowRows = 256;
// Rows a jump reads: a selective filter shows its first row at once, and a
// walk from there reads more with each seek.
constexpr int KeysetJumpRows = 1;
// Rows of the window are shown only this soon after they were read; a later
// move reads again, so that what another user stored meanwhile is seen.
constexpr qint64 KeysetWindowMillis = 500;

// What a seek piece asks of the column after its equal prefix.
enum TKeysetRange : int {
    krNone,     // nothing: every row of the equal prefix
    krAfter,    // greater, in the storage's order (a NULL value: every non-NULL)
    krBefore,   // smaller and not NULL
    krNull,     // NULL, which sorts before every value
};

} // namespace

// A seek: the values of its leading seek columns (the key columns, then the
// row id when WithRowId), the storage direction (+1 ascending), and whether
// rows equal to all the values come first.
struct TKeyset::TSeek {
    TRecordBuffer Values;
    int Count = 0;
    bool WithRowId = false;
    bool Inclusive = true;
    bool ExactOnly = false;
    int StorageDirection = 1;
};

void TKeyset::Configure(const TKeyOrder& order, const TSqlCondition& filter)
{
    FOrder = order;
    FFilter = filter;
    Forget();
}

void TKeyset::Forget()
{
    FCount.reset();
    ForgetWindow();
}

void TKeyset::ForgetWindow()
{
    FRows.clear();
    FAt = -1;
    FLent = false;
    FAtStart = false;
    FAtEnd = false;
}

void TKeyset::BindFilter(TDbStatement& statement) const
{
    for (size_t i = 0; i < FFilter.Values.size(); ++i)
        statement.BindVariant(int(i + 1), FFilter.Values[i]);
}

void TKeyset::AppendColumnOrder(QByteArray& sql, int storageDirection) const
{
    const QByteArray direction = storageDirection < 0 ? " DESC" : "";
    sql += " ORDER BY ";
    for (size_t i = 0; i < FOrder.Columns.size(); ++i) {
        sql += FOrder.Columns[i];
        if (FOrder.CaseInsensitive[i])
            sql += TDbStorage::CaseInsensitive();
        sql += direction + ", ";
    }
    sql += TDbStorage::RowId() + direction;
}

QByteArray TKeyset::PieceSql(const TSeek& seek, int equalCount, int rangeKind) const
{
    const auto column = [&](int i) {
        if (seek.WithRowId && i == seek.Count - 1)
            return TDbStorage::RowId();
        return FOrder.Columns[size_t(i)] + (FOrder.CaseInsensitive[size_t(i)] ? TDbStorage::CaseInsensitive() : QByteArray());
    };
    QByteArrayList conditions;
    if (Filtered())
        conditions << "(" + FFilter.Sql + ")";
    for (int i = 0; i < equalCount; ++i)
        conditions << column(i) + (seek.Values.IsNull(i) ? " IS NULL" : " = ?");
    if (rangeKind == krAfter)
        conditions << column(equalCount) + (seek.Values.IsNull(equalCount) ? " >= ?" : " > ?");
    else if (rangeKind == krBefore)
        conditions << column(equalCount) + " < ?";
    else if (rangeKind == krNull)
        conditions << column(equalCount) + " IS NULL";
    QByteArray sql = "SELECT " + TDbStorage::RowId() + ", " + FOrder.SelectColumns + " FROM " + FOrder.Table;
    if (!conditions.isEmpty())
        sql += " WHERE " + conditions.join(" AND ");
    AppendColumnOrder(sql, seek.StorageDirection);
    return sql + " LIMIT ?";
}

int TKeyset::RunPiece(const TSeek& seek, int equalCount, int rangeKind, int limit, std::vector<TRecordBuffer>& rows)
{
    TDbQuery piece = FStorage.Query(PieceSql(seek, equalCount, rangeKind));
    BindFilter(*piece);
    int param = int(FFilter.Values.size());
    for (int i = 0; i < equalCount; ++i) {
        if (!seek.Values.IsNull(i))
            piece->BindCell(++param, seek.Values, i);
    }
    if (rangeKind == krAfter && seek.Values.IsNull(equalCount)) {
        // The lowest value of the column's kind: every stored value is at or above it.
        if (FOrder.TextColumns[size_t(equalCount)])
            piece->BindText(++param, QByteArrayView(""));
        else
            piece->BindFloat(++param, -INFINITY);
    } else if (rangeKind == krAfter || rangeKind == krBefore) {
        piece->BindCell(++param, seek.Values, equalCount);
    }
    piece->BindInteger(++param, limit);
    int read = 0;
    // The row is read into its place in the window; the one the end left
    // empty goes back to the spares.
    for (;;) {
        TRecordBuffer& row = rows.emplace_back(Spare());
        row.Reset(FOrder.CellCount);
        if (!ReadSelected(*piece, row, 1)) {
            FSpare.push_back(std::move(rows.back()));
            rows.pop_back();
            return read;
        }
        row.SetRowId(piece->ColumnInteger(0));
        ++read;
    }
}

// Pieces in the order of the view: the rows equal to every value, then for
// each shorter equal prefix the rows beyond the next value (and, going down,
// the NULLs that sort below it). Each piece is an indexed range.
int TKeyset::RunSeek(const TSeek& seek, int limit, std::vector<TRecordBuffer>& rows)
{
    TDbReadScope scope(FStorage, seek.Count > 0 && !seek.ExactOnly);
    int read = 0;
    if (seek.Inclusive)
        read += RunPiece(seek, seek.Count, krNone, limit, rows);
    if (seek.ExactOnly)
        return read;
    for (int j = seek.Count - 1; j >= 0 && read < limit; --j) {
        const bool keyColumn = !(seek.WithRowId && j == seek.Count - 1);
        if (seek.StorageDirection > 0) {
            read += RunPiece(seek, j, krAfter, limit - read, rows);
        } else if (!seek.Values.IsNull(j)) {
            read += RunPiece(seek, j, krBefore, limit - read, rows);
            if (keyColumn && read < limit)
                read += RunPiece(seek, j, krNull, limit - read, rows);
        }
    }
    return read;
}

// Buffers of an earlier window, whose capacity a walk reuses: a row read
// costs no allocation once the window has been read once.
TRecordBuffer TKeyset::Spare()
{
    if (FSpare.empty())
        return {};
    TRecordBuffer spare = std::move(FSpare.back());
    FSpare.pop_back();
    return spare;
}

void TKeyset::Replace(std::vector<TRecordBuffer>&& rows)
{
    for (TRecordBuffer& old : FRows) {
        if (FSpare.size() > size_t(KeysetWindowRows))
            break;
        FSpare.push_back(std::move(old));
    }
    FRows = std::move(rows);
}

bool TKeyset::Fresh() const
{
    return !FRows.empty() && FWrites == FStorage.WriteCount() && FAge.isValid() && FAge.elapsed() < KeysetWindowMillis;
}

void TKeyset::Wrote(quint64 writesBefore)
{
    if (FWrites == writesBefore)
        FWrites = FStorage.WriteCount();
}

bool TKeyset::Locate(const TRecordBuffer& current) const
{
    return Fresh() && FLent && FAt >= 0 && FAt < int(FRows.size()) && FLentRowId == current.RowId();
}

void TKeyset::Take(int slot, TRecordBuffer& current)
{
    if (FLent && FAt >= 0 && FAt < int(FRows.size()))
        std::swap(current, FRows[size_t(FAt)]);
    std::swap(current, FRows[size_t(slot)]);
    FAt = slot;
    FLent = true;
    FLentRowId = current.RowId();
}

void TKeyset::Single(const TRecordBuffer& current)
{
    FRows.resize(1);
    FAt = 0;
    FLent = true;
    FLentRowId = current.RowId();
    FAtStart = false;
    FAtEnd = false;
    // The next move reads one row, as a move after a write usually wants;
    // a walk from there reads more with each seek.
    FRun = 0;
}

// A jump: the window is what the seek read, and the cursor lands on its first
// row in the direction of the seek.
bool TKeyset::Seek(const TSeek& seek, int direction, TRecordBuffer& current)
{
    std::vector<TRecordBuffer> rows;
    const int limit = KeysetJumpRows;
    const int read = RunSeek(seek, limit, rows);
    if (read == 0)
        return false;
    Replace(std::move(rows));
    FWrites = FStorage.WriteCount();
    FAge.start();
    FLent = false;
    FRun = read;
    const bool edge = seek.Count == 0;
    const bool complete = read < limit && !seek.ExactOnly;
    FAtStart = direction > 0 ? edge : complete;
    FAtEnd = direction > 0 ? complete : edge;
    if (direction < 0)
        std::reverse(FRows.begin(), FRows.end());
    Take(direction > 0 ? 0 : int(FRows.size()) - 1, current);
    return true;
}

// A step beyond the window: the rows after (or before) from, read in a run
// that grows as the walk goes on. Current stays in the window when it is from.
bool TKeyset::SeekFrom(const TRecordBuffer& from, int direction, TRecordBuffer& current)
{
    TSeek seek;
    const int keyCount = int(FOrder.Columns.size());
    seek.Values.Reset(keyCount + 1);
    for (int i = 0; i < keyCount; ++i)
        seek.Values.CopyCell(i, from, FOrder.KeyCells[size_t(i)]);
    seek.Values.SetInteger(keyCount, from.RowId());
    seek.Count = keyCount + 1;
    seek.WithRowId = true;
    seek.Inclusive = false;
    seek.StorageDirection = FOrder.Descending ? -direction : direction;
    const int limit = std::min(KeysetWindowRows, std::max(1, FRun * 2));
    std::vector<TRecordBuffer> rows;
    rows.reserve(size_t(limit) + 2); // the slot lent to current, and the one a read past the end leaves
    const bool keepFrom = &from == &current;
    if (keepFrom)
        rows.emplace_back(Spare());   // the slot lent to current
    const int read = RunSeek(seek, limit, rows);
    const qint64 fromRowId = from.RowId();
    if (read == 0) {
        if (!keepFrom) {
            ForgetWindow();
            return false;
        }
        Single(current);
        (direction > 0 ? FAtEnd : FAtStart) = true;
    }
    FWrites = FStorage.WriteCount();
    FAge.start();
    FRun = read;
    if (read == 0)
        return false;
    if (direction < 0)
        std::reverse(rows.begin(), rows.end());
    Replace(std::move(rows));
    FLent = keepFrom;
    FAt = keepFrom ? (direction > 0 ? 0 : int(FRows.size()) - 1) : -1;
    FLentRowId = fromRowId;
    FAtStart = direction < 0 && read < limit;
    FAtEnd = direction > 0 && read < limit;
    Take(keepFrom ? FAt + direction : (direction > 0 ? 0 : int(FRows.size()) - 1), current);
    return true;
}

bool TKeyset::MoveEdge(int direction, TRecordBuffer& current)
{
    TSeek seek;
    seek.StorageDirection = FOrder.Descending ? -direction : direction;
    return Seek(seek, direction, current);
}

bool TKeyset::MoveStep(int direction, TRecordBuffer& current)
{
    if (Locate(current)) {
        const int next = FAt + direction;
        if (next >= 0 && next < int(FRows.size())) {
            Take(next, current);
            return true;
        }
        if (direction > 0 ? FAtEnd : FAtStart)
            return false;
    }
    return SeekFrom(current, direction, current);
}

bool TKeyset::MoveToKey(const TRecordBuffer& key, int keyCount, bool exact, TRecordBuffer& current)
{
    TSeek seek;
    seek.Values = key;
    seek.Count = keyCount;
    seek.ExactOnly = exact;
    seek.StorageDirection = FOrder.Descending ? -1 : 1;
    return Seek(seek, 1, current);
}

// The next row's selected columns from firstColumn on into their cells; the
// cells of columns not selected stay NULL. False when there is no next row.
bool TKeyset::ReadSelected(TDbStatement& statement, TRecordBuffer& row, int firstColumn) const
{
    return statement.StepInto(row, firstColumn, FOrder.ColumnCells);
}

bool TKeyset::ReadRow(qint64 rowId, TRecordBuffer& row)
{
    QByteArray sql = "SELECT " + FOrder.SelectColumns + " FROM " + FOrder.Table + " WHERE ";
    if (Filtered())
        sql += "(" + FFilter.Sql + ") AND ";
    TDbQuery read = FStorage.Query(sql + TDbStorage::RowId() + " = ?");
    BindFilter(*read);
    read->BindInteger(int(FFilter.Values.size() + 1), rowId);
    row.Reset(FOrder.CellCount);
    if (!ReadSelected(*read, row, 0))
        return false;
    row.SetRowId(rowId);
    return true;
}

bool TKeyset::MoveToRow(qint64 rowId, TRecordBuffer& current)
{
    TRecordBuffer row;
    if (!ReadRow(rowId, row))
        return false;
    FRows.clear();
    FRows.push_back(std::move(row));
    FWrites = FStorage.WriteCount();
    FAge.start();
    FLent = false;
    FAtStart = false;
    FAtEnd = false;
    FRun = 1;
    Take(0, current);
    return true;
}

bool TKeyset::ContainsRow(qint64 rowId)
{
    TRecordBuffer row;
    return ReadRow(rowId, row);
}

bool TKeyset::MoveOff(TRecordBuffer& current)
{
    if (Locate(current)) {
        FRows.erase(FRows.begin() + FAt);
        FLent = false;
        if (FAt < int(FRows.size())) {
            Take(FAt, current);
            return true;
        }
        if (FAtEnd && FAt > 0) {
            Take(FAt - 1, current);
            return true;
        }
        if (FAtEnd && FAtStart)
            return false;
    }
    // Current is no longer a row of the view: the window leaves it out.
    const TRecordBuffer from = current;
    return SeekFrom(from, 1, current) || SeekFrom(from, -1, current);
}

int TKeyset::Count()
{
    if (FCount && FCountWrites == FStorage.WriteCount())
        return *FCount;
    QByteArray sql = "SELECT count(*) FROM " + FOrder.Table;
    if (Filtered())
        sql += " WHERE " + FFilter.Sql;
    // The count and the file's version under one read lock: a commit of
    // another station between the two would pass unseen.
    TDbReadScope scope(FStorage);
    int rows = 0;
    {
        TDbQuery count = FStorage.Query(sql);
        BindFilter(*count);
        rows = count->Step() ? int(count->ColumnInteger(0)) : 0;
    }
    FCountVersion = FStorage.DataVersion();
    FCount = rows;
    FCountWrites = FStorage.WriteCount();
    return rows;
}

// Inside the write, which holds the file's write lock: no other station
// commits between the version read here and the write's own commit.
std::optional<int> TKeyset::CountAfterWrite(quint64 writesBefore, int delta)
{
    if (!FCount || FCountWrites != writesBefore || FStorage.DataVersion() != FCountVersion)
        return std::nullopt;
    return *FCount + delta;
}

void TKeyset::KeepCount(std::optional<int> count)
{
    if (!count)
        return;
    FCount = count;
    FCountWrites = FStorage.WriteCount();
}

void TKeyset::Posted(const TRecordBuffer& current, bool keyChanged)
{
    if (keyChanged)
        Inserted(current);
}

// Only current is known: its neighbours are read when the cursor moves.
void TKeyset::Inserted(const TRecordBuffer& current)
{
    Single(current);
    FWrites = FStorage.WriteCount();
    FAge.start();
}
