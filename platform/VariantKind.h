#pragma once
// The few kinds of value the program passes around in a QVariant, so that
// binding, storing and formatting all sort Qt's many meta types the same way.
#include <QVariant>

enum class TVariantKind { Null, Boolean, Integer, Float, Date, DateTime, Bytes, Text };

inline TVariantKind VariantKind(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return TVariantKind::Null;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return TVariantKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return TVariantKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TVariantKind::Float;
    case QMetaType::QDate:
        return TVariantKind::Date;
    case QMetaType::QDateTime:
        return TVariantKind::DateTime;
    case QMetaType::QByteArray:
        return TVariantKind::Bytes;
    default:
        return TVariantKind::Text;
    }
}
