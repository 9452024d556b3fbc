/*
 * Checks how taxpayer numbers, addresses, phone numbers and names are put into printable form, and
 * which taxpayer numbers are rejected. The expected texts are literal, so blanks, dashes and
 * letter case all count. Three formatters treat the same number differently: one shows it, one
 * masks it for SSNs, and one puts a substitute where the number is blank. The address tests build
 * on one rule for how much of the ZIP extension fits, which the fixed-width variants then apply
 * with their own limits.
 */
#include <gtest/gtest.h>

#include "support/TestHelpers.h"

#include "foundation/Pelm.h"

#include <cstring>

namespace {


// Shared by the plain and the masked formatter, which take the same arguments, so their tables can
// be compared row by row.
struct TinCase
{
    const char* type;
    const char* tin;
    bool noDashes;
    const char* expected;
};

} // namespace

TEST(PelmTin, FormatTaxpayerId)
{
    // With dashes, a short number is first filled with zeros on the left: 12345678 becomes
    // 012345678 and then 012-34-5678. Without dashes it is returned unfilled. "N/A" gives an empty
    // text, an unknown type returns the number as it came, and a blank number stays as it is
    // rather than turning into zeros.
    const TinCase cases[] = {
        {"SSN", "12345678", false, "012-34-5678"},
        {"SSN", "123456789", false, "123-45-6789"},
        {"EIN", "123456789", false, "12-3456789"},
        {"EIN", "1234567890", false, "23-4567890"}, // a longer TIN keeps its last nine
        {"SSN", "12345678", true, "12345678"},
        {"EIN", "123456789", true, "123456789"},
        {"N/A", "123456789", false, ""},
        {"ssn", "123456789", false, "123456789"},   // types compare exactly
        {"SSN", "", false, ""},
        {"SSN", "   ", false, "   "},
    };
    for (const TinCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.tin + (c.noDashes ? " no dashes" : ""));
        EXPECT_EQ(FormatTaxpayerId(Latin1(c.type), Latin1(c.tin), c.noDashes), Latin1(c.expected));
    }
}

TEST(PelmTin, FormatMaskedTaxpayerIdMasksOnlySsns)
{
    // Only the last four digits of an SSN are shown, so "6789" and "123456789" print alike. EINs
    // and other types are not masked. "N/A" and an empty number give an empty text, not a mask
    // with nothing behind it.
    const TinCase cases[] = {
        {"SSN", "123456789", false, "XXX-XX-6789"},
        {"SSN", "123456789", true, "XXXXX6789"},
        {"SSN", "6789", false, "XXX-XX-6789"},
        {"EIN", "123456789", false, "12-3456789"},
        {"EIN", "123456789", true, "123456789"},
        {"N/A", "123456789", false, ""},
        {"N/A", "123456789", true, ""},
        {"SSN", "", false, ""},
        {"Other", "123", false, "123"},
    };
    for (const TinCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.tin + (c.noDashes ? " no dashes" : ""));
        EXPECT_EQ(FormatMaskedTaxpayerId(Latin1(c.type), Latin1(c.tin), c.noDashes), Latin1(c.expected));
    }
}

TEST(PelmTin, FormatW2TaxpayerId)
{
    struct Case { const char* type; const char* tin; bool keepBlank; bool appliedFor; bool noDashes; const char* expected; };
    // A blank number and the type "N/A" both count as having no number. Then keepBlank is looked
    // at first and gives an empty text; next appliedFor gives "APPLIED FOR", with or without
    // dashes; otherwise zeros are printed in SSN form.
    const Case cases[] = {
        {"SSN", "12345678", false, false, false, "012-34-5678"},
        {"EIN", "123456789", false, false, false, "12-3456789"},
        {"SSN", "123456789", false, false, true, "123456789"},
        {"SSN", "", false, true, false, "APPLIED FOR"},
        {"SSN", "", false, false, false, "000-00-0000"},
        {"SSN", "", true, true, false, ""},
        {"SSN", "", false, true, true, "APPLIED FOR"},
        {"SSN", "  ", false, false, false, "000-00-0000"},
        {"N/A", "123456789", false, false, false, "000-00-0000"},
        {"N/A", "123456789", true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.tin + "'");
        EXPECT_EQ(FormatW2TaxpayerId(Latin1(c.type), Latin1(c.tin), c.keepBlank, c.appliedFor, c.noDashes), Latin1(c.expected));
    }
}

