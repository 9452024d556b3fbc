#include "platform/Table.h"

#include "platform/Database.h"
#include "platform/DbSession.h"
#include "platform/DbStorage.h"
#include "platform/FieldValue.h"
#include "platform/Keyset.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

// Rows read ahead under one read lock while the cursor walks the table.
constexpr int PrefetchRows = 64;
// Rows read ahead are shown only this soon after; a later move reads again,
// so that what another user stored meanwhile is seen.
constexpr qint64 PrefetchMillis = 500;
enum : char { RowMissing, RowPresent, RowTaken };

} // namespace

// Rows the cursor is likely to visit next, read in one go.
struct TPrefetch {
    std::vector<qint64> Rows;
    std::vector<TRecordBuffer> Records;
    std::vector<char> State;     // Missing, Present, or Taken (handed out)
    quint64 WriteCount = 0;
    QElapsedTimer Age;

    void Clear() { Rows.clear(); }
    bool Valid(quint64 writeCount) const
    {
        return !Rows.empty() && WriteCount == writeCount && Age.isValid() && Age.elapsed() < PrefetchMillis;
    }
};

// The state of an open table: its definition, its prepared SQL, its keyset and
// the row the cursor stands on.
class TTableCursor {
public:
    TTableCursor(TDatabase& database, const TTableDef& def)
        : Storage(database.storage()), Session(database.session()), Def(def), Table(TDbStorage::Quote(def.Name)),
          Keys(Storage)
    {
        QByteArray columns;
        QByteArray params;
        QByteArray assignments;
        int updateParam = 0;
        for (size_t i = 0; i < def.Fields.size(); ++i) {
            const QByteArray column = TDbStorage::Quote(def.Fields[i].Name);
            const QByteArray separator = i ? ", " : "";
            columns += separator + column;
            params += separator + "?" + QByteArray::number(qint64(i + 1));
            if (TDbStorage::IsRowIdAlias(def.Fields[i])) {
                AutoIncField = int(i);
                continue;
            }
            assignments += (assignments.isEmpty() ? "" : ", ") + column + " = ?" + QByteArray::number(++updateParam);
        }
        const QByteArray whereRow = " WHERE " + TDbStorage::RowId() + " = ?";
        FetchSql = "SELECT " + columns + " FROM " + Table + whereRow + "1";
        QByteArray rowParams;
        for (int i = 1; i <= PrefetchRows; ++i)
            rowParams += (i > 1 ? ", ?" : "?") + QByteArray::number(i);
        BatchSql = "SELECT " + TDbStorage::RowId() + ", " + columns + " FROM " + Table + " WHERE " + TDbStorage::RowId()
                   + " IN (" + rowParams + ")";
        InsertSql = "INSERT INTO " + Table + " (" + columns + ") VALUES (" + params + ")";
        UpdateSql = "UPDATE " + Table + " SET " + assignments + whereRow + QByteArray::number(updateParam + 1);
        DeleteSql = "DELETE FROM " + Table + whereRow + "1";
    }

    TDbStorage& Storage;
    TDbSession& Session;
    TTableDef Def;
    QByteArray Table;
    QByteArray FetchSql;
    QByteArray BatchSql;
    QByteArray InsertSql;
    QByteArray UpdateSql;
    QByteArray DeleteSql;
    std::unique_ptr<TDbStatement> FetchStatement;
    std::unique_ptr<TDbStatement> BatchStatement;
    std::unique_ptr<TDbStatement> InsertStatement;
    std::unique_ptr<TDbStatement> UpdateStatement;

