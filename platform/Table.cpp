/*
 * Implements a table dataset over SQL: a cursor moves through a keyset in index order, and single
 * rows are fetched and written by row id. DoOpen builds the TTableCursor that holds this state
 * until DoClose. ApplyOrderAndFilter turns the chosen index, filter and read fields into the
 * keyset's configuration, on opening and after each change of the view. Moves pass through Landed,
 * which keeps the cursor's row id in step with the current record. An edit holds its row and
 * compares it with the stored one when it starts and again when it is posted; the keyset's count
 * is updated only after a write has been committed.
 */
#include "platform/Table.h"

#include "platform/Database.h"
#include "platform/DbSession.h"
#include "platform/DbStorage.h"
#include "platform/FieldValue.h"
#include "platform/Keyset.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

// The state of an open table: its definition, its prepared SQL, its keyset and
// the row the cursor stands on.
class TTableCursor {
public:
    TTableCursor(TDatabase& database, const TTableDef& def)
        : Storage(database.storage()), Session(database.session()), Def(def), Table(TDbStorage::Quote(def.Name)),
          Keys(Storage)
    {
        // Columns follow the definition's order, so column i of a fetch and parameter i + 1 of an
        // insert belong to field i.
        QByteArray columns;
        for (size_t i = 0; i < def.Fields.size(); ++i) {
            columns += (i ? ", " : "") + TDbStorage::Quote(def.Fields[i].Name);
            // This field is the row id under another name: UpdateSql leaves it out and PostInsert
            // fills it from the new row id.
            if (TDbStorage::IsRowIdAlias(def.Fields[i]))
                AutoIncField = int(i);
        }
        Columns = columns;
    }

    TDbStorage& Storage;
    TDbSession& Session;
    // The cursor's own copy. Index points into its Indexes, so it must not be altered or replaced
    // while the table is open.
    TTableDef Def;
    QByteArray Table;
    QByteArray Columns;

    // The statements of a write, built when first used: a table opened to be
    // read needs none of them.
    const QByteArray& FetchSql()
    {
        if (FFetchSql.isEmpty())
            FFetchSql = "SELECT " + Columns + " FROM " + Table + WhereRow(1);
        return FFetchSql;
    }
    const QByteArray& InsertSql()
    {
        if (FInsertSql.isEmpty()) {
            QByteArray params;
            for (size_t i = 0; i < Def.Fields.size(); ++i)
                params += (i ? ", ?" : "?") + QByteArray::number(qint64(i + 1));
            FInsertSql = "INSERT INTO " + Table + " (" + Columns + ") VALUES (" + params + ")";
        }
        return FInsertSql;
    }
    const QByteArray& UpdateSql()
    {
        if (FUpdateSql.isEmpty()) {
            QByteArray assignments;
            // Counts the assigned fields, not all fields. With fields ID, NAME, CITY and ID as the
            // counter, NAME gets ?1, CITY ?2 and the row id ?3; bindRecord counts the same way.
            int param = 0;
            for (size_t i = 0; i < Def.Fields.size(); ++i) {
                if (int(i) == AutoIncField)
                    continue;
                if (param++)
                    assignments += ", ";
                assignments += TDbStorage::Quote(Def.Fields[i].Name) + " = ?" + QByteArray::number(param);
            }
            FUpdateSql = "UPDATE " + Table + " SET " + assignments + WhereRow(param + 1);
        }
        return FUpdateSql;
    }
    const QByteArray& DeleteSql()
    {
        if (FDeleteSql.isEmpty())
            FDeleteSql = "DELETE FROM " + Table + WhereRow(1);
        return FDeleteSql;
    }

    std::unique_ptr<TDbStatement> FetchStatement;
    std::unique_ptr<TDbStatement> InsertStatement;
    std::unique_ptr<TDbStatement> UpdateStatement;