TEST(PelmTin, IsInvalidTaxpayerId)
{
    struct Case { const char* tin; bool invalid; };
    // Blank means "not entered" and is not reported as invalid. Otherwise the outer blanks are
    // dropped and the first nine characters must be digits that are not all the same. So
    // 1234567890 passes while 12345678X9 fails at its ninth character. FormatTaxpayerId, by
    // contrast, keeps the last nine of a longer number.
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"123456789", false},
        {" 123456789 ", false},
        {"1234567890", false},  // judged by its first nine
        {"12345678", true},
        {"1", true},
        {"12345678A", true},
        {"12-345678", true},
        {"111111111", true},
        {"000000000", true},
        {"999999999", true},
        {"12345678X9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.tin + "'");
        EXPECT_EQ(IsInvalidTaxpayerId(Latin1(c.tin)), c.invalid);
    }
}

TEST(PelmAddress, FormatCityStateZipWidthRules)
{
    struct Case { const char* city; const char* state; const char* zip; const char* ext; int width; const char* expected; };
    // Width 0 means no limit. As space runs out, the dash goes first and then the extension:
    // counted length 24 fits whole, 23 only without the dash, 22 only without the extension. The
    // city is never shortened here, even for width 10. Without a state, the dash is left out at
    // any width.
    const Case cases[] = {
        {"Springfield", "IL", "62701", "1234", 0, "Springfield IL 62701-1234"},
        {"Springfield", "", "62701", "1234", 0, "Springfield 627011234"},
        {" Springfield ", " IL ", " 62701 ", " ", 0, "Springfield IL 62701"},
        {"Springfield", "IL", "", "", 0, "Springfield IL "},
        {"Springfield", "", "", "", 0, "Springfield "},
        // counted length: 11 + 1 + 2 + 5 + 1 + 4 = 24 (the blank before the ZIP is not counted)
        {"Springfield", "IL", "62701", "1234", 24, "Springfield IL 62701-1234"},
        {"Springfield", "IL", "62701", "1234", 23, "Springfield IL 627011234"},
        {"Springfield", "IL", "62701", "1234", 22, "Springfield IL 62701"},
        {"Springfield", "IL", "62701", "", 10, "Springfield IL 62701"},
        {"Springfield", "IL", "62701", "", 40, "Springfield IL 62701"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " / " + std::to_string(c.width));
        EXPECT_EQ(FormatCityStateZip(Latin1(c.city), Latin1(c.state), Latin1(c.zip), Latin1(c.ext), c.width), Latin1(c.expected));
    }
}

