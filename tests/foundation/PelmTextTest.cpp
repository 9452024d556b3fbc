/*
 * Pins down the text and amount helpers of foundation/Pelm.h through tables of input and exact
 * expected output: padding and cutting, conversion between amounts and fixed-width fields, CSV
 * splitting and small clean-up routines. Amounts are TCurrency integers in ten-thousandths, so
 * 10000 stands for 1.00 and 100 for one cent. Some helpers return a new text while others change
 * the string or list they are given, which is why those tests first make a local copy.
 * SCOPED_TRACE names the row in a failure, since one loop serves a whole table.
 */
#include <gtest/gtest.h>

#include "support/TestHelpers.h"

#include "foundation/Pelm.h"

#include <limits>

namespace {


// A pointer to the routine is part of the row, so four padding functions with the same signature
// share one table and one loop.
struct PadCase
{
    QString (*routine)(int, const QString&);
    int count;
    const char* text;
    const char* expected;
};

} // namespace

TEST(PelmCutting, PaddingGivesExactlyCountCharacters)
{
    // Text that is too long loses the side on which padding would go: "123456" cut to 4 is "3456"
    // for left padding and "1234" for right padding. Zero and negative counts give an empty text.
    const PadCase cases[] = {
        {PadLeftZeros, 4, "123456", "3456"},
        {PadLeftZeros, 6, "42", "000042"},
        {PadRightZeros, 4, "123456", "1234"},
        {PadRightZeros, 5, "12", "12000"},
        {PadLeftSpaces, 5, "ab", "   ab"},
        {PadLeftSpaces, 2, "abcd", "cd"},
        {PadRightSpaces, 5, "ab", "ab   "},
        {PadRightSpaces, 2, "abcd", "ab"},
        {PadLeftZeros, 3, "", "000"},
        {PadLeftZeros, 0, "123", ""},
        {PadRightZeros, -1, "123", ""},
        {PadLeftSpaces, 0, "ab", ""},
        {PadRightSpaces, -5, "ab", ""},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.count));
        EXPECT_EQ(c.routine(c.count, Latin1(c.text)), Latin1(c.expected));
    }
}

TEST(PelmCutting, LeftAndRightReturnFewerOnlyForShortTexts)
{
    EXPECT_EQ(LeftText(Latin1("ABCDEF"), 3), Latin1("ABC"));
    // Unlike the padding routines, a short text is not filled up: asking for 5 of "AB" returns two
    // characters. A negative count acts like 0.
    EXPECT_EQ(LeftText(Latin1("AB"), 5), Latin1("AB"));
    EXPECT_EQ(RightText(Latin1("ABCDEF"), 3), Latin1("DEF"));
    EXPECT_EQ(RightText(Latin1("AB"), 5), Latin1("AB"));
    EXPECT_EQ(LeftText(Latin1("ABC"), 0), QString());
    EXPECT_EQ(RightText(Latin1("ABC"), -2), QString());
}

TEST(PelmCutting, MidTextReadsShortFieldsAsBlanks)
{
    struct Case { const char* text; int position; int count; const char* expected; };
    // Positions start at 1. A stretch that runs past the end gives blanks for its whole length: 2
    // with count 5 would need characters 2 to 6 of "ABC", so even "BC" is not returned. With count
    // 2 it ends at 2 + 2 - 1 = 3 and fits.
    const Case cases[] = {
        {"ABCDEF", 2, 3, "BCD"},
        {"ABC", 2, 5, "     "},  // part of the stretch exists, yet all blanks
        {"ABC", 2, 2, "BC"},     // ends exactly at the text's end
        {"ABC", 4, 1, " "},
        {"", 1, 3, "   "},
        {"ABC", 1, 0, ""},
        {"ABC", 1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.position) + " " + std::to_string(c.count));
        EXPECT_EQ(MidText(Latin1(c.text), c.position, c.count), Latin1(c.expected));
    }
}

