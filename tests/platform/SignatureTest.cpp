#include "platform/Signature.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "support/Ed25519TestKey.h"

namespace {

// A public key of another kind (X25519 is for key agreement, not signatures).
QString x25519PublicKeyPem()
{
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key);
    EVP_PKEY_CTX_free(context);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    const QString pem = QString::fromLatin1(data, size);
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

class SignatureTest : public ::testing::Test {
protected:
    QString writeFile(const QByteArray& bytes)
    {
        const QString name = dir.filePath(QStringLiteral("setup.exe"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return name;
    }

    QTemporaryDir dir;
    TEd25519TestKey key;
    // Bytes a string would stop at: a NUL and non-ASCII ones (the literal's own NUL left out).
    static constexpr char InstallerBytes[] = "MZ installer bytes\0\x01\xFF";
    const QByteArray installer = QByteArray(InstallerBytes, sizeof InstallerBytes - 1).repeated(1000);
};

TEST_F(SignatureTest, AcceptsTheSignatureOfTheFileInEveryKeyAndSignatureForm)
{
    const QString file = writeFile(installer);
    const QByteArray signature = key.Sign(installer);
    QString bareKey = key.PublicKeyPem();
    bareKey.remove(QStringLiteral("-----BEGIN PUBLIC KEY-----")).remove(QStringLiteral("-----END PUBLIC KEY-----"));
    struct Case {
        const char* name;
        QByteArray signature;
        QString key;
    } cases[] = {
        {"raw signature, PEM", signature, key.PublicKeyPem()},
        {"base64 signature with line break", signature.toBase64() + "\n", key.PublicKeyPem()},
        {"key on one line", signature, key.PublicKeyOneLine()},
        {"key without header and footer", signature, bareKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifyFileSignature(file, c.signature, c.key), TSignatureCheck::Valid) << c.name;
    EXPECT_TRUE(IsEd25519PublicKey(key.PublicKeyOneLine()));
}

TEST_F(SignatureTest, RefusesAnythingThatDoesNotProveTheFile)
{
    const QByteArray signature = key.Sign(installer);
    QByteArray altered = installer;
    altered[500] = char(altered[500] ^ 1);
    const TEd25519TestKey otherKey;
    struct Case {
        const char* name;
        QByteArray fileBytes;
        QByteArray signature;
        QString key;
        TSignatureCheck expected;
    } cases[] = {
        {"one byte changed", altered, signature, key.PublicKeyPem(), TSignatureCheck::BadSignature},
        {"signed by another key", installer, otherKey.Sign(installer), key.PublicKeyPem(), TSignatureCheck::BadSignature},
        {"checked with another key", installer, signature, otherKey.PublicKeyPem(), TSignatureCheck::BadSignature},
        {"signature cut short", installer, signature.left(63), key.PublicKeyPem(), TSignatureCheck::BadSignature},
        {"signature is no base64", installer, "not a signature at all", key.PublicKeyPem(), TSignatureCheck::BadSignature},
        {"no signature", installer, QByteArray(), key.PublicKeyPem(), TSignatureCheck::NoSignature},
        {"blank signature file", installer, " \r\n", key.PublicKeyPem(), TSignatureCheck::NoSignature},
        {"no key", installer, signature, QString(), TSignatureCheck::NoPublicKey},
        {"key is garbage", installer, signature, QStringLiteral("-----BEGIN PUBLIC KEY----- abc -----END PUBLIC KEY-----"), TSignatureCheck::BadPublicKey},
        {"key of another kind", installer, signature, x25519PublicKeyPem(), TSignatureCheck::BadPublicKey},
        {"a private key block", installer, signature, QStringLiteral("-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIA==\n-----END PRIVATE KEY-----"), TSignatureCheck::BadPublicKey},
    };
    for (const Case& c : cases) {
        const QString file = writeFile(c.fileBytes);
        EXPECT_EQ(VerifyFileSignature(file, c.signature, c.key), c.expected) << c.name;
    }
}

TEST_F(SignatureTest, AnEmptyFileCanBeSignedAndAMissingOneIsUnreadable)
{
    const QString empty = writeFile(QByteArray());
    EXPECT_EQ(VerifyFileSignature(empty, key.Sign(QByteArray()), key.PublicKeyPem()), TSignatureCheck::Valid);
    EXPECT_EQ(VerifyFileSignature(dir.filePath(QStringLiteral("missing.exe")), key.Sign(QByteArray()),
                                  key.PublicKeyPem()),
              TSignatureCheck::FileUnreadable);
}

} // namespace
