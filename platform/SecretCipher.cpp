/*
 * Seals text into a marked base64 string with AES-256-GCM and opens it again, under a 32-byte key
 * kept in a file. FromKeyFile creates the file when it is absent and then reads the key back from
 * disk, so the key in use is the one that was linked into place, whichever process wrote it. Seal
 * and Open share one buffer layout and both feed the context to the cipher before the text. Key
 * and sealing failures raise ESecretKeyError, while Open answers nullopt for a value it cannot
 * open.
 */
#include "platform/SecretCipher.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// IsSealed looks for this prefix and Open cuts it off by its length. Changing it makes every value
// already stored unopenable.
const QString kSealMarker = QStringLiteral("AG1$");
// Twelve bytes is the nonce length GCM takes by default, so no call sets another one. Both sizes
// are part of the stored form.
constexpr int kSealNonceBytes = 12;
constexpr int kSealTagBytes = 16;

struct TCipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

const unsigned char* SealBytes(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// Calls data(), which detaches a shared QByteArray, so writing through the pointer cannot reach
// another copy. The pointer holds until the array is resized or destroyed.
unsigned char* SealBytes(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// Reads errno as it stands, so it must run before any other call that could change it.
QString SealErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray ReadSecretKey(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ESecretKeyError(QStringLiteral("Unable to read the key file %1: %2")
                                  .arg(fileName, file.errorString()));
    // Asks for one byte more than a key: a longer file then yields 33 bytes and is refused, where
    // reading 32 would accept its beginning as the key.
    const QByteArray key = file.read(kSecretKeyBytes + 1);
    if (key.size() != kSecretKeyBytes)
        throw ESecretKeyError(QStringLiteral("The key file %1 is damaged.").arg(fileName));
    return key;
}

// Writes a new key beside the target, then links it into place: link() fails
// when the target exists, so of two stations only one key ever lands.
void CreateSecretKey(const QString& fileName)
{
    QByteArray key(kSecretKeyBytes, '\0');
    if (RAND_bytes(SealBytes(key), kSecretKeyBytes) != 1)
        throw ESecretKeyError(QStringLiteral("No random source for a new key."));
    // mkstemp replaces the X's in this buffer with a unique name. The name lies in the target's
    // directory because link() cannot cross file systems.
    QByteArray aside = QFile::encodeName(fileName + QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(aside.data());
    if (fd < 0)
        throw ESecretKeyError(QStringLiteral("Unable to create the key file %1: %2")
                                  .arg(fileName, SealErrnoText()));
    // mkstemp creates the file for its owner alone; 0640 lets the group read it too. A short write
    // counts as failure, and fsync comes before the link so the final name does not appear ahead
    // of its data.
    const bool written = fchmod(fd, 0640) == 0
                         && write(fd, key.constData(), size_t(key.size())) == key.size()
                         && fsync(fd) == 0;
    // The error text is taken before close(), which may set errno itself.
    const QString failure = written ? QString() : SealErrnoText();
    close(fd);
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    const bool linked = written && link(aside.constData(), QFile::encodeName(fileName).constData()) == 0;
    // Saved before unlink() can overwrite it; it has a meaning only when link() was tried and
    // failed.
    const int linkErrno = errno;
    // Runs on success as well: the linked data lives on under the target name.
    unlink(aside.constData());
    if (!written)
        throw ESecretKeyError(QStringLiteral("Unable to create the key file %1: %2").arg(fileName, failure));
    // EEXIST is no failure: another process made the key first, and FromKeyFile goes on to read
    // that one.
    if (!linked && linkErrno != EEXIST)
        throw ESecretKeyError(QStringLiteral("Unable to create the key file %1: %2")
                                  .arg(fileName, QString::fromLocal8Bit(std::strerror(linkErrno))));
}

} // namespace

TSecretCipher::TSecretCipher(const QByteArray& key) : FKey(key)
{
    if (key.size() != kSecretKeyBytes)
        throw ESecretKeyError(QStringLiteral("A key must be %1 bytes.").arg(kSecretKeyBytes));
}

TSecretCipher TSecretCipher::FromKeyFile(const QString& fileName)
{
    // The test only spares work. When two processes both find no file, link() decides which key
    // stays.
    if (!QFileInfo::exists(fileName))
        CreateSecretKey(fileName);
    return TSecretCipher(ReadSecretKey(fileName));
}

bool TSecretCipher::IsSealed(const QString& stored)
{
    return stored.startsWith(kSealMarker);
}

QString TSecretCipher::Seal(const QString& clearText, const QString& context) const
{
    // Empty text needs no key, so this comes before the key test; Open mirrors it.
    if (clearText.isEmpty())
        return QString();
    if (!HasKey())
        throw ESecretKeyError(QStringLiteral("No key to protect the value with."));
    const QByteArray clear = clearText.toUtf8();
    const QByteArray associated = context.toUtf8();
    // Five bytes of text take 12 + 5 + 16 = 33 bytes here, which become 44 base64 characters and
    // 48 with the marker.
    QByteArray sealed(kSealNonceBytes + clear.size() + kSealTagBytes, '\0');
    unsigned char* nonce = SealBytes(sealed);
    unsigned char* cipher = nonce + kSealNonceBytes;
    int length = 0;
    TCipherContext ctx(EVP_CIPHER_CTX_new());
    // The order matters: the nonce must be filled before the init reads it, the context goes in
    // with a null output so that it is authenticated but not enciphered, and the tag exists only
    // after the final call.
    const bool ok = ctx && RAND_bytes(nonce, kSealNonceBytes) == 1
                    && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, SealBytes(FKey), nonce) == 1
                    && EVP_EncryptUpdate(ctx.get(), nullptr, &length, SealBytes(associated),
                                         int(associated.size())) == 1
                    && EVP_EncryptUpdate(ctx.get(), cipher, &length, SealBytes(clear), int(clear.size())) == 1
                    && EVP_EncryptFinal_ex(ctx.get(), cipher + length, &length) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kSealTagBytes,
                                           cipher + clear.size()) == 1;
    if (!ok)
        throw ESecretKeyError(QStringLiteral("The value could not be protected."));
    return kSealMarker + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> TSecretCipher::Open(const QString& stored, const QString& context) const
{
    if (stored.isEmpty())
        return QString();
    if (!HasKey() || !IsSealed(stored))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kSealMarker.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // At least 28 bytes are needed, or clearSize would be negative. Exactly 28 leaves no
    // ciphertext.
    if (!decoded || (*decoded).size() < kSealNonceBytes + kSealTagBytes)
        return std::nullopt;
    QByteArray sealed = *decoded;
    const int clearSize = int(sealed.size()) - kSealNonceBytes - kSealTagBytes;
    const QByteArray associated = context.toUtf8();
    unsigned char* nonce = SealBytes(sealed);
    unsigned char* cipher = nonce + kSealNonceBytes;
    QByteArray clear(clearSize, '\0');
    int length = 0;
    TCipherContext ctx(EVP_CIPHER_CTX_new());
    // The tag must be set before the final call, which checks it. Until that succeeds the bytes in
    // clear are unverified, so they are returned only when the whole chain held.
    const bool ok = ctx
                    && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, SealBytes(FKey), nonce) == 1
                    && EVP_DecryptUpdate(ctx.get(), nullptr, &length, SealBytes(associated),
                                         int(associated.size())) == 1
                    && EVP_DecryptUpdate(ctx.get(), SealBytes(clear), &length, cipher, clearSize) == 1
                    && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kSealTagBytes,
                                           cipher + clearSize) == 1
                    && EVP_DecryptFinal_ex(ctx.get(), SealBytes(clear) + length, &length) == 1;
    if (!ok)
        return std::nullopt;
    return QString::fromUtf8(clear);
}