    // The cursor's own prepared statements, made on first use.
    TDbQuery Use(std::unique_ptr<TDbStatement>& statement, const QByteArray& sql)
    {
        if (!statement)
            statement = std::make_unique<TDbStatement>(Storage, sql);
        if (statement->InUse())
            return TDbQuery(std::make_unique<TDbStatement>(Storage, sql));
        return TDbQuery(*statement);
    }
    int AutoIncField = -1;
    const TIndexDef* Index = nullptr;
    std::vector<int> KeyFields;   // field positions of the current index's keys
    TKeyset Keys;
    int Position = -1;            // in Keys; checked against RowId before use
    qint64 RowId = 0;
    TRecordBuffer Scratch;
    TPrefetch Ahead;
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
    static const QRegularExpression columnList(QStringLiteral("failed: (.*)\\)"));
    QStringList columns;
    const auto match = columnList.match(error.Message());
    for (const QString& column : match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts))
        columns << column.section(QLatin1Char('.'), -1).toUpper();
    for (const TIndexDef& index : def.Indexes) {
        QStringList keys;
        for (const QString& key : index.Fields)
            keys << key.toUpper();
        if ((index.Options & (ixUnique | ixPrimary)) && keys == columns)
            throw EEngineError(ecDuplicateKey, QStringLiteral("Key violation: the key of index %1 of table %2 is already in use")
                                                   .arg(index.Name, def.Name));
    }
    throw EEngineError(ecDuplicateKey, QStringLiteral("Key violation: the key is already in use in table %1").arg(def.Name));
}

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
    FReadOnly = readOnly;
}

void TTable::SetExclusive(bool exclusive)
{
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

void TTable::SetIndexName(const QString& indexName)
{
    if (!Active()) {
        FIndexName = indexName;
        return;
    }
    CheckBrowseMode();
    const QString previous = FIndexName;
    FIndexName = indexName;
    try {
        ApplyOrderAndFilter();
    } catch (...) {
        FIndexName = previous;
        ApplyOrderAndFilter();
        throw;
    }
    if (!HasRecord())
        return;
    // The same record, now in the new order.
    const int position = FCursor->Keys.Find(FCursor->RowId);
    const bool found = position >= 0 ? MoveTo(position, 1) : MoveTo(0, 1);
    SetPosition(found, !found, !found);
    NotifyDataChange(nullptr);
}

void TTable::SetFilter(const QString& filter)
{
    const QString previous = FFilter;
    FFilter = filter;
    if (FFiltered)
        Refilter([&] { FFilter = previous; });
}

void TTable::SetFiltered(bool filtered)
{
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
    } catch (...) {
        restore();
        ApplyOrderAndFilter();
        throw;
    }
    First();
}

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
    SelectIndex();
    TKeyOrder order;
    order.Table = cursor.Table;
    if (cursor.Index) {
        for (const int field : cursor.KeyFields) {
            order.Columns.push_back(TDbStorage::Quote(cursor.Def.Fields[size_t(field)].Name));
            order.CaseInsensitive.push_back((cursor.Index->Options & ixCaseInsensitive) != 0);
        }
        order.Descending = (cursor.Index->Options & ixDescending) != 0;
    }
    TSqlCondition condition;
    if (FFiltered)
        condition = TableFilter::Translate(FFilter, cursor.Def, FFilterOptions & foCaseInsensitive,
                                           !(FFilterOptions & foNoPartialCompare));
    cursor.Keys.Configure(order, condition);
    cursor.Position = -1;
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
    FDatabase->session().OpenTable(def.Name, FExclusive);
    try {
        FCursor = std::make_unique<TTableCursor>(*FDatabase, def);
        ApplyOrderAndFilter();
        FCursor->Keys.LoadHead();
    } catch (...) {
        FCursor.reset();
        FDatabase->session().CloseTable(def.Name, FExclusive);
        throw;
    }
    dataFields = def.Fields;
    FDatabase->registerOpenTable(this);
}

void TTable::DoClose()
{
    if (!FCursor)
        return;
    FDatabase->unregisterOpenTable(this);
    if (FDatabase->connected())
        FDatabase->session().CloseTable(FCursor->Def.Name, FExclusive);
    FCursor.reset();
}

// ---------------------------------------------------------------------------
// Reading rows

