/*
 * Wraps one SQLite connection: prepared statements, transactions, schema lookups and the process
 * locks of a side file. A caller gets a statement from a cache by its SQL text, binds, steps and
 * reads it, and the handle resets it when it goes. Writers first take a turn in a queue on the
 * side file and then the engine's write lock, with both waits sharing one timeout; the scope
 * classes at the end pair these steps and roll back what was not committed. Failures of the engine
 * go through Raise, which turns them into the program's own error codes.
 */
#include "platform/DbStorage.h"
#include "platform/VariantKind.h"

#include "platform/DbWriteQueue.h"
#include "platform/EngineError.h"
#include "platform/GroupFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>

namespace {

// The connection's message describes its latest failure only, so it is used just when the code
// matches; otherwise the general text for the code is taken. This also serves when there is no
// connection.
QString errorText(sqlite3* db, int resultCode)
{
    if (db && sqlite3_extended_errcode(db) == resultCode)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(resultCode));
}

} // namespace

// ---------------------------------------------------------------------------
// TDbStatement

TDbStatement::TDbStatement(TDbStorage& storage, const QByteArray& sql) : FStorage(storage)
{
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(storage.Handle(), sql.constData(), int(sql.size()), &FStmt, &tail);
    if (tail) {
        // The engine compiles the first statement only. The rest is kept without leading
        // semicolons: "SELECT 1; ; SELECT 2" leaves "SELECT 2".
        FTail = QByteArray(tail, sql.constData() + sql.size() - tail).trimmed();
        while (FTail.startsWith(';'))
            FTail = FTail.mid(1).trimmed();
    }
    if (rc != SQLITE_OK) {
        // The destructor does not run for an object whose constructor throws, so the statement is
        // let go here.
        sqlite3_finalize(FStmt);
        FStmt = nullptr;
        storage.Raise(rc);
    }
    // Blank text or a mere comment compiles without error but yields no statement.
    if (!FStmt)
        throw EEngineError(ecGeneral, QStringLiteral("Empty SQL statement"));
}

TDbStatement::~TDbStatement()
{
    sqlite3_finalize(FStmt);
}

int TDbStatement::ParamCount() const
{
    return sqlite3_bind_parameter_count(FStmt);
}

QByteArray TDbStatement::ParamName(int param) const
{
    return QByteArray(sqlite3_bind_parameter_name(FStmt, param));
}

bool TDbStatement::IsReadOnly() const
{
    return sqlite3_stmt_readonly(FStmt) != 0;
}

// Parameters count from 1, and 0 means that the statement has none of that name. The name includes
// its prefix, as in ":id".
int TDbStatement::ParamIndex(const QByteArray& name) const
{
    return sqlite3_bind_parameter_index(FStmt, name.constData());
}

void TDbStatement::BindNull(int param)
{
    sqlite3_bind_null(FStmt, param);
}

void TDbStatement::BindInteger(int param, qint64 value)
{
    sqlite3_bind_int64(FStmt, param, value);
}

void TDbStatement::BindFloat(int param, double value)
{
    sqlite3_bind_double(FStmt, param, value);
}

// A null pointer would bind NULL, so a view without data is bound as "" and stays an empty text.
// The engine copies the bytes, so the view need not outlive the call.
void TDbStatement::BindText(int param, QByteArrayView utf8)
{
    // The length is given, so NUL and every other control character is kept.
    sqlite3_bind_text64(FStmt, param, utf8.data() ? utf8.data() : "", sqlite3_uint64(utf8.size()),
                        SQLITE_TRANSIENT, SQLITE_UTF8);
}

void TDbStatement::BindText(int param, const QString& text)
{
    BindText(param, QByteArrayView(text.toUtf8()));
}

void TDbStatement::BindBlob(int param, QByteArrayView bytes)
{
    // As with text, an empty blob must not turn into NULL.
    sqlite3_bind_blob64(FStmt, param, bytes.data() ? bytes.data() : "", sqlite3_uint64(bytes.size()),
                        SQLITE_TRANSIENT);
}

void TDbStatement::BindCell(int param, const TRecordBuffer& record, int cell)
{
    switch (record.Type(cell)) {
    case TCellType::Null: BindNull(param); break;
    case TCellType::Integer: BindInteger(param, record.Integer(cell)); break;
    case TCellType::Float: BindFloat(param, record.Float(cell)); break;
    case TCellType::Text: BindText(param, record.Bytes(cell)); break;
    case TCellType::Blob: BindBlob(param, record.Bytes(cell)); break;
    }
}

// Booleans are stored as 1 or 0, and dates as the text QVariant makes of them.
void TDbStatement::BindVariant(int param, const QVariant& value)
{
    switch (VariantKind(value)) {
    case TVariantKind::Null: BindNull(param); break;
    case TVariantKind::Boolean: BindInteger(param, value.toBool() ? 1 : 0); break;
    case TVariantKind::Integer: BindInteger(param, value.toLongLong()); break;
    case TVariantKind::Float: BindFloat(param, value.toDouble()); break;
    case TVariantKind::Bytes: BindBlob(param, value.toByteArray()); break;
    case TVariantKind::Date:
    case TVariantKind::DateTime:
    case TVariantKind::Text: BindText(param, value.toString()); break;
    }
}

