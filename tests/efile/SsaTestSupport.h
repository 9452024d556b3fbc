#pragma once
// Reading the SSA files (W2REPORT) back in the tests: records of a line
// length, their types, fields by position, where two files differ, and the
// folder of a run.
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

// The records of a file, each line long, the last one what is left.
inline QList<QByteArray> SsaRecords(const QByteArray& bytes, int line)
{
    QList<QByteArray> records;
    for (qsizetype at = 0; at < bytes.size(); at += line)
        records << bytes.mid(at, line);
    return records;
}

inline QString SsaTypes(const QByteArray& bytes, int line, int typeLength)
{
    QStringList types;
    for (const QByteArray& record : SsaRecords(bytes, line))
        types << QString::fromLatin1(record.left(typeLength));
    return types.join(u' ');
}

// Positions from 1, as the layouts number them.
inline QString SsaField(const QByteArray& record, int position, int width)
{
    return QString::fromLatin1(record.mid(position - 1, width));
}

// Names the field of a record type at a position; "blank" for none.
using TSsaFieldName = std::function<QString(const QByteArray& type, int position)>;

// Where two files differ: the record, the positions and the field; empty when equal.
inline QString SsaDifference(const QByteArray& actual, const QByteArray& expected, int line, int typeLength,
                             const TSsaFieldName& fieldName)
{
    const qsizetype length = qMin(actual.size(), expected.size());
    for (qsizetype at = 0; at < length; ++at) {
        if (actual.at(at) == expected.at(at))
            continue;
        const qsizetype start = at / line * line;
        const int position = int(at - start) + 1;
        int last = position;
        while (last < line && start + last < length && actual.at(start + last) != expected.at(start + last))
            ++last;
        const QByteArray type = expected.mid(start, typeLength);
        return QStringLiteral("record %1 (%2), positions %3-%4, field %5: got \"%6\", want \"%7\"")
            .arg(start / line + 1)
            .arg(QString::fromLatin1(type))
            .arg(position)
            .arg(last)
            .arg(fieldName(type, position), QString::fromLatin1(actual.mid(at, last - position + 1)),
                 QString::fromLatin1(expected.mid(at, last - position + 1)));
    }
    return actual.size() == expected.size()
               ? QString()
               : QStringLiteral("sizes differ: got %1 bytes, want %2").arg(actual.size()).arg(expected.size());
}

// The folder of a run's W2REPORT, the scripted boxes and a profile of its own.
class TSsaFileTest : public ::testing::Test {
protected:
    QString File(const QString& name = QStringLiteral("W2REPORT")) const { return dir.filePath(name); }
    // The folder's entries besides the file and its lock.
    QStringList Leftovers() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("W2REPORT"));
        names.removeAll(QStringLiteral(".W2REPORT.lock"));
        return names;
    }

    TScopedConfigHome profile;
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir;
};
