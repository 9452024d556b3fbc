// The recipient and street address blocks of the print layouts.
#include "frame/AddressBlocks.h"

#include "foundation/Pelm.h"
#include "support/QtPrinters.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

TRecipientAddressFields Domestic()
{
    // The stray spaces check that lines are trimmed. Street3 is filled although the address is
    // domestic, so a domestic block that printed it would fail.
    TRecipientAddressFields f;
    f.Name1 = QStringLiteral(" PAT DOE ");
    f.Street = QStringLiteral("12 ELM ST ");
    f.City = QStringLiteral("DAYTON");
    f.State = QStringLiteral("OH");
    f.Zip = QStringLiteral("45402");
    f.Street3 = QStringLiteral(" LONDON SW1 ");
    return f;
}

QStringList Lines(const TRecipientAddressRecord& record)
{
    // Blank lines are kept, so a comparison checks the position of every line as well as its text.
    return QStringList(std::begin(record.Lines), std::end(record.Lines));
}

// The expected city line comes from the formatter itself, so the recipient and street cases test
// where the line goes. The insured cases below spell the line out.
const QString kCity = TrimText(FormatCityStateZip40("DAYTON", "OH", "45402", ""));

} // namespace

struct TBlockCase {
    const char* Name;
    std::function<void(TRecipientAddressFields&)> Change;
    // SuppressApartment leaves the apartment out, even when AptOnStreet is also set. AptOnStreet
    // alone joins it to the street line; with neither, it gets a line of its own above the street.
    bool SuppressApartment, AptOnStreet;
    QStringList Expected;
};

class RecipientBlock : public ::testing::TestWithParam<TBlockCase> {};

TEST_P(RecipientBlock, LinesInOrderPaddedToSix)
{
    TRecipientAddressFields fields = Domestic();
    // An empty function means the unchanged address; calling it would throw. The fields are built
    // anew for each case, so changes do not add up.
    if (GetParam().Change)
        GetParam().Change(fields);
    EXPECT_EQ(Lines(BuildRecipientAddress(fields, GetParam().SuppressApartment, GetParam().AptOnStreet)),
              GetParam().Expected);
}

// In these cases a block moves down one line when AptOnStreet is off and a line is free: with a
// second name and an apartment, five lines become a blank and five. FullBlockStays already fills
// all six and keeps its name on top. With AptOnStreet on, " 4B " is trimmed and joined as "12 ELM
// ST APT 4B", and the block starts at the first line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipientBlock,
    ::testing::Values(
        TBlockCase{"DomesticMovesDown", {}, false, false, {"", "PAT DOE", "12 ELM ST", kCity, "", ""}},
        TBlockCase{"DomesticAptOnStreet", [](auto& f) { f.Apartment = " 4B "; }, false, true,
                   {"PAT DOE", "12 ELM ST APT 4B", kCity, "", "", ""}},
        TBlockCase{"ApartmentLine", [](auto& f) { f.Apartment = "4B"; f.Name2 = "C/O SAM"; }, false, false,
                   {"", "PAT DOE", "C/O SAM", "APT 4B", "12 ELM ST", kCity}},
        TBlockCase{"ApartmentSuppressed", [](auto& f) { f.Apartment = "4B"; }, true, true,
                   {"PAT DOE", "12 ELM ST", kCity, "", "", ""}},
        TBlockCase{"Foreign", [](auto& f) { f.Foreign = true; }, false, true,
                   {"PAT DOE", "12 ELM ST", "LONDON SW1", "", "", ""}},
        TBlockCase{"FullBlockStays",
                   [](auto& f) { f.Name2 = "N2"; f.Street2 = "S2"; f.Apartment = "9"; }, false, false,
                   {"PAT DOE", "N2", "APT 9", "12 ELM ST", "S2", kCity}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StreetBlock, CityLineOrForeignLines)
{
    TRecipientAddressFields fields = Domestic();
    fields.Street2 = QStringLiteral("SUITE 2");
    // The last two arguments are the foreign lines, so a domestic address must not show X or Y.
    EXPECT_EQ(Lines(BuildStreetAddress(fields, "X", "Y")),
              (QStringList{"12 ELM ST", "SUITE 2", kCity, "", "", ""}));
    fields.Foreign = true;
    // With the second street line blank the foreign lines close up behind the street, and " LONDON
    // " loses its spaces.
    fields.Street2.clear();
    EXPECT_EQ(Lines(BuildStreetAddress(fields, " LONDON ", "UK")),
              (QStringList{"12 ELM ST", "LONDON", "UK", "", "", ""}));
}

struct TInsuredCase {
    const char* Name;
    std::function<void(TRecipientAddressFields&)> Change;
    QStringList Expected;
};

class InsuredBlock : public ::testing::TestWithParam<TInsuredCase> {};

// The insured's block closes up and never moves down; it has no apartment.
TEST_P(InsuredBlock, LinesCloseUpAndStayAtTheTop)
{
    TRecipientAddressFields fields = Domestic();
    if (GetParam().Change)
        GetParam().Change(fields);
    EXPECT_EQ(Lines(BuildInsuredAddress(fields)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsuredBlock,
    ::testing::Values(
        TInsuredCase{"BlankSecondNameMovesTheStreetUp", {}, {"PAT DOE", "12 ELM ST", "DAYTON OH 45402", "", "", ""}},
        TInsuredCase{"NineDigitZipFiveDashFour", [](auto& f) { f.ZipExt = "1234"; },
                     {"PAT DOE", "12 ELM ST", "DAYTON OH 45402-1234", "", "", ""}},
        TInsuredCase{"ApartmentLeftOut", [](auto& f) { f.Apartment = "4B"; },
                     {"PAT DOE", "12 ELM ST", "DAYTON OH 45402", "", "", ""}},
        TInsuredCase{"FullBlockFillsFive",
                     [](auto& f) { f.Name2 = "C/O SAM"; f.Street2 = "SUITE 2"; },
                     {"PAT DOE", "C/O SAM", "12 ELM ST", "SUITE 2", "DAYTON OH 45402", ""}},
        TInsuredCase{"ForeignLine", [](auto& f) { f.Foreign = true; },
                     {"PAT DOE", "12 ELM ST", "LONDON SW1", "", "", ""}},
        // No width limit: a long city keeps the extension the 40-character line would drop.
        TInsuredCase{"CityLineUncut",
                     [](auto& f) { f.City = "SOUTH SAN FRANCISCO HEIGHTS EAST"; f.ZipExt = "1234"; },
                     {"PAT DOE", "12 ELM ST", "SOUTH SAN FRANCISCO HEIGHTS EAST OH 45402-1234", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.Name); });
