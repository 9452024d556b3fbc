/*
 * Connects to one storage and keeps its tables, the layer's catalogue and the session in step.
 * open() repeats connectOrRepair(), which calls connectStorage() and, on damage, checkIntegrity()
 * before a second try; close() undoes this and also clears up after a failed open. Schema changes
 * validate first, then change storage and catalogue within one write scope that ends in Commit().
 * FOpenTables holds plain pointers, through which close() and dropTable() close tables and
 * emptyTable() refreshes them. FStorage is kept across a close while FSession is destroyed, so
 * storage() and session() raise unless connected.
 */
#include "platform/Database.h"

#include "platform/DbCatalogue.h"
#include "platform/DbSession.h"
#include "platform/DbStorage.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <algorithm>

namespace {

// Pause between tries of an open that found the file busy.
constexpr unsigned long DatabaseOpenRetryMillis = 20;

// Marked noreturn because callers go on as if the check had passed: checkIndex() dereferences
// field right after its null test.
[[noreturn]] void definitionError(const TTableDef& def, const QString& problem)
{
    throw EEngineError(ecGeneral, QStringLiteral("Table \"%1\": %2").arg(def.Name, problem));
}

// Names match without regard to case. The pointer points into def.Fields, so it holds only while
// that list is unchanged; null means no such field.
const TFieldDef* findField(const TTableDef& def, const QString& name)
{
    for (const TFieldDef& field : def.Fields) {
        if (field.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

// index must be an element of def.Indexes, not a copy: the duplicate test below leaves out the
// index itself by its address, so a copy would clash with its own entry.
void checkIndex(const TTableDef& def, const TIndexDef& index)
{
    if (index.Name.trimmed().isEmpty())
        definitionError(def, QStringLiteral("an index without a name"));
    if (index.Fields.isEmpty())
        definitionError(def, QStringLiteral("index \"%1\" has no key fields").arg(index.Name));
    // Each key has to be resolved here, because createStorageIndex() later dereferences
    // findField() without a test.
    for (const QString& key : index.Fields) {
        const TFieldDef* field = findField(def, key);
        if (!field)
            definitionError(def, QStringLiteral("index \"%1\" names the unknown field \"%2\"").arg(index.Name, key));
        if (field->Type == TFieldType::Blob || field->Type == TFieldType::Memo)
            definitionError(def, QStringLiteral("index \"%1\" cannot use the field \"%2\"").arg(index.Name, key));
    }
    for (const TIndexDef& other : def.Indexes) {
        if (&other != &index && other.Name.compare(index.Name, Qt::CaseInsensitive) == 0)
            definitionError(def, QStringLiteral("the index \"%1\" exists already").arg(index.Name));
    }
}

void checkRangeDefinition(const TTableDef& def, const TFieldDef& field)
{
    // A range may have one end only. Equal ends are allowed: 5 to 5 admits one value, while 10 to
    // 5 is refused as empty.
    if (!field.MinValue && !field.MaxValue)
        return;
    if (field.Type != TFieldType::Integer && field.Type != TFieldType::SmallInt)
        definitionError(def, QStringLiteral("the field \"%1\" cannot have a range").arg(field.Name));
    if (field.MinValue && field.MaxValue && *field.MinValue > *field.MaxValue)
        definitionError(def, QStringLiteral("the range of the field \"%1\" is empty").arg(field.Name));
}

// Runs before createTable() touches the storage, so a bad definition raises with nothing written.
// The fields are checked before the indexes, whose keys are looked up among them.
void checkDefinition(const TTableDef& def)
{
    if (def.Name.trimmed().isEmpty())
        throw EEngineError(ecGeneral, QStringLiteral("A table needs a name"));
    if (DbCatalogue::IsInternalName(def.Name))
        definitionError(def, QStringLiteral("the name is reserved"));
    if (def.Fields.empty())
        definitionError(def, QStringLiteral("a table needs at least one field"));
    QSet<QString> names;
    int counters = 0;
    for (const TFieldDef& field : def.Fields) {
        if (field.Name.trimmed().isEmpty())
            definitionError(def, QStringLiteral("a field without a name"));
        // Upper case makes "Name" and "NAME" the same field, in line with findField(), which would
        // find only the first of the two.
        if (names.contains(field.Name.toUpper()))
            definitionError(def, QStringLiteral("the field \"%1\" appears twice").arg(field.Name));
        names.insert(field.Name.toUpper());
        if (field.Type == TFieldType::String && field.Size <= 0)
            definitionError(def, QStringLiteral("the text field \"%1\" needs a size").arg(field.Name));
        if (field.Type == TFieldType::AutoInc)
            ++counters;
        checkRangeDefinition(def, field);
    }
    if (counters > 1)
        definitionError(def, QStringLiteral("a table can have only one auto-increment field"));
    for (const TIndexDef& index : def.Indexes)
        checkIndex(def, index);
}

// The storage's name of an index: index names are per table, the storage's
// are per file.
QByteArray storageIndexName(const QString& table, const QString& index)
{
    // The index "ByDate" of the table "Orders" becomes Orders$ByDate, so another table can have a
    // "ByDate" of its own.
    return TDbStorage::Quote(table + QLatin1Char('$') + index);
}

// An index on the auto-increment field alone is the row order itself.
bool isRowIdIndex(const TTableDef& def, const TIndexDef& index)
{
    if (index.Fields.size() != 1)
        return false;
    const TFieldDef* field = findField(def, index.Fields.first());
    return field && TDbStorage::IsRowIdAlias(*field);
}

// Expects an index that checkIndex() has passed, and a table that already exists in the storage.
void createStorageIndex(TDbStorage& storage, const TTableDef& def, const TIndexDef& index)
{
    // No storage index is made here, but the callers still write the definition to the catalogue,
    // so the index stays listed in the table's definition.
    if (isRowIdIndex(def, index))
        return;
    QByteArray columns;
    for (const QString& key : index.Fields) {
        if (!columns.isEmpty())
            columns += ", ";
        // The column takes its spelling from the field's definition, not from the index, which may
        // differ in case.
        columns += TDbStorage::Quote(findField(def, key)->Name);
        if (index.Options & ixCaseInsensitive)
            columns += TDbStorage::CaseInsensitive();
    }
    // Either bit is enough: a primary index is unique even when ixUnique is not set.
    const bool unique = index.Options & (ixUnique | ixPrimary);
    storage.Exec(QByteArray(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + storageIndexName(def.Name, index.Name)
                 + " ON " + TDbStorage::Quote(def.Name) + " (" + columns + ")");
}

} // namespace

TDatabase::TDatabase() = default;

TDatabase::TDatabase(const QString& fileName) : FFileName(fileName) {}

TDatabase::~TDatabase()
{
    close();
}

void TDatabase::setFileName(const QString& fileName)
{
    FFileName = fileName;
}

void TDatabase::setInMemory(bool inMemory)
{
    FInMemory = inMemory;
}

void TDatabase::setReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
}

void TDatabase::setExclusive(bool exclusive)
{
    FExclusive = exclusive;
}

// The one setting that also reaches a live connection; the others are read by connectStorage()
// alone.
void TDatabase::setBusyTimeout(int milliseconds)
{
    FBusyTimeout = milliseconds;
    if (connected())
        FStorage->SetBusyTimeout(milliseconds);
}

void TDatabase::open()
{
    if (connected())
        return;
    if (!FInMemory && FFileName.isEmpty())
        throw EEngineError(ecGeneral, QStringLiteral("No database file is set"));
    // Many stations opening at once keep the file busy in turn: the open waits
    // that out as a write does. A failed open leaves nothing half connected.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            connectOrRepair();
            return;
        } catch (const EEngineError& error) {
            // Closing comes before the test, so each new try starts from a closed state and an
            // error that leaves this loop does too.
            close();
            // The time is looked at only after a failed try, so even a timeout of 0 makes one
            // attempt. With the default 5000, a busy failure at 4990 ms is tried again after the
            // pause, and one at 5000 ms is raised.
            if (error.NativeError() != ecTableLocked || waited.elapsed() >= FBusyTimeout)
                throw;
        } catch (...) {
            close();
            throw;
        }
        QThread::msleep(DatabaseOpenRetryMillis);
    }
}

// Repairs at most once: an error from the second connectStorage() goes to the caller. When the
// repair is refused, the bare throw passes on the first error, not a new one.
void TDatabase::connectOrRepair()
{
    try {
        connectStorage();
    } catch (const EEngineError& error) {
        if (!TDbStorage::IsCorruption(error.NativeError()))
            throw;
        // The damage shows before anything is opened: offer the repair, then
        // connect again.
        if (!connected() || !checkIntegrity())
            throw;
        // The failed try may have stopped before the catalogue or the session was ready, so the
        // connection is built again from the start.
        close();
        connectStorage();
    }
}

void TDatabase::connectStorage()
{
    if (!FStorage)
        FStorage = std::make_unique<TDbStorage>();
    TDbOpenOptions options;
    options.FileName = FFileName;
    options.InMemory = FInMemory;
    options.ReadOnly = FReadOnly;
    options.Exclusive = FExclusive;
    options.BusyTimeout = FBusyTimeout;
    // A read kept out by a commit goes first at the next writer's turn, for
    // every read of the open until it is done.
    FStorage->KeepReadTurn(true);
    try {
        FStorage->Open(options);
        // The session works on the open storage, so it is made after Open(). It exists for
        // read-only and in-memory databases too, where session() must still return one, but it is
        // not started for them.
        FSession = std::make_unique<TDbSession>(*FStorage);
        if (!FStorage->IsReadOnly()) {
            // Ensure() may have to write, hence only with write access. What counts is what the
            // storage reports, not FReadOnly.
            DbCatalogue::Ensure(*FStorage);
            if (!FInMemory)
                FSession->Start();
        }
    } catch (...) {
        // The storage object is used again by the next try, so its read turn has to be given back
        // on failure as well as on success.
        FStorage->KeepReadTurn(false);
        throw;
    }
    FStorage->KeepReadTurn(false);
}

// Goes from the outside in: tables, then an open transaction, then the session, then the storage
// they all use. Each step tests what is there, so it can be called on a database that is closed or
// only half opened.
void TDatabase::close()
{
    // Closing a table unregisters it, so work on a copy.
    const std::vector<TTable*> tables = FOpenTables;
    for (TTable* table : tables)
        table->Close();
    FOpenTables.clear();
    if (FStorage && FStorage->IsOpen()) {
        if (FStorage->InTransaction()) {
            // Uncommitted work is rolled back. An error in doing so is dropped, so that the
            // session is still stopped and the storage still closed.
            try {
                FStorage->EndWrite(false);
            } catch (const EDatabaseError&) {
            }
        }
        if (FSession)
            FSession->Stop();
        FStorage->Close();
    }
    FSession.reset();
}

bool TDatabase::connected() const
{
    return FStorage && FStorage->IsOpen();
}

bool TDatabase::isReadOnly() const
{
    // Asks the storage, since FReadOnly is only the setting for the next open and may have changed
    // since this one.
    return connected() && FStorage->IsReadOnly();
}

void TDatabase::checkConnected() const
{
    if (!connected())
        throw EEngineError(ecGeneral, QStringLiteral("Database %1 is not connected").arg(FInMemory ? QStringLiteral("MEMORY") : FFileName));
}

void TDatabase::checkWritable() const
{
    checkConnected();
    if (isReadOnly())
        throw EEngineError(ecGeneral, QStringLiteral("Database %1 is read-only").arg(FFileName));
}

QString TDatabase::versionText() const
{
    // Without a storage yet, a temporary one supplies the text, so this needs no connection.
    return FStorage ? FStorage->VersionText() : TDbStorage().VersionText();
}

// Internal tables are reported as absent, even when the file holds them.
bool TDatabase::tableExists(const QString& tableName) const
{
    checkConnected();
    return !DbCatalogue::IsInternalName(tableName) && FStorage->TableExists(tableName);
}

QStringList TDatabase::tableNames() const
{
    checkConnected();
    QStringList names = FStorage->TableNames();
    names.removeIf([](const QString& name) { return DbCatalogue::IsInternalName(name); });
    return names;
}

void TDatabase::createTable(const TTableDef& def)
{
    checkWritable();
    checkDefinition(def);
    if (FStorage->TableExists(def.Name))
        throw EEngineError(ecGeneral, QStringLiteral("Table \"%1\" already exists").arg(def.Name));
    QByteArray columns;
    for (const TFieldDef& field : def.Fields) {
        if (!columns.isEmpty())
            columns += ", ";
        columns += TDbStorage::ColumnDefinition(field);
    }
    // The table, its indexes and its catalogue rows share one scope, so the single Commit() below
    // covers them together. The table comes first because the index statements name it.
    TDbWriteScope scope(*FStorage);
    FStorage->Exec("CREATE TABLE " + TDbStorage::Quote(def.Name) + " (" + columns + ")");
    for (const TIndexDef& index : def.Indexes)
        createStorageIndex(*FStorage, def, index);
    DbCatalogue::WriteTable(*FStorage, def);
    scope.Commit();
}

void TDatabase::addIndex(const QString& tableName, const TIndexDef& index)
{
    checkWritable();
    TTableDef def = tableDef(tableName);
    // Added to the local copy first, so that checkIndex() gets an element of the list and compares
    // it with the indexes already there.
    def.Indexes.push_back(index);
    checkIndex(def, def.Indexes.back());
    TDbWriteScope scope(*FStorage);
    createStorageIndex(*FStorage, def, index);
    // The size already counts the new index, which gives its position from 1: a table with two
    // indexes stores the third at 3.
    DbCatalogue::WriteIndex(*FStorage, def.Name, index, int(def.Indexes.size()));
    scope.Commit();
}

void TDatabase::dropTable(const QString& tableName)
{
    checkWritable();
    // From here on the name as the storage spells it is used, whatever case the caller wrote.
    const QString stored = FStorage->StoredTableName(tableName);
    if (stored.isEmpty() || DbCatalogue::IsInternalName(stored))
        throw EEngineError(ecGeneral, QStringLiteral("Table \"%1\" does not exist").arg(tableName));
    // A copy, because closing a table takes it out of FOpenTables.
    const std::vector<TTable*> tables = FOpenTables;
    for (TTable* table : tables) {
        if (table->TableName().compare(stored, Qt::CaseInsensitive) == 0)
            table->Close();
    }
    TDbWriteScope scope(*FStorage);
    FStorage->Exec("DROP TABLE " + TDbStorage::Quote(stored));
    DbCatalogue::DropTable(*FStorage, stored);
    FSession->DropTableLocks(stored);
    scope.Commit();
}

// Deletes the rows only; the table, its indexes and its catalogue entry stay.
void TDatabase::emptyTable(const QString& tableName)
{
    checkWritable();
    const QString stored = FStorage->StoredTableName(tableName);
    if (stored.isEmpty() || DbCatalogue::IsInternalName(stored))
        throw EEngineError(ecGeneral, QStringLiteral("Table \"%1\" does not exist").arg(tableName));
    TDbWriteScope scope(*FStorage);
    FStorage->Exec("DELETE FROM " + TDbStorage::Quote(stored));
    FSession->DropTableLocks(stored);
    scope.Commit();
    // Runs after the commit, so the tables reread the emptied contents. A table in the middle of
    // an edit or insert is passed over, since only the Browse state is refreshed.
    for (TTable* table : FOpenTables) {
        if (table->TableName().compare(stored, Qt::CaseInsensitive) == 0 && table->State() == TDataSetState::Browse)
            table->Refresh();
    }
}

// Raises for an unknown table and for an internal one alike, so callers such as addIndex() need no
// test of their own.
TTableDef TDatabase::tableDef(const QString& tableName) const
{
    checkConnected();
    if (!DbCatalogue::IsInternalName(tableName)) {
        if (auto def = DbCatalogue::ReadTable(*FStorage, tableName))
            return *def;
    }
    throw EEngineError(ecGeneral, QStringLiteral("Table \"%1\" does not exist").arg(tableName));
}

void TDatabase::startTransaction()
{
    checkConnected();
    if (FStorage->InTransaction())
        throw EEngineError(ecGeneral, QStringLiteral("Database is already within a transaction"));
    FStorage->BeginWrite();
}

void TDatabase::commit()
{
    if (!inTransaction())
        return;
    // A commit kept back by readers raises -13; the transaction stays open,
    // so the caller may retry or roll back.
    FStorage->EndWrite(true);
}

void TDatabase::rollback()
{
    if (!inTransaction())
        return;
    FStorage->EndWrite(false);
}

bool TDatabase::inTransaction() const
{
    return connected() && FStorage->InTransaction();
}

// With damage found, returns false when no handler is set or the handler declines. If the repair
// fails, repair() raises, so OnAfterRepair runs only after a second check found no problems.
bool TDatabase::checkIntegrity()
{
    checkConnected();
    QStringList problems;
    try {
        problems = FStorage->IntegrityProblems();
    } catch (const EEngineError& error) {
        if (!TDbStorage::IsCorruption(error.NativeError()))
            throw;
        // Damage can also make the check itself fail. That counts as a finding, so the repair is
        // still offered; other errors are passed on.
        problems << error.Message();
    }
    if (problems.isEmpty())
        return true;
    if (!OnNeedRepair || !OnNeedRepair(*this))
        return false;
    repair();
    if (OnAfterRepair)
        OnAfterRepair(*this);
    return true;
}

void TDatabase::repair()
{
    checkWritable();
    // Damage after a crash mostly lies in the indexes, which the rows rebuild.
    FStorage->RebuildIndexes();
    const QStringList left = FStorage->IntegrityProblems();
    if (!left.isEmpty())
        throw EEngineError(ecGeneral, QStringLiteral("Database %1 could not be repaired: %2").arg(FFileName, left.first()));
}

// Made on the first call and opened again by a later call if someone has closed it; what it held
// before does not come back.
TDatabase& TDatabase::memoryDatabase()
{
    static TDatabase memory;
    if (!memory.connected()) {
        memory.setInMemory(true);
        memory.open();
    }
    return memory;
}

TDbStorage& TDatabase::storage() const
{
    checkConnected();
    return *FStorage;
}

// The reference must not be kept across close(), which destroys the session; the next open makes a
// new one.
TDbSession& TDatabase::session() const
{
    checkConnected();
    return *FSession;
}

// Registering a table twice keeps one entry. The pointer is not owned, so a table has to be
// unregistered before it is destroyed.
void TDatabase::registerOpenTable(TTable* table)
{
    if (std::find(FOpenTables.begin(), FOpenTables.end(), table) == FOpenTables.end())
        FOpenTables.push_back(table);
}

void TDatabase::unregisterOpenTable(TTable* table)
{
    FOpenTables.erase(std::remove(FOpenTables.begin(), FOpenTables.end(), table), FOpenTables.end());
}