    // The cursor's own prepared statements, made on first use.
    TDbQuery Use(std::unique_ptr<TDbStatement>& statement, const QByteArray& sql)
    {
        if (!statement)
            statement = std::make_unique<TDbStatement>(Storage, sql);
        // A kept statement that is still in use is left alone, and the caller gets a fresh one
        // owned by its query, so a nested use does not disturb the outer one.
        if (statement->InUse())
            return TDbQuery(std::make_unique<TDbStatement>(Storage, sql));
        return TDbQuery(*statement);
    }
    // -1 when there is none; no field position equals it, so the loops then skip nothing.
    int AutoIncField = -1;
    // Null when no index name is set and the table has no primary index; key searches are then
    // refused.
    const TIndexDef* Index = nullptr;
    std::vector<int> KeyFields;   // field positions of the current index's keys
    TKeyset Keys;
    qint64 RowId = 0;             // of the current record
    // The row as CheckStoredRow last found it in storage; DoEdit shows it when the loaded values
    // were stale.
    TRecordBuffer Scratch;

private:
    static QByteArray WhereRow(int param) { return " WHERE " + TDbStorage::RowId() + " = ?" + QByteArray::number(param); }

    QByteArray FFetchSql;
    QByteArray FInsertSql;
    QByteArray FUpdateSql;
    QByteArray FDeleteSql;
};

