#pragma once
// The row ids of a table cursor in index order (after its filter), read by one
// indexed query: the first rows when the cursor opens, all of them when first
// needed. Rows the cursor appends or whose key it changes wait as pending rows
// and are placed by binary search on their keys, compared as the storage
// orders them, the next time the order is needed.
#include "platform/RecordBuffer.h"
#include "platform/TableFilter.h"

#include <QByteArray>
#include <optional>
#include <vector>

class TDbStorage;

struct TKeyOrder {
    QByteArray Table;                     // quoted table name
    std::vector<QByteArray> Columns;      // quoted key columns, in key order
    std::vector<bool> CaseInsensitive;    // per key column
    bool Descending = false;
};

class TKeyset {
public:
    explicit TKeyset(TDbStorage& storage) : FStorage(storage) {}

    void Configure(const TKeyOrder& order, const TSqlCondition& filter);
    const TKeyOrder& Order() const { return FOrder; }

    void Invalidate();                   // everything is read again when next needed
    void LoadHead();                     // the first rows, when nothing is loaded
    void LoadAll();
    bool Complete() const { return FComplete && FPending.empty(); }
    int Size() const { return int(FRows.size()); }
    qint64 At(int position) const { return FRows[size_t(position)]; }
    int Count();                         // every row of the view, loaded or not

    int Find(qint64 rowId);              // -1 when the row is not in the view
    void Remove(int position);
    void AddPending(qint64 rowId);       // appended, or its key changed
    void ResolvePending();
    bool Matches(qint64 rowId);          // passes the filter
    bool Filtered() const { return !FFilter.Sql.isEmpty(); }

    // The first position whose key is at or after the given key values
    // (cells of key, in key order, for the first keyCount key columns).
    int LowerBound(const TRecordBuffer& key, int keyCount);
    // The key values of a row; false when the row is gone.
    bool ReadKey(qint64 rowId, TRecordBuffer& key);
    // Storage order of two keys over their first keyCount columns.
    int CompareKeys(const TRecordBuffer& a, const TRecordBuffer& b, int keyCount) const;

private:
    QByteArray SelectSql(bool countOnly) const;
    void BindFilter(class TDbStatement& statement) const;
    void Load(int limit);
    int PlacePending(qint64 rowId);
    int CompareRows(const TRecordBuffer& aKey, qint64 aRow, const TRecordBuffer& bKey, qint64 bRow) const;

    TDbStorage& FStorage;
    TKeyOrder FOrder;
    TSqlCondition FFilter;
    std::vector<qint64> FRows;
    std::vector<qint64> FPending;
    bool FLoaded = false;
    bool FComplete = false;
    std::optional<int> FCount;
};
