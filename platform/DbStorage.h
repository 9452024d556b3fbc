#pragma once
// The storage part of the database layer: the only unit that speaks to SQLite.
// It opens the file, prepares and steps statements, maps the engine's result
// codes to EEngineError, writes the dialect-specific pieces of SQL (column
// types, collation, row id, write transactions) and holds the process locks of
// the side file through which the sessions of several processes see each other.
// Everything above it builds portable SQL from these pieces.
#include "platform/DbDefs.h"
#include "platform/RecordBuffer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TDbStorage;
class TDbWriteQueue;

class TDbStatement {
public:
    TDbStatement(TDbStorage& storage, const QByteArray& sql);
    ~TDbStatement();
    TDbStatement(const TDbStatement&) = delete;
    TDbStatement& operator=(const TDbStatement&) = delete;

    // Text after the first statement of the SQL, other than blanks and ";".
    const QByteArray& Tail() const { return FTail; }
    int ParamCount() const;
    int ParamIndex(const QByteArray& name) const;   // 0 when the statement has none
    QByteArray ParamName(int param) const;          // with its ":" prefix
    bool IsReadOnly() const;                         // changes nothing when run
    void BindNull(int param);
    void BindInteger(int param, qint64 value);
    void BindFloat(int param, double value);
    void BindText(int param, QByteArrayView utf8);
    void BindText(int param, const QString& text);
    void BindBlob(int param, QByteArrayView bytes);
    void BindCell(int param, const TRecordBuffer& record, int cell);
    void BindVariant(int param, const QVariant& value);  // QString, bool, integers, double, QByteArray

    bool Step();          // true while a row is available
    void Reset();         // ends the statement (releasing its read lock) and clears bindings
    bool InUse() const { return FInUse; }
    void SetInUse(bool inUse) { FInUse = inUse; }

    int ColumnCount() const;
    QString ColumnName(int column) const;
    QString ColumnDeclType(int column) const;
    TCellType ColumnType(int column) const;
    qint64 ColumnInteger(int column) const;
    double ColumnFloat(int column) const;
    QByteArrayView ColumnBytes(int column) const;
    // Reads columns [first, first + count) into cells [firstCell, ...).
    void ReadColumns(TRecordBuffer& record, int first, int count, int firstCell) const;
    // The images of TDbStorage::RecordImages from first on into the cells
    // given, one each.
    void ReadImages(TRecordBuffer& record, int first, std::span<const int> cells) const;
    // Step, then ReadImages; where the engine computes each row's columns as
    // the step returns it, the image function fills the cells itself.
    bool StepInto(TRecordBuffer& record, int first, std::span<const int> cells);

private:
    bool ComputesRowsInTurn();

    TDbStorage& FStorage;
    sqlite3_stmt* FStmt = nullptr;
    bool FInUse = false;
    int FRowsInTurn = -1; // ComputesRowsInTurn, once asked: 0 or 1
    QByteArray FTail;
};

// A statement borrowed from the storage's cache (or a private one while the
// cached one is in use further up the stack); reset when the handle goes.
class TDbQuery {
public:
    explicit TDbQuery(TDbStatement& statement);
    explicit TDbQuery(std::unique_ptr<TDbStatement> owned);
    ~TDbQuery();
    TDbQuery(const TDbQuery&) = delete;
    TDbQuery& operator=(const TDbQuery&) = delete;
    TDbStatement* operator->() const { return FStatement; }
    TDbStatement& operator*() const { return *FStatement; }

private:
    std::unique_ptr<TDbStatement> FOwned;
    TDbStatement* FStatement;
};

struct TDbOpenOptions {
    QString FileName;
    bool InMemory = false;
    bool ReadOnly = false;
    bool Exclusive = false;
    int BusyTimeout = 5000;
};

// Where the engine's image function puts a row: into an image, or, while
// a statement steps into a record, into the record's cells.
struct TDbRowRead {
    TRecordImage Image;
    TRecordBuffer* Record = nullptr;
    std::span<const int> Cells;
    int Calls = 0; // of the function in this step, one a part of the cells
};

class TDbStorage {
    friend class TDbStatement;

public:
    TDbStorage();
    ~TDbStorage();

    void Open(const TDbOpenOptions& options);
    void Close();
    bool IsOpen() const { return FDb != nullptr; }
    void SetBusyTimeout(int milliseconds);
    bool IsReadOnly() const;
    bool InMemory() const { return FOptions.InMemory; }
    const TDbOpenOptions& Options() const { return FOptions; }
    sqlite3* Handle() const { return FDb; }

    void Exec(const QByteArray& sql);              // statements without parameters
    void Run(const QByteArray& sql);               // one statement without parameters, prepared once
    TDbQuery Query(const QByteArray& sql);         // a cached prepared statement
    bool InTransaction() const;
    // Counts the writes made through this connection, so that copies of rows
    // read before a write can tell they may be stale.
    quint64 WriteCount() const { return FWriteCount; }
    void NoteWrite() { ++FWriteCount; }
    // Several reads under one read lock: a transaction of their own outside
    // the user's transaction, nothing inside it.
    void BeginRead();
    void EndRead();
    qint64 LastInsertRowId() const;
    qint64 Changes() const;
    QString VersionText() const;

    // Raises the EEngineError of a result code; the busy codes become -13.
    [[noreturn]] void Raise(int resultCode) const;
    [[noreturn]] void Raise(int resultCode, const QString& detail) const;
    static bool IsCorruption(int nativeError);
    static bool IsUniqueViolation(int nativeError);

