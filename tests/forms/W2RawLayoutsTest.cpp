// The wage statements' raw items: the W-2 ids with their blanks, the name
// and initial, the correction line, the four-up's employer block and the
// sum of box 11, read from a W-2 row and a client row.
#include <QStringList>
#include <functional>

#include "foundation/FixedTables.h"
#include "foundation/FormTables.h"
#include "foundation/Pelm.h"
#include "frame/RawLayout.h"
#include "platform/Field.h"
#include "platform/MemTable.h"

#include <gtest/gtest.h>

namespace {

// The fixture keeps one W-2 row and one client row in memory tables and hands both to RawItemText
// and RawItemAmount through FSources. FSources holds pointers, so a Set or Flag in the middle of a
// test shows in the next read without rebuilding anything. Both rows start without flags; the
// client has a full address, the return has only its TINType.
class W2RawItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        Make(FReturn, QStringLiteral("W2RAWITEMS"), CreateW2TableDef(QString()));
        Make(FClient, QStringLiteral("W2RAWCLIENT"), ClientTableDef());
        Set(FReturn, "TINType", "SSN");
        Set(FClient, "TINType", "EIN");
        Set(FClient, "TIN", "987654321");
        Set(FClient, "Name1", "ACME INC");
        Set(FClient, "Street1", "1 FIRST ST");
        Set(FClient, "City", "AKRON");
        Set(FClient, "State", "OH");
        Set(FClient, "Zip", "44308");
        FSources.Return = &FReturn;
        FSources.Client = &FClient;
    }
    void TearDown() override
    {
        FReturn.DeleteTable();
        FClient.DeleteTable();
    }
    static void Make(TMemTable& table, const QString& name, const TTableDef& definition)
    {
        table.SetTableName(name);
        // The field definitions must be in place before CreateTable builds the table from them.
        // The closing Insert leaves a new row open for writing, which is why Set and Flag assign
        // fields without any call of their own to start an edit.
        table.FieldDefs = definition.Fields;
        table.CreateTable();
        table.Open();
        table.Insert();
    }
    static void Set(TMemTable& table, const char* field, const char* value)
    {
        table.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value));
    }
    static void Flag(TMemTable& table, const char* field)
    {
        table.FieldByName(QLatin1String(field)).SetAsBoolean(true);
    }
    TMemTable FReturn, FClient;
    TRawSources FSources;
};

// The names listed here are the flags that decide what a blank id prints; the number itself comes
// from the row's TIN field.
constexpr TRawItem kEmployeeTin{0, 0, TRawItemKind::KeepBlankTin, "ThirdPartySickPay|AppliedFor"};
constexpr TRawItem kEmployerTin{0, 0, TRawItemKind::ClientKeepBlankTin, "W3ThirdPartySickPayPayer"};

TEST_F(W2RawItems, TheIdsKeepTheirBlanksAndTheirDashesAsTheSettingsSay)
{
    // The checks build on each other: flags and settings stay on from one to the next, so their
    // order is part of the test.
    EXPECT_EQ(RawItemText(kEmployeeTin, FSources), "000-00-0000");
    Flag(FReturn, "AppliedFor");
    EXPECT_EQ(RawItemText(kEmployeeTin, FSources), "APPLIED FOR");
    Flag(FReturn, "ThirdPartySickPay");
    // Both flags are on by now, so this also shows that ThirdPartySickPay wins over AppliedFor.
    EXPECT_EQ(RawItemText(kEmployeeTin, FSources), "");
    Set(FReturn, "TIN", "123456789");
    // A filled number wins over both flags, which are still set.
    EXPECT_EQ(RawItemText(kEmployeeTin, FSources), "123-45-6789");
    FSources.SuppressDashes = true;
    EXPECT_EQ(RawItemText(kEmployeeTin, FSources), "123456789");
    EXPECT_EQ(RawItemText(kEmployerTin, FSources), "987654321");
    FSources.SuppressDashes = false;
    EXPECT_EQ(RawItemText(kEmployerTin, FSources), "98-7654321");
    FSources.TruncateTin = true;
    EXPECT_EQ(RawItemText(kEmployeeTin, FSources), "");
    Set(FClient, "TIN", "");
    // A blank employer id prints its zeros in the 3-2-4 pattern, although the client's TINType is
    // EIN and its filled number printed as 2-7.
    EXPECT_EQ(RawItemText(kEmployerTin, FSources), "000-00-0000");
    Flag(FClient, "W3ThirdPartySickPayPayer");
    EXPECT_EQ(RawItemText(kEmployerTin, FSources), "");
}

