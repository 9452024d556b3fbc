#include "platform/DbSession.h"

#include "platform/DbStorage.h"
#include "platform/EngineError.h"

#include <QDateTime>
#include <QSysInfo>
#include <unistd.h>

namespace {

// Session slots are the session ids; table slots lie far above them, and
// above those the slot every open connection holds shared.
constexpr qint64 TableSlotBase = qint64(1) << 44;
constexpr qint64 TableSlotMask = (qint64(1) << 40) - 1;
constexpr qint64 ConnectedSlot = qint64(1) << 45;

[[noreturn]] void recordLocked()
{
    throw EEngineError(ecRecordLocked, QStringLiteral("Record is locked by another user"));
}

} // namespace

void TDbSession::Start()
{
    if (FStarted)
        return;
    // Others see the file in use from the open on.
    FStorage.LockSlot(ConnectedSlot, false);
    FStarted = true;
}

void TDbSession::Register()
{
    if (!FStarted || Active())
        return;
    TDbWriteScope scope(FStorage);
    FStorage.Exec("CREATE TABLE IF NOT EXISTS \"__fw_sessions\" ("
                  "id INTEGER PRIMARY KEY AUTOINCREMENT, host TEXT, pid INTEGER, started TEXT)");
    FStorage.Exec("CREATE TABLE IF NOT EXISTS \"__fw_locks\" ("
                  "tbl TEXT NOT NULL COLLATE NOCASE, rid INTEGER NOT NULL, session INTEGER NOT NULL, "
                  "PRIMARY KEY (tbl, rid))");
    FStorage.Exec("CREATE INDEX IF NOT EXISTS \"__fw_locks$session\" ON \"__fw_locks\" (session)");
    {
        TDbQuery insert = FStorage.Query("INSERT INTO \"__fw_sessions\" (host, pid, started) VALUES (?1, ?2, ?3)");
        insert->BindText(1, QSysInfo::machineHostName());
        insert->BindInteger(2, getpid());
        insert->BindText(3, QDateTime::currentDateTime().toString(Qt::ISODate));
        insert->Step();
    }
    FLockTable = true;
    const qint64 id = FStorage.LastInsertRowId();
    // Taken before the row becomes visible, so nobody ever sees it without its lock.
    if (!FStorage.LockSlot(id, true))
        throw EEngineError(ecGeneral, QStringLiteral("The session lock of this connection is taken"));
    FId = id;
    try {
        PurgeDeadSessions();
        scope.Commit();
    } catch (...) {
        FStorage.UnlockSlot(id);
        FId = 0;
        throw;
    }
}

void TDbSession::Stop()
{
    if (Active()) {
        try {
            TDbWriteScope scope(FStorage);
            Purge(FId);
            scope.Commit();
        } catch (const EDatabaseError&) {
            // Left behind, the rows are cleared by the next session that meets them.
        }
        FStorage.UnlockSlot(FId);
    }
    if (FStarted)
        FStorage.UnlockSlot(ConnectedSlot);
    FStarted = false;
    FId = 0;
    FRowLocks.clear();
    FPendingRelease.clear();
}

// A file no session has written to yet has no row locks.
bool TDbSession::LockTableExists()
{
    if (!FLockTable)
        FLockTable = FStorage.TableExists(QStringLiteral("__fw_locks"));
    return FLockTable;
}

QString TDbSession::RowKey(const QString& table, qint64 rowId)
{
    return table.toUpper() + QLatin1Char('\n') + QString::number(rowId);
}

qint64 TDbSession::TableSlot(const QString& table)
{
    // FNV-1a: the same slot in every process.
    quint64 hash = 1469598103934665603ull;
    for (const char byte : table.toUpper().toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ull;
    }
    return TableSlotBase + qint64(hash & quint64(TableSlotMask));
}

bool TDbSession::IsAlive(qint64 session) const
{
    return session == FId || FStorage.SlotHeldByOther(session);
}

void TDbSession::Purge(qint64 session)
{
    for (const char* sql : {"DELETE FROM \"__fw_locks\" WHERE session = ?1", "DELETE FROM \"__fw_sessions\" WHERE id = ?1"}) {
        TDbQuery purge = FStorage.Query(sql);
        purge->BindInteger(1, session);
        purge->Step();
    }
}

void TDbSession::PurgeDeadSessions()
{
    std::vector<qint64> sessions;
    {
        TDbQuery list = FStorage.Query("SELECT id FROM \"__fw_sessions\"");
        while (list->Step())
            sessions.push_back(list->ColumnInteger(0));
    }
    for (const qint64 session : sessions) {
        if (!IsAlive(session))
            Purge(session);
    }
    // Locks of sessions that never had a row (a file copied mid-edit).
    FStorage.Exec("DELETE FROM \"__fw_locks\" WHERE session NOT IN (SELECT id FROM \"__fw_sessions\")");
}

int TDbSession::References(const QString& table, qint64 rowId) const
{
    return FRowLocks.value(RowKey(table, rowId));
}

void TDbSession::CheckRowFree(const QString& table, qint64 rowId)
{
    if (!FStarted || !LockTableExists())
        return;
    TDbQuery find = FStorage.Query("SELECT session FROM \"__fw_locks\" WHERE tbl = ?1 AND rid = ?2");
    find->BindText(1, table);
    find->BindInteger(2, rowId);
    if (!find->Step())
        return;
    const qint64 holder = find->ColumnInteger(0);
    find->Reset();
    if (holder == FId)
        return;
    if (IsAlive(holder))
        recordLocked();
    Purge(holder);
}