TEST(PelmCutting, RepeatedCharacters)
{
    EXPECT_EQ(RepeatChar(u'*', 3), Latin1("***"));
    EXPECT_EQ(Spaces(4), Latin1("    "));
    EXPECT_EQ(Zeros(2), Latin1("00"));
    EXPECT_EQ(RepeatChar(u'*', 0), QString());
    EXPECT_EQ(Spaces(-1), QString());
    EXPECT_EQ(Zeros(0), QString());
}

TEST(PelmCutting, TrimTextDropsBlanksAndControlsButNotNbsp)
{
    EXPECT_EQ(TrimText(Latin1(" \t\r\n ab c \x01")), Latin1("ab c"));
    EXPECT_EQ(TrimText(Latin1("   ")), QString());
    // A no-break space, A0, survives here, although SplitCsvLine trims it from its fields. The two
    // trimming rules must not be merged.
    const QString nbsp = QString(QChar(0xA0)) + Latin1("x");
    EXPECT_EQ(TrimText(nbsp), nbsp);
}

TEST(PelmAmounts, CentsFieldIsZeroFilledAndCutOnTheLeft)
{
    struct Case { TCurrency amount; int width; const char* expected; };
    // Dividing by 100 gives cents, cut toward zero: 12399 becomes 123. A minus takes one of the
    // columns, so width 12 leaves 11 digits, and it stays even when the cents are 0, as in "-000".
    // A number that is too wide loses its leading digits. The smallest TCurrency has no positive
    // counterpart in the type, so its digits cannot come from simply negating it.
    const Case cases[] = {
        {12345600, 12, "000000123456"},       // 1234.56
        {-12345600, 12, "-00000123456"},
        {0, 12, "000000000000"},
        {-5000, 6, "-00050"},                 // -0.50
        {12345678900, 8, "23456789"},         // 1234567.89, cut on the left
        {12399, 5, "00123"},                  // 1.2399: the fraction of a cent is dropped
        {-99, 4, "-000"},                     // -0.0099: less than a cent
        {CurrencyFromCents(999999999999999), 15, "999999999999999"},
        {-CurrencyFromCents(999999999999999), 16, "-999999999999999"},
        {std::numeric_limits<TCurrency>::min(), 20, "-0092233720368547758"},
        {100, 0, ""},
        {-100, -3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " / " + std::to_string(c.width));
        EXPECT_EQ(FixedToCentsField(c.amount, c.width), Latin1(c.expected));
    }
}

TEST(PelmAmounts, CentsFieldOfARecordLine)
{
    // Counted from 1, the fields are 3-12 "0000012345", 13-20 "-0000050", 21-27 with 42 between
    // blanks, 28-32 with XYZ and 33-36 with +7. The value is in cents, so 12345 becomes 12345 ×
    // 100 = 1234500.
    const QString line = Latin1("AB0000012345-0000050   42   XYZ  +7 ");
    EXPECT_EQ(CentsFieldToFixed(line, 3, 10), 1234500);
    EXPECT_EQ(CentsFieldToFixed(line, 13, 8), -5000);
    EXPECT_EQ(CentsFieldToFixed(line, 21, 7), 4200);   // blanks on both sides
    EXPECT_EQ(CentsFieldToFixed(line, 28, 5), 0);      // not a number
    EXPECT_EQ(CentsFieldToFixed(line, 33, 4), 700);    // a plus sign
    EXPECT_EQ(CentsFieldToFixed(line, 1, 2), 0);
    EXPECT_EQ(CentsFieldToFixed(Latin1("     "), 1, 5), 0);
    EXPECT_EQ(CentsFieldToFixed(line, 200, 5), 0);     // beyond the line
    EXPECT_EQ(CentsFieldToFixed(Latin1("12.5"), 1, 4), 1250); // 0.125
    // Twenty digits do not fit the type, and the answer is 0, as for other unreadable fields.
    // TextToFixed throws for the same text.
    EXPECT_EQ(CentsFieldToFixed(Latin1("99999999999999999999"), 1, 20), 0);
    EXPECT_EQ(CentsFieldToFixed(Latin1("999999999999999"), 1, 15), CurrencyFromCents(999999999999999));
}

