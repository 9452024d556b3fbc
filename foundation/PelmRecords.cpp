/*
 * Answers whether a table holds a row with a given key, optionally for one client. A separate
 * cursor is opened on the caller's database, table name and index, and the search moves that
 * cursor alone. Without a client id a plain key lookup decides; with one, the rows sharing the key
 * are walked and their ID field compared.
 */
#include "foundation/PelmRecords.h"

#include "platform/Field.h"
#include "platform/Table.h"

namespace {

const TIndexDef* FindIndex(const TTableDef& def, const QString& name)
{
    for (const TIndexDef& index : def.Indexes)
        if (index.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &index;
    return nullptr;
}

// Compares as text, and only over the shorter of the two lists, so two values against a
// three-field index match on the first two fields.
bool SameKey(TTable& cursor, const TIndexDef& index, const QVariantList& keyValues)
{
    const Qt::CaseSensitivity cs =
        (index.Options & ixCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (qsizetype i = 0; i < keyValues.size() && i < index.Fields.size(); ++i) {
        const QString stored = cursor.FieldByName(index.Fields[i]).AsString();
        const QString wanted = keyValues[i].toString();
        if (stored.compare(wanted, cs) != 0)
            return false;
    }
    return true;
}

// Walks the rows that carry the key and compares the client id as a value:
// the id never becomes part of a filter text.
bool ClientRowWithKey(TTable& cursor, const TIndexDef& index, const QVariantList& keyValues,
                      const QString& clientId)
{
    // The walk relies on index order: rows with equal keys lie together, so the first differing
    // row ends the search.
    cursor.FindNearest(keyValues);
    for (; !cursor.Eof() && SameKey(cursor, index, keyValues); cursor.Next())
        if (cursor.FieldByName(QStringLiteral("ID")).AsString() == clientId)
            return true;
    return false;
}

} // namespace

bool RecordExists(const QVariantList& keyValues, const TTable& table,
                  const QString& indexName, const QString& clientId)
{
    TTable cursor(table.Database());
    cursor.SetTableName(table.TableName());
    cursor.SetIndexName(indexName);
    cursor.SetReadOnly(true);
    cursor.Open();
    // Closes the cursor on the way out of every return below, and also when a lookup throws.
    struct Closer {
        TTable& t;
        ~Closer() { t.Close(); }
    } closer{cursor};

    if (clientId.isEmpty())
        return cursor.FindKey(keyValues);
    const TIndexDef* index = FindIndex(cursor.Definition(), indexName);
    if (!index)
        return cursor.FindKey(keyValues); // raises the layer's missing-index error
    return ClientRowWithKey(cursor, *index, keyValues, clientId);
}
