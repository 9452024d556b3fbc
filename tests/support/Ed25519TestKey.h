#pragma once
// A throwaway Ed25519 key pair for tests of signed downloads.
#include <QByteArray>
#include <QString>

#include <memory>

class TEd25519TestKey {
public:
    TEd25519TestKey(); // a fresh random key
    ~TEd25519TestKey();
    TEd25519TestKey(const TEd25519TestKey&) = delete;
    TEd25519TestKey& operator=(const TEd25519TestKey&) = delete;

    // "-----BEGIN PUBLIC KEY-----\n...\n-----END PUBLIC KEY-----\n"
    QString PublicKeyPem() const;
    // The same key on one line, as it stands in an INI file.
    QString PublicKeyOneLine() const;
    // The 64 raw bytes of the signature over the message.
    QByteArray Sign(const QByteArray& message) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};