void TDbSession::AcquireRow(const QString& table, qint64 rowId)
{
    if (!Active())
        return;
    ReleasePending();
    CheckRowFree(table, rowId);
    TDbQuery insert = FStorage.Query("INSERT OR REPLACE INTO \"__fw_locks\" (tbl, rid, session) VALUES (?1, ?2, ?3)");
    insert->BindText(1, table);
    insert->BindInteger(2, rowId);
    insert->BindInteger(3, FId);
    insert->Step();
}

void TDbSession::DeleteRowLock(const QString& table, qint64 rowId)
{
    if (!FStarted || !LockTableExists())
        return;
    TDbQuery remove = FStorage.Query("DELETE FROM \"__fw_locks\" WHERE tbl = ?1 AND rid = ?2");
    remove->BindText(1, table);
    remove->BindInteger(2, rowId);
    remove->Step();
}

void TDbSession::Hold(const QString& table, qint64 rowId)
{
    if (Active())
        ++FRowLocks[RowKey(table, rowId)];
}

int TDbSession::Drop(const QString& table, qint64 rowId)
{
    const QString key = RowKey(table, rowId);
    auto found = FRowLocks.find(key);
    if (found == FRowLocks.end())
        return 0;
    if (--found.value() > 0)
        return found.value();
    FRowLocks.erase(found);
    return 0;
}

void TDbSession::ReleaseRow(const QString& table, qint64 rowId)
{
    if (!Active() || Drop(table, rowId) > 0)
        return;
    try {
        TDbWriteScope scope(FStorage);
        DeleteRowLock(table, rowId);
        scope.Commit();
    } catch (const EDatabaseError&) {
        // The file is busy: try again with the next lock we take or at the end.
        FPendingRelease << RowKey(table, rowId);
    }
}

void TDbSession::ReleasePending()
{
    const QList<QString> pending = std::exchange(FPendingRelease, {});
    for (const QString& key : pending) {
        const qsizetype split = key.lastIndexOf(QLatin1Char('\n'));
        if (!FRowLocks.contains(key))
            DeleteRowLock(key.left(split), key.mid(split + 1).toLongLong());
    }
}

void TDbSession::DropTableLocks(const QString& table)
{
    if (!FStarted || !LockTableExists())
        return;
    TDbQuery remove = FStorage.Query("DELETE FROM \"__fw_locks\" WHERE tbl = ?1");
    remove->BindText(1, table);
    remove->Step();
    const QString prefix = table.toUpper() + QLatin1Char('\n');
    for (auto it = FRowLocks.begin(); it != FRowLocks.end();)
        it = it.key().startsWith(prefix) ? FRowLocks.erase(it) : std::next(it);
}

void TDbSession::RestoreLocks()
{
    if (!Active())
        return;
    try {
        TDbWriteScope scope(FStorage);
        TDbQuery clear = FStorage.Query("DELETE FROM \"__fw_locks\" WHERE session = ?1");
        clear->BindInteger(1, FId);
        clear->Step();
        TDbQuery insert = FStorage.Query("INSERT OR IGNORE INTO \"__fw_locks\" (tbl, rid, session) VALUES (?1, ?2, ?3)");
        for (auto it = FRowLocks.cbegin(); it != FRowLocks.cend(); ++it) {
            const qsizetype split = it.key().lastIndexOf(QLatin1Char('\n'));
            insert->Reset();
            insert->BindText(1, it.key().left(split));
            insert->BindInteger(2, it.key().mid(split + 1).toLongLong());
            insert->BindInteger(3, FId);
            insert->Step();
        }
        FPendingRelease.clear();
        scope.Commit();
    } catch (const EDatabaseError&) {
        // Post still checks the row against what was read, so nothing is lost.
    }
}

void TDbSession::OpenTable(const QString& table, bool exclusive)
{
    TOpenCount& count = FOpenTables[table.toUpper()];
    const qint64 slot = TableSlot(table);
    const bool held = count.Shared + count.Exclusive > 0;
    if (exclusive ? (count.Exclusive == 0 && !FStorage.LockSlot(slot, true))
                  : (!held && !FStorage.LockSlot(slot, false))) {
        if (!held)
            FOpenTables.remove(table.toUpper());
        throw EEngineError(ecTableLocked, QStringLiteral("Table \"%1\" is locked by another user").arg(table));
    }
    ++(exclusive ? count.Exclusive : count.Shared);
}

void TDbSession::CloseTable(const QString& table, bool exclusive)
{
    auto found = FOpenTables.find(table.toUpper());
    if (found == FOpenTables.end())
        return;
    TOpenCount& count = found.value();
    int& counter = exclusive ? count.Exclusive : count.Shared;
    if (counter > 0)
        --counter;
    const qint64 slot = TableSlot(table);
    if (count.Shared + count.Exclusive == 0) {
        FStorage.UnlockSlot(slot);
        FOpenTables.erase(found);
    } else if (count.Exclusive == 0) {
        FStorage.LockSlot(slot, false);   // back to shared, which cannot conflict
    }
}
