#include <gtest/gtest.h>

#include "foundation/FWDMod.h"
#include "platform/SecretHash.h"

TEST(ClientPassword, StoredAsAHashOfTheTrimmedText)
{
    const QString stored = StoreClientPassword(QStringLiteral("  Open Sesame "));
    EXPECT_TRUE(IsHashedSecret(stored));
    EXPECT_LE(stored.size(), 128); // the width of the password fields
    EXPECT_TRUE(ClientPasswordMatches(stored, QStringLiteral("Open Sesame")));
    EXPECT_TRUE(ClientPasswordMatches(stored, QStringLiteral(" Open Sesame  ")));
    EXPECT_FALSE(ClientPasswordMatches(stored, QStringLiteral("open sesame")));
    EXPECT_FALSE(ClientPasswordMatches(stored, QString()));
}

TEST(ClientPassword, SharedSaltGivesOneStoredTextPerPassword)
{
    const QString first = StoreClientPassword(QStringLiteral("abc"));
    EXPECT_EQ(StoreClientPassword(QStringLiteral("abc "), SecretSalt(first)), first);
    EXPECT_NE(StoreClientPassword(QStringLiteral("abc")), first);
}

TEST(ClientPassword, EarlierClearTextComparesTrimmedWithCase)
{
    EXPECT_TRUE(ClientPasswordMatches(QStringLiteral("Key1  "), QStringLiteral(" Key1")));
    EXPECT_FALSE(ClientPasswordMatches(QStringLiteral("Key1"), QStringLiteral("KEY1")));
    EXPECT_FALSE(ClientPasswordMatches(QString(), QString()));
}
