#pragma once
// Secrets the program must give back (portal logins, PINs): sealed with
// AES-256-GCM under one key of the installation, each value with a nonce of
// its own. The stored text names its scheme, so a value that is not one, was
// sealed under another key or was damaged is refused rather than shown.
//
// Stored form: "AG1$" base64(nonce(12) ciphertext tag(16)). An empty text is
// stored as empty.
//
// The key is 32 random bytes in a file of its own (never in the data file or
// the settings); the first station to need it creates it, the others read it.
#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

constexpr int kSecretKeyBytes = 32;

class ESecretKeyError : public std::runtime_error {
public:
    explicit ESecretKeyError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

class TSecretCipher {
public:
    TSecretCipher() = default;
    // A key of kSecretKeyBytes; another size raises ESecretKeyError.
    explicit TSecretCipher(const QByteArray& key);

    // Reads the key file, creating it first when it does not exist. The file
    // appears whole or not at all (written aside, then linked into place), so
    // two stations starting together end with the same key. A file of the
    // wrong size raises ESecretKeyError: replacing it would lose every secret.
    static TSecretCipher FromKeyFile(const QString& fileName);

    bool HasKey() const { return FKey.size() == kSecretKeyBytes; }

    // The stored form of the text. The context (a field name, say) is bound
    // into the seal: the value opens only under the same context.
    QString Seal(const QString& clearText, const QString& context = QString()) const;
    // The clear text, or nothing when the value does not open.
    std::optional<QString> Open(const QString& stored, const QString& context = QString()) const;
    // True when the value has the stored form's marker (it may still not open).
    static bool IsSealed(const QString& stored);

private:
    QByteArray FKey;
};
