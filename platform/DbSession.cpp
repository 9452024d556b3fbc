/*
 * Maps a session's open tables and edited rows to locks on numbered slots of the storage's side
 * file, so that other connections run into them. A lock is taken at the first use and counted in a
 * hash after that, so several cursors of one session share it. For a row, AcquireRow comes first,
 * Hold adds a reference and Drop gives one back. Row locks need Start to have run; table opens do
 * not depend on it.
 */
#include "platform/DbSession.h"

#include "platform/DbStorage.h"
#include "platform/EngineError.h"

namespace {

// Slots of the side file: the tables' (a 40-bit hash of the name), the one
// every open connection holds shared, and the rows' (a 29-bit hash of the
// table's name above the row id's low 32 bits). The writers' queue lies
// between them.
constexpr qint64 TableSlotBase = qint64(1) << 44;
// Table slots end at 2^44 + 2^40 - 1, below the connected slot at 2^45, so no table name can hash
// onto it.
constexpr qint64 TableSlotMask = (qint64(1) << 40) - 1;
constexpr qint64 ConnectedSlot = qint64(1) << 45;
constexpr qint64 RowSlotBase = qint64(1) << 62;
constexpr quint64 RowTableMask = (quint64(1) << 29) - 1;
constexpr quint64 RowIdMask = (quint64(1) << 32) - 1;

[[noreturn]] void recordLocked()
{
    throw EEngineError(ecRecordLocked, QStringLiteral("Record is locked by another user"));
}

// FNV-1a of the upper-case name: the same in every process.
quint64 sessionNameHash(const QString& table)
{
    quint64 hash = 1469598103934665603ull;
    for (const char byte : table.toUpper().toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ull;
    }
    return hash;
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

void TDbSession::Stop()
{
    if (!FStarted)
        return;
    // Reference counts do not matter here: the row locks go even while cursors still count on
    // them.
    for (const TRowLock& lock : std::as_const(FRowLocks))
        FStorage.UnlockSlot(lock.Slot);
    FRowLocks.clear();
    FStorage.UnlockSlot(ConnectedSlot);
    FStarted = false;
}

QString TDbSession::RowKey(const QString& table, qint64 rowId)
{
    return table.toUpper() + QLatin1Char('\n') + QString::number(rowId);
}

qint64 TDbSession::TableSlot(const QString& table)
{
    return TableSlotBase + qint64(sessionNameHash(table) & quint64(TableSlotMask));
}

// The hash part reaches at most 2^61 - 2^32 and the id part 2^32 - 1, so the highest slot is 2^62
// + 2^61 - 1 and still fits a signed 64-bit offset.
qint64 TDbSession::RowSlot(const QString& table, qint64 rowId)
{
    return RowSlotBase + qint64((sessionNameHash(table) & RowTableMask) << 32) + qint64(quint64(rowId) & RowIdMask);
}

// An unknown row yields a default entry, hence 0; a row acquired but not yet held gives 0 as well.
int TDbSession::References(const QString& table, qint64 rowId) const
{
    return FRowLocks.value(RowKey(table, rowId)).References;
}

void TDbSession::CheckRowFree(const QString& table, qint64 rowId)
{
    // Only asks and takes nothing. The session's own lock on the row does not count as another's.
    if (FStarted && FStorage.SlotHeldByOther(RowSlot(table, rowId)))
        recordLocked();
}

void TDbSession::AcquireRow(const QString& table, qint64 rowId)
{
    if (!FStarted || FRowLocks.contains(RowKey(table, rowId)))
        return;
    const qint64 slot = RowSlot(table, rowId);
    if (!FStorage.LockSlot(slot, true))
        recordLocked();
    // Entered with no references: the cursor that edits the row adds its own through Hold.
    FRowLocks.insert(RowKey(table, rowId), {slot, 0});
}

void TDbSession::Hold(const QString& table, qint64 rowId)
{
    auto found = FRowLocks.find(RowKey(table, rowId));
    if (found != FRowLocks.end())
        ++found->References;
}

int TDbSession::Drop(const QString& table, qint64 rowId)
{
    auto found = FRowLocks.find(RowKey(table, rowId));
    if (found == FRowLocks.end())
        return 0;
    // A row acquired but never held goes from 0 to -1 here and is unlocked too, so a plain release
    // after AcquireRow works.
    if (--found->References > 0)
        return found->References;
    FStorage.UnlockSlot(found->Slot);
    FRowLocks.erase(found);
    return 0;
}

void TDbSession::DropTableLocks(const QString& table)
{
    // The line feed ends the name, so dropping the locks of ORD leaves those of ORDERS alone.
    const QString prefix = table.toUpper() + QLatin1Char('\n');
    for (auto it = FRowLocks.begin(); it != FRowLocks.end();) {
        if (!it.key().startsWith(prefix)) {
            ++it;
            continue;
        }
        FStorage.UnlockSlot(it->Slot);
        it = FRowLocks.erase(it);
    }
}

void TDbSession::OpenTable(const QString& table, bool exclusive)
{
    TOpenCount& count = FOpenTables[table.toUpper()];
    const qint64 slot = TableSlot(table);
    const bool held = count.Shared + count.Exclusive > 0;
    // An exclusive open needs the lock unless this session already has it exclusively; a shared
    // open needs it only when nothing is held. With one shared open, an exclusive one converts the
    // same slot's lock.
    if (exclusive ? (count.Exclusive == 0 && !FStorage.LockSlot(slot, true))
                  : (!held && !FStorage.LockSlot(slot, false))) {
        // The lookup above made an empty entry; without a lock it must not stay.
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
