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

// The silent abort: it ends the current command, every clean-up on the way
// runs, and the event loop discards it without showing anything.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
