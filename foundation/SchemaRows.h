#pragma once
// The compact rows in which the data file's tables are written down: one line
// per field or index, turned into the database layer's definitions by the two
// routines below. The fixed tables and the form tables share them.
#include <QString>
#include <optional>

#include "platform/DbDefs.h"

namespace schema {

constexpr TFieldType Text = TFieldType::String;
constexpr TFieldType Bool = TFieldType::Boolean;
constexpr TFieldType Date = TFieldType::Date;
constexpr TFieldType DateTime = TFieldType::DateTime;
constexpr TFieldType Integer = TFieldType::Integer;
constexpr TFieldType SmallInt = TFieldType::SmallInt;
constexpr TFieldType Float = TFieldType::Float;
constexpr TFieldType Currency = TFieldType::Currency;
constexpr TFieldType AutoInc = TFieldType::AutoInc;
constexpr TFieldType Memo = TFieldType::Memo;
constexpr TFieldType Blob = TFieldType::Blob;

constexpr unsigned Primary = ixPrimary | ixUnique;
constexpr unsigned Lookup = ixCaseInsensitive;

struct FieldRow {
    const char* Name;
    TFieldType Type;
    int Size = 0;
    std::optional<qint64> MinValue = {};   // an integer's allowed range
    std::optional<qint64> MaxValue = {};
};

struct IndexRow {
    const char* Name;
    const char* Keys;   // key fields in key order, separated by ";"
    unsigned Options = Lookup;
};

TFieldDef ToFieldDef(const FieldRow& row, const QString& namePrefix = QString());
TIndexDef ToIndexDef(const IndexRow& row);

} // namespace schema
