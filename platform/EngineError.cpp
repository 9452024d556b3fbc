/*
 * Fills in the messages of the database layer's errors. The base constructor converts the text to
 * UTF-8 once, so what() can return a pointer that stays valid while the exception lives.
 */
#include "platform/EngineError.h"

EDatabaseError::EDatabaseError(const QString& message) : FMessage(message), FWhat(message.toUtf8()) {}

EEngineError::EEngineError(int nativeError, const QString& message) : EDatabaseError(message), FNativeError(nativeError) {}

EFieldRangeError::EFieldRangeError(const QString& fieldName, qint64 value, qint64 minimum, qint64 maximum)
    : EDatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4.")
                         .arg(value).arg(fieldName).arg(minimum).arg(maximum)),
      FFieldName(fieldName), FValue(value), FMinimum(minimum), FMaximum(maximum)
{
}