// Returns true with a row to read and false at the end; every failure leaves as an exception.
bool TDbStatement::Step()
{
    // The statement is not busy before its first step, so a writing statement is noted once per
    // run, not once per row it returns.
    if (!sqlite3_stmt_busy(FStmt) && !sqlite3_stmt_readonly(FStmt))
        FStorage.NoteWrite();
    const int rc = sqlite3_step(FStmt);
    // By now the engine has its lock or has given up, so a waiting mark set by the busy handler is
    // no longer needed.
    FStorage.EndReadTurn();
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // A failed step may have rolled the transaction back: what was read or
    // counted before it may no longer be stored.
    FStorage.NoteWrite();
    sqlite3_reset(FStmt);
    FStorage.Raise(rc);
}

// The engine's reset keeps the bound values. They are cleared too, so that the next user of a
// cached statement finds NULL in a parameter it does not bind.
void TDbStatement::Reset()
{
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
}

int TDbStatement::ColumnCount() const
{
    return sqlite3_column_count(FStmt);
}

QString TDbStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(FStmt, column));
}

QString TDbStatement::ColumnDeclType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(FStmt, column));
}

TCellType TDbStatement::ColumnType(int column) const
{
    switch (sqlite3_column_type(FStmt, column)) {
    case SQLITE_INTEGER: return TCellType::Integer;
    case SQLITE_FLOAT: return TCellType::Float;
    case SQLITE_TEXT: return TCellType::Text;
    case SQLITE_BLOB: return TCellType::Blob;
    default: return TCellType::Null;
    }
}

qint64 TDbStatement::ColumnInteger(int column) const
{
    return sqlite3_column_int64(FStmt, column);
}

double TDbStatement::ColumnFloat(int column) const
{
    return sqlite3_column_double(FStmt, column);
}

// The view points into the engine's memory and holds only until the next step or reset; copy what
// must last longer. The data is fetched before its length, the order the engine asks for.
QByteArrayView TDbStatement::ColumnBytes(int column) const
{
    const void* data = sqlite3_column_blob(FStmt, column);
    return QByteArrayView(static_cast<const char*>(data), sqlite3_column_bytes(FStmt, column));
}

