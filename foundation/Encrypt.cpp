/*
 * Scrambles text with a running 16-bit key and derives keys and passwords from hashed text.
 * TEncrypt holds key, mode and input, and its setters recompute the output through
 * refreshOutString when a value changes. The static methods need no object and share runKey for
 * both directions.
 */
#include "foundation/Encrypt.h"

#include "foundation/Pelm.h"

namespace {

// Fixed for good: passwords already stored were scrambled with them.
constexpr quint16 kDefaultKey = 18217;
constexpr quint16 kMultiplier = 40503;
constexpr quint16 kAddend = 29641;
// Salt of the service-pack password; the installers are built with the same value.
constexpr quint64 kUpdateSalt = 0x5D2C8F3A61B4E907ULL;

enum class Direction { Encrypt, Decrypt };

QString runKey(const QString& text, quint16 key, Direction direction)
{
    QString out(text.size(), QChar());
    quint16 running = key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const quint8 in = quint8(text[i].unicode());
        // XOR with the key's high byte undoes itself: with key 18217 that byte is 0x47, so "A"
        // (0x41) becomes 0x06, and 0x06 becomes 0x41 again.
        const quint8 result = in ^ quint8(running >> 8);
        // The running key is fed the scrambled byte in both directions: the result when
        // encrypting, the input when decrypting. Otherwise the two sides would drift apart after
        // the first character.
        const quint8 scrambled = direction == Direction::Encrypt ? result : in;
        // Widened to 32 bits because the product can reach about 2.66 billion, too much for a
        // signed int; the cast then keeps the low 16 bits.
        running = quint16((quint32(running) + scrambled) * kMultiplier + kAddend);
        out[i] = QChar(result);
    }
    return out;
}

// Upper-casing touches A to Z only, like every other case change of the program.
QByteArray normalizedClientId(const QString& clientId)
{
    QByteArray id = TrimText(clientId).toLatin1();
    for (char& c : id)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return id;
}

quint64 fnv1a64(const QByteArray& bytes, quint64 seed)
{
    // The seed alters the starting value, so the same text hashes differently for each use; a seed
    // of 0 leaves it unchanged.
    quint64 hash = 14695981039346656037ULL ^ seed;
    for (char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

TEncrypt::TEncrypt() : m_key(kDefaultKey) { refreshOutString(); }

void TEncrypt::SetKey(quint16 key)
{
    if (key == m_key)
        return;
    m_key = key;
    refreshOutString();
}

void TEncrypt::SetMode(TMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    refreshOutString();
}

void TEncrypt::SetInString(const QString& text)
{
    if (text == m_inString)
        return;
    m_inString = text;
    refreshOutString();
}

void TEncrypt::SetOutString(const QString&) { refreshOutString(); }

QString TEncrypt::EncryptString(const QString& text) const { return EncryptWithKey(text, m_key); }

QString TEncrypt::DecryptString(const QString& text) const { return DecryptWithKey(text, m_key); }

QString TEncrypt::EncryptWithKey(const QString& text, quint16 key)
{
    return runKey(text, key, Direction::Encrypt);
}

QString TEncrypt::DecryptWithKey(const QString& text, quint16 key)
{
    return runKey(text, key, Direction::Decrypt);
}

void TEncrypt::refreshOutString()
{
    m_outString = m_mode == MODE_ENCRYPT ? EncryptString(m_inString) : DecryptString(m_inString);
}

quint16 KeyFromClientId(const QString& clientId)
{
    const quint64 hash = fnv1a64(normalizedClientId(clientId), 0);
    // Folds the four 16-bit quarters together, so the whole hash affects the key.
    return quint16(hash ^ (hash >> 16) ^ (hash >> 32) ^ (hash >> 48));
}

QString BuildUpdatePassword(const QString& versionText)
{
    const quint64 hash = fnv1a64(TrimText(versionText).toLatin1(), kUpdateSalt);
    // The remainder has at most nine digits and is padded to exactly nine, so the three groups are
    // full: 12345678 becomes 012-345-678.
    const QString digits = PadLeftZeros(9, QString::number(hash % 1000000000ULL));
    return digits.left(3) + u'-' + digits.mid(3, 3) + u'-' + digits.mid(6);
}
