#pragma once
// This connection's session among all processes that share the data file.
//
// A session is a row of the hidden session table plus a process lock on the
// slot of its id in the side file; the kernel drops the lock when the process
// ends, however it ends, so a session whose slot is free is gone and its row
// locks are cleared by whoever meets them. Row locks live in a hidden table
// (table, row id, session). Table opens are shared or exclusive process locks
// on a slot of the table's name.
//
// Opening writes nothing: the session row is written by the connection's
// first edit or transaction, so stations that open at once wait for no
// writer, and one that only reads never writes.
#include <QHash>
#include <QString>

class TDbStorage;

class TDbSession {
public:
    explicit TDbSession(TDbStorage& storage) : FStorage(storage) {}

    void Start();                 // a station of a writable file: shown in use, nothing written
    void Stop();                  // removes its row and every lock it holds
    // Writes the session row, outside a transaction (or as part of the one
    // open); -13 when the file stays busy. Nothing once registered.
    void Register();
    bool Active() const { return FId != 0; }
    qint64 Id() const { return FId; }

    // Row locks. Acquire and Release of the lock row run inside the caller's
    // write scope; Hold and Drop record the outcome once the scope committed.
    int References(const QString& table, qint64 rowId) const;  // cursors of this session editing the row
    void AcquireRow(const QString& table, qint64 rowId);    // -12 while another live session holds it
    void CheckRowFree(const QString& table, qint64 rowId);  // -12 likewise, for a delete
    void DeleteRowLock(const QString& table, qint64 rowId); // removes the lock row, whoever's
    void Hold(const QString& table, qint64 rowId);
    int Drop(const QString& table, qint64 rowId);           // references left
    void ReleaseRow(const QString& table, qint64 rowId);    // Drop, and the lock row when the last goes
    void DropTableLocks(const QString& table);
    // A rollback may have undone lock rows written or deleted inside it.
    void RestoreLocks();

    // Table opens of this connection, seen by other processes.
    void OpenTable(const QString& table, bool exclusive);   // -13 on a conflict
    void CloseTable(const QString& table, bool exclusive);

private:
    struct TOpenCount {
        int Shared = 0;
        int Exclusive = 0;
    };
    static QString RowKey(const QString& table, qint64 rowId);
    static qint64 TableSlot(const QString& table);
    bool IsAlive(qint64 session) const;
    bool LockTableExists();
    void Purge(qint64 session);
    void PurgeDeadSessions();
    void ReleasePending();

    TDbStorage& FStorage;
    bool FStarted = false;
    bool FLockTable = false;                // the row-lock table is known to exist
    qint64 FId = 0;
    QHash<QString, int> FRowLocks;          // "TABLE\nrowid" -> references
    QHash<QString, TOpenCount> FOpenTables; // upper-case name -> open cursors
    QList<QString> FPendingRelease;         // lock rows a busy file kept us from deleting
};
