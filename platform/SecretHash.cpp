/*
 * Turns passwords into text that carries its own parameters, and checks a typed password by
 * deriving its digest again. VerifySecret uses the iteration count and salt found in the stored
 * text, so a change of kSecretIterations leaves earlier hashes verifiable. The functions that take
 * stored text all go through ParseStoredSecret, and text it refuses counts as no hash.
 */
#include "platform/SecretHash.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

const QString kSecretMarker = QStringLiteral("PBK1");
constexpr int kSecretIterations = 100000;
constexpr int kSecretDigestBytes = 32;

// The same text, salt and iteration count give the same digest, which is what verification rests
// on.
QByteArray DeriveSecret(const QString& text, const QByteArray& salt, int iterations)
{
    const QByteArray password = text.toUtf8();
    QByteArray digest(kSecretDigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kSecretDigestBytes,
                          reinterpret_cast<unsigned char*>(digest.data())) != 1)
        throw std::runtime_error("password hash failed");
    return digest;
}

struct TStoredSecret
{
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// On false, parts may already be partly filled, so it is to be used only after true.
bool ParseStoredSecret(const QString& stored, TStoredSecret& parts)
{
    // Base64 has no '$', so a well-formed value splits into exactly four items.
    const QStringList items = stored.split(u'$');
    if (items.size() != 4 || items[0] != kSecretMarker)
        return false;
    bool ok = false;
    parts.iterations = items[1].toInt(&ok);
    // The ceiling limits how long a damaged count could keep VerifySecret deriving.
    if (!ok || parts.iterations < 1 || parts.iterations > 10000000)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(items[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto digest = QByteArray::fromBase64Encoding(items[3].toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    // VerifySecret compares 32 bytes without looking at the length, so a digest of another size
    // must stop here.
    if (!salt || !digest || (*salt).isEmpty() || (*digest).size() != kSecretDigestBytes)
        return false;
    parts.salt = *salt;
    parts.digest = *digest;
    return true;
}

QString FormatStoredSecret(int iterations, const QByteArray& salt, const QByteArray& digest)
{
    // With 100000 iterations and a 16-byte salt this is 4 + 1 + 6 + 1 + 24 + 1 + 44 = 81
    // characters.
    return kSecretMarker + u'$' + QString::number(iterations) + u'$'
           + QString::fromLatin1(salt.toBase64()) + u'$'
           + QString::fromLatin1(digest.toBase64());
}

} // namespace

QByteArray NewSecretSalt()
{
    QByteArray salt(kSecretSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSecretSaltBytes) != 1)
        throw std::runtime_error("no random source for a password salt");
    return salt;
}

QString HashSecret(const QString& text)
{
    return HashSecretWithSalt(text, NewSecretSalt());
}

QString HashSecretWithSalt(const QString& text, const QByteArray& salt)
{
    // An empty salt means a new one, so the result of SecretSalt can be passed on even when the
    // stored value was no hash.
    const QByteArray useSalt = salt.isEmpty() ? NewSecretSalt() : salt;
    return FormatStoredSecret(kSecretIterations, useSalt,
                              DeriveSecret(text, useSalt, kSecretIterations));
}

bool IsHashedSecret(const QString& stored)
{
    TStoredSecret parts;
    return ParseStoredSecret(stored, parts);
}

QByteArray SecretSalt(const QString& stored)
{
    TStoredSecret parts;
    return ParseStoredSecret(stored, parts) ? parts.salt : QByteArray();
}

bool VerifySecret(const QString& text, const QString& stored)
{
    TStoredSecret parts;
    if (!ParseStoredSecret(stored, parts))
        return false;
    const QByteArray digest = DeriveSecret(text, parts.salt, parts.iterations);
    // CRYPTO_memcmp takes the same time wherever the digests differ, unlike memcmp.
    return CRYPTO_memcmp(digest.constData(), parts.digest.constData(), kSecretDigestBytes) == 0;
}