TEST_F(W2RawItems, NameAndInitialCorrectionAndTheSumOfBoxEleven)
{
    // The width of 14 cuts the first name only: the 15 letters lose their final S, then a blank
    // and the initial follow.
    const TRawItem name{0, 0, TRawItemKind::NameInitial, "FirstName|MiddleInitial", 14};
    Set(FReturn, "FirstName", "MARIAGUADALUPES");
    Set(FReturn, "MiddleInitial", "Q");
    EXPECT_EQ(RawItemText(name, FSources), "MARIAGUADALUPE Q");

    // Field and Texts are parallel lists. The first flag that is set, in list order, picks its
    // text, so Corrected hides Reissue when both are on.
    const TRawItem correction{.Row = 0, .Column = 0, .Kind = TRawItemKind::FirstFlagText, .Field = "Corrected|Reissue",
                              .Texts = "- CORRECTED -|** REISSUED **"};
    EXPECT_EQ(RawItemText(correction, FSources), "");
    Flag(FReturn, "Reissue");
    EXPECT_EQ(RawItemText(correction, FSources), "** REISSUED **");
    Flag(FReturn, "Corrected");
    EXPECT_EQ(RawItemText(correction, FSources), "- CORRECTED -");

    const TRawItem sum = RawAmount(0, 0, "Nonqual|NonqualNot457", RawMask11);
    FReturn.FieldByName(QStringLiteral("Nonqual")).SetAsCurrency(1000000);
    FReturn.FieldByName(QStringLiteral("NonqualNot457")).SetAsCurrency(234500);
    EXPECT_TRUE(RawItemIsAmount(sum));
    // The fields joined by the bar are added up: 1000000 + 234500 = 1234500.
    EXPECT_EQ(RawItemAmount(sum, FSources), 1234500);
    const TRawItem nonZero = RawNonZero(0, 0, "Nonqual", RawMask11);
    EXPECT_TRUE(RawItemIsAmount(nonZero));
    EXPECT_EQ(RawItemAmount(nonZero, FSources), 1000000);
    EXPECT_EQ(RawItemAmount(RawNonZero(0, 0, "Nonqual|NonqualNot457", RawMask11), FSources), 1234500);
}

// The employer's block starts a line lower unless both Name2 and Street2
// are filled; blank lines close up.
TEST_F(W2RawItems, TheFourUpEmployerBlock)
{
    const auto block = [this] {
        // The block is read anew on each call, so each expectation below sees the fields as they
        // stand at that moment. Trimming keeps padding out of the comparison.
        QStringList lines;
        for (int line = 1; line <= 5; ++line)
            lines << RawItemText({0, 0, TRawItemKind::EmployerLine, "", 0, "", line}, FSources).trimmed();
        return lines;
    };
    // The expected city line comes from the shared formatter, so the test does not fix its
    // spacing.
    const QString city = FormatCityStateZip40(QStringLiteral("AKRON"), QStringLiteral("OH"), QStringLiteral("44308"),
                                              QString()).trimmed();
    EXPECT_EQ(block(), QStringList({"", "ACME INC", "1 FIRST ST", city, ""}));
    Set(FClient, "Street2", "SUITE 9");
    EXPECT_EQ(block(), QStringList({"", "ACME INC", "1 FIRST ST", "SUITE 9", city}));
    Set(FClient, "Name2", "PAYROLL");
    EXPECT_EQ(block(), QStringList({"ACME INC", "PAYROLL", "1 FIRST ST", "SUITE 9", city}));
    Set(FClient, "Street2", "");
    // Four filled lines take places two to five; with Street2 gone the block drops back to the
    // lower start.
    EXPECT_EQ(block(), QStringList({"", "ACME INC", "PAYROLL", "1 FIRST ST", city}));
    Flag(FClient, "Foreign");
    Set(FClient, "Street3", "TORONTO ON M5V 2T6");
    // For a foreign client Street3 takes the place of the city line, here the fifth line at index
    // 4.
    EXPECT_EQ(block().value(4), "TORONTO ON M5V 2T6");
}

} // namespace