TEST(PelmAmounts, AmountFieldHasTwoDecimalsAndTheSignAtTheLeft)
{
    struct Case { TCurrency amount; int width; const char* expected; };
    // The minus goes to the first column and blanks fill the gap up to the number: -12.34 in width
    // 10 is the sign, four blanks and five characters. A whole part of zero is left out, giving
    // ".05", and fractions of a cent are dropped, so 1.2399 prints as 1.23.
    const Case cases[] = {
        {500, 10, "       .05"},
        {-123400, 10, "-    12.34"},
        {0, 10, "       .00"},
        {12345600, 10, "   1234.56"},
        {12399, 6, "  1.23"},
        {-5000, 6, "-  .50"},
        {CurrencyFromCents(999999999999999), 17, " 9999999999999.99"},
        {12345678900, 8, "34567.89"}, // too wide: cut on the left
        {100, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " / " + std::to_string(c.width));
        const QString field = FixedToAmountField(c.amount, c.width);
        EXPECT_EQ(field, Latin1(c.expected));
        // Record lines rely on fixed columns, so the width must be met exactly, also when digits
        // are cut; a width of 0 gives an empty field.
        EXPECT_EQ(field.size(), c.width > 0 ? c.width : 0);
    }
}

TEST(PelmAmounts, TextToFixedWithAndWithoutImpliedDecimals)
{
    struct Case { const char* text; bool implied; TCurrency expected; };
    // Implied decimals apply only to text without a point: "12345" means 123.45, but "123." is
    // 123.00. Past four decimals the value is rounded, not cut, with exact halves going to the
    // even neighbour: 12345.5 gives 12346, 12344.5 gives 12344, while 12344.51 is past the half
    // and gives 12345.
    const Case cases[] = {
        {"12345", true, 1234500},
        {"12345", false, 123450000},
        {"123.", true, 1230000},
        {"123.45", true, 1234500},
        {"-12.5", false, -125000},
        {"+7", false, 70000},
        {".5", false, 5000},
        {"", true, 0},
        {"", false, 0},
        {" 42 ", false, 420000},
        {"1.23456", false, 12346},
        {"1.23455", false, 12346},   // halves to the even neighbour
        {"1.23445", false, 12344},
        {"1.234451", false, 12345},
        {"-1.23456", false, -12346},
        {"999999999999999", true, CurrencyFromCents(999999999999999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.implied ? " implied" : ""));
        EXPECT_EQ(TextToFixed(Latin1(c.text), c.implied), c.expected);
    }
}

