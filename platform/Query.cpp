/*
 * Runs one SQL statement with named parameters, either for its effect or as a dataset read into
 * memory. SetSQL scans the text for names and rebuilds the parameter list, and Prepare compiles
 * the text and binds the values by name, so the text must be set before values are. ExecSQL steps
 * the statement to its end, while DoOpen copies its rows into FRows. From then on the cursor
 * methods work on FRows and FRow alone, through LoadRow, and go back to the database only on a
 * refresh.
 */
#include "platform/Query.h"

#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/FieldValue.h"

#include <optional>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The :name parameters of a statement, outside quotes and comments.
QStringList parameterNames(const QString& sql)
{
    // Names come in order of first appearance, once each whatever their case: "a = :Id OR b = :id"
    // gives just "Id".
    QStringList names;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A doubled quote needs no case of its own: 'it''s' is skipped as two literals side by
        // side. An unclosed quote ends the scan.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // end is the star of the closing mark, so end + 1 is its slash and the loop's ++i
            // lands just after the comment.
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1]) && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            // A colon that follows another colon starts no name, so "a::b" gives none.
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!names.contains(name, Qt::CaseInsensitive))
                names << name;
            // One back, because the loop's ++i then reaches the character that ended the name.
            i = end - 1;
        }
    }
    return names;
}

TFieldDef columnField(const TDbStatement& statement, int column)
{
    TFieldDef field;
    field.Name = statement.ColumnName(column);
    if (!TDbStorage::DeclaredType(statement.ColumnDeclType(column), field))
        field.Type = TFieldType::Memo;   // settled by the values below
    return field;
}