bool TTable::Fetch(qint64 rowId, TRecordBuffer& record)
{
    TTableCursor& cursor = *FCursor;
    record.Reset(FieldCount());
    TDbQuery fetch = cursor.Use(cursor.FetchStatement, cursor.FetchSql);
    fetch->BindInteger(1, rowId);
    if (!fetch->Step())
        return false;
    fetch->ReadColumns(record, 0, DataFieldCount(), 0);
    record.SetRowId(rowId);
    return true;
}

std::optional<bool> TTable::TakePrefetched(qint64 rowId, TRecordBuffer& record)
{
    TPrefetch& ahead = FCursor->Ahead;
    if (!ahead.Valid(FCursor->Storage.WriteCount()))
        return std::nullopt;
    for (size_t i = 0; i < ahead.Rows.size(); ++i) {
        if (ahead.Rows[i] != rowId)
            continue;
        if (ahead.State[i] == RowTaken)
            return std::nullopt;
        if (ahead.State[i] == RowMissing)
            return false;
        std::swap(record, ahead.Records[i]);
        ahead.State[i] = RowTaken;
        return true;
    }
    return std::nullopt;
}

void TTable::Prefetch(int position, int direction)
{
    TTableCursor& cursor = *FCursor;
    TPrefetch& ahead = cursor.Ahead;
    ahead.Rows.clear();
    for (int p = position; p >= 0 && p < cursor.Keys.Size() && int(ahead.Rows.size()) < PrefetchRows; p += direction)
        ahead.Rows.push_back(cursor.Keys.At(p));
    ahead.Records.resize(ahead.Rows.size());
    ahead.State.assign(ahead.Rows.size(), RowMissing);
    // Slots by row id, to place the rows the storage returns in its own order.
    std::vector<std::pair<qint64, int>> byRowId;
    for (size_t i = 0; i < ahead.Rows.size(); ++i)
        byRowId.emplace_back(ahead.Rows[i], int(i));
    std::sort(byRowId.begin(), byRowId.end());
    try {
        TDbQuery batch = cursor.Use(cursor.BatchStatement, cursor.BatchSql);
        for (int param = 1; param <= PrefetchRows; ++param) {
            if (param <= int(ahead.Rows.size()))
                batch->BindInteger(param, ahead.Rows[size_t(param - 1)]);
            else
                batch->BindNull(param);
        }
        while (batch->Step()) {
            const qint64 rowId = batch->ColumnInteger(0);
            auto slot = std::lower_bound(byRowId.begin(), byRowId.end(), std::make_pair(rowId, 0));
            for (; slot != byRowId.end() && slot->first == rowId; ++slot) {
                TRecordBuffer& record = ahead.Records[size_t(slot->second)];
                record.Reset(FieldCount());
                batch->ReadColumns(record, 1, DataFieldCount(), 0);
                record.SetRowId(rowId);
                ahead.State[size_t(slot->second)] = RowPresent;
            }
        }
    } catch (...) {
        ahead.Clear();
        throw;
    }
    ahead.WriteCount = cursor.Storage.WriteCount();
    ahead.Age.start();
}

bool TTable::FetchAt(int position, int direction, bool readAhead, TRecordBuffer& record)
{
    const qint64 rowId = FCursor->Keys.At(position);
    if (!readAhead)
        return Fetch(rowId, record);
    if (const auto taken = TakePrefetched(rowId, record))
        return *taken;
    Prefetch(position, direction);
    return TakePrefetched(rowId, record).value_or(false);
}

bool TTable::MoveTo(int position, int direction, bool readAhead)
{
    TTableCursor& cursor = *FCursor;
    TKeyset& keys = cursor.Keys;
    for (;;) {
        if (position >= keys.Size() && !keys.Complete() && direction > 0) {
            keys.LoadAll();
            continue;
        }
        if (position < 0 || position >= keys.Size())
            return false;
        const qint64 rowId = keys.At(position);
        if (FetchAt(position, direction, readAhead, cursor.Scratch)) {
            std::swap(CurrentRecord(), cursor.Scratch);
            cursor.Position = position;
            cursor.RowId = rowId;
            return true;
        }
        // Deleted by another user since the keyset was read.
        keys.Remove(position);
        if (direction < 0)
            --position;
    }
}

