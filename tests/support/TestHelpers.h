#pragma once
// Small helpers that several test files need.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/DbDefs.h"

// Texts of single-byte characters, written as C strings in the tests.
inline QString Latin1(const char* text) { return QString::fromLatin1(text); }

// The bytes of a file; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One line per field or index definition, so a failing comparison shows it whole.
inline QString Describe(const TFieldDef& f)
{
    return QStringLiteral("%1 type %2 size %3").arg(f.Name).arg(int(f.Type)).arg(f.Size);
}

inline QString Describe(const TIndexDef& ix)
{
    return QStringLiteral("%1 (%2) options %3")
        .arg(ix.Name, ix.Fields.join(QLatin1Char(',')))
        .arg(ix.Options);
}
