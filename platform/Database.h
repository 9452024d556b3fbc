#pragma once
// A connection to one data file (or to an in-memory database): tables and their
// definitions, transactions, the integrity check, and the multi-user session
// through which other processes see this one's row locks and open tables.
//
// Every table's declared field types and sizes and every index's name, keys and
// options are kept in a catalogue of the layer's own inside the file, since the
// storage keeps none of these. Its tables, and the lock and session tables, are
// hidden from tableNames().
#include "platform/DbDefs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDbStorage;
class TDbSession;

class TDatabase {
public:
    TDatabase();
    explicit TDatabase(const QString& fileName);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // Settings, taken at the next open.
    void setFileName(const QString& fileName);
    const QString& fileName() const { return FFileName; }
    void setInMemory(bool inMemory);          // a private database that lives in memory
    bool inMemory() const { return FInMemory; }
    void setReadOnly(bool readOnly);
    bool readOnly() const { return FReadOnly; }
    void setExclusive(bool exclusive);        // no other process may open the file
    bool exclusive() const { return FExclusive; }
    void setBusyTimeout(int milliseconds);    // how long to wait for another writer; also while open
    int busyTimeout() const { return FBusyTimeout; }

    void open();                              // connect; creates a missing file unless read-only
    void close();                             // closes this database's open tables first
    bool connected() const;
    bool isReadOnly() const;                  // connected without write access

    QString versionText() const;
    bool tableExists(const QString& tableName) const;
    QStringList tableNames() const;           // user tables, sorted, internal tables hidden

    void createTable(const TTableDef& def);
    void addIndex(const QString& tableName, const TIndexDef& index);
    void dropTable(const QString& tableName);
    void emptyTable(const QString& tableName);
    TTableDef tableDef(const QString& tableName) const;   // from the catalogue

    // One transaction at a time: a nested start raises "Database is already
    // within a transaction"; commit and rollback without one do nothing.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs the engine's integrity check. On damage OnNeedRepair decides; when it
    // agrees the file is repaired and OnAfterRepair follows. True when the file
    // is sound at the end. open() runs it when the file shows damage.
    bool checkIntegrity();
    std::function<bool(TDatabase&)> OnNeedRepair;
    std::function<void(TDatabase&)> OnAfterRepair;

    // The process-wide in-memory database "MEMORY" of the in-memory tables.
    static TDatabase& memoryDatabase();

    // For the layer's own units.
    TDbStorage& storage() const;
    TDbSession& session() const;
    void registerOpenTable(class TTable* table);
    void unregisterOpenTable(class TTable* table);

private:
    void checkConnected() const;
    void checkWritable() const;
    void connectOrRepair();
    void connectStorage();
    void repair();

    QString FFileName;
    bool FInMemory = false;
    bool FReadOnly = false;
    bool FExclusive = false;
    int FBusyTimeout = 5000;
    std::unique_ptr<TDbStorage> FStorage;
    std::unique_ptr<TDbSession> FSession;
    std::vector<class TTable*> FOpenTables;
};
