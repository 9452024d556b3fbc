// Last year's one "Make, Model, Year" text split into this year's boxes 2a-2c.
#include <gtest/gtest.h>

#include "forms/1098c/VehicleText.h"

namespace {

struct TVehicleCase {
    const char* Text;
    const char* Year;
    const char* Make;
    const char* Model;
};

constexpr TVehicleCase kVehicleCases[] = {
    {"FORD TAURUS 2004", "2004", "FORD", "TAURUS"},
    {"  FORD TAURUS 2004  ", "2004", "FORD", "TAURUS"},
    // A run of blanks is one separator: the model is not lost to an empty word.
    {"FORD  TAURUS   2004", "2004", "FORD", "TAURUS"},
    {"\"FORD\", TAURUS, 2004", "2004", "FORD", "TAURUS"},
    {"FORD TAURUS SE 2004", "2004", "FORD", "TAURUS"},
    {"FORD 2004", "2004", "FORD", "2004"},
    {"FORD", "FORD", "FORD", "FORD"},
    {"", "", "", ""},
    {"   ", "", "", ""},
    {"\",\"", "", "", ""},
};

} // namespace

TEST(VehicleText, TheYearIsTheLastWordTheMakeTheFirstAndTheModelTheSecond)
{
    for (const TVehicleCase& c : kVehicleCases) {
        SCOPED_TRACE(c.Text);
        const TVehicleText split = SplitVehicleText(QString::fromLatin1(c.Text));
        EXPECT_EQ(split.Year, QLatin1String(c.Year));
        EXPECT_EQ(split.Make, QLatin1String(c.Make));
        EXPECT_EQ(split.Model, QLatin1String(c.Model));
    }
}

TEST(VehicleText, TheJoinedTextIsMakeModelAndYearWithoutEmptyBoxes)
{
    EXPECT_EQ(JoinedVehicleText(QStringLiteral("2004"), QStringLiteral("FORD"), QStringLiteral("TAURUS")),
              "FORD TAURUS 2004");
    EXPECT_EQ(JoinedVehicleText(QStringLiteral("2004"), QString(), QStringLiteral("TAURUS ")), "TAURUS 2004");
    EXPECT_EQ(JoinedVehicleText(QString(), QString(), QString()), "");
}
