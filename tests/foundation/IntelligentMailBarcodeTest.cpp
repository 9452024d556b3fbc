// The Intelligent Mail barcode: the encoder against the USPS worked examples,
// and the codes formed from the mailer settings and the recipient's ZIP data.
#include "foundation/IntelligentMailBarcode.h"

#include "platform/Usps4cb.h"
#include "support/QtPrinters.h"

#include <cstring>

#include <gtest/gtest.h>

struct TImbExample {
    const char* Routing;
    const char* Bars;
};

class UspsWorkedExample : public ::testing::TestWithParam<TImbExample> {};

// Runs once per routing length, 0, 5, 9 and 11 digits, with the same 20 digit tracking code.
TEST_P(UspsWorkedExample, EncodesTheSixtyFiveBars)
{
    char bars[128];
    // The x filling makes the comparison fail unless the encoder writes its own terminating null
    // after the 65 bars.
    std::memset(bars, 'x', sizeof bars);
    ASSERT_EQ(encodetr("01234567094987654321", GetParam().Routing, bars), 0);
    EXPECT_STREQ(bars, GetParam().Bars);
    EXPECT_EQ(std::strlen(bars), 65u);
}

INSTANTIATE_TEST_SUITE_P(
    Usps, UspsWorkedExample,
    ::testing::Values(
        TImbExample{"", "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        TImbExample{"01234", "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        TImbExample{"012345678", "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        TImbExample{"01234567891", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"}));

TEST(UspsEncoder, RefusesCodesOfTheWrongForm)
{
    char bars[128];
    // One digit short at 19; next come a letter in 20th place and a routing code of four digits.
    // The refusal also has to leave an empty string in the buffer.
    EXPECT_NE(encodetr("0123456709498765432", "01234", bars), 0);
    EXPECT_EQ(bars[0], '\0');
    EXPECT_NE(encodetr("0123456709498765432A", "01234", bars), 0);
    EXPECT_NE(encodetr("01234567094987654321", "0123", bars), 0);
}

namespace {
TImbInputs Complete()
{
    return {"0", "40", "123456", "7", "12", "3", false};
}
} // namespace

TEST(IntelligentMailBarcode, FormsTheCodesFromSettingsAndZip)
{
    QString tracking;
    QString routing;
    ASSERT_TRUE(FormIntelligentMailCodes(Complete(), tracking, routing));
    // Parts are padded with zeros on the left: 00, 040, mailer 123456, then nine zeros as serial,
    // 20 digits in all. Routing is 00007, 0012 and 03.
    EXPECT_EQ(tracking, QStringLiteral("00040123456000000000"));
    EXPECT_EQ(routing, QStringLiteral("00007001203"));

    TImbInputs nine = Complete();
    // A mailer id of nine digits leaves six for the serial, so the total stays 20. Of a ZIP that
    // is too long the last five digits count.
    nine.MailerId = QStringLiteral("123456789");
    nine.Zip = QStringLiteral("123456");
    ASSERT_TRUE(FormIntelligentMailCodes(nine, tracking, routing));
    EXPECT_EQ(tracking, QStringLiteral("00040123456789000000"));
    EXPECT_TRUE(routing.startsWith(QStringLiteral("23456")));
    EXPECT_EQ(EncodeIntelligentMailBarcode(nine).size(), 65);
}

TEST(IntelligentMailBarcode, NoBarcodeWhenAnInputIsUnfit)
{
    // Each entry spoils one input of a complete set. The ZIP+4 values with a blank or hyphen are
    // four characters long, so the character is at fault, not the length.
    const std::vector<std::pair<const char*, std::function<void(TImbInputs&)>>> cases{
        {"foreign", [](TImbInputs& i) { i.Foreign = true; }},
        {"mailer of 7", [](TImbInputs& i) { i.MailerId = "1234567"; }},
        {"blank ZIP+4", [](TImbInputs& i) { i.ZipExt = "  "; }},
        {"ZIP+4 with a blank", [](TImbInputs& i) { i.ZipExt = "12 4"; }},
        {"ZIP+4 with a hyphen", [](TImbInputs& i) { i.ZipExt = "1-34"; }},
        {"no delivery point", [](TImbInputs& i) { i.DeliveryPoint.clear(); }},
        {"letter in the mailer id", [](TImbInputs& i) { i.MailerId = "12345A"; }},
    };
    // Shows that the unchanged inputs do encode, so an empty result below is due to the change.
    EXPECT_EQ(EncodeIntelligentMailBarcode(Complete()).size(), 65);
    for (const auto& [name, change] : cases) {
        TImbInputs inputs = Complete();
        change(inputs);
        EXPECT_EQ(EncodeIntelligentMailBarcode(inputs), QString()) << name;
    }
}
