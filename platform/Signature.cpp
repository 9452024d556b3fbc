/*
 * Checks Ed25519 signatures over bytes in memory or over a file, against a public key given as
 * text. Both public checks first call prepare, which parses the key and the signature and settles
 * what can be settled without the message; only then is the message verified. The parsing helpers
 * report trouble as a null key or empty bytes, which prepare turns into a TSignatureCheck value.
 */
#include "platform/Signature.h"

#include <QFile>
#include <QRegularExpression>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

constexpr int kEd25519SignatureSize = 64;
const QString kPemHeader = QStringLiteral("-----BEGIN PUBLIC KEY-----");
const QString kPemFooter = QStringLiteral("-----END PUBLIC KEY-----");

struct TKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct TContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;

// Strict base64 of the text with every blank and line break removed; empty
// when the text is no base64.
QByteArray decodeBase64(QString text)
{
    // The strict decoder refuses white space, so line breaks have to go first.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// The DER bytes of the key: the text between header and footer, or the
// whole text when it has neither.
QByteArray keyDer(const QString& pem)
{
    QString body = pem.trimmed();
    const qsizetype header = body.indexOf(kPemHeader);
    const qsizetype footer = body.indexOf(kPemFooter);
    if (header >= 0 || footer >= 0) {
        // One marker without the other is refused, and so is text ahead of the header or after the
        // last footer.
        if (header != 0 || footer < 0 || !body.endsWith(kPemFooter))
            return {};
        body = body.mid(kPemHeader.size(), footer - kPemHeader.size());
    }
    // Standard base64 has no hyphen, so one left here must belong to a marker line.
    if (body.contains(u'-'))
        return {}; // another kind of PEM block
    return decodeBase64(body);
}

TKey parseKey(const QString& pem)
{
    const QByteArray der = keyDer(pem);
    if (der.isEmpty())
        return nullptr;
    // d2i_PUBKEY moves this pointer past what it has read, hence a variable of its own beside der.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    TKey key(d2i_PUBKEY(nullptr, &bytes, der.size()));
    // The pointer must have reached the end: a valid key followed by extra bytes is refused.
    const bool wholeText = bytes == reinterpret_cast<const unsigned char*>(der.constData()) + der.size();
    if (!key || !wholeText || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return nullptr;
    return key;
}

QByteArray signatureBytes(const QByteArray& signature)
{
    // Length alone tells the forms apart: 64 raw bytes would be 88 characters as padded base64.
    if (signature.size() == kEd25519SignatureSize)
        return signature;
    return decodeBase64(QString::fromLatin1(signature));
}

bool verify(EVP_PKEY* key, const uchar* message, qint64 size, const QByteArray& signature)
{
    std::unique_ptr<EVP_MD_CTX, TContextFree> context(EVP_MD_CTX_new());
    // A readable address to pass for an empty message, whose pointer may be null; the size stays
    // 0.
    static const unsigned char empty = 0;
    // The digest argument is null because Ed25519 does its own hashing. It also works in one call
    // only, so the whole message must lie in one stretch of memory.
    return context
        && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            signature.size(), size > 0 ? message : &empty,
                            static_cast<size_t>(size)) == 1;
}

// Checks everything but the message itself.
TSignatureCheck prepare(const QByteArray& signature, const QString& publicKeyPem, TKey& key,
                        QByteArray& rawSignature)
{
    // Key problems are reported ahead of signature problems: with both texts empty the answer is
    // NoPublicKey.
    if (publicKeyPem.trimmed().isEmpty())
        return TSignatureCheck::NoPublicKey;
    key = parseKey(publicKeyPem);
    if (!key)
        return TSignatureCheck::BadPublicKey;
    // Exactly 64 bytes are taken as raw even if all of them happen to be white space; only other
    // lengths can count as empty.
    if (signature.size() != kEd25519SignatureSize && signature.trimmed().isEmpty())
        return TSignatureCheck::NoSignature;
    rawSignature = signatureBytes(signature);
    if (rawSignature.size() != kEd25519SignatureSize)
        return TSignatureCheck::BadSignature;
    // Valid means only that key and rawSignature are ready; the callers still have to verify the
    // message.
    return TSignatureCheck::Valid;
}

// A failure inside OpenSSL arrives here as no match too, and is reported as BadSignature.
TSignatureCheck verdict(bool matches)
{
    return matches ? TSignatureCheck::Valid : TSignatureCheck::BadSignature;
}

} // namespace

bool IsEd25519PublicKey(const QString& publicKeyPem)
{
    return parseKey(publicKeyPem) != nullptr;
}

TSignatureCheck VerifySignature(const QByteArray& message, const QByteArray& signature,
                                const QString& publicKeyPem)
{
    TKey key;
    QByteArray raw;
    const TSignatureCheck ready = prepare(signature, publicKeyPem, key, raw);
    if (ready != TSignatureCheck::Valid)
        return ready;
    return verdict(verify(key.get(), reinterpret_cast<const uchar*>(message.constData()),
                          message.size(), raw));
}

TSignatureCheck VerifyFileSignature(const QString& fileName, const QByteArray& signature,
                                    const QString& publicKeyPem)
{
    TKey key;
    QByteArray raw;
    const TSignatureCheck ready = prepare(signature, publicKeyPem, key, raw);
    if (ready != TSignatureCheck::Valid)
        return ready;
    // Lives until the verdict is made, which keeps the mapping below valid while it is read.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return TSignatureCheck::FileUnreadable;
    const qint64 size = file.size();
    // An empty file cannot be mapped, yet it can carry a signature over zero bytes.
    if (size == 0)
        return verdict(verify(key.get(), nullptr, 0, raw));
    // The installer can be large: map it rather than copy it.
    if (const uchar* mapped = file.map(0, size))
        return verdict(verify(key.get(), mapped, size, raw));
    // Reached when the file cannot be mapped. A read that falls short is reported as unreadable
    // rather than as a bad signature.
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size)
        return TSignatureCheck::FileUnreadable;
    return verdict(verify(key.get(), reinterpret_cast<const uchar*>(bytes.constData()), size, raw));
}
