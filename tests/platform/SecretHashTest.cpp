#include <gtest/gtest.h>

#include "platform/SecretHash.h"

TEST(SecretHash, StoredFormConfirmsOnlyTheSameText)
{
    const QString stored = HashSecret(QStringLiteral("Secret 1"));
    EXPECT_TRUE(IsHashedSecret(stored));
    EXPECT_LE(stored.size(), 81);
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret")));
    EXPECT_TRUE(VerifySecret(QStringLiteral("Secret 1"), stored));
    EXPECT_FALSE(VerifySecret(QStringLiteral("secret 1"), stored)); // case counts
    EXPECT_FALSE(VerifySecret(QStringLiteral("Secret 1 "), stored));
    EXPECT_FALSE(VerifySecret(QString(), stored));
}

TEST(SecretHash, RandomSaltUnlessOneIsGiven)
{
    const QString a = HashSecret(QStringLiteral("pw"));
    const QString b = HashSecret(QStringLiteral("pw"));
    EXPECT_NE(a, b);
    EXPECT_EQ(SecretSalt(a).size(), kSecretSaltBytes);
    // One salt, one stored text: places that compare stored texts stay equal.
    EXPECT_EQ(HashSecretWithSalt(QStringLiteral("pw"), SecretSalt(a)), a);
    EXPECT_NE(HashSecretWithSalt(QStringLiteral("other"), SecretSalt(a)), a);
}

TEST(SecretHash, ValuesThatAreNoStoredFormNeverVerify)
{
    const QString valid = HashSecret(QStringLiteral("x"));
    const QString damaged = valid.left(valid.size() - 4) + QStringLiteral("AAA=");
    for (const QString& value : {QString(), QStringLiteral("x"), QStringLiteral("PBK1$$$"),
                                 QStringLiteral("PBK1$0$AAAA$AAAA"),
                                 QStringLiteral("PBK1$10$!!$AAAA"), damaged}) {
        EXPECT_FALSE(VerifySecret(QStringLiteral("x"), value)) << value.toStdString();
    }
    EXPECT_FALSE(IsHashedSecret(QStringLiteral("plain text")));
    EXPECT_TRUE(SecretSalt(QStringLiteral("plain text")).isEmpty());
}
