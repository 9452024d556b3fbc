/*
 * Checks that a text sealed by TSecretCipher opens again under the same key and context and is
 * refused otherwise, and that a key file is made once and then reused. Failures come in two forms:
 * Open() returns an empty optional for a value it refuses, while sealing without a key and loading
 * a bad key throw ESecretKeyError. Tests of the cipher itself use fixed keys; those of the key
 * file work in a temporary folder.
 */
#include <gtest/gtest.h>

#include "platform/SecretCipher.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// The key has the full length because a shorter one is refused by the constructor. Different fill
// characters give different keys.
QByteArray CipherTestKey(char fill)
{
    return QByteArray(kSecretKeyBytes, fill);
}

} // namespace

TEST(SecretCipher, SealedValueOpensOnlyUnderItsKeyAndContext)
{
    const TSecretCipher cipher(CipherTestKey('k'));
    const QString stored = cipher.Seal(QStringLiteral("Pin 1234"), QStringLiteral("TPIN"));
    EXPECT_TRUE(TSecretCipher::IsSealed(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("1234")));
    EXPECT_LE(stored.size(), 128);
    EXPECT_EQ(cipher.Open(stored, QStringLiteral("TPIN")), QStringLiteral("Pin 1234"));
    // Another field's value, another key, damage: refused, never half-opened.
    EXPECT_FALSE(cipher.Open(stored, QStringLiteral("TTPIN")).has_value());
    EXPECT_FALSE(TSecretCipher(CipherTestKey('x')).Open(stored, QStringLiteral("TPIN")).has_value());
    QString damaged = stored;
    // Picks a letter that surely differs from the one there, or the value would be undamaged.
    // Position 10 lies behind the four-character marker, so the contents are hit, not the mark.
    damaged[10] = damaged[10] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(cipher.Open(damaged, QStringLiteral("TPIN")).has_value());
    EXPECT_FALSE(cipher.Open(stored.left(20), QStringLiteral("TPIN")).has_value());
    // A clear value from an earlier version, or rubbish after the marker.
    EXPECT_FALSE(cipher.Open(QStringLiteral("12345678")).has_value());
    EXPECT_FALSE(cipher.Open(QStringLiteral("AG1$***")).has_value());
}

TEST(SecretCipher, EachSealHasItsOwnNonceAndEmptyStaysEmpty)
{
    const TSecretCipher cipher(CipherTestKey('k'));
    const QString a = cipher.Seal(QStringLiteral("same"));
    const QString b = cipher.Seal(QStringLiteral("same"));
    // Sealing the same text twice gives different results, so stored values cannot be compared to
    // see whether their texts match; they have to be opened.
    EXPECT_NE(a, b);
    EXPECT_EQ(cipher.Open(a), QStringLiteral("same"));
    EXPECT_EQ(cipher.Open(b), QStringLiteral("same"));
    EXPECT_TRUE(cipher.Seal(QString()).isEmpty());
    // An empty value opens as an empty text, which is not the empty optional of a refusal.
    EXPECT_EQ(cipher.Open(QString()), QString());
    // Passwords and PINs (8 and 10 typed characters) fit the 128-character
    // fields with room to spare, even typed outside ASCII.
    EXPECT_LE(cipher.Seal(QString(20, u'\u00e9')).size(), 128);
}

TEST(SecretCipher, WithoutAKeyNothingIsSealedOrOpened)
{
    const TSecretCipher none;
    EXPECT_FALSE(none.HasKey());
    // Throwing keeps a caller from storing the text in clear when no key is set.
    EXPECT_THROW(none.Seal(QStringLiteral("x")), ESecretKeyError);
    EXPECT_FALSE(none.Open(TSecretCipher(CipherTestKey('k')).Seal(QStringLiteral("x"))).has_value());
    EXPECT_THROW(TSecretCipher(QByteArray(16, 'k')), ESecretKeyError);
}

TEST(SecretCipher, KeyFileIsCreatedOnceWithGroupReadAccess)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("FW2012.KEY"));
    const TSecretCipher first = TSecretCipher::FromKeyFile(name);
    const QString stored = first.Seal(QStringLiteral("login"));
    // The word struct is needed because a function has the same name.
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(name).constData(), &info), 0);
    // The mask drops the file type bits. 0640 lets the owner write, the group read and others do
    // neither.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(info.st_size, kSecretKeyBytes);
    // A later start reads the same key; no file is left aside.
    EXPECT_EQ(TSecretCipher::FromKeyFile(name).Open(stored), QStringLiteral("login"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(SecretCipher, StationsStartingTogetherKeepOneKey)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("FW2012.KEY"));
    // Sized before the threads start, so no element moves while they run. Each thread writes its
    // own element, and i is captured by value because the loop goes on changing it.
    std::vector<QString> sealed(8);
    std::vector<std::thread> stations;
    for (size_t i = 0; i < sealed.size(); ++i)
        stations.emplace_back([&, i] { sealed[i] = TSecretCipher::FromKeyFile(name).Seal(QStringLiteral("v")); });
    for (auto& station : stations)
        station.join();
    // Reads the key that ended up in the file. A station that had sealed under a key of its own
    // would leave a value this reader refuses.
    const TSecretCipher reader = TSecretCipher::FromKeyFile(name);
    for (const QString& value : sealed)
        EXPECT_EQ(reader.Open(value), QStringLiteral("v"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(SecretCipher, DamagedOrUnreadableKeyFileIsRefusedNotReplaced)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("FW2012.KEY"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("short");
    // Closing writes the buffered bytes out before the key file is read.
    file.close();
    EXPECT_THROW(TSecretCipher::FromKeyFile(name), ESecretKeyError);
    // Still five bytes, so the file was left as it was. Putting a new key in its place would make
    // values sealed under the old one impossible to open.
    EXPECT_EQ(QFileInfo(name).size(), 5);
    // A folder that cannot take the file.
    EXPECT_THROW(TSecretCipher::FromKeyFile(dir.filePath(QStringLiteral("missing/FW2012.KEY"))),
                 ESecretKeyError);
}
