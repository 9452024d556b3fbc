#pragma once
// Where a table cursor stands, by key: the cursor holds a window of rows
// around its current one, read in index order (after its filter) by indexed
// seeks from a key and row id, never the row ids of the whole table. Every
// move beyond the window, and every jump (first, last, a key, a row), is a
// seek of a few rows; the window follows the cursor's own writes and is read
// again once it is older than a moment or another cursor of the connection
// wrote.
#include "platform/RecordBuffer.h"
#include "platform/TableFilter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <optional>
#include <vector>

class TDbStorage;
class TDbStatement;

struct TKeyOrder {
    QByteArray Table;                     // quoted table name
    // The result columns that read the data columns of ColumnCells, in its
    // order (TDbStorage::RecordImages).
    QByteArray SelectColumns;
    std::vector<int> ColumnCells;         // the record cell of each data column read
    int CellCount = 0;                    // cells of a record, calculated ones included
    std::vector<QByteArray> Columns;      // quoted key columns, in key order
    std::vector<int> KeyCells;            // record cell of each key column
    std::vector<bool> CaseInsensitive;    // per key column
    std::vector<bool> TextColumns;        // per key column: stored as text
    bool Descending = false;
};

class TKeyset {
public:
    explicit TKeyset(TDbStorage& storage) : FStorage(storage) {}

    void Configure(const TKeyOrder& order, const TSqlCondition& filter);
    const TKeyOrder& Order() const { return FOrder; }
    void SetCellCount(int cellCount) { FOrder.CellCount = cellCount; }
    bool Filtered() const { return !FFilter.Sql.isEmpty(); }

    // Moves land the row in current (swapped in) and return false, leaving
    // current as it was, when there is no such row. Direction is +1 toward
    // the end of the view, -1 toward its start.
    bool MoveEdge(int direction, TRecordBuffer& current);   // first or last
    bool MoveStep(int direction, TRecordBuffer& current);   // next or prior of current
    // The first row at or after the key (cells in key order, for the first
    // keyCount key columns); exact keeps to rows whose key equals it.
    bool MoveToKey(const TRecordBuffer& key, int keyCount, bool exact, TRecordBuffer& current);
    bool MoveToRow(qint64 rowId, TRecordBuffer& current);   // false when gone or filtered out
    // The row that took the place of current, which has left the view, else
    // the one before it.
    bool MoveOff(TRecordBuffer& current);

    bool ContainsRow(qint64 rowId);      // stored and passing the filter
    // Counted, then kept while only the cursor's own writes change the file,
    // until the next refresh.
    int Count();
    void Forget();                       // the next move reads again and counts again

    // A write of the cursor's own that changed the rows of the view by delta
    // (+1 a row added, -1 a row gone), asked before the write is committed:
    // the count it leaves, when nothing else wrote on this connection since
    // writesBefore and no other connection committed since the count; else
    // none, and the next Count counts. KeepCount takes it once committed.
    std::optional<int> CountAfterWrite(quint64 writesBefore, int delta);
    void KeepCount(std::optional<int> count);

    // The cursor wrote itself: the window keeps its rows when nothing else
    // wrote since writesBefore. A changed key or a new row leaves only current
    // in the window, whose neighbours are read when needed.
    void Wrote(quint64 writesBefore);
    void Posted(const TRecordBuffer& current, bool keyChanged);
    void Inserted(const TRecordBuffer& current);

private:
    struct TSeek;
    void AppendColumnOrder(QByteArray& sql, int storageDirection) const;
    QByteArray PieceSql(const TSeek& seek, int equalCount, int rangeKind) const;
    int RunPiece(const TSeek& seek, int equalCount, int rangeKind, int limit, std::vector<TRecordBuffer>& rows);
    int RunSeek(const TSeek& seek, int limit, std::vector<TRecordBuffer>& rows);
    void BindFilter(TDbStatement& statement) const;
    bool ReadSelected(TDbStatement& statement, TRecordBuffer& row, int firstColumn) const;
    void ForgetWindow();
    TRecordBuffer Spare();
    void Replace(std::vector<TRecordBuffer>&& rows);
    bool Fresh() const;
    bool ReadRow(qint64 rowId, TRecordBuffer& row);
    bool Locate(const TRecordBuffer& current) const;
    void Take(int slot, TRecordBuffer& current);
    bool Seek(const TSeek& seek, int direction, TRecordBuffer& current);
    bool SeekFrom(const TRecordBuffer& from, int direction, TRecordBuffer& current);
    void Single(const TRecordBuffer& current);

    TDbStorage& FStorage;
    TKeyOrder FOrder;
    TSqlCondition FFilter;
    // The window, in view order. Slot FAt is lent to the current record while
    // FLent; a gap (the current row gone) stands before slot FAt.
    std::vector<TRecordBuffer> FRows;
    std::vector<TRecordBuffer> FSpare;   // buffers of earlier windows
    int FAt = -1;
    bool FLent = false;
    qint64 FLentRowId = 0;
    bool FAtStart = false;              // the window begins with the view's first row
    bool FAtEnd = false;                // the window ends with the view's last row
    int FRun = 0;                       // rows of the last seek; a walk reads more each time
    quint64 FWrites = 0;
    QElapsedTimer FAge;
    std::optional<int> FCount;
    quint64 FCountWrites = 0;            // of this connection, when counted
    qint64 FCountVersion = -1;           // of the file by other connections, when counted
};
