/*
 * Checks the reversible scrambling of TINs and passwords, the key made from a client ID and the
 * update password. Most checks are on properties: the same key brings the text back, the length
 * stays the same and every code stays within 0 to 255. Only the TIN scrambler is compared with
 * results worked out by hand. The stateful side of TEncrypt is measured against its static
 * EncryptWithKey, so the round trips of the static pair carry the rest.
 */
#include <gtest/gtest.h>

#include "support/TestHelpers.h"

#include "foundation/Encrypt.h"
#include "foundation/Pelm.h"

#include <QRegularExpression>

namespace {


// Includes code 0, so a scrambler that stops at a null character would fail the round trip.
QString allCodes()
{
    QString text;
    for (int code = 0; code < 256; ++code)
        text += QChar(code);
    return text;
}

// Codes up to 255 fit in one byte each, which scrambled text must still do after the arithmetic.
bool onlyLatin1(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 255)
            return false;
    return true;
}

} // namespace

TEST(TinScrambler, RoundTripsEveryCodeAndKey)
{
    // The doubled text has 512 characters, so the position added to each code passes 256 and has
    // to wrap as well.
    const QString texts[] = {Latin1("123456789"), Latin1(" SSN "), allCodes(), allCodes() + allCodes()};
    for (int key : {0, 1, 0x7F, int(kBackupTinKey), 0xFF}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(key);
            const QString scrambled = ScrambleText(text, quint8(key));
            EXPECT_EQ(scrambled.size(), text.size());
            EXPECT_TRUE(onlyLatin1(scrambled));
            EXPECT_EQ(UnscrambleText(scrambled, quint8(key)), text);
        }
    }
}

TEST(TinScrambler, AddsKeyAndPositionModulo256)
{
    // ' ' (32) + 10 + 1 = 43 '+'; '9' (57) + 10 + 2 = 69 'E'; 0xFE + 10 + 3 wraps to 11.
    QString text = Latin1(" 9");
    text += QChar(0xFE);
    QString expected = Latin1("+E");
    expected += QChar(11);
    EXPECT_EQ(ScrambleText(text, 10), expected);
    // With key 0 only the position counts, and it starts at 1: 32 + 1 = 33 '!', then 34 '"' and 35
    // '#'.
    EXPECT_EQ(ScrambleText(Latin1("   "), 0), Latin1("!\"#")); // blanks at the ends are scrambled too
    EXPECT_TRUE(ScrambleText(QString(), kBackupTinKey).isEmpty());
    EXPECT_TRUE(UnscrambleText(QString(), kBackupTinKey).isEmpty());
}

TEST(TEncrypt, RoundTripsWithTheSameKeyOnly)
{
    const QString passwords[] = {Latin1("secret"), Latin1("P@ss w0rd!"), allCodes().left(255), QString()};
    for (quint16 key : {quint16(0), quint16(1), quint16(0x1234), quint16(0xFFFF)}) {
        for (const QString& password : passwords) {
            SCOPED_TRACE(key);
            const QString scrambled = TEncrypt::EncryptWithKey(password, key);
            EXPECT_EQ(scrambled.size(), password.size());
            EXPECT_TRUE(onlyLatin1(scrambled));
            EXPECT_EQ(TEncrypt::DecryptWithKey(scrambled, key), password);
            if (!password.isEmpty()) {
                // Flips the lowest bit in both bytes of the key, for example 0x1234 to 0x1335.
                // Even so near a key must not give the password back. The empty password is left
                // out because it has nothing that could differ.
                const QString wrong = TEncrypt::DecryptWithKey(scrambled, quint16(key ^ 0x0101));
                EXPECT_EQ(wrong.size(), password.size());
                EXPECT_NE(wrong, password);
            }
        }
    }
}

TEST(TEncrypt, KeyedMethodsUseTheCurrentKey)
{
    TEncrypt encrypt;
    encrypt.SetKey(4711);
    const QString scrambled = encrypt.EncryptString(Latin1("master"));
    EXPECT_EQ(scrambled, TEncrypt::EncryptWithKey(Latin1("master"), 4711));
    EXPECT_EQ(encrypt.DecryptString(scrambled), Latin1("master"));
}

// OutString always reflects the present input, key and mode, so changing the key alone changes the
// result without setting the input again.
TEST(TEncrypt, OutStringFollowsInStringKeyAndMode)
{
    TEncrypt encrypt;
    EXPECT_EQ(encrypt.Mode(), TEncrypt::MODE_ENCRYPT);
    EXPECT_EQ(encrypt.InString(), Latin1("?????"));
    EXPECT_EQ(encrypt.OutString(), TEncrypt::EncryptWithKey(Latin1("?????"), encrypt.Key()));

    encrypt.SetInString(Latin1("hello"));
    EXPECT_EQ(encrypt.OutString(), TEncrypt::EncryptWithKey(Latin1("hello"), encrypt.Key()));
    encrypt.SetKey(999);
    EXPECT_EQ(encrypt.OutString(), TEncrypt::EncryptWithKey(Latin1("hello"), 999));

    // Taken under key 999, which stays set, so decrypting this text gives "hello" again.
    const QString scrambled = encrypt.OutString();
    encrypt.SetMode(TEncrypt::MODE_DECRYPT);
    encrypt.SetInString(scrambled);
    EXPECT_EQ(encrypt.OutString(), Latin1("hello"));

    // Assigning the output has no effect; it remains the result of the input.
    encrypt.SetOutString(Latin1("ignored"));
    EXPECT_EQ(encrypt.OutString(), Latin1("hello"));
}

TEST(KeyFromClientId, IgnoresCaseAndSurroundingBlanks)
{
    EXPECT_EQ(KeyFromClientId(Latin1("acme0001")), KeyFromClientId(Latin1("ACME0001")));
    EXPECT_EQ(KeyFromClientId(Latin1(" Acme0001  ")), KeyFromClientId(Latin1("ACME0001")));
    EXPECT_NE(KeyFromClientId(Latin1("ACME0001")), KeyFromClientId(Latin1("ACME0002")));
}

TEST(BuildUpdatePassword, ThreeGroupsOfThreeDigits)
{
    const QRegularExpression form(QStringLiteral("^\\d{3}-\\d{3}-\\d{3}$"));
    // The empty version must also give a well-formed password.
    for (const char* version : {"2012.1.0.5", "2012.1.0.6", ""}) {
        SCOPED_TRACE(version);
        const QString password = BuildUpdatePassword(Latin1(version));
        EXPECT_TRUE(form.match(password).hasMatch()) << password.toStdString();
        // The same version has to give the same password each time, as it is worked out afresh on
        // every call.
        EXPECT_EQ(password, BuildUpdatePassword(Latin1(version)));
    }
    EXPECT_NE(BuildUpdatePassword(Latin1("2012.1.0.5")), BuildUpdatePassword(Latin1("2012.1.0.6")));
}