namespace {

[[noreturn]] void recordDeleted()
{
    throw EEngineError(ecRecordDeleted, QStringLiteral("Record was deleted by another user"));
}

[[noreturn]] void recordModified()
{
    throw EEngineError(ecRecordModified, QStringLiteral("Record was modified by another user"));
}

// Names match without regard to case. An unknown name gives -1, and the caller decides whether
// that is an error.
int fieldPosition(const TTableDef& def, const QString& name)
{
    for (size_t i = 0; i < def.Fields.size(); ++i) {
        if (def.Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The engine names the columns of a failed unique index; the user is told
// which index it was.
[[noreturn]] void duplicateKey(const TTableDef& def, const EEngineError& error)
{
    // Takes the column list out of the engine's message: "failed: Orders.CustNo, Orders.LineNo)"
    // becomes CUSTNO and LINENO. If the message has another shape the list stays empty.
    static const QRegularExpression columnList(QStringLiteral("failed: (.*)\\)"));
    QStringList columns;
    const auto match = columnList.match(error.Message());
    for (const QString& column : match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts))
        columns << column.section(QLatin1Char('.'), -1).toUpper();
    for (const TIndexDef& index : def.Indexes) {
        QStringList keys;
        for (const QString& key : index.Fields)
            keys << key.toUpper();
        // The index must have exactly these fields in this order. Without a match the general
        // message below is used.
        if ((index.Options & (ixUnique | ixPrimary)) && keys == columns)
            throw EEngineError(ecDuplicateKey, QStringLiteral("Key violation: the key of index %1 of table %2 is already in use")
                                                   .arg(index.Name, def.Name));
    }
    throw EEngineError(ecDuplicateKey, QStringLiteral("Key violation: the key is already in use in table %1").arg(def.Name));
}

// Parameter numbers run on without a gap over the skipped field, as UpdateSql numbers them; a
// skipField of -1 binds every field.
void bindRecord(TDbStatement& statement, const TRecordBuffer& record, int fieldCount, int skipField)
{
    int param = 0;
    for (int i = 0; i < fieldCount; ++i) {
        if (i != skipField)
            statement.BindCell(++param, record, i);
    }
}

} // namespace

TTable::TTable(TDatabase* database) : FDatabase(database) {}

TTable::~TTable()
{
    Close();
}

void TTable::CheckClosed(const char* what) const
{
    if (Active())
        throw EDatabaseError(QStringLiteral("%1: cannot change the %2 of an open table").arg(DisplayName(), QLatin1String(what)));
}

void TTable::SetDatabase(TDatabase* database)
{
    CheckClosed("database");
    FDatabase = database;
}

void TTable::SetTableName(const QString& tableName)
{
    CheckClosed("table name");
    FTableName = tableName;
}

void TTable::SetReadOnly(bool readOnly)
{
    // Allowed while the table is open, since CanModify reads the flag each time it is asked.
    FReadOnly = readOnly;
}

void TTable::SetExclusive(bool exclusive)
{
    // DoClose passes this flag to the session again, so it must still be what DoOpen passed.
    CheckClosed("exclusive mode");
    FExclusive = exclusive;
}

bool TTable::Exists() const
{
    return FDatabase && FDatabase->connected() && FDatabase->tableExists(FTableName);
}

bool TTable::CanModify() const
{
    return Active() && !FReadOnly && !FDatabase->isReadOnly();
}

const TTableDef& TTable::Definition() const
{
    CheckActive();
    return FCursor->Def;
}

QString TTable::DisplayName() const
{
    return FTableName.isEmpty() ? QStringLiteral("Table") : FTableName;
}

QStringList TTable::IndexFields() const
{
    CheckActive();
    return FCursor->Index ? FCursor->Index->Fields : QStringList();
}

// ---------------------------------------------------------------------------
// Order and filter

// A setting of the view changed while open: the view is made again and the
// cursor stays on its record; a setting that cannot be applied is put back.
template <typename Value>
void TTable::ChangeView(Value& setting, const Value& value)
{
    // On a closed table the value is only kept; DoOpen applies it.
    if (!Active()) {
        setting = value;
        return;
    }
    // Comes before the setting is touched, so a refusal here leaves it as it was.
    CheckBrowseMode();
    const Value previous = setting;
    setting = value;
    try {
        ApplyOrderAndFilter();
    } catch (...) {
        // The failed attempt may already have changed the cursor's index and key fields, so the
        // view is built again from the old setting before the error goes on.
        setting = previous;
        ApplyOrderAndFilter();
        throw;
    }
    StayOnRecord();
}

void TTable::SetIndexName(const QString& indexName) { ChangeView(FIndexName, indexName); }

void TTable::SetReadFields(const QStringList& fields) { ChangeView(FReadFields, fields); }

// The same record after the order or the fields read changed.
void TTable::StayOnRecord()
{
    if (!HasRecord())
        return;
    TKeyset& keys = Keys();
    // If the record is not found in the new view, the cursor goes to the first row. Only when that
    // fails too is there no current record.
    const bool found = Landed(keys.MoveToRow(FCursor->RowId, CurrentRecord()) || keys.MoveEdge(1, CurrentRecord()));
    SetPosition(found, !found, !found);
    NotifyDataChange(nullptr);
}

bool TTable::ReadsField(const QString& name) const
{
    CheckActive();
    const int position = fieldPosition(FCursor->Def, name);
    if (position < 0)
        return false;
    // Asks the order in use rather than FReadFields, so key fields that ReadCells added count as
    // read.
    const std::vector<int>& cells = FCursor->Keys.Order().ColumnCells;
    return cells.empty() || std::find(cells.cbegin(), cells.cend(), position) != cells.cend();
}

// The cells of the named fields and of the index's keys, in record order;
// empty when every field is read.
std::vector<int> TTable::ReadCells() const
{
    const TTableCursor& cursor = *FCursor;
    std::vector<int> cells;
    if (FReadFields.isEmpty())
        return cells;
    for (const QString& name : FReadFields) {
        const int position = fieldPosition(cursor.Def, name);
        if (position < 0)
            throw EDatabaseError(QStringLiteral("%1: field '%2' not found").arg(DisplayName(), name));
        cells.push_back(position);
    }
    // Key fields are read even when not named. Named fields at 4 and 1 with keys at 0 and 1 give
    // 4, 1, 0, 1, which end as 0, 1, 4. SelectIndex must have filled KeyFields before.
    cells.insert(cells.end(), cursor.KeyFields.cbegin(), cursor.KeyFields.cend());
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

// A record with fields left unread would store them empty.
void TTable::CheckAllFieldsRead() const
{
    // Any list blocks writing, even one that names every field.
    if (!FReadFields.isEmpty())
        throw EDatabaseError(QStringLiteral("%1 reads some of its fields only and cannot be changed").arg(DisplayName()));
}

void TTable::SetFilter(const QString& filter)
{
    const QString previous = FFilter;
    FFilter = filter;
    // While filtering is off the text is only kept, and the view and cursor stay as they are.
    if (FFiltered)
        Refilter([&] { FFilter = previous; });
}

void TTable::SetFiltered(bool filtered)
{
    // Setting the same value again returns here, as Refilter would send the cursor back to the
    // first row.
    if (FFiltered == filtered)
        return;
    FFiltered = filtered;
    Refilter([&] { FFiltered = !filtered; });
}

void TTable::SetFilterOptions(unsigned options)
{
    const unsigned previous = FFilterOptions;
    FFilterOptions = options;
    if (FFiltered)
        Refilter([&] { FFilterOptions = previous; });
}

// A filter that cannot be applied is refused and the view keeps the last one.
void TTable::Refilter(const std::function<void()>& restore)
{
    if (!Active())
        return;
    CheckBrowseMode();
    try {
        ApplyOrderAndFilter();
        // Unlike a change of index, a new filter starts at the first row.
        First();
    } catch (...) {
        // The old setting must be back first, because ApplyOrderAndFilter reads it from the
        // members.
        restore();
        ApplyOrderAndFilter();
        First();
        throw;
    }
}

// With no name set, the first primary index is taken, and a table without one simply gets no
// index. A name that is set must exist.
void TTable::SelectIndex()
{
    TTableCursor& cursor = *FCursor;
    cursor.Index = nullptr;
    for (const TIndexDef& index : cursor.Def.Indexes) {
        const bool wanted = FIndexName.isEmpty() ? (index.Options & ixPrimary) != 0
                                                 : index.Name.compare(FIndexName, Qt::CaseInsensitive) == 0;
        if (wanted) {
            cursor.Index = &index;
            break;
        }
    }
    if (!cursor.Index && !FIndexName.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: index '%2' not found").arg(DisplayName(), FIndexName));
    cursor.KeyFields.clear();
    if (cursor.Index) {
        for (const QString& key : cursor.Index->Fields)
            cursor.KeyFields.push_back(fieldPosition(cursor.Def, key));
    }
}

void TTable::ApplyOrderAndFilter()
{
    TTableCursor& cursor = *FCursor;
    // Comes first: ReadCells and the key columns below rely on the index and KeyFields it sets.
    SelectIndex();
    TKeyOrder order;
    order.Table = cursor.Table;
    const int dataFieldCount = int(cursor.Def.Fields.size());
    // Covers the cells beyond the stored fields as well. During DoOpen the data fields are not
    // handed over yet, so FieldCount may be too small and the definition's count is the lower
    // bound.
    order.CellCount = std::max(FieldCount(), dataFieldCount);
    order.ColumnCells = ReadCells();
    // An empty list means that every field is read, so all positions are filled in here.
    if (order.ColumnCells.empty()) {
        for (int cell = 0; cell < dataFieldCount; ++cell)
            order.ColumnCells.push_back(cell);
    }
    // The last column first: the engine then reads a row's header once, not
    // once more for each column further on (a third less work a row).
    std::reverse(order.ColumnCells.begin(), order.ColumnCells.end());
    // Built from the reversed list, so that each selected column still pairs with its cell: fields
    // 0, 1, 2 are selected and stored as 2, 1, 0.
    std::vector<QByteArray> columns;
    for (const int cell : order.ColumnCells)
        columns.push_back(TDbStorage::Quote(cursor.Def.Fields[size_t(cell)].Name));
    order.SelectColumns = TDbStorage::RecordImages(columns);
    if (cursor.Index) {
        // The four lists run in parallel: entry n of each describes the n-th key field of the
        // index.
        for (const int field : cursor.KeyFields) {
            const TFieldDef& def = cursor.Def.Fields[size_t(field)];
            order.Columns.push_back(TDbStorage::Quote(def.Name));
            order.KeyCells.push_back(field);
            order.CaseInsensitive.push_back((cursor.Index->Options & ixCaseInsensitive) != 0);
            order.TextColumns.push_back(def.Type == TFieldType::String || def.Type == TFieldType::Memo);
        }
        order.Descending = (cursor.Index->Options & ixDescending) != 0;
    }
    TSqlCondition condition;
    // With filtering off the condition stays as constructed, whatever text FFilter holds.
    if (FFiltered)
        condition = TableFilter::Translate(FFilter, cursor.Def, FFilterOptions & foCaseInsensitive,
                                           !(FFilterOptions & foNoPartialCompare));
    cursor.Keys.Configure(order, condition);
}

// ---------------------------------------------------------------------------
// Opening and closing

void TTable::DoOpen(std::vector<TFieldDef>& dataFields)
{
    if (!FDatabase)
        throw EDatabaseError(QStringLiteral("%1: no database is set").arg(DisplayName()));
    if (FTableName.isEmpty())
        throw EDatabaseError(QStringLiteral("No table name is set"));
    const TTableDef def = FDatabase->tableDef(FTableName);
    // Comes before the cursor is built, so a failure below has to close it again, under the same
    // name and mode.
    FDatabase->session().OpenTable(def.Name, FExclusive);
    try {
        FCursor = std::make_unique<TTableCursor>(*FDatabase, def);
        ApplyOrderAndFilter();
    } catch (...) {
        FCursor.reset();
        FDatabase->session().CloseTable(def.Name, FExclusive);
        throw;
    }
    dataFields = def.Fields;
    // Comes last, so that only a table that opened completely is registered.
    FDatabase->registerOpenTable(this);
}

void TTable::DoClose()
{
    if (!FCursor)
        return;
    FDatabase->unregisterOpenTable(this);
    // After the connection is gone the session is not called, but the cursor is still freed.
    if (FDatabase->connected())
        FDatabase->session().CloseTable(FCursor->Def.Name, FExclusive);
    // Freed last, because the table name passed to the session belongs to the cursor.
    FCursor.reset();
}

// ---------------------------------------------------------------------------
// Reading rows

bool TTable::Fetch(qint64 rowId, TRecordBuffer& record)
{
    TTableCursor& cursor = *FCursor;
    record.Reset(FieldCount());
    TDbQuery fetch = cursor.Use(cursor.FetchStatement, cursor.FetchSql());
    fetch->BindInteger(1, rowId);
    if (!fetch->Step())
        return false;
    // Reads all stored fields, whatever FReadFields says, into cells that start at 0. Cells after
    // them keep what Reset gave them.
    fetch->ReadColumns(record, 0, DataFieldCount(), 0);
    record.SetRowId(rowId);
    return true;
}

TKeyset& TTable::Keys()
{
    // The cell count is passed again before each move, since the order may have been configured
    // before all fields were known.
    FCursor->Keys.SetCellCount(FieldCount());
    return FCursor->Keys;
}

// The cursor's row id follows every move that lands.
bool TTable::Landed(bool moved)
{
    // A move that fails leaves the row id on the last row reached.
    if (moved)
        FCursor->RowId = CurrentRecord().RowId();
    return moved;
}

bool TTable::DoFirst()
{
    // In MoveEdge 1 means the first row and -1 the last; in MoveStep they mean the next and the
    // prior one.
    return Landed(Keys().MoveEdge(1, CurrentRecord()));
}

bool TTable::DoLast()
{
    return Landed(Keys().MoveEdge(-1, CurrentRecord()));
}

bool TTable::DoNext()
{
    return Landed(Keys().MoveStep(1, CurrentRecord()));
}

bool TTable::DoPrior()
{
    return Landed(Keys().MoveStep(-1, CurrentRecord()));
}

int TTable::DoRecordCount()
{
    return FCursor->Keys.Count();
}

bool TTable::DoRefresh()
{
    TKeyset& keys = Keys();
    // Must come before the moves below, so that they do not work from what the keyset remembered.
    keys.Forget();
    if (!HasRecord())
        return Landed(keys.MoveEdge(1, CurrentRecord()));
    // If the row is gone from the view, the cursor moves off to a neighbour instead of jumping to
    // the first row.
    return Landed(keys.MoveToRow(FCursor->RowId, CurrentRecord()) || keys.MoveOff(CurrentRecord()));
}

// ---------------------------------------------------------------------------
// Editing

TTable::TRowCheckResult TTable::CheckStoredRow()
{
    TTableCursor& cursor = *FCursor;
    if (!Fetch(cursor.RowId, cursor.Scratch))
        return TRowCheckResult::Deleted;
    // Compares with the record as loaded, not with the edited values, so a difference means that
    // someone else wrote the row. Each stored field takes part, which is why partly read records
    // are refused earlier.
    return cursor.Scratch.SameCells(CurrentRecord(), DataFieldCount()) ? TRowCheckResult::Same : TRowCheckResult::Modified;
}

void TTable::DoEdit()
{
    CheckAllFieldsRead();
    TTableCursor& cursor = *FCursor;
    const QString& table = cursor.Def.Name;
    // The lock first: what another station stored before it is found below,
    // and nothing after it.
    cursor.Session.AcquireRow(table, cursor.RowId);
    cursor.Session.Hold(table, cursor.RowId);
    TRowCheckResult check;
    try {
        // A file another station is writing is a table lock: the check waits
        // for the writer of the moment, not for a turn behind every writer
        // queued, which would make each edit cost a second wait in the queue.
        cursor.Storage.AwaitWriter();
        check = CheckStoredRow();
    } catch (...) {
        // Without this a failed check would leave the row held although no edit began.
        cursor.Session.Drop(table, cursor.RowId);
        throw;
    }
    // The hold stays for the whole edit, until PostEdit drops it or DoCancelEdit releases it.
    if (check == TRowCheckResult::Same)
        return;
    cursor.Session.Drop(table, cursor.RowId);
    if (check == TRowCheckResult::Deleted)
        recordDeleted();
    // Show what is stored now; the edit of stale values is refused.
    std::swap(CurrentRecord(), cursor.Scratch);
    // The next attempt compares with these values, so it succeeds if the row has not changed once
    // more.
    RecordChanged();
    recordModified();
}

void TTable::DoCancelEdit()
{
    if (FCursor)
        FCursor->Session.ReleaseRow(FCursor->Def.Name, FCursor->RowId);
}

void TTable::DoPost(bool inserting)
{
    CheckAllFieldsRead();
    if (inserting)
        PostInsert();
    else
        PostEdit();
}

void TTable::PostInsert()
{
    TTableCursor& cursor = *FCursor;
    TRecordBuffer& record = EditRecord();
    bool inView = true;
    // Read before the insert, so that the keyset can weigh its remembered count against the writes
    // that came before this one.
    const quint64 writesBefore = cursor.Storage.WriteCount();
    {
        // The filter check belongs to the insert: a row is stored only when
        // the post reports success. Outside a transaction the insert takes
        // its turn among the file's writers.
        std::optional<TDbWriteScope> scope;
        // Within a transaction and without a filter the single insert needs no scope of its own,
        // and scope stays empty.
        if (cursor.Keys.Filtered() || !cursor.Storage.InTransaction())
            scope.emplace(cursor.Storage);
        TDbQuery insert = cursor.Use(cursor.InsertStatement, cursor.InsertSql());
        bindRecord(*insert, record, DataFieldCount(), -1);
        try {
            insert->Step();
        } catch (const EEngineError& error) {
            // Only duplicate keys get a new message; other errors pass unchanged. Either way the
            // scope is left without a commit.
            if (error.NativeError() == ecDuplicateKey)
                duplicateKey(cursor.Def, error);
            throw;
        }
        // Read at once, before another insert on this connection could change it.
        const qint64 rowId = cursor.Storage.LastInsertRowId();
        // The database judges the stored row, so the filter sees the values as they were written.
        // Without a filter the row is in view.
        if (cursor.Keys.Filtered())
            inView = cursor.Keys.ContainsRow(rowId);
        const std::optional<int> count = cursor.Keys.CountAfterWrite(writesBefore, inView ? 1 : 0);
        if (scope)
            scope->Commit();
        // Waits for the commit, so that a commit that fails does not alter the remembered count.
        cursor.Keys.KeepCount(count);
        // The engine may have chosen the number, so the field is filled from the row id it stands
        // for.
        if (cursor.AutoIncField >= 0)
            record.SetInteger(cursor.AutoIncField, rowId);
        record.SetRowId(rowId);
    }
    if (!inView) {
        // Outside the view: the cursor stays where it was.
        SetPosition(HasRecord(), !HasRecord(), !HasRecord());
        return;
    }
    CurrentRecord() = record;
    // Set by hand, as no keyset move has run that would report it through Landed.
    cursor.RowId = record.RowId();
    Keys().Inserted(CurrentRecord());
    SetPosition(true, false, false);
}

void TTable::PostEdit()
{
    TTableCursor& cursor = *FCursor;
    const QString& table = cursor.Def.Name;
    TRecordBuffer& record = EditRecord();
    // The counter is the row's identity and is never rewritten.
    if (cursor.AutoIncField >= 0)
        record.CopyCell(cursor.AutoIncField, CurrentRecord(), cursor.AutoIncField);
    TRowCheckResult check;
    bool inView = true;
    std::optional<int> count;
    const quint64 writesBefore = cursor.Storage.WriteCount();
    {
        TDbWriteScope scope(cursor.Storage);
        // Checked again inside the write scope, so that no other writer can come between the
        // comparison and the update.
        check = CheckStoredRow();
        if (check == TRowCheckResult::Same) {
            const bool filtered = cursor.Keys.Filtered();
            // Must be asked before the update, which can carry the row into or out of the filter.
            const bool wasInView = !filtered || cursor.Keys.ContainsRow(cursor.RowId);
            TDbQuery update = cursor.Use(cursor.UpdateStatement, cursor.UpdateSql());
            bindRecord(*update, record, DataFieldCount(), cursor.AutoIncField);
            // The row id is the last parameter of UpdateSql; ParamCount finds it whether or not a
            // counter field was skipped.
            update->BindInteger(update->ParamCount(), cursor.RowId);
            try {
                update->Step();
            } catch (const EEngineError& error) {
                if (error.NativeError() == ecDuplicateKey)
                    duplicateKey(cursor.Def, error);
                throw;
            }
            inView = !filtered || cursor.Keys.ContainsRow(cursor.RowId);
            // A row that leaves the filter counts 0 - 1 = -1, one that enters it 1, and one that
            // stays 0.
            count = cursor.Keys.CountAfterWrite(writesBefore, int(inView) - int(wasInView));
            scope.Commit();
        }
    }
    // Raised after the scope has ended; in both cases nothing was written.
    if (check == TRowCheckResult::Deleted)
        recordDeleted();
    if (check == TRowCheckResult::Modified)
        recordModified();
    cursor.Keys.KeepCount(count);
    // Dropped only after a committed update. The errors above leave the row held, so the edit can
    // go on or be cancelled.
    cursor.Session.Drop(table, cursor.RowId);
    // Compares new and old key values, so it must run before CurrentRecord is overwritten below.
    bool keyChanged = false;
    for (const int field : cursor.KeyFields)
        keyChanged = keyChanged || !record.SameCell(field, CurrentRecord());
    cursor.Keys.Wrote(writesBefore);
    if (!inView) {
        // Stored; the view goes on from where the row stood before.
        LeaveView();
        return;
    }
    CurrentRecord() = record;
    // Tells the keyset whether the row may now belong at another place in the order.
    Keys().Posted(CurrentRecord(), keyChanged);
    SetPosition(true, false, false);
}

// The current row has left the view: the cursor goes to the row that took its
// place, else to the one before.
void TTable::LeaveView()
{
    const bool found = Landed(Keys().MoveOff(CurrentRecord()));
    SetPosition(found, !found, !found);
}

void TTable::DoDelete()
{
    CheckAllFieldsRead();
    TTableCursor& cursor = *FCursor;
    const QString& table = cursor.Def.Name;
    bool deleted = false;
    std::optional<int> count;
    const quint64 writesBefore = cursor.Storage.WriteCount();
    {
        TDbWriteScope scope(cursor.Storage);
        // Throws when another station holds the row, before anything has been deleted.
        cursor.Session.CheckRowFree(table, cursor.RowId);
        // Asked before the delete, since the row can no longer be found afterwards. A row outside
        // the filter does not change the count.
        const bool inView = !cursor.Keys.Filtered() || cursor.Keys.ContainsRow(cursor.RowId);
        TDbQuery remove = cursor.Storage.Query(cursor.DeleteSql());
        remove->BindInteger(1, cursor.RowId);
        remove->Step();
        // No change means that the row was already gone. There is then nothing to commit, and the
        // caller is told that another user deleted it.
        deleted = cursor.Storage.Changes() > 0;
        if (deleted) {
            count = cursor.Keys.CountAfterWrite(writesBefore, inView ? -1 : 0);
            scope.Commit();
        }
    }
    if (!deleted)
        recordDeleted();
    cursor.Keys.KeepCount(count);
    // A record can be deleted while it is being edited. Its hold goes here, as the row will not be
    // posted any more.
    if (State() == TDataSetState::Edit)
        cursor.Session.Drop(table, cursor.RowId);
    cursor.Keys.Wrote(writesBefore);
    LeaveView();
}

// ---------------------------------------------------------------------------
// Searching and bookmarks

void TTable::KeyFromValues(const QVariantList& values, TRecordBuffer& key)
{
    TTableCursor& cursor = *FCursor;
    if (!cursor.Index)
        throw EDatabaseError(QStringLiteral("%1: no index is selected for a key search").arg(DisplayName()));
    // Fewer values than keys are allowed and stand for the leading ones: an index on three fields
    // takes one, two or three.
    if (values.isEmpty() || values.size() > qsizetype(cursor.KeyFields.size()))
        throw EDatabaseError(QStringLiteral("%1: index '%2' takes 1 to %3 key values")
                                 .arg(DisplayName(), cursor.Index->Name).arg(cursor.KeyFields.size()));
    // Cell i of the key holds the i-th index key, not the field at position i of the table.
    key.Reset(int(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A searched value is never cut to the field's size.
        TFieldDef def = cursor.Def.Fields[size_t(cursor.KeyFields[size_t(i)])];
        // For a field of size 10 and a value of 12 characters the size becomes 12; cut to 10, it
        // could match a different row. Only the local copy of the definition changes.
        def.Size = std::max(def.Size, int(values[i].toString().size()));
        FieldValue::SetVariant(key, int(i), def, values[i]);
    }
}

bool TTable::FindKey(const QVariantList& values)
{
    CheckActive();
    CheckBrowseMode();
    TRecordBuffer key;
    KeyFromValues(values, key);
    // True asks for an exact match. On a miss the row id and position stay as they were and nobody
    // is notified.
    if (!Landed(Keys().MoveToKey(key, key.CellCount(), true, CurrentRecord())))
        return false;
    SetPosition(true, false, false);
    NotifyDataChange(nullptr);
    return true;
}

void TTable::FindNearest(const QVariantList& values)
{
    CheckActive();
    CheckBrowseMode();
    TRecordBuffer key;
    KeyFromValues(values, key);
    TKeyset& keys = Keys();
    // A key beyond the last row finds nothing, and the last row is taken instead.
    const bool found = Landed(keys.MoveToKey(key, key.CellCount(), false, CurrentRecord()) || keys.MoveEdge(-1, CurrentRecord()));
    SetPosition(found, !found, !found);
    NotifyDataChange(nullptr);
}

TBookmark TTable::DoBookmark() const
{
    // The row id as decimal text, so row 42 gives "42". It does not depend on the index or filter
    // in use.
    return QByteArray::number(FCursor->RowId);
}

bool TTable::DoGotoBookmark(const TBookmark& bookmark)
{
    bool ok = false;
    const qint64 rowId = bookmark.toLongLong(&ok);
    // Text that is no number is refused before any move.
    return ok && Landed(Keys().MoveToRow(rowId, CurrentRecord()));
}

bool TTable::DoBookmarkValid(const TBookmark& bookmark)
{
    bool ok = false;
    const qint64 rowId = bookmark.toLongLong(&ok);
    // Only asks whether the row is in the view; the cursor does not move.
    return ok && FCursor->Keys.ContainsRow(rowId);
}

// ---------------------------------------------------------------------------
// Lookup fields

void TTable::DoLookup(const TLookupFieldDef& def, TRecordBuffer& record, int cell)
{
    TTable* lookup = def.LookupTable;
    // Without a usable lookup table the cell is left as it is, and no error is raised.
    if (!lookup || !lookup->Database() || !lookup->Database()->connected() || lookup->TableName().isEmpty())
        return;
    const QStringList keys = def.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList lookupKeys = def.LookupKeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The lists pair up by position: "CUSTNO;YEAR" with "ID;YEAR" looks for the row whose ID
    // equals this record's CUSTNO and whose YEAR equals its YEAR.
    if (keys.isEmpty() || keys.size() != lookupKeys.size())
        throw EDatabaseError(QStringLiteral("%1: the lookup field '%2' needs matching key lists").arg(DisplayName(), def.Field.Name));
    QByteArray where;
    for (qsizetype i = 0; i < lookupKeys.size(); ++i)
        where += (i ? " AND " : "") + TDbStorage::Quote(lookupKeys[i]) + " = ?" + QByteArray::number(i + 1);
    // Queries storage by table name, so the lookup table need not be open; its cursor does not
    // move and its filter does not apply. Of several matches one is taken.
    TDbQuery find = lookup->Database()->storage().Query("SELECT " + TDbStorage::Quote(def.ResultField) + " FROM "
                                                        + TDbStorage::Quote(lookup->TableName()) + " WHERE " + where + " LIMIT 1");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Positions come from the stored fields of this table, so a lookup or calculated field
        // cannot serve as a key.
        const int position = fieldPosition(FCursor->Def, keys[i]);
        if (position < 0)
            throw EDatabaseError(QStringLiteral("%1: field '%2' not found").arg(DisplayName(), keys[i]));
        find->BindCell(int(i + 1), record, position);
    }
    // Reads the single result column into the given cell. Without a match the cell keeps its
    // content.
    if (find->Step())
        find->ReadColumns(record, 0, 1, cell);
}
