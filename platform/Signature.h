#pragma once
// Detached Ed25519 signatures of files: the signature covers the file's bytes
// exactly as they lie on disk, and is checked against a public key given as
// PEM text ("-----BEGIN PUBLIC KEY-----" ...). The PEM may have its line
// breaks anywhere, or none at all (a one-line setting), and may be the bare
// base64 text of the key without its header and footer.
#include <QByteArray>
#include <QString>

enum class TSignatureCheck {
    Valid,
    NoPublicKey,   // the key text is empty
    BadPublicKey,  // the key text is no Ed25519 public key
    NoSignature,   // the signature is empty
    BadSignature,  // malformed, or it does not match the file and the key
    FileUnreadable,
};

// True when the text holds an Ed25519 public key.
bool IsEd25519PublicKey(const QString& publicKeyPem);

// The signature is the 64 raw bytes of an Ed25519 signature or their base64
// text (surrounding blanks and line breaks are ignored).
TSignatureCheck VerifyFileSignature(const QString& fileName, const QByteArray& signature,
                                    const QString& publicKeyPem);
TSignatureCheck VerifySignature(const QByteArray& message, const QByteArray& signature,
                                const QString& publicKeyPem);