    // The schema as the engine keeps it. Its version changes with every
    // change of the schema, by any connection.
    qint64 SchemaVersion();
    // Changes when another connection, of any process, commits a change to
    // the file; this connection's own commits leave it as it was.
    qint64 DataVersion();
    // Table definitions the catalogue read, kept under the schema version
    // they were read at; forgotten when the storage closes.
    const TTableDef* KnownTable(const QString& tableName, qint64 schemaVersion) const;
    void KeepKnownTable(const QString& tableName, qint64 schemaVersion, const TTableDef& def);
    bool TableExists(const QString& tableName);
    QString StoredTableName(const QString& tableName);   // as created; empty when missing
    QStringList TableNames();                            // every table, internal ones included
    struct TColumn {
        QString Name;
        QString DeclType;
    };
    std::vector<TColumn> TableColumns(const QString& tableName);

    // The engine's integrity check: empty when the file is sound.
    QStringList IntegrityProblems(int maxProblems = 10);
    void RebuildIndexes();

    // Dialect pieces.
    static QByteArray Quote(const QString& identifier);
    static QByteArray RowId() { return "rowid"; }
    static QByteArray CaseInsensitive() { return " COLLATE NOCASE"; }
    // The result columns that read the quoted columns as images of a row, a
    // few engine calls a row instead of one a column; read with ReadImages.
    static QByteArray RecordImages(const std::vector<QByteArray>& columns);
    static QByteArray ColumnDefinition(const TFieldDef& field);
    static bool DeclaredType(const QString& declType, TFieldDef& field);  // back from ColumnDefinition
    static bool IsRowIdAlias(const TFieldDef& field) { return field.Type == TFieldType::AutoInc; }

    // A write transaction: this connection's turn among the file's writers,
    // then the engine's write lock, the two waited for within the busy
    // timeout; -13 when it runs out. EndWrite commits or rolls back and gives
    // the turn on; a commit kept back by readers raises -13 and keeps both.
    void BeginWrite();
    void EndWrite(bool commit);
    // The turn alone, for a statement that writes on its own outside a
    // transaction (TDbWriteTurn); the turn ends with no transaction open.
    void EnterWriteQueue();
    void LeaveWriteQueue();
    // Outside a transaction, waits within the busy timeout for the writer
    // whose turn it is now (-13 when it runs out), without a turn of its own:
    // for a read that must not overlap another station's write.
    void AwaitWriter();
    // A busy read says it waits (see WaitWhileBusy) until its step is done,
    // or, kept, until it is no longer kept: the reads of an open go first
    // at every writer's turn until the open is done.
    void EndReadTurn();
    void KeepReadTurn(bool keep);

    // Process locks on slots of the side file. A lock lives as long as this
    // storage is open (or until released) and dies with the process, however
    // it ends. Without a side file (memory, read-only without one) every call
    // succeeds and no other holder is ever seen.
    bool HasSideFile() const { return FSideFile >= 0; }
    bool LockSlot(qint64 slot, bool exclusive);     // false when another holder conflicts
    void UnlockSlot(qint64 slot);
    bool SlotHeldByOther(qint64 slot) const;
    // True while a connection (of any process, this one's included) holds a
    // lock on the side file of that data file: someone has it open. A file
    // without a side file is not in use.
    static bool FileInUse(const QString& dataFile);

private:
    void OpenSideFile();
    void CloseSideFile();
    void ApplySettings();
    static int BusyHandler(void* storage, int count);
    bool WaitWhileBusy(int count);

    sqlite3* FDb = nullptr;
    TDbOpenOptions FOptions;
    int FSideFile = -1;
    std::unique_ptr<TDbWriteQueue> FWriteQueue;
    qint64 FBusyLimit = 5000;     // how long the engine's wait may last now
    QElapsedTimer FBusySince;
    mutable qint64 FBusyWaited = 0;   // of the last wait the engine gave up, for its error
    bool FReadTurn = false;
    bool FKeepReadTurn = false;
    quint64 FWriteCount = 0;
    bool FReading = false;
    TDbRowRead FRowRead;   // of the row the engine's image function is reading
    std::unordered_map<QByteArray, std::unique_ptr<TDbStatement>> FCache;
    struct TKnownTable {
        qint64 SchemaVersion = -1;
        TTableDef Def;
    };
    std::unordered_map<QString, TKnownTable> FKnownTables;   // by lower-case name
};

// Several reads under one read lock (BeginRead/EndRead), ended however the
// reads end; needed false, it does nothing.
class TDbReadScope {
public:
    explicit TDbReadScope(TDbStorage& storage, bool needed = true);
    ~TDbReadScope();
    TDbReadScope(const TDbReadScope&) = delete;
    TDbReadScope& operator=(const TDbReadScope&) = delete;

private:
    TDbStorage& FStorage;
    bool FNeeded;
};

// A turn among the file's writers for one statement that writes on its own;
// nothing inside a transaction, which holds its turn already.
class TDbWriteTurn {
public:
    explicit TDbWriteTurn(TDbStorage& storage);
    ~TDbWriteTurn();
    TDbWriteTurn(const TDbWriteTurn&) = delete;
    TDbWriteTurn& operator=(const TDbWriteTurn&) = delete;

private:
    TDbStorage& FStorage;
    bool FTaken;
};

// A write made atomic: a transaction of its own outside the user's
// transaction, a savepoint inside it. Rolled back unless committed.
class TDbWriteScope {
public:
    explicit TDbWriteScope(TDbStorage& storage);
    ~TDbWriteScope();
    TDbWriteScope(const TDbWriteScope&) = delete;
    TDbWriteScope& operator=(const TDbWriteScope&) = delete;
    void Commit();

private:
    TDbStorage& FStorage;
    bool FNested;
    bool FOpen = true;
};
