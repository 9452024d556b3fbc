/*
 * Makes a random Ed25519 key pair through OpenSSL, hands out its public half as PEM text and signs
 * messages with its private half. The key lives in the hidden TImpl, and failures to make it or to
 * sign are thrown as exceptions.
 */
#include "support/Ed25519TestKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

struct TEd25519TestKey::TImpl {
    EVP_PKEY* Key = nullptr;
    // Also runs when the constructor throws, since m_impl is complete by then; freeing a null key
    // does nothing.
    ~TImpl() { EVP_PKEY_free(Key); }
};

TEd25519TestKey::TEd25519TestKey() : m_impl(std::make_unique<TImpl>())
{
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    const bool made = context && EVP_PKEY_keygen_init(context) == 1
        && EVP_PKEY_keygen(context, &m_impl->Key) == 1;
    EVP_PKEY_CTX_free(context);
    if (!made)
        throw std::runtime_error("no Ed25519 key");
}

TEd25519TestKey::~TEd25519TestKey() = default;

QString TEd25519TestKey::PublicKeyPem() const
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, m_impl->Key);
    char* data = nullptr;
    // data points into the BIO's own memory, so the text is copied before the BIO is freed.
    const long size = BIO_get_mem_data(bio, &data);
    const QString pem = QString::fromLatin1(data, size);
    BIO_free(bio);
    return pem;
}

QString TEd25519TestKey::PublicKeyOneLine() const
{
    // Each line break becomes one space and the last one goes.
    return PublicKeyPem().simplified();
}

QByteArray TEd25519TestKey::Sign(const QByteArray& message) const
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    QByteArray signature(64, '\0');
    size_t size = size_t(signature.size());
    // No digest is named because Ed25519 does its own hashing, and it signs the message in one
    // call.
    const bool signedOk = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_impl->Key) == 1
        && EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          size_t(message.size())) == 1;
    EVP_MD_CTX_free(context);
    if (!signedOk)
        throw std::runtime_error("cannot sign");
    signature.resize(qsizetype(size));
    return signature;
}