TEST(PelmAddress, FixedWidthVariants)
{
    const QString city25 = Latin1("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // This variant shortens the city and keeps the ZIP with its extension. Both cut results are 31
    // characters long: 17 + 1 + 2 + 1 + 10 with an extension, and 22 + 1 + 2 + 1 + 5 without.
    EXPECT_EQ(FormatCityStateZip32(city25, Latin1("NY"), Latin1("10001"), Latin1("1234")),
              Latin1("ABCDEFGHIJKLMNOPQ NY 10001-1234"));
    EXPECT_EQ(FormatCityStateZip32(Latin1("Short"), Latin1("NY"), Latin1("10001"), Latin1("1234")), Latin1("Short NY 10001-1234"));
    EXPECT_EQ(FormatCityStateZip32(city25 + city25, Latin1("NY"), Latin1("10001"), QString()),
              Latin1("ABCDEFGHIJKLMNOPQRSTUV NY 10001"));

    const QString city28 = Latin1("ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
    const QString city30 = city28 + Latin1("CD");
    // Here the city stays whole and the ZIP gives way. Counted as above, 28 + 1 + 2 + 5 + 4 = 40
    // fits without the dash; with a city of 30 the sum is 42 and the extension is dropped. The
    // full variant has no limit.
    EXPECT_EQ(FormatCityStateZip40(city28, Latin1("NY"), Latin1("10001"), Latin1("1234")), city28 + Latin1(" NY 100011234"));
    EXPECT_EQ(FormatCityStateZip40(city30, Latin1("NY"), Latin1("10001"), Latin1("1234")), city30 + Latin1(" NY 10001"));
    EXPECT_EQ(FormatCityStateZipFull(city30, Latin1("NY"), Latin1("10001"), Latin1("1234")), city30 + Latin1(" NY 10001-1234"));
}

TEST(PelmPhone, FormatPhoneNumberByLength)
{
    struct Case { const char* phone; const char* expected; };
    // Seven characters give the local form and ten add the area code; whatever follows the tenth
    // is set after a slash as an extension. Other lengths, such as 5 or 8, come back unchanged.
    const Case cases[] = {
        {"5551234", "555-1234"},
        {"2125551234", "212-555-1234"},
        {"212555123499", "212-555-1234/99"},
        {"55512", "55512"},
        {"55512345", "55512345"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        EXPECT_EQ(FormatPhoneNumber(Latin1(c.phone)), Latin1(c.expected));
    }
}

TEST(PelmNames, CapitalizeWordsAndProperCase)
{
    struct Case { const char* text; bool enabled; const char* expected; };
    // Words such as "of" and "the" stay small, except at the start of the text. The comma in "of,"
    // makes it a different word, so it is raised. A letter after a period is raised too. Nothing
    // is lowered, so "MIXED" stays, and an accented first letter is left as it is.
    const Case cases[] = {
        {"bank of the west", true, "Bank of the West"},
        {"bank of the west", false, "bank of the west"},
        {"the bank of america", true, "The Bank of America"},
        {"j.p. morgan and co", true, "J.P. Morgan and Co"},
        {"friends of, inc", true, "Friends Of, Inc"},
        {"a of of b", true, "A of of B"},
        {"house with an attic", true, "House with an Attic"},
        {"MIXED case", true, "MIXED Case"},
        {"\xE9t\xE9 or not", true, "\xE9t\xE9 or Not"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CapitalizeWords(Latin1(c.text), c.enabled), Latin1(c.expected));
    }
    // Unlike CapitalizeWords, this also lowers the remaining letters, so it suits text in
    // capitals. The accented capital in the last check keeps its case.
    EXPECT_EQ(ProperCase(Latin1("THE BANK")), Latin1("The Bank"));
    EXPECT_EQ(ProperCase(Latin1("BANK OF THE WEST")), Latin1("Bank of the West"));
    EXPECT_EQ(ProperCase(Latin1("CAF\xC9")), Latin1("Caf\xC9"));
}

TEST(PelmNames, MakePossessive)
{
    EXPECT_EQ(MakePossessive(Latin1("John")), Latin1("John's"));
    // A final S of either case takes only the apostrophe. An empty name stays empty and does not
    // become "'s".
    EXPECT_EQ(MakePossessive(Latin1("JONES")), Latin1("JONES'"));
    EXPECT_EQ(MakePossessive(Latin1("Jones")), Latin1("Jones'"));
    EXPECT_EQ(MakePossessive(QString()), QString());
}

TEST(PelmNames, BlankInvalidNameCharsKeepsTheLength)
{
    struct Case { const char* name; const char* expected; };
    // Unaccented letters, digits, blanks, "&" and "-" are kept. Anything else, accented letters
    // and tabs included, becomes one blank per character.
    const Case cases[] = {
        {"O'Brien, Inc.", "O Brien  Inc "},
        {"Smith & Sons-West 2", "Smith & Sons-West 2"},
        {"Caf\xE9 M\xFCller", "Caf  M ller"},
        {"Tab\there", "Tab here"},
        {"   ", "   "},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString name = Latin1(c.name);
        BlankInvalidNameChars(name);
        EXPECT_EQ(name, Latin1(c.expected));
        // strlen can serve as the expected length because Latin-1 uses one byte per character.
        // Runs of blanks must not be closed up, or the name would shift within its field.
        EXPECT_EQ(name.size(), qsizetype(strlen(c.name)));
    }
}