TEST(PelmAmounts, TextToFixedRejectsWhatIsNotANumber)
{
    // Blanks alone are an error although the empty text is 0 and " 42 " is accepted. Thousands
    // separators and currency signs are refused too; ParseSignedAmount is the routine that takes
    // them.
    for (const char* text : {"abc", "1,234.00", "12-3", ".", "-", "1.2.3", "   ", "$5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TextToFixed(Latin1(text), false), EConvertError);
    }
    // The loop has already shown that this text throws. Only the message matters here: it must
    // quote the input, so that the user can see which value was wrong.
    try {
        TextToFixed(Latin1("abc"), false);
    } catch (const EConvertError& error) {
        EXPECT_TRUE(error.Message().contains(Latin1("abc")));
    }
}

TEST(PelmAmounts, ParseSignedAmountGivesThePlainNumber)
{
    struct Case { const char* text; const char* expected; };
    // The result is text, without needless zeros. Parentheses and each minus flip the sign, so
    // "--12.50" and "(-5)" come out positive, and zero never keeps a minus. Unreadable input gives
    // "0" and no exception.
    const Case cases[] = {
        {"$1,234.50", "1234.5"},
        {"(1,234.50)", "-1234.5"},
        {"-12.50", "-12.5"},
        {"--12.50", "12.5"},
        {"(-5)", "5"},
        {"007", "7"},
        {".50", "0.5"},
        {"5.", "5"},
        {"-0.00", "0"},
        {"", "0"},
        {"abc", "0"},
        {"1.2.3", "0"},
        {"-", "0"},
        {"999,999,999,999,999", "999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSignedAmount(Latin1(c.text)), Latin1(c.expected));
    }
}

TEST(PelmAmounts, SuppressLeadingZerosBlanksZerosAndCommas)
{
    struct Case { const char* text; const char* expected; };
    // Leading zeros and the commas among them turn into blanks one for one, so the length stays
    // the same and columns still line up: "0,012.34" loses three characters to blanks. A sign or
    // parenthesis keeps its place. The zero before the point remains only if the whole amount is
    // zero, hence "0.00" but " .05".
    const Case cases[] = {
        {"0,000.00", "    0.00"},
        {"0,012.34", "   12.34"},
        {"1,234.56", "1,234.56"},
        {"(0,012.34)", "(   12.34)"},
        {"-0,001.00", "-    1.00"},
        {"0.05", " .05"},
        {"0.00", "0.00"},
        {".00", ".00"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SuppressLeadingZeros(Latin1(c.text)), Latin1(c.expected));
    }
}

TEST(PelmAmounts, FloatingPointHelpers)
{
    // The number of decimals comes first, the value second.
    EXPECT_DOUBLE_EQ(RoundToDecimals(2, 1.234), 1.23);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0, 2.5), 2.0);  // halves to the even neighbour
    EXPECT_DOUBLE_EQ(RoundToDecimals(0, 3.5), 4.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0, -2.5), -2.0);
    // 0.25 is held exactly in binary, so this is a true half and goes down to the even digit 2. A
    // value such as 0.15 would not be an exact half.
    EXPECT_DOUBLE_EQ(RoundToDecimals(1, 0.25), 0.2);
    EXPECT_DOUBLE_EQ(RoundToDecimals(2, -1.236), -1.24);

    EXPECT_DOUBLE_EQ(SmallerOf(3.0, 2.0), 2.0);
    EXPECT_DOUBLE_EQ(SmallerOf(-1.0, 2.0), -1.0);

    EXPECT_EQ(SignOf(-42), -1);
    EXPECT_EQ(SignOf(0), 0);
    EXPECT_EQ(SignOf(7), 1);

    // A number without a fraction takes the second mask; 12.5 has one and takes the first.
    EXPECT_EQ(PickDecimalMask(Latin1("#,0.000"), Latin1("#,0"), 12.0f), Latin1("#,0"));
    EXPECT_EQ(PickDecimalMask(Latin1("#,0.000"), Latin1("#,0"), 12.5f), Latin1("#,0.000"));
}

