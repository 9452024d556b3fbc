// An amount whose zero follows the return's code: a zero prints only for a
// code holding one of the rule's characters, whatever the zero setting, on
// the raw layouts and through a form image's token; decided by the row printed.
#include "RecordingDevice.h"
#include "foundation/AmountMask.h"
#include "frame/CopyALayout.h"
#include "frame/FormTokens.h"
#include "frame/GridPrinter.h"
#include "frame/PrintedValues.h"
#include "frame/RawLayout.h"
#include "platform/Field.h"
#include "platform/MemTable.h"

#include <QPainter>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Runs one list of codes through three ways of printing an amount: raw items, the text of a form
// token, and Copy A drawn on a recording device. Fill puts each case into the table's current row
// without posting it, and the printing code reads that row through the Return pointer of its
// sources. Taxable is the amount under the rule; Gross, always zero here, stands beside it to show
// that other amounts still follow the zero setting.
constexpr TZeroByCode kZeroByCodeRule{"Taxable", "DistCode", "6GNRW"};

struct TZeroByCodeCase {
    const char* Code;
    bool Shown;
};

// One matching character is enough, in either place and in either case: "4G" matches by its G and
// "g" counts as G. "B1" and the empty code hold none of the characters, so their zero stays off.
const TZeroByCodeCase kZeroByCodeCases[] = {
    {"7", false}, {"G", true}, {"6W", true}, {"4G", true}, {"R", true},
    {"N", true},  {"", false}, {"g", true},  {"B1", false},
};

class ZeroByCode : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTable.SetTableName(QStringLiteral("ZEROBYCODE"));
        FTable.FieldDefs = {{QStringLiteral("DistCode"), TFieldType::String, 2},
                            {QStringLiteral("Taxable"), TFieldType::Currency},
                            {QStringLiteral("Gross"), TFieldType::Currency}};
        FTable.CreateTable();
        FTable.Open();
    }
    void TearDown() override { FTable.DeleteTable(); }
    void Fill(const char* code, TCurrency taxable = 0)
    {
        // The row of the previous case is still being inserted, so it is cancelled first. No row
        // is ever posted, and each case starts on a fresh one.
        if (FTable.State() != TDataSetState::Browse)
            FTable.Cancel();
        FTable.Insert();
        FTable.FieldByName(QStringLiteral("DistCode")).SetAsString(QLatin1String(code));
        FTable.FieldByName(QStringLiteral("Taxable")).SetAsCurrency(taxable);
        FTable.FieldByName(QStringLiteral("Gross")).SetAsCurrency(0);
    }
    TMemTable FTable;
};

TEST_F(ZeroByCode, RawAmountsOfTheRulesFieldFollowTheCodeOfTheRowPrinted)
{
    TRawSources sources;
    sources.Return = &FTable;
    sources.ZeroByCode = kZeroByCodeRule;
    for (const TZeroByCodeCase& c : kZeroByCodeCases) {
        Fill(c.Code);
        // The answer has three states: true and false settle whether the zero prints, while an
        // empty optional leaves it to the printer's own setting.
        EXPECT_EQ(RawItemZeroShown(RawAmount(7, 41, "Taxable", RawMask9), sources), std::optional<bool>(c.Shown))
            << c.Code;
        // Another amount keeps the printer's zero rule.
        EXPECT_EQ(RawItemZeroShown(RawAmount(4, 41, "Gross", RawMask9), sources), std::nullopt) << c.Code;
    }
    // A form without the rule, and the never-zero kind, as before.
    sources.ZeroByCode = {};
    EXPECT_EQ(RawItemZeroShown(RawAmount(7, 41, "Taxable", RawMask9), sources), std::nullopt);
    // The never-zero kind answers false by itself, with no rule set.
    EXPECT_EQ(RawItemZeroShown(RawNonZero(7, 41, "Taxable", RawMask9), sources), std::optional<bool>(false));
}

constexpr TFormToken kZeroByCodeTokens[] = {
    {"~2A", TFormTokenKind::Amount, "Taxable", kAmountMask12},
    {"~1", TFormTokenKind::Amount, "Gross", kAmountMask12},
};

