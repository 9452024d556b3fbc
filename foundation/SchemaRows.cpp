/*
 * Turns one compact field or index row into the database layer's definition, decoding Latin-1
 * names and splitting key lists at semicolons.
 */
#include "foundation/SchemaRows.h"

namespace schema {

TFieldDef ToFieldDef(const FieldRow& row, const QString& namePrefix)
{
    return {namePrefix + QString::fromLatin1(row.Name), row.Type, row.Size, false, row.MinValue, row.MaxValue};
}

TIndexDef ToIndexDef(const IndexRow& row)
{
    return {QString::fromLatin1(row.Name), QString::fromLatin1(row.Keys).split(QLatin1Char(';')),
            row.Options};
}

} // namespace schema