int TTable::CurrentPosition()
{
    TTableCursor& cursor = *FCursor;
    cursor.Keys.ResolvePending();
    if (cursor.Position >= 0 && cursor.Position < cursor.Keys.Size() && cursor.Keys.At(cursor.Position) == cursor.RowId)
        return cursor.Position;
    cursor.Position = cursor.Keys.Find(cursor.RowId);
    return cursor.Position;
}

// Where the current record would stand when it is no longer in the view.
int TTable::PositionOfCurrentKey()
{
    TTableCursor& cursor = *FCursor;
    TRecordBuffer key;
    key.Reset(int(cursor.KeyFields.size()));
    for (size_t i = 0; i < cursor.KeyFields.size(); ++i)
        key.CopyCell(int(i), CurrentRecord(), cursor.KeyFields[i]);
    return cursor.Keys.LowerBound(key, int(cursor.KeyFields.size()));
}

bool TTable::DoFirst()
{
    FCursor->Keys.ResolvePending();
    FCursor->Keys.LoadHead();
    return MoveTo(0, 1, true);
}

bool TTable::DoLast()
{
    FCursor->Keys.ResolvePending();
    FCursor->Keys.LoadAll();
    return MoveTo(FCursor->Keys.Size() - 1, -1, true);
}

bool TTable::DoNext()
{
    TKeyset& keys = FCursor->Keys;
    int position = CurrentPosition();
    if (position < 0)
        return MoveTo(PositionOfCurrentKey(), 1);
    if (position + 1 >= keys.Size() && !keys.Complete()) {
        keys.LoadAll();
        position = CurrentPosition();
        if (position < 0)
            return MoveTo(PositionOfCurrentKey(), 1);
    }
    return MoveTo(position + 1, 1, true);
}

bool TTable::DoPrior()
{
    int position = CurrentPosition();
    if (position < 0)
        position = PositionOfCurrentKey();
    return MoveTo(position - 1, -1, true);
}

int TTable::DoRecordCount()
{
    return FCursor->Keys.Count();
}

bool TTable::DoRefresh()
{
    TTableCursor& cursor = *FCursor;
    const bool hadRecord = HasRecord();
    cursor.Keys.Invalidate();
    cursor.Ahead.Clear();
    if (!hadRecord)
        return MoveTo(0, 1);
    const int position = cursor.Keys.Find(cursor.RowId);
    if (position >= 0 && MoveTo(position, 1))
        return true;
    const int near = PositionOfCurrentKey();
    return MoveTo(near, 1) || MoveTo(near - 1, -1);
}

// ---------------------------------------------------------------------------
// Editing

TTable::TRowCheckResult TTable::CheckStoredRow()
{
    TTableCursor& cursor = *FCursor;
    if (!Fetch(cursor.RowId, cursor.Scratch))
        return TRowCheckResult::Deleted;
    return cursor.Scratch.SameCells(CurrentRecord(), DataFieldCount()) ? TRowCheckResult::Same : TRowCheckResult::Modified;
}

void TTable::DoEdit()
{
    TTableCursor& cursor = *FCursor;
    const QString& table = cursor.Def.Name;
    TRowCheckResult check;
    {
        TDbWriteScope scope(cursor.Storage);
        if (cursor.Session.References(table, cursor.RowId) == 0)
            cursor.Session.AcquireRow(table, cursor.RowId);
        check = CheckStoredRow();
        if (check == TRowCheckResult::Same)
            scope.Commit();
    }
    if (check == TRowCheckResult::Deleted)
        recordDeleted();
    if (check == TRowCheckResult::Modified) {
        // Show what is stored now; the edit of stale values is refused.
        std::swap(CurrentRecord(), cursor.Scratch);
        RecordChanged();
        recordModified();
    }
    cursor.Session.Hold(table, cursor.RowId);
}

