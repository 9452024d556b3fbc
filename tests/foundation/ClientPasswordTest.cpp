/*
 * Checks how client passwords are stored and compared: StoreClientPassword trims the text and
 * hashes it with a salt, and ClientPasswordMatches tests typed text against the stored hash.
 * Passwords still held in clear do not match anything here until SealClientPasswords has replaced
 * them in the record with hashes.
 */
#include <gtest/gtest.h>

#include "foundation/FWDMod.h"
#include "platform/MemTable.h"
#include "platform/SecretHash.h"

TEST(ClientPassword, StoredAsAHashOfTheTrimmedText)
{
    const QString stored = StoreClientPassword(QStringLiteral("  Open Sesame "));
    EXPECT_TRUE(IsHashedSecret(stored));
    EXPECT_LE(stored.size(), 128); // the width of the password fields
    // Blanks around the typed text are dropped as they were when storing, while letter case and
    // inner blanks count.
    EXPECT_TRUE(ClientPasswordMatches(stored, QStringLiteral("Open Sesame")));
    EXPECT_TRUE(ClientPasswordMatches(stored, QStringLiteral(" Open Sesame  ")));
    EXPECT_FALSE(ClientPasswordMatches(stored, QStringLiteral("open sesame")));
    EXPECT_FALSE(ClientPasswordMatches(stored, QString()));
}

TEST(ClientPassword, SharedSaltGivesOneStoredTextPerPassword)
{
    const QString first = StoreClientPassword(QStringLiteral("abc"));
    // The salt is taken out of the first stored text. With the same salt and the same trimmed
    // password the result is identical; without a salt argument, the next call gives a different
    // text.
    EXPECT_EQ(StoreClientPassword(QStringLiteral("abc "), SecretSalt(first)), first);
    EXPECT_NE(StoreClientPassword(QStringLiteral("abc")), first);
}

TEST(ClientPassword, EarlierClearTextIsSealedAndNeverComparedInClear)
{
    // A stored text that is not a hash is refused, even where the trimmed texts are equal. An
    // empty stored text does not match an empty entry either.
    EXPECT_FALSE(ClientPasswordMatches(QStringLiteral("Key1  "), QStringLiteral(" Key1")));
    EXPECT_FALSE(ClientPasswordMatches(QString(), QString()));

    TMemTable client;
    client.SetTableName(QStringLiteral("ClientPasswords"));
    // The password fields are 128 wide because sealing writes the longer hash back into the field
    // that held the clear text.
    client.FieldDefs = {{QStringLiteral("Id"), TFieldType::String, 8},
                        {QStringLiteral("Password"), TFieldType::String, 128},
                        {QStringLiteral("PasswordA"), TFieldType::String, 128},
                        {QStringLiteral("PasswordW2"), TFieldType::String, 128},
                        {QStringLiteral("PasswordX"), TFieldType::String, 128}};
    client.CreateTable();
    client.Open();
    client.Append();
    const auto set = [&client](const char* field, const QString& value) {
        client.FieldByName(QLatin1String(field)).SetAsString(value);
    };
    const auto stored = [&client](const char* field) { return client.FieldByName(QLatin1String(field)).AsString(); };
    set("Password", QStringLiteral("Key1  "));
    set("PasswordA", QStringLiteral("form"));
    set("PasswordW2", QStringLiteral("form"));
    set("PasswordX", QStringLiteral("   "));
    ASSERT_TRUE(HasClearClientPasswords(client));
    // Works on the row just appended, which has not been posted yet.
    SealClientPasswords(client);
    EXPECT_FALSE(HasClearClientPasswords(client));
    // "Key1  " was trimmed before hashing, so " Key1" matches it, but "KEY1" does not.
    EXPECT_TRUE(ClientPasswordMatches(stored("Password"), QStringLiteral(" Key1")));
    EXPECT_FALSE(ClientPasswordMatches(stored("Password"), QStringLiteral("KEY1")));
    EXPECT_TRUE(ClientPasswordMatches(stored("PasswordA"), QStringLiteral("form")));
    EXPECT_EQ(stored("PasswordW2"), stored("PasswordA")); // one salt for the form passwords
    EXPECT_EQ(stored("PasswordX"), "   ");              // blank: no password
}
