#include "platform/Keyset.h"

#include "platform/DbStorage.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows read when a cursor opens: enough for a screen of records.
constexpr int HeadRows = 256;
// Above this many pending rows one read of the whole order is cheaper.
constexpr size_t MaxPlacedRows = 64;

int typeRank(TCellType type)
{
    switch (type) {
    case TCellType::Null: return 0;
    case TCellType::Integer:
    case TCellType::Float: return 1;
    case TCellType::Text: return 2;
    case TCellType::Blob: return 3;
    }
    return 0;
}

int sign(long long value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

int compareNumbers(const TRecordBuffer& a, const TRecordBuffer& b, int cell)
{
    if (a.Type(cell) == TCellType::Integer && b.Type(cell) == TCellType::Integer)
        return a.Integer(cell) < b.Integer(cell) ? -1 : a.Integer(cell) > b.Integer(cell) ? 1 : 0;
    const long double x = a.Type(cell) == TCellType::Integer ? (long double)a.Integer(cell) : (long double)a.Float(cell);
    const long double y = b.Type(cell) == TCellType::Integer ? (long double)b.Integer(cell) : (long double)b.Float(cell);
    return x < y ? -1 : x > y ? 1 : 0;
}

int compareBinary(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const int c = n ? std::memcmp(a.data(), b.data(), size_t(n)) : 0;
    return c != 0 ? (c < 0 ? -1 : 1) : sign(a.size() - b.size());
}

// The storage's NOCASE collation: ASCII letters folded byte by byte, the
// comparison stopping at a NUL of the left value, then the lengths.
int compareNoCase(QByteArrayView a, QByteArrayView b)
{
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] != 0 && fold(a[i]) == fold(b[i]))
        ++i;
    if (i < n) {
        const int c = fold(a[i]) - fold(b[i]);
        if (c != 0)
            return sign(c);
    }
    return sign(a.size() - b.size());
}

int compareCells(const TRecordBuffer& a, const TRecordBuffer& b, int cell, bool caseInsensitive)
{
    const int rankA = typeRank(a.Type(cell));
    const int rankB = typeRank(b.Type(cell));
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case 1: return compareNumbers(a, b, cell);
    case 2: return caseInsensitive ? compareNoCase(a.Bytes(cell), b.Bytes(cell)) : compareBinary(a.Bytes(cell), b.Bytes(cell));
    case 3: return compareBinary(a.Bytes(cell), b.Bytes(cell));
    default: return 0;
    }
}

} // namespace

void TKeyset::Configure(const TKeyOrder& order, const TSqlCondition& filter)
{
    FOrder = order;
    FFilter = filter;
    Invalidate();
}

void TKeyset::Invalidate()
{
    FRows.clear();
    FPending.clear();
    FLoaded = false;
    FComplete = false;
    FCount.reset();
}

QByteArray TKeyset::SelectSql(bool countOnly) const
{
    QByteArray sql = countOnly ? "SELECT count(*) FROM " + FOrder.Table : "SELECT " + TDbStorage::RowId() + " FROM " + FOrder.Table;
    if (!FFilter.Sql.isEmpty())
        sql += " WHERE " + FFilter.Sql;
    if (countOnly)
        return sql;
    const QByteArray direction = FOrder.Descending ? " DESC" : "";
    sql += " ORDER BY ";
    for (size_t i = 0; i < FOrder.Columns.size(); ++i) {
        sql += FOrder.Columns[i];
        if (FOrder.CaseInsensitive[i])
            sql += TDbStorage::CaseInsensitive();
        sql += direction + ", ";
    }
    return sql + TDbStorage::RowId() + direction;
}

void TKeyset::BindFilter(TDbStatement& statement) const
{
    for (size_t i = 0; i < FFilter.Values.size(); ++i)
        statement.BindVariant(int(i + 1), FFilter.Values[i]);
}

void TKeyset::Load(int limit)
{
    FRows.clear();
    FPending.clear();
    TDbQuery select = FStorage.Query(SelectSql(false) + (limit > 0 ? " LIMIT " + QByteArray::number(limit) : QByteArray()));
    BindFilter(*select);
    while (select->Step())
        FRows.push_back(select->ColumnInteger(0));
    FLoaded = true;
    FComplete = limit <= 0 || int(FRows.size()) < limit;
    if (FComplete)
        FCount = int(FRows.size());
}

void TKeyset::LoadHead()
{
    if (!FLoaded)
        Load(HeadRows);
}

void TKeyset::LoadAll()
{
    if (!FLoaded || !FComplete)
        Load(0);
}