// An expression column has no declared type: its values tell.
void settleUntypedColumns(std::vector<TFieldDef>& fields, const std::vector<bool>& untyped, const std::vector<TRecordBuffer>& rows)
{
    for (size_t column = 0; column < fields.size(); ++column) {
        if (!untyped[column])
            continue;
        // The first value that is not NULL decides: NULL, 3, 2.5 makes an Integer column. With no
        // rows, or only NULLs, the column stays the Memo that columnField gave it.
        for (const TRecordBuffer& row : rows) {
            const TCellType type = row.Type(int(column));
            if (type == TCellType::Null)
                continue;
            fields[column].Type = type == TCellType::Integer ? TFieldType::Integer
                                  : type == TCellType::Float ? TFieldType::Float
                                  : type == TCellType::Blob  ? TFieldType::Blob
                                                             : TFieldType::Memo;
            break;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TParam

void TParam::SetAsString(const QString& value) { FValue = value; }
void TParam::SetAsInteger(int value) { FValue = qint64(value); }
void TParam::SetAsLargeInt(qint64 value) { FValue = value; }
void TParam::SetAsBoolean(bool value) { FValue = qint64(value ? 1 : 0); }
// The caller scales the amount: 12.50 is passed as 125000.
void TParam::SetAsCurrency(qint64 units) { FValue = units; }
void TParam::SetAsFloat(double value) { FValue = value; }
// An invalid date becomes NULL rather than an empty text.
void TParam::SetAsDate(const QDate& value) { FValue = value.isValid() ? QVariant(FieldValue::DateText(value)) : QVariant(); }
void TParam::SetAsDateTime(const QDateTime& value)
{
    FValue = value.isValid() ? QVariant(FieldValue::DateTimeText(value)) : QVariant();
}
void TParam::SetAsBlob(const QByteArray& value) { FValue = value; }
void TParam::Clear() { FValue = QVariant(); }

void TParam::SetValue(const QVariant& value)
{
    // Dates take the setters' way, so that they are bound in the same text form whichever call set
    // them.
    if (value.typeId() == QMetaType::QDate)
        SetAsDate(value.toDate());
    else if (value.typeId() == QMetaType::QDateTime)
        SetAsDateTime(value.toDateTime());
    else
        FValue = value;
}

// ---------------------------------------------------------------------------
// TQuery

TQuery::TQuery(TDatabase* database) : FDatabase(database) {}

TQuery::~TQuery()
{
    // Closed here because virtual calls made from the base destructor no longer reach this class's
    // overrides.
    Close();
}

void TQuery::SetDatabase(TDatabase* database)
{
    Close();
    FDatabase = database;
}

void TQuery::SetSQL(const QString& sql)
{
    Close();
    FSql = sql;
    std::vector<TParam> params;
    for (const QString& name : parameterNames(sql)) {
        TParam param(name);
        // Matched without regard to case, so a value set for :Id carries over to :ID. A name that
        // is new in the text starts as NULL.
        for (const TParam& old : FParams) {
            if (old.Name().compare(name, Qt::CaseInsensitive) == 0)
                param.SetValue(old.Value());   // values survive a text that keeps the name
        }
        params.push_back(param);
    }
    // Replaces the whole list: a reference got from ParamByName before this call must not be used
    // after it.
    FParams = std::move(params);
}

TParam& TQuery::ParamByName(const QString& name)
{
    for (TParam& param : FParams) {
        if (param.Name().compare(name, Qt::CaseInsensitive) == 0)
            return param;
    }
    throw EDatabaseError(QStringLiteral("Query: parameter '%1' not found").arg(name));
}

QString TQuery::DisplayName() const
{
    return QStringLiteral("Query");
}

std::unique_ptr<TDbStatement> TQuery::Prepare()
{
    if (!FDatabase)
        throw EDatabaseError(QStringLiteral("Query: no database is set"));
    auto statement = std::make_unique<TDbStatement>(FDatabase->storage(), FSql.toUtf8());
    if (!statement->Tail().isEmpty())
        throw EDatabaseError(QStringLiteral("Query: one statement at a time, found more after the first"));
    // Statement parameters are numbered from 1. The name comes with its leading mark, which mid(1)
    // drops: ":Id" looks up "Id". Two spellings of a name find the same TParam and so get the same
    // value.
    for (int param = 1; param <= statement->ParamCount(); ++param) {
        const QString name = QString::fromUtf8(statement->ParamName(param)).mid(1);
        if (name.isEmpty())
            throw EDatabaseError(QStringLiteral("Query: parameters need a name (:name)"));
        statement->BindVariant(param, ParamByName(name).Value());
    }
    return statement;
}

int TQuery::ExecSQL()
{
    Close();
    const std::unique_ptr<TDbStatement> statement = Prepare();
    // Holds the write turn until the function returns, and only for a statement that writes.
    // Declared after the statement, it is released before the statement is destroyed.
    std::optional<TDbWriteTurn> turn;
    if (!statement->IsReadOnly())
        turn.emplace(FDatabase->storage());
    // Rows the statement may return are dropped; stepping to the end is what completes it.
    while (statement->Step()) {
    }
    FRowsAffected = statement->IsReadOnly() ? 0 : int(FDatabase->storage().Changes());
    statement->Reset();
    return FRowsAffected;
}

void TQuery::DoOpen(std::vector<TFieldDef>& dataFields)
{
    const std::unique_ptr<TDbStatement> statement = Prepare();
    const int columns = statement->ColumnCount();
    // Checked before the first Step, so a statement without result columns is refused without
    // having run.
    if (columns == 0)
        throw EDatabaseError(QStringLiteral("Query: the statement returns no rows to open; use ExecSQL"));
    std::vector<bool> untyped;
    dataFields.clear();
    for (int column = 0; column < columns; ++column) {
        dataFields.push_back(columnField(*statement, column));
        TFieldDef probe;
        untyped.push_back(!TDbStorage::DeclaredType(statement->ColumnDeclType(column), probe));
    }
    // Cleared only once the statement has been prepared and accepted: when a refresh fails before
    // this point, the old rows are still there.
    FRows.clear();
    while (statement->Step()) {
        TRecordBuffer row;
        row.Reset(columns);
        statement->ReadColumns(row, 0, columns, 0);
        FRows.push_back(std::move(row));
    }
    statement->Reset();
    // Has to follow the reading, since it looks at the values in FRows.
    settleUntypedColumns(dataFields, untyped, FRows);
    FRow = -1;
}

void TQuery::DoClose()
{
    FRows.clear();
    FRow = -1;
}

bool TQuery::LoadRow(int row)
{
    // A row out of range changes neither the current record nor FRow, so a failed move leaves the
    // cursor where it was.
    if (row < 0 || row >= int(FRows.size()))
        return false;
    TRecordBuffer& current = CurrentRecord();
    const TRecordBuffer& source = FRows[size_t(row)];
    // Sized by the dataset's fields, not by the row: cells beyond those of the source stay NULL.
    current.Reset(FieldCount());
    for (int cell = 0; cell < source.CellCount(); ++cell)
        current.CopyCell(cell, source, cell);
    // The row id is the 0-based place in FRows, not a key of the database.
    current.SetRowId(row);
    FRow = row;
    return true;
}

bool TQuery::DoFirst() { return LoadRow(0); }
// With no rows this asks for row -1, which LoadRow refuses.
bool TQuery::DoLast() { return LoadRow(int(FRows.size()) - 1); }
// After opening FRow is -1, so the first DoNext loads row 0.
bool TQuery::DoNext() { return LoadRow(FRow + 1); }
bool TQuery::DoPrior() { return LoadRow(FRow - 1); }
int TQuery::DoRecordCount() { return int(FRows.size()); }

bool TQuery::DoRefresh()
{
    // Kept first, because DoOpen sets FRow back to -1. If the cursor was on row 9 and only 4 rows
    // come back, min(9, 3) loads row 3; with none left it asks for -1 and returns false.
    const int row = FRow;
    std::vector<TFieldDef> fields;
    DoOpen(fields);
    return LoadRow(std::min(row, int(FRows.size()) - 1));
}

TBookmark TQuery::DoBookmark() const
{
    // The row number as decimal text, "12" for row 12. It marks a place, not a record: after a
    // refresh another record may stand there.
    return QByteArray::number(FRow);
}

bool TQuery::DoGotoBookmark(const TBookmark& bookmark)
{
    bool ok = false;
    const int row = bookmark.toInt(&ok);
    // Text that is no number, an empty bookmark included, fails here without moving the cursor.
    return ok && LoadRow(row);
}

bool TQuery::DoBookmarkValid(const TBookmark& bookmark)
{
    bool ok = false;
    const int row = bookmark.toInt(&ok);
    return ok && row >= 0 && row < int(FRows.size());
}