void TTable::DoCancelEdit()
{
    if (FCursor)
        FCursor->Session.ReleaseRow(FCursor->Def.Name, FCursor->RowId);
}

void TTable::DoPost(bool inserting)
{
    if (inserting)
        PostInsert();
    else
        PostEdit();
}

void TTable::PostInsert()
{
    TTableCursor& cursor = *FCursor;
    TRecordBuffer& record = EditRecord();
    {
        TDbQuery insert = cursor.Use(cursor.InsertStatement, cursor.InsertSql);
        bindRecord(*insert, record, DataFieldCount(), -1);
        try {
            insert->Step();
        } catch (const EEngineError& error) {
            if (error.NativeError() == ecDuplicateKey)
                duplicateKey(cursor.Def, error);
            throw;
        }
    }
    const qint64 rowId = cursor.Storage.LastInsertRowId();
    if (cursor.AutoIncField >= 0)
        record.SetInteger(cursor.AutoIncField, rowId);
    record.SetRowId(rowId);
    if (cursor.Keys.Filtered() && !cursor.Keys.Matches(rowId)) {
        // Outside the view: the cursor stays where it was.
        SetPosition(HasRecord(), !HasRecord(), !HasRecord());
        return;
    }
    CurrentRecord() = record;
    cursor.Keys.AddPending(rowId);
    cursor.RowId = rowId;
    cursor.Position = -1;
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
    {
        TDbWriteScope scope(cursor.Storage);
        check = CheckStoredRow();
        if (check == TRowCheckResult::Same) {
            TDbQuery update = cursor.Use(cursor.UpdateStatement, cursor.UpdateSql);
            bindRecord(*update, record, DataFieldCount(), cursor.AutoIncField);
            update->BindInteger(update->ParamCount(), cursor.RowId);
            try {
                update->Step();
            } catch (const EEngineError& error) {
                if (error.NativeError() == ecDuplicateKey)
                    duplicateKey(cursor.Def, error);
                throw;
            }
            if (cursor.Session.References(table, cursor.RowId) <= 1)
                cursor.Session.DeleteRowLock(table, cursor.RowId);
            scope.Commit();
        }
    }
    if (check == TRowCheckResult::Deleted)
        recordDeleted();
    if (check == TRowCheckResult::Modified)
        recordModified();
    cursor.Session.Drop(table, cursor.RowId);
    bool keyChanged = false;
    for (const int field : cursor.KeyFields)
        keyChanged = keyChanged || !record.SameCell(field, CurrentRecord());
    const int position = CurrentPosition();
    CurrentRecord() = record;
    if (cursor.Keys.Filtered() && !cursor.Keys.Matches(cursor.RowId)) {
        LeaveView(position);
        return;
    }
    if (keyChanged && position >= 0) {
        cursor.Keys.Remove(position);
        cursor.Keys.AddPending(cursor.RowId);
        cursor.Position = -1;
    }
    SetPosition(true, false, false);
}

// The current row has left the view: the cursor goes to the row that took its
// place, else to the one before.
void TTable::LeaveView(int position)
{
    TKeyset& keys = FCursor->Keys;
    if (position >= 0)
        keys.Remove(position);
    else
        position = 0;
    const bool found = MoveTo(position, 1) || MoveTo(position - 1, -1);
    SetPosition(found, !found, !found);
}

void TTable::DoDelete()
{
    TTableCursor& cursor = *FCursor;
    const QString& table = cursor.Def.Name;
    bool deleted = false;
    {
        TDbWriteScope scope(cursor.Storage);
        cursor.Session.CheckRowFree(table, cursor.RowId);
        TDbQuery remove = cursor.Storage.Query(cursor.DeleteSql);
        remove->BindInteger(1, cursor.RowId);
        remove->Step();
        deleted = cursor.Storage.Changes() > 0;
        if (deleted) {
            cursor.Session.DeleteRowLock(table, cursor.RowId);
            scope.Commit();
        }
    }
    if (!deleted)
        recordDeleted();
    if (State() == TDataSetState::Edit)
        cursor.Session.Drop(table, cursor.RowId);
    LeaveView(CurrentPosition());
}