TEST_F(ZeroByCode, TheTokenShowsZeroByTheCodeWhateverTheZeroSetting)
{
    TGridPrinter grid;
    TFormTokenSources sources;
    sources.Return = &FTable;
    sources.Amounts = &grid;
    sources.ZeroByCode = kZeroByCodeRule;
    const QString zero = FormatPrintAmount(QLatin1String(kAmountMask12), 0);
    // If this text were empty, a zero shown and a zero held back would look the same, and the
    // checks below would prove nothing.
    ASSERT_TRUE(zero.endsWith(QStringLiteral(".00")));
    for (const bool suppress : {false, true}) {
        grid.SetSettings({suppress, true, 0});
        for (const TZeroByCodeCase& c : kZeroByCodeCases) {
            Fill(c.Code);
            EXPECT_EQ(FormTokenText(kZeroByCodeTokens, QStringLiteral("~2A"), sources), c.Shown ? zero : QString())
                << c.Code << " suppress " << suppress;
            EXPECT_EQ(FormTokenText(kZeroByCodeTokens, QStringLiteral("~1"), sources), suppress ? QString() : zero)
                << c.Code << " suppress " << suppress;
        }
    }
    // An amount that is not zero prints whatever the code.
    Fill("7", CurrencyFromCents(1250));
    // Code 7 holds back a zero, but 1250 cents still print, as 12.50. The text is trimmed so that
    // padding from the mask does not matter.
    EXPECT_EQ(FormTokenText(kZeroByCodeTokens, QStringLiteral("~2A"), sources).trimmed(), QStringLiteral("12.50"));
}

// Copy A prints the rule's amount, directly or through its token, by the code alone.
constexpr TCopyAItem kZeroByCodeCopyA[] = {
    {TCopyAKind::Amount, "Taxable", 42, 8.5, kAmountMask12},
    {TCopyAKind::Token, "~2A", 42, 12.5},
    {TCopyAKind::Amount, "Gross", 42, 5.5, kAmountMask12},
};

TEST_F(ZeroByCode, CopyAShowsZeroByTheCodeWhateverTheZeroSetting)
{
    // 2550 by 3300 pixels at 300 dpi is a page of 8.5 by 11 inches. The device is declared before
    // the painter, so it outlives it.
    TRecordingDevice device{300, 2550, 3300};
    QPainter painter(&device);
    TGridPrinter grid;
    grid.SetPainter(&painter);
    grid.SetClipRect(QRect(0, 0, 2550, 3300));
    grid.SetPixelsPerInchX(300);
    grid.SetPixelsPerInchY(300);
    TFormTokenSources sources;
    sources.Return = &FTable;
    sources.Amounts = &grid;
    sources.Tokens = kZeroByCodeTokens;
    sources.ZeroByCode = kZeroByCodeRule;
    const QString zero = FormatPrintAmount(QLatin1String(kAmountMask12), 0);
    for (const bool suppress : {false, true}) {
        grid.SetSettings({suppress, true, 0});
        for (const TZeroByCodeCase& c : kZeroByCodeCases) {
            Fill(c.Code);
            // The engine keeps adding to this list, so it is emptied before each case; otherwise
            // zeros drawn for earlier codes would be counted again.
            device.Engine().Texts.clear();
            PrintCopyA(grid, kZeroByCodeCopyA, 5.5, 0, sources);
            const qsizetype zeros = std::count_if(device.Engine().Texts.begin(), device.Engine().Texts.end(),
                                                  [&](const TRecordedText& text) { return text.Text == zero; });
            // Taxable is printed twice, directly and through ~2A, and Gross once. Code "G" with
            // suppress off gives 2 + 1 = 3 zeros; code "7" with suppress on gives none.
            EXPECT_EQ(zeros, (c.Shown ? 2 : 0) + (suppress ? 0 : 1)) << c.Code << " suppress " << suppress;
        }
    }
    painter.end();
}

} // namespace
