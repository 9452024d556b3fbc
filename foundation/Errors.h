#pragma once
// The program's exception types. Failures raise exceptions; the application
// object shows their message, except the silent abort, which it discards.
#include <QString>
#include <stdexcept>

// An error that carries a user-facing message.
class EFwError : public std::runtime_error {
public:
    explicit EFwError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// A format text whose placeholders do not match its arguments.
class EFormatError : public EFwError {
public:
    using EFwError::EFwError;
};

// The silent abort (EAbort, Abort()) is the database layer's: one type for the
// whole program, so the event loop discards every one of them.
#include "platform/Abort.h"

// A text import whose file is not of the expected kind (the first line).
class EBadImportFile : public EFwError {
public:
    using EFwError::EFwError;
};

// A text import with a line that breaks the import's rules.
class EBadImportData : public EFwError {
public:
    using EFwError::EFwError;
};
