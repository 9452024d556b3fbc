#pragma once
// Translates the old engine's filter texts into an SQL condition whose values
// are bound parameters:
//
//   Void=False     TIN = ""     ID='A1'     (BULKTINRESULT>"0") AND (BULKTINRESULT<>"5")
//
// A quoted token ("..." or '...', the quote doubled inside) is always a
// literal; a bare word is a field of the table (checked), TRUE, FALSE, NULL or
// AND/OR/NOT; numbers are literals. Comparisons are = <> != < > <= >= and
// IS [NOT] NULL. A literal takes the type of the field it is compared with.
// NULL text compares as "" and a NULL Boolean or number as false or 0, as the
// fields read them. With partial compare a literal ending in "*" matches every
// value that begins with the rest.
#include "platform/DbDefs.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

struct TSqlCondition {
    QByteArray Sql;                 // parameters are "?", bound in order
    std::vector<QVariant> Values;   // storage values: qint64, double, QString
};

namespace TableFilter {

// Raises EDatabaseError naming the problem and its position.
TSqlCondition Translate(const QString& filter, const TTableDef& table, bool caseInsensitive, bool partialCompare);

// A value as a double-quoted literal, any double quote in it doubled, so no
// character of the value ends the literal early.
QString Literal(const QString& value);

} // namespace TableFilter