// ---------------------------------------------------------------------------
// Searching and bookmarks

void TTable::KeyFromValues(const QVariantList& values, TRecordBuffer& key)
{
    TTableCursor& cursor = *FCursor;
    if (!cursor.Index)
        throw EDatabaseError(QStringLiteral("%1: no index is selected for a key search").arg(DisplayName()));
    if (values.isEmpty() || values.size() > qsizetype(cursor.KeyFields.size()))
        throw EDatabaseError(QStringLiteral("%1: index '%2' takes 1 to %3 key values")
                                 .arg(DisplayName(), cursor.Index->Name).arg(cursor.KeyFields.size()));
    key.Reset(int(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A searched value is never cut to the field's size.
        TFieldDef def = cursor.Def.Fields[size_t(cursor.KeyFields[size_t(i)])];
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
    TKeyset& keys = FCursor->Keys;
    const int position = keys.LowerBound(key, key.CellCount());
    TRecordBuffer found;
    if (position >= keys.Size() || !keys.ReadKey(keys.At(position), found) || keys.CompareKeys(found, key, key.CellCount()) != 0)
        return false;
    if (!MoveTo(position, 1))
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
    const int lowerBound = FCursor->Keys.LowerBound(key, key.CellCount());   // reads the whole order first
    const int position = std::min(lowerBound, FCursor->Keys.Size() - 1);
    const bool found = MoveTo(position, 1) || MoveTo(position - 1, -1);
    SetPosition(found, !found, !found);
    NotifyDataChange(nullptr);
}

TBookmark TTable::DoBookmark() const
{
    return QByteArray::number(FCursor->RowId);
}

bool TTable::DoGotoBookmark(const TBookmark& bookmark)
{
    bool ok = false;
    const qint64 rowId = bookmark.toLongLong(&ok);
    if (!ok)
        return false;
    const int position = FCursor->Keys.Find(rowId);
    return position >= 0 && MoveTo(position, 1) && FCursor->RowId == rowId;
}

bool TTable::DoBookmarkValid(const TBookmark& bookmark)
{
    bool ok = false;
    const qint64 rowId = bookmark.toLongLong(&ok);
    return ok && FCursor->Keys.Find(rowId) >= 0;
}

// ---------------------------------------------------------------------------
// Lookup fields

void TTable::DoLookup(const TLookupFieldDef& def, TRecordBuffer& record, int cell)
{
    TTable* lookup = def.LookupTable;
    if (!lookup || !lookup->Database() || !lookup->Database()->connected() || lookup->TableName().isEmpty())
        return;
    const QStringList keys = def.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList lookupKeys = def.LookupKeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (keys.isEmpty() || keys.size() != lookupKeys.size())
        throw EDatabaseError(QStringLiteral("%1: the lookup field '%2' needs matching key lists").arg(DisplayName(), def.Field.Name));
    QByteArray where;
    for (qsizetype i = 0; i < lookupKeys.size(); ++i)
        where += (i ? " AND " : "") + TDbStorage::Quote(lookupKeys[i]) + " = ?" + QByteArray::number(i + 1);
    TDbQuery find = lookup->Database()->storage().Query("SELECT " + TDbStorage::Quote(def.ResultField) + " FROM "
                                                        + TDbStorage::Quote(lookup->TableName()) + " WHERE " + where + " LIMIT 1");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int position = fieldPosition(FCursor->Def, keys[i]);
        if (position < 0)
            throw EDatabaseError(QStringLiteral("%1: field '%2' not found").arg(DisplayName(), keys[i]));
        find->BindCell(int(i + 1), record, position);
    }
    if (find->Step())
        find->ReadColumns(record, 0, 1, cell);
}