int TKeyset::Count()
{
    ResolvePending();
    if (FLoaded && FComplete)
        return Size();
    if (!FCount) {
        TDbQuery count = FStorage.Query(SelectSql(true));
        BindFilter(*count);
        FCount = count->Step() ? int(count->ColumnInteger(0)) : 0;
    }
    return *FCount;
}

int TKeyset::Find(qint64 rowId)
{
    ResolvePending();
    LoadHead();
    auto found = std::find(FRows.begin(), FRows.end(), rowId);
    if (found == FRows.end() && !FComplete) {
        LoadAll();
        found = std::find(FRows.begin(), FRows.end(), rowId);
    }
    return found == FRows.end() ? -1 : int(found - FRows.begin());
}

void TKeyset::Remove(int position)
{
    FRows.erase(FRows.begin() + position);
    if (FCount)
        --*FCount;
}

void TKeyset::AddPending(qint64 rowId)
{
    FPending.push_back(rowId);
    if (FCount)
        ++*FCount;
}

void TKeyset::ResolvePending()
{
    if (FPending.empty())
        return;
    if (!FLoaded || FPending.size() > MaxPlacedRows) {
        Invalidate();
        return;
    }
    const std::vector<qint64> pending = std::exchange(FPending, {});
    for (const qint64 rowId : pending) {
        if (PlacePending(rowId) < 0) {
            Invalidate();
            return;
        }
    }
}

int TKeyset::PlacePending(qint64 rowId)
{
    TRecordBuffer key;
    TRecordBuffer probe;
    if (!ReadKey(rowId, key))
        return 0;   // gone again: nothing to place
    qsizetype low = 0;
    qsizetype high = qsizetype(FRows.size());
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (!ReadKey(FRows[size_t(middle)], probe))
            return -1;
        if (CompareRows(probe, FRows[size_t(middle)], key, rowId) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // Past the loaded head the row comes with the rest of the order.
    if (low == qsizetype(FRows.size()) && !FComplete)
        return 0;
    FRows.insert(FRows.begin() + low, rowId);
    return 1;
}

bool TKeyset::Matches(qint64 rowId)
{
    if (!Filtered())
        return true;
    TDbQuery match = FStorage.Query("SELECT 1 FROM " + FOrder.Table + " WHERE " + FFilter.Sql + " AND "
                                    + TDbStorage::RowId() + " = ?");
    BindFilter(*match);
    match->BindInteger(int(FFilter.Values.size() + 1), rowId);
    return match->Step();
}

bool TKeyset::ReadKey(qint64 rowId, TRecordBuffer& key)
{
    const int keyCount = int(FOrder.Columns.size());
    key.Reset(keyCount);
    key.SetRowId(rowId);
    if (keyCount == 0)
        return true;
    QByteArray columns;
    for (const QByteArray& column : FOrder.Columns)
        columns += (columns.isEmpty() ? "" : ", ") + column;
    TDbQuery read = FStorage.Query("SELECT " + columns + " FROM " + FOrder.Table + " WHERE " + TDbStorage::RowId() + " = ?1");
    read->BindInteger(1, rowId);
    if (!read->Step())
        return false;
    read->ReadColumns(key, 0, keyCount, 0);
    return true;
}

int TKeyset::CompareKeys(const TRecordBuffer& a, const TRecordBuffer& b, int keyCount) const
{
    for (int i = 0; i < keyCount; ++i) {
        const int c = compareCells(a, b, i, FOrder.CaseInsensitive[size_t(i)]);
        if (c != 0)
            return FOrder.Descending ? -c : c;
    }
    return 0;
}

int TKeyset::CompareRows(const TRecordBuffer& aKey, qint64 aRow, const TRecordBuffer& bKey, qint64 bRow) const
{
    const int c = CompareKeys(aKey, bKey, int(FOrder.Columns.size()));
    if (c != 0)
        return c;
    const int byRow = aRow < bRow ? -1 : aRow > bRow ? 1 : 0;
    return FOrder.Descending ? -byRow : byRow;
}

int TKeyset::LowerBound(const TRecordBuffer& key, int keyCount)
{
    ResolvePending();
    LoadAll();
    TRecordBuffer probe;
    qsizetype low = 0;
    qsizetype high = qsizetype(FRows.size());
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        // A row deleted meanwhile sorts nowhere; treat it as before the key.
        if (!ReadKey(FRows[size_t(middle)], probe) || CompareKeys(probe, key, keyCount) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return int(low);
}
