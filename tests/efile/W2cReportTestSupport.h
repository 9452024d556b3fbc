#pragma once
// The EFW2C W2REPORT read back by record, and a difference that names the
// record, the positions and the field with the side of its pair.
#include <QByteArray>
#include <QString>

#include "SsaTestSupport.h"
#include "efile/Efw2cLayout.h"
#include "support/TestHelpers.h"

inline constexpr int kW2cLine = 1026;

inline QList<QByteArray> W2cRecords(const QByteArray& bytes) { return SsaRecords(bytes, kW2cLine); }
inline QString W2cTypes(const QByteArray& bytes) { return SsaTypes(bytes, kW2cLine, 3); }
inline QString W2cField(const QByteArray& record, int position, int width) { return SsaField(record, position, width); }

inline QString W2cDifference(const QByteArray& actual, const QByteArray& expected)
{
    return SsaDifference(actual, expected, kW2cLine, 3, [](const QByteArray& type, int position) {
        TEfw2cType kind;
        bool correct = false;
        const TEfw2cField* field = Efw2cTypeOf(type, kind) ? Efw2cFieldAt(kind, position, &correct) : nullptr;
        if (!field)
            return QStringLiteral("blank");
        QString name = QString::fromLatin1(field->Name);
        if (field->IsPair())
            name += correct ? QStringLiteral(", correct") : QStringLiteral(", previously reported");
        return name;
    });
}

inline QByteArray W2cGolden(const char* name)
{
    return FileBytes(QStringLiteral(FW_EFILE_GOLDEN "/") + QLatin1String(name));
}