namespace {

// Columns an image of a row takes at most: the engine's functions take up
// to 127 arguments unless it was built for more.
constexpr int DbImageColumns = 100;

// Into a record or a record image. Inlined into the loops of a row read,
// which read many columns a row.
template <typename Cells>
inline void DbReadValue(sqlite3_value* value, Cells& record, int cell)
{
    // The type is asked first, as reading a value in another form may convert it.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        record.SetInteger(cell, sqlite3_value_int64(value));
        break;
    case SQLITE_FLOAT:
        record.SetFloat(cell, sqlite3_value_double(value));
        break;
    case SQLITE_TEXT: {
        // As a blob: the stored bytes, without the copy a terminating NUL costs.
        const auto* text = static_cast<const char*>(sqlite3_value_blob(value));
        record.SetText(cell, QByteArrayView(text, sqlite3_value_bytes(value)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_value_blob(value));
        record.SetBlob(cell, QByteArrayView(blob, sqlite3_value_bytes(value)));
        break;
    }
    default:
        record.SetNull(cell);
        break;
    }
}

// Through the column's value: one call of the engine's API per column takes
// its lock, the value_ reads take none. The connection is used by one
// thread, so the unprotected value is safe to read.
inline void DbReadColumn(sqlite3_stmt* statement, int column, TRecordBuffer& record, int cell)
{
    DbReadValue(sqlite3_column_value(statement, column), record, cell);
}

// The engine's function behind TDbStorage::RecordImages: its arguments, the
// columns of a row, as one blob, copied by the engine before the next row.
void DbRecordImage(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // Works in two ways. While StepInto has set a record, the arguments go straight into its
    // cells; otherwise they are packed into an image and returned as a blob for ReadImages.
    TDbRowRead& read = *static_cast<TDbRowRead*>(sqlite3_user_data(context));
    if (read.Record) {
        // Straight into the record: no image built, copied and taken apart.
        // Its result is NULL; StepInto counts the calls.
        const size_t from = size_t(read.Calls++) * DbImageColumns;
        // A call beyond the expected cells writes nothing but has been counted, so StepInto
        // notices it. With 250 cells the calls start at 0, 100 and 200; a fourth would start at
        // 300 and return here.
        if (from + size_t(argc) > read.Cells.size())
            return;
        const int* cells = read.Cells.data() + from;
        for (int i = 0; i < argc; ++i)
            DbReadValue(argv[i], *read.Record, cells[i]);
        return;
    }
    TRecordImage& image = read.Image;
    image.Start(argc);
    for (int i = 0; i < argc; ++i)
        DbReadValue(argv[i], image, i);
    const QByteArrayView bytes = image.Image();
    sqlite3_result_blob64(context, bytes.data(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
}

constexpr char DbRecordImageFunction[] = "fw_record_image";

} // namespace

void TDbStatement::ReadColumns(TRecordBuffer& record, int first, int count, int firstCell) const
{
    sqlite3_stmt* statement = FStmt;
    for (int i = 0; i < count; ++i)
        DbReadColumn(statement, first + i, record, firstCell + i);
}

// Reads what RecordImages selected, one result column per 100 cells: 250 cells come from the
// columns first, first + 1 and first + 2. The cells must be in the order of the columns given
// there.
void TDbStatement::ReadImages(TRecordBuffer& record, int first, std::span<const int> cells) const
{
    for (size_t from = 0; from < cells.size(); from += DbImageColumns) {
        const std::span<const int> part = cells.subspan(from, std::min(cells.size() - from, size_t(DbImageColumns)));
        const int column = first + int(from / DbImageColumns);
        const auto* image = static_cast<const char*>(sqlite3_column_blob(FStmt, column));
        if (!record.LoadImage(QByteArrayView(image, sqlite3_column_bytes(FStmt, column)), part))
            throw EEngineError(ecGeneral, QStringLiteral("A row was read incomplete"));
    }
}

// Steps and reads the row in one go. The function can write into the record during the step only
// if the engine computes exactly the returned row then; for other statements the images are read
// after the step.
bool TDbStatement::StepInto(TRecordBuffer& record, int first, std::span<const int> cells)
{
    // Negative means not yet looked at. The answer is kept, so the statement's program is examined
    // once.
    if (FRowsInTurn < 0)
        FRowsInTurn = ComputesRowsInTurn() ? 1 : 0;
    if (FRowsInTurn == 0) {
        if (!Step())
            return false;
        ReadImages(record, first, cells);
        return true;
    }
    TDbRowRead& read = FStorage.FRowRead;
    read.Record = &record;
    read.Cells = cells;
    read.Calls = 0;
    // However the step ends, the record is forgotten: a later call of the function from another
    // statement must not write into it.
    const auto done = qScopeGuard([&read] { read.Record = nullptr; });
    if (!Step())
        return false;
    // Rounded up, as in RecordImages: 250 cells need (250 + 99) / 100 = 3 calls. Any other count
    // means that cells were missed or computed more than once.
    const int parts = int((cells.size() + DbImageColumns - 1) / DbImageColumns);
    if (read.Calls != parts)
        throw EEngineError(ecGeneral, QStringLiteral("A row was read incomplete"));
    return true;
}

// True when the engine computes the columns of a row as the step returns
// it: no sort or temporary table computes them for rows ahead.
bool TDbStatement::ComputesRowsInTurn()
{
    try {
        // EXPLAIN lists the program of the statement instead of running it, with the name of the
        // operation in column 1. One operation that sorts, buffers or builds an index on the way
        // is enough to say no.
        TDbStatement program(FStorage, "EXPLAIN " + QByteArray(sqlite3_sql(FStmt)));
        while (program.Step()) {
            const QByteArrayView op = program.ColumnBytes(1);
            if (op == "SorterOpen" || op == "OpenEphemeral" || op == "OpenPseudo" || op == "OpenAutoindex"
                || op == "OpenDup")
                return false;
        }
        return true;
    } catch (const EEngineError&) {
        return false; // no program to look at: images
    }
}

// ---------------------------------------------------------------------------
// TDbQuery

TDbQuery::TDbQuery(TDbStatement& statement) : FStatement(&statement)
{
    FStatement->SetInUse(true);
}

// FStatement is set from FOwned, so FOwned must be declared before it in the class.
TDbQuery::TDbQuery(std::unique_ptr<TDbStatement> owned) : FOwned(std::move(owned)), FStatement(FOwned.get())
{
    FStatement->SetInUse(true);
}

TDbQuery::~TDbQuery()
{
    // Resetting ends the statement's read even when its rows were not read to the end, so an
    // abandoned query does not keep its lock on the file. Only then may the cache hand the
    // statement out again.
    FStatement->Reset();
    FStatement->SetInUse(false);
}

// ---------------------------------------------------------------------------
// TDbStorage

TDbStorage::TDbStorage() = default;

TDbStorage::~TDbStorage()
{
    Close();
}

void TDbStorage::Open(const TDbOpenOptions& options)
{
    Close();
    FOptions = options;
    const QByteArray name = options.InMemory ? QByteArray(":memory:") : QFile::encodeName(options.FileName);
    // NOMUTEX leaves out the engine's own locking of the connection, so one thread at a time may
    // use it.
    int flags = SQLITE_OPEN_NOMUTEX | (options.ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A new data file is made for the owner and the group alone; the engine
    // gives its journals the mode of the file.
    if (!options.InMemory && !options.ReadOnly && !QFileInfo::exists(options.FileName))
        CreateGroupFile(options.FileName);
    const int rc = sqlite3_open_v2(name.constData(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message. It has to be
        // read before the handle is closed.
        const QString message = errorText(FDb, rc);
        sqlite3_close_v2(FDb);
        FDb = nullptr;
        throw EEngineError(rc, message + QStringLiteral(": ") + options.FileName);
    }
    // Unique and primary key violations can be told from other constraint failures only by the
    // extended codes.
    sqlite3_extended_result_codes(FDb, 1);
    try {
        // Takes any number of arguments. The engine keeps the address of FRowRead, so the storage
        // must stay where it is while open. DIRECTONLY keeps the function out of views and
        // triggers.
        const int imageRc = sqlite3_create_function_v2(FDb, DbRecordImageFunction, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                                                       &FRowRead, &DbRecordImage, nullptr, nullptr, nullptr);
        if (imageRc != SQLITE_OK)
            Raise(imageRc);
        // The side file first: the queue serves the settings' reads too.
        if (!options.InMemory)
            OpenSideFile();
        ApplySettings();
    } catch (...) {
        // A connection that is only half set up is not kept: the side file and its locks go too.
        Close();
        throw;
    }
}

void TDbStorage::SetBusyTimeout(int milliseconds)
{
    FOptions.BusyTimeout = milliseconds;
    FBusyLimit = milliseconds;
}

// The engine calls this with the number of calls already made for the same lock; 0 tells it to
// give up and report busy.
int TDbStorage::BusyHandler(void* storage, int count)
{
    return static_cast<TDbStorage*>(storage)->WaitWhileBusy(count) ? 1 : 0;
}

// The engine found the file locked. A reader is kept out only by a commit: it
// says it is waiting, so that the next writer whose turn comes lets it in
// first, and polls in short sleeps; it stops waiting once its statement has
// its lock. A writer (holding its turn) waits for readers to finish, in
// short sleeps.
bool TDbStorage::WaitWhileBusy(int count)
{
    if (count == 0)
        FBusySince.start();
    const qint64 left = FBusyLimit - FBusySince.elapsed();
    if (left <= 0) {
        // Kept for Raise, which puts the time into its message.
        FBusyWaited = FBusySince.elapsed();
        return false;
    }
    static constexpr int writerPauses[] = {1, 1, 2, 2, 5, 5, 10};
    static constexpr int readerPauses[] = {1, 1, 2};
    // Most reads find a gap between two commits within a few polls.
    constexpr int readerPollsUnmarked = 3;
    // Without a queue, as for a file in memory or opened read-only, the longer pauses of a writer
    // apply.
    const bool reader = FWriteQueue && !FWriteQueue->Holding();
    // The first three polls sleep 1, 1 and 2 ms, so a reader marks itself after about 4 ms.
    if (reader && count >= readerPollsUnmarked) {
        FWriteQueue->MarkReader();
        FReadTurn = true;
    }
    const auto pause = [count](const auto& pauses) { return pauses[std::min<size_t>(size_t(count), std::size(pauses) - 1)]; };
    // The last pause repeats once the list is used up, and no sleep goes beyond the time left:
    // with 3 ms left, a writer's pause of 10 becomes 3.
    sqlite3_sleep(int(std::min<qint64>(reader ? pause(readerPauses) : pause(writerPauses), left)));
    return true;
}

void TDbStorage::EndReadTurn()
{
    // FReadTurn is set only where a queue exists, so the queue needs no test here. While the turn
    // is kept, the mark outlasts single statements.
    if (FReadTurn && !FKeepReadTurn) {
        FReadTurn = false;
        FWriteQueue->UnmarkReader();
    }
}

// Keeping it lets several statements run under one mark; passing false takes the mark back at once
// if it is set.
void TDbStorage::KeepReadTurn(bool keep)
{
    FKeepReadTurn = keep;
    EndReadTurn();
}

void TDbStorage::ApplySettings()
{
    FBusyLimit = FOptions.BusyTimeout;
    // Set before the first statement, so that the settings below already wait for a busy file.
    sqlite3_busy_handler(FDb, &TDbStorage::BusyHandler, this);
    // A negative size counts KiB, not pages: 16384 KiB are 16 MiB.
    Exec("PRAGMA cache_size=-16384");
    if (FOptions.InMemory)
        return;
    if (FOptions.Exclusive)
        Exec("PRAGMA locking_mode=EXCLUSIVE");
    // A rollback journal: the file may sit on a network share, where the
    // shared memory of a write-ahead log is unsafe.
    if (!IsReadOnly())
        Exec("PRAGMA journal_mode=DELETE");
    // Reading the schema here finds a file that is no database at all.
    Exec("SELECT count(*) FROM sqlite_master");
    // Exclusive mode locks the file only when it is first used and then keeps the lock. This empty
    // transaction takes it now, so a conflict shows at the open.
    if (FOptions.Exclusive && !IsReadOnly())
        Exec("BEGIN EXCLUSIVE; COMMIT");
}

void TDbStorage::Close()
{
    FReadTurn = false;
    // The statements must be finalized before the connection closes, or the engine would keep it
    // alive behind the scenes until the last one is gone.
    FCache.clear();
    FKnownTables.clear();
    CloseSideFile();
    if (FDb) {
        sqlite3_close_v2(FDb);
        FDb = nullptr;
    }
}

// Asks the engine rather than the options: a write-protected file is opened read-only even when
// writing was asked for. Without a connection the answer is false.
bool TDbStorage::IsReadOnly() const
{
    return FDb && sqlite3_db_readonly(FDb, "main") == 1;
}

void TDbStorage::Exec(const QByteArray& sql)
{
    // The text is not examined, so anything run here counts as a write, even a plain read.
    NoteWrite();
    char* message = nullptr;
    const int rc = sqlite3_exec(FDb, sql.constData(), nullptr, nullptr, &message);
    EndReadTurn();
    if (rc != SQLITE_OK) {
        // The message belongs to the engine's allocator: it is copied, then freed before Raise
        // throws.
        const QString text = message ? QString::fromUtf8(message) : errorText(FDb, rc);
        sqlite3_free(message);
        Raise(sqlite3_extended_errcode(FDb) ? sqlite3_extended_errcode(FDb) : rc, text);
    }
}

// The transaction statements run often (a read scope per seek, a savepoint
// per post): prepared once, not parsed each time as Exec does.
void TDbStorage::Run(const QByteArray& sql)
{
    NoteWrite();
    TDbQuery statement = Query(sql);
    while (statement->Step()) {
    }
}

// One cached statement per SQL text. If a loop still reads from it when the same text is asked for
// again, the inner caller gets a statement of its own, as a shared one would lose its place and
// its bindings.
TDbQuery TDbStorage::Query(const QByteArray& sql)
{
    auto found = FCache.find(sql);
    if (found == FCache.end())
        found = FCache.emplace(sql, std::make_unique<TDbStatement>(*this, sql)).first;
    else if (found->second->InUse())
        return TDbQuery(std::make_unique<TDbStatement>(*this, sql));
    return TDbQuery(*found->second);
}

bool TDbStorage::InTransaction() const
{
    // The engine is asked each time because it may end a transaction by itself after an error,
    // which a flag kept here would miss.
    return FDb && sqlite3_get_autocommit(FDb) == 0;
}

// Inside a transaction this does nothing, and FReading then tells EndRead to leave that
// transaction alone.
void TDbStorage::BeginRead()
{
    FReading = !InTransaction();
    if (FReading) {
        // Run notes a write for whatever it runs. Opening a read changes nothing stored, so the
        // count is put back.
        const quint64 writes = FWriteCount;
        Run("BEGIN");
        FWriteCount = writes;
    }
}

void TDbStorage::EndRead()
{
    if (FReading) {
        // Cleared before the commit, so that a commit that throws does not leave the flag set.
        FReading = false;
        const quint64 writes = FWriteCount;
        Run("COMMIT");
        FWriteCount = writes;
    }
}

// The turn comes before the engine's lock, so that writers wait in the queue and not against each
// other in the engine. IMMEDIATE takes the write lock at once instead of at the first change.
void TDbStorage::BeginWrite()
{
    EnterWriteQueue();
    try {
        Run("BEGIN IMMEDIATE");
    } catch (...) {
        LeaveWriteQueue();
        throw;
    }
    // The wait for the commit gets the full timeout again.
    FBusyLimit = FOptions.BusyTimeout;
}

void TDbStorage::EndWrite(bool commit)
{
    try {
        Run(commit ? QByteArray("COMMIT") : QByteArray("ROLLBACK"));
    } catch (...) {
        // If a busy file made the commit fail, the transaction is still open and LeaveWriteQueue
        // keeps the turn. The rollback that follows then gives it on.
        LeaveWriteQueue();
        throw;
    }
    LeaveWriteQueue();
}

namespace {

[[noreturn]] void storageQueueBusy(qint64 waited)
{
    throw EEngineError(ecTableLocked, QStringLiteral("Table is locked by another user (the writes of other "
                                                     "stations kept the file busy for %1 ms)")
                                          .arg(waited));
}

} // namespace

void TDbStorage::EnterWriteQueue()
{
    FReadTurn = false;   // the queue's Enter ends the wait of a read
    QElapsedTimer waited;
    waited.start();
    if (FWriteQueue && !FWriteQueue->Enter(FOptions.BusyTimeout))
        storageQueueBusy(waited.elapsed());
    // The engine's wait gets what the queue left of the timeout.
    FBusyLimit = std::max<qint64>(0, FOptions.BusyTimeout - waited.elapsed());
}

void TDbStorage::AwaitWriter()
{
    // Inside a transaction there is nothing to wait for here, and without a queue no writer to
    // wait for.
    if (InTransaction() || !FWriteQueue)
        return;
    QElapsedTimer waited;
    waited.start();
    if (!FWriteQueue->AwaitWriter(FOptions.BusyTimeout))
        storageQueueBusy(waited.elapsed());
}

// The turn is given on once the transaction is over, however it ended.
void TDbStorage::LeaveWriteQueue()
{
    // Reached with the transaction still open after a failed commit, for example: other writers
    // must not get their turn before it ends.
    if (InTransaction())
        return;
    FBusyLimit = FOptions.BusyTimeout;
    if (FWriteQueue)
        FWriteQueue->Leave();
}

qint64 TDbStorage::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(FDb);
}

qint64 TDbStorage::Changes() const
{
    return sqlite3_changes64(FDb);
}

QString TDbStorage::VersionText() const
{
    return QStringLiteral("SQLite %1").arg(QString::fromLatin1(sqlite3_libversion()));
}

void TDbStorage::Raise(int resultCode) const
{
    Raise(resultCode, errorText(FDb, resultCode));
}

void TDbStorage::Raise(int resultCode, const QString& detail) const
{
    // The low byte is the primary code, so the extended forms of busy count as well: 517 & 0xff is
    // 5, SQLITE_BUSY.
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_BUSY && FBusyWaited > 0) {
        // Taken and cleared in one step, or a later busy error that did not wait would report this
        // time.
        const qint64 waited = std::exchange(FBusyWaited, 0);
        throw EEngineError(ecTableLocked, QStringLiteral("Table is locked by another user (other stations kept the "
                                                         "file busy for %1 ms)").arg(waited));
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw EEngineError(ecTableLocked, QStringLiteral("Table is locked by another user (%1)").arg(detail));
    if (IsUniqueViolation(resultCode))
        throw EEngineError(ecDuplicateKey, QStringLiteral("Key violation (%1)").arg(detail));
    // Other failures keep the engine's own code, which IsCorruption and IsUniqueViolation can
    // judge.
    throw EEngineError(resultCode, detail);
}

bool TDbStorage::IsCorruption(int nativeError)
{
    const int primary = nativeError & 0xff;
    return primary == SQLITE_CORRUPT;
}

bool TDbStorage::IsUniqueViolation(int nativeError)
{
    // The full codes are compared, because the primary code is the same for every kind of
    // constraint, a missing required value included.
    return nativeError == SQLITE_CONSTRAINT_UNIQUE || nativeError == SQLITE_CONSTRAINT_PRIMARYKEY;
}

// The engine changes this number with every change of the schema, so definitions kept under an
// older number are out of date.
qint64 TDbStorage::SchemaVersion()
{
    TDbQuery version = Query("PRAGMA schema_version");
    return version->Step() ? version->ColumnInteger(0) : -1;
}

// Changes when another connection has committed to the file, but not through this connection's own
// writes. Without a row the result is -1.
qint64 TDbStorage::DataVersion()
{
    TDbQuery version = Query("PRAGMA data_version");
    return version->Step() ? version->ColumnInteger(0) : -1;
}

// Gives null for a table not kept or kept under another schema version. The pointer holds until
// the table is kept again or the storage closes.
const TTableDef* TDbStorage::KnownTable(const QString& tableName, qint64 schemaVersion) const
{
    const auto known = FKnownTables.find(tableName.toLower());
    return known != FKnownTables.end() && known->second.SchemaVersion == schemaVersion ? &known->second.Def : nullptr;
}

void TDbStorage::KeepKnownTable(const QString& tableName, qint64 schemaVersion, const TTableDef& def)
{
    FKnownTables[tableName.toLower()] = {schemaVersion, def};
}

bool TDbStorage::TableExists(const QString& tableName)
{
    return !StoredTableName(tableName).isEmpty();
}

// Finds the table in any ASCII case and returns its name as spelled in the file, or an empty
// string if there is none.
QString TDbStorage::StoredTableName(const QString& tableName)
{
    TDbQuery find = Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
    find->BindText(1, tableName);
    return find->Step() ? QString::fromUtf8(find->ColumnBytes(0).toByteArray()) : QString();
}

QStringList TDbStorage::TableNames()
{
    QStringList names;
    // The engine's own tables are listed too, such as sqlite_sequence, which exists once a table
    // has an AUTOINCREMENT column.
    TDbQuery list = Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name COLLATE NOCASE");
    while (list->Step())
        names << QString::fromUtf8(list->ColumnBytes(0).toByteArray());
    return names;
}

std::vector<TDbStorage::TColumn> TDbStorage::TableColumns(const QString& tableName)
{
    std::vector<TColumn> columns;
    TDbQuery info = Query("SELECT name, type FROM pragma_table_info(?1)");
    info->BindText(1, tableName);
    while (info->Step()) {
        columns.push_back({QString::fromUtf8(info->ColumnBytes(0).toByteArray()),
                           QString::fromUtf8(info->ColumnBytes(1).toByteArray())});
    }
    return columns;
}

QStringList TDbStorage::IntegrityProblems(int maxProblems)
{
    QStringList problems;
    TDbQuery check = Query("PRAGMA integrity_check(" + QByteArray::number(maxProblems) + ")");
    while (check->Step()) {
        const QString line = QString::fromUtf8(check->ColumnBytes(0).toByteArray());
        // A sound file answers with the single row "ok", so an empty list means that nothing was
        // found.
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems;
}

void TDbStorage::RebuildIndexes()
{
    Exec("REINDEX");
}

QByteArray TDbStorage::Quote(const QString& identifier)
{
    // Built in one buffer: a table's open quotes every one of its columns.
    const QByteArray name = identifier.toUtf8();
    QByteArray quoted;
    quoted.reserve(name.size() + 2);
    quoted.append('"');
    // Copies the stretches between quotes and doubles each quote. For a"b the first round appends
    // a and two quotes, the second b, and the result is "a""b" with the outer quotes. At the last
    // stretch, from passes the end and stops the loop.
    for (qsizetype from = 0; from < name.size();) {
        qsizetype quote = name.indexOf('"', from);
        if (quote < 0)
            quote = name.size();
        quoted.append(name.constData() + from, quote - from);
        if (quote < name.size())
            quoted.append("\"\"", 2);
        from = quote + 1;
    }
    quoted.append('"');
    return quoted;
}

// Builds the select list that StepInto and ReadImages read. The columns go in as they are, so
// names must already be quoted. 250 columns become three calls with 100, 100 and 50 arguments, and
// no columns an empty text.
QByteArray TDbStorage::RecordImages(const std::vector<QByteArray>& columns)
{
    QByteArray sql;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i % DbImageColumns == 0)
            sql += (i ? "), " : "") + QByteArray(DbRecordImageFunction) + "(";
        else
            sql += ", ";
        sql += columns[i];
    }
    return columns.empty() ? sql : sql + ")";
}

// Gives the name and the type only; Required and the value limits are not part of it. The type
// names are those DeclaredType reads back, so a new field type needs an entry in both.
QByteArray TDbStorage::ColumnDefinition(const TFieldDef& field)
{
    QByteArray type;
    switch (field.Type) {
    case TFieldType::String: type = "VARCHAR(" + QByteArray::number(field.Size) + ")"; break;
    case TFieldType::Boolean: type = "BOOLEAN"; break;
    case TFieldType::Date: type = "DATE"; break;
    case TFieldType::DateTime: type = "DATETIME"; break;
    case TFieldType::Integer: type = "INTEGER"; break;
    case TFieldType::SmallInt: type = "SMALLINT"; break;
    case TFieldType::Float: type = "DOUBLE"; break;
    case TFieldType::Currency: type = "CURRENCY"; break;
    // The engine's own counter: the row id, never reused.
    case TFieldType::AutoInc: type = "INTEGER PRIMARY KEY AUTOINCREMENT"; break;
    case TFieldType::Memo: type = "TEXT"; break;
    case TFieldType::Blob: type = "BLOB"; break;
    }
    return Quote(field.Name) + ' ' + type;
}

// Reads "varchar ( 30 )" as a String of size 30, whatever the case and spacing. An AutoInc column
// is declared INTEGER and comes back as Integer. For an unknown type the result is false, with
// Size set to 0 and Type left as it was.
bool TDbStorage::DeclaredType(const QString& declType, TFieldDef& field)
{
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const QString type = declType.trimmed().toUpper();
    field.Size = 0;
    if (const auto match = varchar.match(type); match.hasMatch()) {
        field.Type = TFieldType::String;
        field.Size = match.captured(1).toInt();
        return true;
    }
    static const std::pair<const char*, TFieldType> names[] = {
        {"BOOLEAN", TFieldType::Boolean}, {"DATE", TFieldType::Date},       {"DATETIME", TFieldType::DateTime},
        {"INTEGER", TFieldType::Integer}, {"SMALLINT", TFieldType::SmallInt}, {"DOUBLE", TFieldType::Float},
        {"CURRENCY", TFieldType::Currency}, {"TEXT", TFieldType::Memo},     {"BLOB", TFieldType::Blob},
    };
    for (const auto& [name, fieldType] : names) {
        if (type == QLatin1String(name)) {
            field.Type = fieldType;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Process locks of the side file. Open-file-description locks belong to this
// storage's own descriptor: two connections of one process conflict like two
// processes, closing another descriptor of the file drops nothing, and the
// kernel releases them when the process ends, however it ends.

void TDbStorage::OpenSideFile()
{
    const QByteArray path = QFile::encodeName(FOptions.FileName + QStringLiteral("-lock"));
    int cause = 0;
    if (!IsReadOnly()) {
        FSideFile = OpenGroupFile(FOptions.FileName + QStringLiteral("-lock"), O_RDWR);
        cause = errno;   // the read-only retry must not overwrite why the file could not be made
    }
    // A read-only storage uses the lock file only if it already exists. Without one FSideFile
    // stays negative, and the slot methods then act as if nobody else were there.
    if (FSideFile < 0)
        FSideFile = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (FSideFile < 0 && !IsReadOnly())
        throw EEngineError(SQLITE_CANTOPEN, QStringLiteral("Cannot create the lock file %1: %2")
                                                 .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(strerror(cause))));
    if (FSideFile >= 0 && !IsReadOnly())
        FWriteQueue = std::make_unique<TDbWriteQueue>(FSideFile, path);
}

void TDbStorage::CloseSideFile()
{
    // The queue works on the same descriptor, so it goes first. Closing the descriptor then drops
    // the locks held through it.
    FWriteQueue.reset();
    if (FSideFile >= 0) {
        ::close(FSideFile);
        FSideFile = -1;
    }
}

// Never waits: false means that another connection holds a conflicting lock. A lock this storage
// already has on the slot is converted, not added to, which is how a table goes from exclusive
// back to shared.
bool TDbStorage::LockSlot(qint64 slot, bool exclusive)
{
    if (FSideFile < 0)
        return true;
    // Zeroed as a whole because this kind of lock requires l_pid to be 0. The locked byte need not
    // exist, so even the slots at 2^62 do not make the file grow.
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(slot);
    lock.l_len = 1;
    if (fcntl(FSideFile, F_OFD_SETLK, &lock) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES)
        return false;
    throw EEngineError(SQLITE_IOERR_LOCK, QStringLiteral("Cannot lock the lock file of %1: %2")
                                              .arg(FOptions.FileName, QString::fromLocal8Bit(strerror(errno))));
}

void TDbStorage::UnlockSlot(qint64 slot)
{
    if (FSideFile < 0)
        return;
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(slot);
    lock.l_len = 1;
    fcntl(FSideFile, F_OFD_SETLK, &lock);
}

bool TDbStorage::SlotHeldByOther(qint64 slot) const
{
    if (FSideFile < 0)
        return false;
    struct flock lock {};
    // Asks whether an exclusive lock could be had, which both shared and exclusive locks of others
    // prevent. Nothing is locked: the kernel sets the type to F_UNLCK if the way is free, and
    // ignores locks of this descriptor.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(slot);
    lock.l_len = 1;
    if (fcntl(FSideFile, F_OFD_GETLK, &lock) != 0)
        return true;   // cannot tell: never take another session's locks away
    return lock.l_type != F_UNLCK;
}

bool TDbStorage::FileInUse(const QString& dataFile)
{
    const QByteArray path = QFile::encodeName(dataFile + QStringLiteral("-lock"));
    // A descriptor of its own, so that a storage open in this same process counts as a user too.
    const int side = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (side < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;   // the whole file: any slot of any session or table
    const bool inUse = fcntl(side, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(side);
    return inUse;
}

// ---------------------------------------------------------------------------
// TDbReadScope

TDbReadScope::TDbReadScope(TDbStorage& storage, bool needed) : FStorage(storage), FNeeded(needed && !storage.InTransaction())
{
    if (FNeeded)
        FStorage.BeginRead();
}

TDbReadScope::~TDbReadScope()
{
    if (!FNeeded)
        return;
    try {
        FStorage.EndRead();
    } catch (const EDatabaseError&) {
        // A read-only transaction ends with the connection at the latest.
    }
}

// ---------------------------------------------------------------------------
// TDbWriteTurn

TDbWriteTurn::TDbWriteTurn(TDbStorage& storage) : FStorage(storage), FTaken(!storage.InTransaction())
{
    if (FTaken)
        FStorage.EnterWriteQueue();
}

TDbWriteTurn::~TDbWriteTurn()
{
    if (FTaken)
        FStorage.LeaveWriteQueue();
}

// ---------------------------------------------------------------------------
// TDbWriteScope

TDbWriteScope::TDbWriteScope(TDbStorage& storage) : FStorage(storage), FNested(storage.InTransaction())
{
    // A transaction cannot be opened inside another, so an inner scope becomes a savepoint. The
    // name may repeat at every depth, as the engine takes the innermost one of that name.
    if (FNested)
        FStorage.Run("SAVEPOINT fw_write");
    else
        FStorage.BeginWrite();
}

TDbWriteScope::~TDbWriteScope()
{
    if (!FOpen)
        return;
    try {
        if (FNested) {
            FStorage.Run("ROLLBACK TO fw_write");
            // Rolling back to a savepoint undoes the changes but leaves it in place; the release
            // removes it.
            FStorage.Run("RELEASE fw_write");
        } else {
            FStorage.EndWrite(false);
        }
    } catch (...) {
        // Already rolled back by the engine.
    }
}

// The commit of an inner scope only merges its changes into the outer one, which can still undo
// them.
void TDbWriteScope::Commit()
{
    if (FNested)
        FStorage.Run("RELEASE fw_write");
    else
        FStorage.EndWrite(true);
    // Reached only if the commit succeeded. After one that threw, the destructor still finds the
    // scope open and rolls back.
    FOpen = false;
}
