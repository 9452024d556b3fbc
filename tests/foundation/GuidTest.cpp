/*
 * Checks that new GUIDs differ and carry version and variant bits, and that the text form keeps
 * its length, case and byte order.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "foundation/Guid.h"

TEST(Guid, TwoGuidsDifferAndAreRandomVersion4)
{
    TGuid first;
    TGuid second;
    NewGuid(first);
    NewGuid(second);
    EXPECT_NE(first, second);
    for (const TGuid& guid : {first, second}) {
        EXPECT_EQ(guid.Version(), 4);
        EXPECT_EQ(guid.Variant(), 0b10);
    }
}

TEST(Guid, TextFormHasBracesGroupsAndUpperCaseHex)
{
    TGuid guid;
    NewGuid(guid);
    const QString text = guid.ToString();
    EXPECT_EQ(text.size(), 38);
    static const QRegularExpression form(QStringLiteral(
        "^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
}

TEST(Guid, TextFormFollowsByteOrder)
{
    TGuid guid;
    // Multiplying by 17 repeats the hex digit, up to 15 * 17 = 255 = FF, so a swapped byte shows
    // in the text.
    for (int i = 0; i < 16; ++i)
        guid.Bytes[i] = static_cast<std::uint8_t>(i * 17); // 00 11 22 ... FF
    EXPECT_EQ(guid.ToString(), QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
}
