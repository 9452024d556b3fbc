// Printing the forms of one selected record.
#include "frame/RecordToPrint.h"

#include "platform/Abort.h"
#include "platform/Table.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

// Three rows are posted, the first clear, the second void and the third printed, and the table's
// cursor is then walked over them in that order, so each call of SelectRecordToPrint judges the
// row the table stands on. A clear row raises a question whose answer decides both the result and
// the counter. A marked row ends in EAbort after a message naming its mark.
TEST(RecordToPrint, RefusesVoidAndPrintedAndAsksForTheRest)
{
    TTempDatabase temp;
    TTableDef def;
    def.Name = "T00AABC";
    def.Fields = {{"Counter", TFieldType::AutoInc}, {"Void", TFieldType::Boolean}, {"Printed", TFieldType::Boolean}};
    def.Indexes = {{"IX_COUNTER", {"Counter"}, ixPrimary}};
    temp.Db().createTable(def);
    TTable table(&temp.Db());
    table.SetTableName(def.Name);
    table.Open();
    for (int i = 0; i < 3; ++i) {
        table.Append();
        table.FieldByName("Void").SetAsBoolean(i == 1);
        table.FieldByName("Printed").SetAsBoolean(i == 2);
        table.Post();
    }
    TScopedScriptedPrompter prompter;
    int counter = -1;
    table.First();
    prompter.Answer({idYes, idNo});
    EXPECT_TRUE(SelectRecordToPrint(table, "recipient", counter));
    EXPECT_EQ(counter, table.FieldByName("Counter").AsInteger());
    EXPECT_EQ(prompter.Last().Text,
              "You are requesting to print forms for the selected recipient only.\r\n\r\nOkay to proceed?");
    // The second scripted answer is No, so the counter, still holding the first row's number, goes
    // back to 0.
    EXPECT_FALSE(SelectRecordToPrint(table, "recipient", counter));
    EXPECT_EQ(counter, 0);

    table.Next();
    EXPECT_THROW(SelectRecordToPrint(table, "recipient", counter), EAbort);
    EXPECT_TRUE(prompter.Last().Text.startsWith("The selected record has been marked \"VOID\""));
    table.Next();
    EXPECT_THROW(SelectRecordToPrint(table, "recipient", counter), EAbort);
    EXPECT_TRUE(prompter.Last().Text.startsWith("The selected record has been marked \"Printed\""));
}
