#include "platform/EngineError.h"

EDatabaseError::EDatabaseError(const QString& message) : FMessage(message), FWhat(message.toUtf8()) {}

EEngineError::EEngineError(int nativeError, const QString& message) : EDatabaseError(message), FNativeError(nativeError) {}
