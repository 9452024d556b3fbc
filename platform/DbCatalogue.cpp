/*
 * Stores table definitions as rows in two tables inside the data file and reads them back as
 * TTableDef. Ensure() creates or extends these tables and has to run before WriteTable() or
 * WriteIndex(). Those two and DropTable() open no write scope, so the caller holds one that also
 * covers the matching schema change. ReadTable() goes first to the definitions the storage object
 * remembers, then to the catalogue rows, and last to the columns as the storage declares them.
 */
#include "platform/DbCatalogue.h"

#include "platform/DbStorage.h"
#include "platform/EngineError.h"

namespace DbCatalogue {

namespace {

// These texts are what the type column holds. Changing one would make files that contain the old
// text fail to read with an unknown field type.
const std::pair<TFieldType, const char*> typeNames[] = {
    {TFieldType::String, "String"},     {TFieldType::Boolean, "Boolean"}, {TFieldType::Date, "Date"},
    {TFieldType::DateTime, "DateTime"}, {TFieldType::Integer, "Integer"}, {TFieldType::SmallInt, "SmallInt"},
    {TFieldType::Float, "Float"},       {TFieldType::Currency, "Currency"}, {TFieldType::AutoInc, "AutoInc"},
    {TFieldType::Memo, "Memo"},         {TFieldType::Blob, "Blob"},
};

QString text(const TDbStatement& statement, int column)
{
    return QString::fromUtf8(statement.ColumnBytes(column).toByteArray());
}

// Keeps an absent limit apart from a limit of 0, which reading the integer alone could not do;
// bindOptional() is its counterpart for writing.
std::optional<qint64> optionalInteger(const TDbStatement& statement, int column)
{
    if (statement.ColumnType(column) == TCellType::Null)
        return std::nullopt;
    return statement.ColumnInteger(column);
}

void bindOptional(TDbStatement& statement, int param, const std::optional<qint64>& value)
{
    if (value)
        statement.BindInteger(param, *value);
    else
        statement.BindNull(param);
}

// Field ranges came with a later catalogue; a file written before them (read
// only, say) reads as having none.
bool hasRangeColumns(TDbStorage& storage)
{
    // Looking for one column is enough, as Ensure() adds both within one write scope. The callers
    // test first that the table exists.
    for (const auto& column : storage.TableColumns(QStringLiteral("__fw_fields"))) {
        if (column.Name.compare(QLatin1String("minimum"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A table made by plain SQL has no catalogue rows: its fields come from the
// declared column types, which the layer writes so that they can be read back.
std::optional<TTableDef> deriveFromStorage(TDbStorage& storage, const QString& tableName)
{
    const QString stored = storage.StoredTableName(tableName);
    if (stored.isEmpty())
        return std::nullopt;
    TTableDef def;
    def.Name = stored;
    for (const auto& column : storage.TableColumns(stored)) {
        TFieldDef field;
        field.Name = column.Name;
        // Only a type that DeclaredType() does not accept is guessed, by parts of its name in this
        // order: "BIGINT" gives Integer, "DOUBLE PRECISION" gives Float, and a name that matches
        // nothing, such as "NUMERIC", gives Memo.
        if (!TDbStorage::DeclaredType(column.DeclType, field)) {
            const QString type = column.DeclType.toUpper();
            field.Type = type.contains(QLatin1String("INT")) ? TFieldType::Integer
                         : type.contains(QLatin1String("BLOB")) ? TFieldType::Blob
                         : (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"))) ? TFieldType::Float
                         : TFieldType::Memo;
        }
        def.Fields.push_back(field);
    }
    // Only names and types are filled in from the columns here; the list of indexes stays empty.
    return def;
}

std::optional<TTableDef> catalogueReadTable(TDbStorage& storage, const QString& tableName)
{
    // One read lock for the whole definition: a busy file is waited out once.
    TDbReadScope scope(storage);
    if (!storage.TableExists(QStringLiteral("__fw_fields")))
        return deriveFromStorage(storage, tableName);
    TTableDef def;
    {
        // The query must not name columns the file lacks, so an older catalogue gets the shorter
        // one, and columns 5 and 6 are read only with the longer.
        const bool ranges = hasRangeColumns(storage);
        TDbQuery fields = storage.Query(ranges ? "SELECT tbl, name, type, size, required, minimum, maximum "
                                                 "FROM \"__fw_fields\" WHERE tbl = ?1 ORDER BY pos"
                                               : "SELECT tbl, name, type, size, required "
                                                 "FROM \"__fw_fields\" WHERE tbl = ?1 ORDER BY pos");
        fields->BindText(1, tableName);
        while (fields->Step()) {
            // Takes the stored spelling: tbl compares without case, so asking for "orders" can
            // return a definition named "Orders".
            def.Name = text(*fields, 0);
            TFieldDef field;
            field.Name = text(*fields, 1);
            const auto type = TypeFromName(text(*fields, 2));
            // An unknown type raises instead of being replaced by a default, which would give the
            // caller a wrong definition unnoticed.
            if (!type)
                throw EEngineError(ecGeneral, QStringLiteral("Unknown field type \"%1\" of %2.%3 in the catalogue")
                                                  .arg(text(*fields, 2), tableName, field.Name));
            field.Type = *type;
            field.Size = int(fields->ColumnInteger(3));
            field.Required = fields->ColumnInteger(4) != 0;
            if (ranges) {
                field.MinValue = optionalInteger(*fields, 5);
                field.MaxValue = optionalInteger(*fields, 6);
            }
            def.Fields.push_back(field);
        }
    }
    // No rows means either a table unknown to the catalogue or no table at all;
    // deriveFromStorage() tells them apart and returns nothing for the latter.
    if (def.Fields.empty())
        return deriveFromStorage(storage, tableName);
    TDbQuery indexes = storage.Query("SELECT name, fields, options FROM \"__fw_indexes\" WHERE tbl = ?1 ORDER BY pos");
    indexes->BindText(1, tableName);
    while (indexes->Step()) {
        TIndexDef index;
        index.Name = text(*indexes, 0);
        // Undoes the join in WriteIndex(): "Name;City" becomes the keys Name and City, in that
        // order.
        index.Fields = text(*indexes, 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        index.Options = unsigned(indexes->ColumnInteger(2));
        def.Indexes.push_back(index);
    }
    return def;
}

} // namespace

// Covers the layer's own prefix and "sqlite_", which SQLite keeps for itself. Case is ignored, so
// "__FW_fields" is internal too.
bool IsInternalName(const QString& tableName)
{
    return tableName.startsWith(QLatin1String(InternalPrefix), Qt::CaseInsensitive)
           || tableName.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

namespace {

// The order matters: the columns are looked up only once the table is known to exist.
bool catalogueComplete(TDbStorage& storage)
{
    return storage.TableExists(QStringLiteral("__fw_fields")) && storage.TableExists(QStringLiteral("__fw_indexes"))
           && hasRangeColumns(storage);
}

} // namespace

// Looks under a read scope first and takes the write scope only when something is missing, then
// looks again, since the answer may have changed between the two.
void Ensure(TDbStorage& storage)
{
    // Opening a file that has its catalogue writes nothing.
    bool complete = false;
    {
        TDbReadScope scope(storage);
        complete = catalogueComplete(storage);
    }
    if (complete)
        return;
    TDbWriteScope scope(storage);
    // Another user may have completed it while this one waited for the lock.
    if (catalogueComplete(storage))
        return;
    // Extends an older table in place. Its existing rows get null in both new columns, which reads
    // back as no limit.
    if (storage.TableExists(QStringLiteral("__fw_fields")) && !hasRangeColumns(storage)) {
        storage.Exec("ALTER TABLE \"__fw_fields\" ADD COLUMN minimum INTEGER");
        storage.Exec("ALTER TABLE \"__fw_fields\" ADD COLUMN maximum INTEGER");
    }
    // IF NOT EXISTS leaves a present table as it is, so this also serves a file that lacks only
    // one of the two.
    storage.Exec("CREATE TABLE IF NOT EXISTS \"__fw_fields\" ("
                 "tbl TEXT NOT NULL COLLATE NOCASE, pos INTEGER NOT NULL, name TEXT NOT NULL, "
                 "type TEXT NOT NULL, size INTEGER NOT NULL, required INTEGER NOT NULL, "
                 "minimum INTEGER, maximum INTEGER, "
                 "PRIMARY KEY (tbl, pos))");
    storage.Exec("CREATE TABLE IF NOT EXISTS \"__fw_indexes\" ("
                 "tbl TEXT NOT NULL COLLATE NOCASE, pos INTEGER NOT NULL, name TEXT NOT NULL, "
                 "fields TEXT NOT NULL, options INTEGER NOT NULL, "
                 "PRIMARY KEY (tbl, pos))");
    scope.Commit();
}

// Adds rows without removing earlier ones, so the table must have none yet: the primary key on tbl
// and pos refuses a second set.
void WriteTable(TDbStorage& storage, const TTableDef& def)
{
    TDbQuery insert = storage.Query("INSERT INTO \"__fw_fields\" (tbl, pos, name, type, size, required, minimum, maximum) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (size_t i = 0; i < def.Fields.size(); ++i) {
        const TFieldDef& field = def.Fields[i];
        // One statement serves all the fields, and it has to be reset before it can take new
        // values and run again.
        insert->Reset();
        insert->BindText(1, def.Name);
        // Positions start at 1 and keep the declared order, which the reader restores with ORDER
        // BY pos.
        insert->BindInteger(2, qint64(i + 1));
        insert->BindText(3, field.Name);
        insert->BindText(4, TypeName(field.Type));
        insert->BindInteger(5, field.Size);
        insert->BindInteger(6, field.Required ? 1 : 0);
        bindOptional(*insert, 7, field.MinValue);
        bindOptional(*insert, 8, field.MaxValue);
        insert->Step();
    }
    for (size_t i = 0; i < def.Indexes.size(); ++i)
        WriteIndex(storage, def.Name, def.Indexes[i], int(i + 1));
}

// position must be free for this table, as tbl and pos form the key. WriteTable() numbers from 1
// and TDatabase::addIndex() continues after the last.
void WriteIndex(TDbStorage& storage, const QString& tableName, const TIndexDef& index, int position)
{
    TDbQuery insert = storage.Query("INSERT INTO \"__fw_indexes\" (tbl, pos, name, fields, options) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert->BindText(1, tableName);
    insert->BindInteger(2, position);
    insert->BindText(3, index.Name);
    insert->BindText(4, index.Fields.join(QLatin1Char(';')));
    insert->BindInteger(5, index.Options);
    insert->Step();
}

// Clears both tables, so that a later table of the same name does not inherit old fields or
// indexes. A table without rows here is no error.
void DropTable(TDbStorage& storage, const QString& tableName)
{
    for (const char* sql : {"DELETE FROM \"__fw_fields\" WHERE tbl = ?1", "DELETE FROM \"__fw_indexes\" WHERE tbl = ?1"}) {
        TDbQuery drop = storage.Query(sql);
        drop->BindText(1, tableName);
        drop->Step();
    }
}

// The catalogue is written only with a change of the schema, which the file
// counts. The count is read first, so a definition is never kept under a
// newer count than its own; and only a committed one is kept, since a
// rollback takes the count back.
std::optional<TTableDef> ReadTable(TDbStorage& storage, const QString& tableName)
{
    const qint64 version = storage.SchemaVersion();
    if (const TTableDef* known = storage.KnownTable(tableName, version))
        return *known;
    // If the count was 7 and another user's change makes it 8 before this read, the new definition
    // is kept under 7. The next call asks for 8, finds no match and reads again, which costs time
    // but gives no stale answer.
    std::optional<TTableDef> def = catalogueReadTable(storage, tableName);
    if (def && !storage.InTransaction())
        storage.KeepKnownTable(tableName, version, *def);
    return def;
}

// Returns an empty string for a type that typeNames does not list, so a new field type needs an
// entry there before it can be stored.
QString TypeName(TFieldType type)
{
    for (const auto& [fieldType, name] : typeNames) {
        if (fieldType == type)
            return QString::fromLatin1(name);
    }
    return QString();
}

// The comparison is exact, case included. No match is left to the caller, and catalogueReadTable()
// turns it into an error that names the field.
std::optional<TFieldType> TypeFromName(const QString& name)
{
    for (const auto& [fieldType, typeName] : typeNames) {
        if (name == QLatin1String(typeName))
            return fieldType;
    }
    return std::nullopt;
}

} // namespace DbCatalogue
