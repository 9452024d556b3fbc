#pragma once
// This connection's session among all processes that share the data file.
//
// Everything a session holds is a process lock on a slot of the side file:
// being connected (shared by all), each table it has open (shared, or
// exclusive) and each row it has in edit (exclusive). The kernel drops the
// locks when the connection closes or the process ends, however it ends, so
// nothing a station leaves behind can lock out another, and neither opening,
// editing nor cancelling writes to the data file: only the post does.
#include <QHash>
#include <QString>

class TDbStorage;

class TDbSession {
public:
    explicit TDbSession(TDbStorage& storage) : FStorage(storage) {}

    void Start();                 // a station of a writable file: shown in use
    void Stop();                  // lets go of every lock it holds
    bool Active() const { return FStarted; }

    // Row locks, counted per cursor of this session that edits the row.
    int References(const QString& table, qint64 rowId) const;
    void AcquireRow(const QString& table, qint64 rowId);    // -12 while another session holds it
    void CheckRowFree(const QString& table, qint64 rowId);  // -12 likewise, for a delete
    void Hold(const QString& table, qint64 rowId);          // one more reference of an acquired row
    int Drop(const QString& table, qint64 rowId);           // references left; the lock goes with the last
    void ReleaseRow(const QString& table, qint64 rowId) { Drop(table, rowId); }
    void DropTableLocks(const QString& table);              // this session's, of a table emptied or dropped

    // Table opens of this connection, seen by other processes.
    void OpenTable(const QString& table, bool exclusive);   // -13 on a conflict
    void CloseTable(const QString& table, bool exclusive);

private:
    struct TOpenCount {
        int Shared = 0;
        int Exclusive = 0;
    };
    struct TRowLock {
        qint64 Slot = 0;
        int References = 0;
    };
    static QString RowKey(const QString& table, qint64 rowId);
    static qint64 TableSlot(const QString& table);
    static qint64 RowSlot(const QString& table, qint64 rowId);

    TDbStorage& FStorage;
    bool FStarted = false;
    QHash<QString, TRowLock> FRowLocks;     // "TABLE\nrowid" -> its slot, cursors editing it
    QHash<QString, TOpenCount> FOpenTables; // upper-case name -> open cursors
};
