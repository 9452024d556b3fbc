#pragma once
// Field and index definitions of the database layer: the vocabulary in which
// every table of the data files is declared.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class TFieldType {
    String,      // text of at most Size characters, cut to Size on write
    Boolean,
    Date,
    DateTime,
    Integer,     // 32-bit
    SmallInt,    // 16-bit
    Float,
    Currency,    // fixed point, stored as whole units of 1/10000
    AutoInc,
    Memo,
    Blob,
};

struct TFieldDef {
    QString Name;
    TFieldType Type = TFieldType::String;
    int Size = 0;          // characters, for String only
    bool Required = false;
    // Allowed values of an Integer or SmallInt field, either end optional:
    // every assignment outside them is refused, whatever makes it.
    std::optional<qint64> MinValue;
    std::optional<qint64> MaxValue;
};

enum TIndexOption : unsigned {
    ixNone = 0,
    ixPrimary = 1u << 0,
    ixUnique = 1u << 1,
    ixCaseInsensitive = 1u << 2,
    ixDescending = 1u << 3,
};

struct TIndexDef {
    QString Name;
    QStringList Fields;    // key fields in key order
    unsigned Options = ixNone;
};

struct TTableDef {
    QString Name;
    std::vector<TFieldDef> Fields;
    std::vector<TIndexDef> Indexes;
};
