// The W-2's queries that the e-file run, the roll forward and the printing
// read, as tables of their values.
#include "forms/w2/FmW2.h"

#include <gtest/gtest.h>

namespace {

// Codes are compared as whole strings, so the trailing blank in "D " makes it a different code
// from "D". When a code stands in two slots the amounts are not added: "D" in slots one and four
// gives 400, not 100 and not 500.
TEST(W2Queries, Box12AmountTakesTheExactCodeAndTheLastSlotWins)
{
    const TBox12Codes codes{"D", "DD", "D ", "D"};
    const TBox12Amounts amounts{100, 200, 300, 400};
    EXPECT_EQ(Box12Amount(codes, amounts, QStringLiteral("D")), 400);
    EXPECT_EQ(Box12Amount(codes, amounts, QStringLiteral("DD")), 200);
    EXPECT_EQ(Box12Amount(codes, amounts, QStringLiteral("D ")), 300);
    EXPECT_EQ(Box12Amount(codes, amounts, QStringLiteral("E")), 0);
    EXPECT_EQ(Box12Amount({"", "", "", ""}, {5, 6, 7, 8}, QString()), 8); // four blank slots: the last
}

TEST(W2Queries, IsOutsideJurisdiction)
{
    struct TCase {
        const char* ClientCode;
        const char* Code;
        bool Outside;
    };
    // Equal filled codes are inside, even an unknown one such as "?". A blank Code is inside only
    // for the clients G, N, P, S and V in these rows; two blanks count as outside although they
    // are equal.
    const TCase cases[] = {
        {"V", "V", false}, {"V", "G", true}, {"G", "", false}, {"N", "", false}, {"P", "", false},
        {"S", "", false},  {"V", "", false}, {"?", "", true},  {"", "", true},   {"", "V", true},
        {"?", "?", false}, {"R", "", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsOutsideJurisdiction(QLatin1String(c.ClientCode), QLatin1String(c.Code)), c.Outside)
            << "client '" << c.ClientCode << "' code '" << c.Code << "'";
}

TEST(W2Queries, OnlyDeAndDsLinesAreCarried)
{
    EXPECT_TRUE(TfwW2::IsCarriedBox14Line(QStringLiteral("DE 1234")));
    // The prefix needs its blank as third character, in capitals, at the very start of the line;
    // nothing has to follow it.
    EXPECT_TRUE(TfwW2::IsCarriedBox14Line(QStringLiteral("DS ")));
    EXPECT_FALSE(TfwW2::IsCarriedBox14Line(QStringLiteral("DE")));
    EXPECT_FALSE(TfwW2::IsCarriedBox14Line(QStringLiteral("de 1234")));
    EXPECT_FALSE(TfwW2::IsCarriedBox14Line(QStringLiteral(" DE 1")));
    EXPECT_FALSE(TfwW2::IsCarriedBox14Line(QStringLiteral("DI ")));
}

} // namespace
