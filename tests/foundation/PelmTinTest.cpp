#include <gtest/gtest.h>

#include "foundation/Pelm.h"

#include <cstring>

namespace {

QString q(const char* text) { return QString::fromLatin1(text); }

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
        EXPECT_EQ(FormatTaxpayerId(q(c.type), q(c.tin), c.noDashes), q(c.expected));
    }
}

TEST(PelmTin, FormatMaskedTaxpayerIdMasksOnlySsns)
{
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
        EXPECT_EQ(FormatMaskedTaxpayerId(q(c.type), q(c.tin), c.noDashes), q(c.expected));
    }
}

TEST(PelmTin, FormatW2TaxpayerId)
{
    struct Case { const char* type; const char* tin; bool keepBlank; bool appliedFor; bool noDashes; const char* expected; };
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
        EXPECT_EQ(FormatW2TaxpayerId(q(c.type), q(c.tin), c.keepBlank, c.appliedFor, c.noDashes), q(c.expected));
    }
}

TEST(PelmTin, IsInvalidTaxpayerId)
{
    struct Case { const char* tin; bool invalid; };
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
        EXPECT_EQ(IsInvalidTaxpayerId(q(c.tin)), c.invalid);
    }
}

TEST(PelmAddress, FormatCityStateZipWidthRules)
{
    struct Case { const char* city; const char* state; const char* zip; const char* ext; int width; const char* expected; };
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
        EXPECT_EQ(FormatCityStateZip(q(c.city), q(c.state), q(c.zip), q(c.ext), c.width), q(c.expected));
    }
}

TEST(PelmAddress, FixedWidthVariants)
{
    const QString city25 = q("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(FormatCityStateZip32(city25, q("NY"), q("10001"), q("1234")),
              q("ABCDEFGHIJKLMNOPQ NY 10001-1234"));
    EXPECT_EQ(FormatCityStateZip32(q("Short"), q("NY"), q("10001"), q("1234")), q("Short NY 10001-1234"));
    EXPECT_EQ(FormatCityStateZip32(city25 + city25, q("NY"), q("10001"), QString()),
              q("ABCDEFGHIJKLMNOPQRSTUV NY 10001"));

    const QString city28 = q("ABCDEFGHIJKLMNOPQRSTUVWXYZAB");
    const QString city30 = city28 + q("CD");
    EXPECT_EQ(FormatCityStateZip40(city28, q("NY"), q("10001"), q("1234")), city28 + q(" NY 100011234"));
    EXPECT_EQ(FormatCityStateZip40(city30, q("NY"), q("10001"), q("1234")), city30 + q(" NY 10001"));
    EXPECT_EQ(FormatCityStateZipFull(city30, q("NY"), q("10001"), q("1234")), city30 + q(" NY 10001-1234"));
}

TEST(PelmPhone, FormatPhoneNumberByLength)
{
    struct Case { const char* phone; const char* expected; };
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
        EXPECT_EQ(FormatPhoneNumber(q(c.phone)), q(c.expected));
    }
}

TEST(PelmNames, CapitalizeWordsAndProperCase)
{
    struct Case { const char* text; bool enabled; const char* expected; };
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
        EXPECT_EQ(CapitalizeWords(q(c.text), c.enabled), q(c.expected));
    }
    EXPECT_EQ(ProperCase(q("THE BANK")), q("The Bank"));
    EXPECT_EQ(ProperCase(q("BANK OF THE WEST")), q("Bank of the West"));
    EXPECT_EQ(ProperCase(q("CAF\xC9")), q("Caf\xC9"));
}

TEST(PelmNames, MakePossessive)
{
    EXPECT_EQ(MakePossessive(q("John")), q("John's"));
    EXPECT_EQ(MakePossessive(q("JONES")), q("JONES'"));
    EXPECT_EQ(MakePossessive(q("Jones")), q("Jones'"));
    EXPECT_EQ(MakePossessive(QString()), QString());
}

TEST(PelmNames, BlankInvalidNameCharsKeepsTheLength)
{
    struct Case { const char* name; const char* expected; };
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
        QString name = q(c.name);
        BlankInvalidNameChars(name);
        EXPECT_EQ(name, q(c.expected));
        EXPECT_EQ(name.size(), qsizetype(strlen(c.name)));
    }
}