TEST(PelmCsv, SplitsFieldsWithQuotesAndTrims)
{
    struct Case { const char* line; QStringList expected; };
    // Quotes only switch comma splitting off and on and are then dropped, so a doubled quote gives
    // "ab", not a"b. Trimming comes after that and also reaches blanks inside quotes. A trailing
    // comma adds an empty field, and an unclosed quote takes in the rest of the line. The literal
    // before "b" is split because the hex escape would otherwise swallow that letter.
    const Case cases[] = {
        {"\"Smith, John\",100,,\"a\"\"b\"", {Latin1("Smith, John"), Latin1("100"), Latin1(""), Latin1("ab")}},
        {"a,b,", {Latin1("a"), Latin1("b"), Latin1("")}},
        {",", {Latin1(""), Latin1("")}},
        {"  one  ,\"  two  \" ", {Latin1("one"), Latin1("two")}},
        {"x\t,\x01y", {Latin1("x"), Latin1("y")}},
        {"\"\"", {Latin1("")}},
        {"\"unclosed, quote", {Latin1("unclosed, quote")}},
        {"a\xA0,\xA0" "b", {Latin1("a"), Latin1("b")}},
        {"plain", {Latin1("plain")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The list starts with an old entry to prove that the result replaces its content and is
        // not appended to it.
        QStringList fields{Latin1("stale")};
        SplitCsvLine(Latin1(c.line), fields);
        EXPECT_EQ(fields, c.expected);
    }
}

TEST(PelmCsv, EmptyLineGivesNoFields)
{
    QStringList fields{Latin1("stale")};
    // No characters means no fields, whereas a pair of quotes with nothing between them is one
    // empty field. The old entry has to go here as well.
    SplitCsvLine(QString(), fields);
    EXPECT_TRUE(fields.isEmpty());
}

TEST(PelmCsv, LongLinesAreSplitWhole)
{
    // 70000 characters are more than a 16-bit length can hold (65535), so a limit of that kind
    // would show as a cut value or a wrong split.
    const QString longValue(70000, u'x');
    QStringList fields;
    SplitCsvLine(longValue + Latin1(",end"), fields);
    // Asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0], longValue);
    EXPECT_EQ(fields[1], Latin1("end"));
}

TEST(PelmUtilities, TrailingCharacters)
{
    // Despite the names, the character added or removed is a forward slash. Adding does not double
    // one that is there, and removing takes off just one. An empty path becomes "/", which is the
    // root folder, so callers with an optional path must test for empty first.
    EXPECT_EQ(AddTrailingBackslash(Latin1("/data/2012DATA")), Latin1("/data/2012DATA/"));
    EXPECT_EQ(AddTrailingBackslash(Latin1("/data/")), Latin1("/data/"));
    EXPECT_EQ(AddTrailingBackslash(QString()), Latin1("/"));
    EXPECT_EQ(RemoveTrailingBackslash(Latin1("/data//")), Latin1("/data/"));
    EXPECT_EQ(RemoveTrailingBackslash(Latin1("/data")), Latin1("/data"));
    EXPECT_EQ(AddTrailingPeriod(Latin1("Done")), Latin1("Done."));
    EXPECT_EQ(AddTrailingPeriod(Latin1("Done.")), Latin1("Done."));
    EXPECT_EQ(AddTrailingPeriod(QString()), Latin1("."));
    EXPECT_EQ(RemoveTrailingBar(Latin1("Save|")), Latin1("Save"));
    // The bar is removed only as the last character. Between two parts of a text it stays.
    EXPECT_EQ(RemoveTrailingBar(Latin1("Save|Saves the record")), Latin1("Save|Saves the record"));
}

TEST(PelmUtilities, RemovingAndReplacingCharacters)
{
    QString dollars = Latin1("$1,234 $5");
    // Only the first dollar sign is replaced, by a blank that keeps the length. RemoveCommas then
    // works on that same string and does shorten it.
    DollarToSpace(dollars);
    EXPECT_EQ(dollars, Latin1(" 1,234 $5"));
    RemoveCommas(dollars);
    EXPECT_EQ(dollars, Latin1(" 1234 $5"));
    EXPECT_EQ(RemoveBlanks(Latin1(" a b  c ")), Latin1("abc"));
    // Each ampersand goes, doubled ones included, but the blanks around them stay, which leaves
    // two in a row.
    EXPECT_EQ(RemoveAmpersands(Latin1("A & B && C")), Latin1("A  B  C"));

    QString nbsp = Latin1("a\xA0" "b\xA0");
    NbspToSpace(nbsp);
    EXPECT_EQ(nbsp, Latin1("a b "));
}

TEST(PelmUtilities, KeepDigitsLeavesBlankTextsAlone)
{
    struct Case { const char* text; const char* expected; };
    // A text of blanks only is returned as it is, but "abc" becomes empty: the exception is for
    // blank input, not for input without digits.
    const Case cases[] = {
        {"123-45-6789", "123456789"},
        {"   ", "   "},
        {"", ""},
        {"(555) 123-4567", "5551234567"},
        {"abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = Latin1(c.text);
        KeepDigits(text);
        EXPECT_EQ(text, Latin1(c.expected));
    }
}

TEST(PelmUtilities, BlankTestAndNulCut)
{
    EXPECT_FALSE(IsNotBlank(QString()));
    EXPECT_FALSE(IsNotBlank(Latin1(" \t\r\n")));
    EXPECT_TRUE(IsNotBlank(Latin1("  x ")));

    // Built in pieces because a NUL inside one literal would end the text there. The cut drops the
    // NUL and all that follows; a text without one keeps its length.
    QString buffer = Latin1("PRINTER");
    buffer += QChar(0);
    buffer += Latin1("garbage");
    SetLengthToNul(buffer);
    EXPECT_EQ(buffer, Latin1("PRINTER"));
    QString plain = Latin1("plain");
    SetLengthToNul(plain);
    EXPECT_EQ(plain, Latin1("plain"));
}
