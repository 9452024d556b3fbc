#pragma once
// Errors of the database layer. EDatabaseError is a misuse of the layer (unknown
// field, bad filter text, dataset not open); EEngineError is a failure of the
// engine itself and carries its native code, which the dataset error handlers
// switch on.
#include <QByteArray>
#include <QString>
#include <exception>

// Native codes of the conflicts between users. The layer raises -13, -12, -8,
// -7 and -5; -6 and -4 are the engine's other spellings of "deleted" and
// "modified" and are handled like -7 and -5.
enum TEngineCode : int {
    ecTableLocked = -13,
    ecRecordLocked = -12,
    ecDuplicateKey = -8,
    ecRecordDeleted = -7,
    ecRecordNotFound = -6,
    ecRecordModified = -5,
    ecRecordChanged = -4,
    ecGeneral = 1,        // any other failure of the engine (bad SQL, misuse)
};

class EDatabaseError : public std::exception {
public:
    explicit EDatabaseError(const QString& message);
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FWhat.constData(); }

private:
    QString FMessage;
    QByteArray FWhat;
};

class EEngineError : public EDatabaseError {
public:
    EEngineError(int nativeError, const QString& message);
    int NativeError() const { return FNativeError; }

private:
    int FNativeError;
};

// An assignment to an integer field outside the values it allows (its type's
// or its declared range); the field keeps its value. The message names the
// field, the value and the range.
class EFieldRangeError : public EDatabaseError {
public:
    EFieldRangeError(const QString& fieldName, qint64 value, qint64 minimum, qint64 maximum);
    const QString& FieldName() const { return FFieldName; }
    qint64 Value() const { return FValue; }
    qint64 Minimum() const { return FMinimum; }
    qint64 Maximum() const { return FMaximum; }

private:
    QString FFieldName;
    qint64 FValue;
    qint64 FMinimum;
    qint64 FMaximum;
};
