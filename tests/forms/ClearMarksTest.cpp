// The "no" half of a yes/no pair of boxes: the form-image token and the copy-A
// item that mark a box when none of their flags is set, read from a 1099-A
// return (Responsible and CorrectedG are its flags).
#include <QVariant>
#include <optional>

#include "foundation/FormTables.h"
#include "frame/CopyALayout.h"
#include "frame/FormTokens.h"
#include "platform/MemTable.h"

#include <gtest/gtest.h>

namespace {

class ClearMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTable.SetTableName(QStringLiteral("CLEARMARKS"));
        FTable.FieldDefs = Create1099ATableDef(QStringLiteral("ACME")).Fields;
        FTable.CreateTable();
        FTable.Open();
    }
    void TearDown() override { FTable.DeleteTable(); }
    // Each flag set, cleared, or left empty (NULL) when absent.
    void Fill(std::optional<bool> responsible, std::optional<bool> corrected)
    {
        if (FTable.State() != TDataSetState::Browse)
            FTable.Cancel();
        FTable.Insert();
        if (responsible)
            FTable.FieldByName(QStringLiteral("Responsible")).SetAsBoolean(*responsible);
        if (corrected)
            FTable.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(*corrected);
    }
    TMemTable FTable;
};

struct TClearMarkCase {
    const char* Field;
    std::optional<bool> Responsible, Corrected;
    const char* Token;   // the tax font's box: "+" ticked, "," empty
    const char* CopyA;
};

const TClearMarkCase kClearMarkCases[] = {
    {"Responsible", true, {}, ",", ""},
    {"Responsible", false, {}, "+", "X"},
    {"Responsible", {}, {}, "+", "X"}, // never set is not set
    {"Responsible,CorrectedG", false, true, ",", ""},
    {"Responsible,CorrectedG", true, false, ",", ""},
    {"Responsible,CorrectedG", false, false, "+", "X"},
};

TEST_F(ClearMarks, TheNoBoxIsMarkedOnlyWhenNoneOfItsFlagsIsSet)
{
    for (const TClearMarkCase& c : kClearMarkCases) {
        Fill(c.Responsible, c.Corrected);
        TFormTokenSources sources;
        sources.Return = &FTable;
        const TFormToken token{"~5N", TFormTokenKind::CheckClear, c.Field};
        const TCopyAItem item{TCopyAKind::MarkClear, c.Field, 66, 35};
        EXPECT_EQ(FormTokenValue(token, sources), QLatin1String(c.Token)) << c.Field;
        EXPECT_EQ(CopyAItemText(item, sources), QLatin1String(c.CopyA)) << c.Field;
    }
}

} // namespace
