// The frame's rules as tables: hints, the enabling of the shared buttons, the
// range captions, the key lists, the reminder and the descriptions of the forms.
#include <gtest/gtest.h>

#include "foundation/FormTypeTable.h"
#include "frame/fmTxChild.h"
#include "frame/uSelectRangeDlg.h"
#include "platform/TableFilter.h"

namespace {

// Pins the frame's texts and enabling rules by calling its free functions with literal arguments,
// so no window, table or prompter has to exist. Expected strings are compared whole, which means a
// changed blank, quote or line break fails as surely as a changed word. The article and agency
// rules get small tests of their own and then show up again inside the toolbar hints. Where a rule
// is a table, a loop runs it and streams the failing case into the message. The tests share no
// state and can run in any order.
TEST(FrameHintsTest, ArticleOnlyBeforeALowerCaseVowel)
{
    // The article carries its own blanks on both sides, so a caller can join it straight between
    // two words. The choice goes by letter and not by sound: "user" takes " an ". A capital
    // "Employee" and the empty word both fall to " a ".
    const struct {
        const char* Word;
        const char* Article;
    } cases[] = {
        {"employee", " an "}, {"insured", " an "}, {"owner", " an "}, {"account", " an "}, {"user", " an "},
        {"Employee", " a "},  {"recipient", " a "}, {"payee", " a "}, {"", " a "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PayeeArticle(QLatin1String(c.Word)), QLatin1String(c.Article)) << c.Word;
}

TEST(FrameHintsTest, AgencyIsSsaForTheWageStatementsOnly)
{
    // The code is matched closely, not by its first characters: "W-2C" belongs to the SSA, while
    // "W-2G" begins the same way and goes to the IRS.
    EXPECT_EQ(AgencyWord(QStringLiteral("W-2")), QStringLiteral("SSA"));
    EXPECT_EQ(AgencyWord(QStringLiteral("W-2C")), QStringLiteral("SSA"));
    EXPECT_EQ(AgencyWord(QStringLiteral("W-2G")), QStringLiteral("IRS"));
    EXPECT_EQ(AgencyWord(QStringLiteral("1099-MISC")), QStringLiteral("IRS"));
}

TEST(FrameHintsTest, ToolbarHintsWordForWord)
{
    // The two flags choose the bracketed remarks: true for the first adds "(with automatic
    // insert)" to New, false for the second words Delete as "(without confirmation)".
    const TToolbarHints h = ToolbarHints(QStringLiteral("1099-MISC"), QStringLiteral("recipient"), true, false);
    EXPECT_EQ(h.New, "[1099-MISC] Add a new recipient (Ins)~(with automatic insert)|New recipient (Ins)");
    EXPECT_EQ(h.Save, "[1099-MISC] Save changes (F8)|Save changes (F8)");
    EXPECT_EQ(h.Cancel, "[1099-MISC] Cancel changes (Ctrl+F8, Esc)|Cancel changes (Ctrl+F8, Esc)");
    EXPECT_EQ(h.Locate, "[1099-MISC] Locate a recipient (F5)|Locate (F5)");
    EXPECT_EQ(h.Delete, "[1099-MISC] Delete recipient (Ctrl+Del)~(without confirmation)|Delete (without confirmation)");
    EXPECT_EQ(h.Totals, "[1099-MISC] Compute totals (F9)|Totals (F9)");
    EXPECT_EQ(h.ControlReport, "[1099-MISC] Control report (Ctrl+P)|Control report (Ctrl+P)");
    EXPECT_EQ(h.PrintForms, "[1099-MISC] Print forms (Ctrl+F)|Print forms (Ctrl+F)");
    EXPECT_EQ(h.Efile, "Electronic Reporting [1099-MISC]~Create (or append) the IRS transmittal file (Ctrl+E)"
                       "|Electronic reporting (Ctrl+E)");
    // Prior and Next have nothing before the bar, not even the form code in brackets that starts
    // the other hints with a long part.
    EXPECT_EQ(h.Prior, "|Prior (Page Up)");
    EXPECT_EQ(h.Next, "|Next (Page Down)");

    // Both flags are turned round here. New loses its whole "~" part, while Delete keeps one and
    // changes its wording. The noun "employee" also brings "an" into Locate, but New still reads
    // "a new employee", because there the article stands before "new".
    const TToolbarHints w2 = ToolbarHints(QStringLiteral("W-2"), QStringLiteral("employee"), false, true);
    EXPECT_EQ(w2.New, "[W-2] Add a new employee (Ins)|New employee (Ins)");
    EXPECT_EQ(w2.Locate, "[W-2] Locate an employee (F5)|Locate (F5)");
    EXPECT_EQ(w2.Delete, "[W-2] Delete employee (Ctrl+Del)~(with confirmation)|Delete (with confirmation)");
    EXPECT_EQ(w2.Efile, "Electronic Reporting [W-2]~Create (or append) the SSA transmittal file (Ctrl+E)"
                        "|Electronic reporting (Ctrl+E)");
}

TEST(FrameToolbarTest, EnablingMatrix)
{
    using S = TDataSetState;
    // Each row gives the state, the record count and the modify right, then the expected buttons.
    // With 3 records in Browse, dropping the modify right turns off New and Delete but leaves
    // Locate, Reports and Navigation. Edit and Insert leave Save and turn off New, Locate, Delete
    // and Reports; they differ in Navigation, which Edit keeps.
    const struct {
        S State;
        int Count;
        bool CanModify;
        bool New, Save, Locate, Delete, Reports, Navigation;
    } cases[] = {
        // an empty table: only New
        {S::Browse, 0, true, true, false, false, false, false, false},
        {S::Browse, 3, true, true, false, true, true, true, true},
        // a locked form: no New or Delete, the rest by the count
        {S::Browse, 3, false, false, false, true, false, true, true},
        {S::Browse, 0, false, false, false, false, false, false, false},
        {S::Edit, 3, true, false, true, false, false, false, true},
        // inserting: no navigation whatever the count
        {S::Insert, 3, true, false, true, false, false, false, false},
        {S::Insert, 0, true, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        const TToolbarEnabling e = ToolbarEnabling(c.State, c.Count, c.CanModify);
        // Seven checks share each case, so the message names the row; the state appears as its
        // enum number.
        const std::string where = "state " + std::to_string(int(c.State)) + " count " + std::to_string(c.Count)
                                  + (c.CanModify ? " modifiable" : " read-only");
        EXPECT_EQ(e.New, c.New) << where;
        EXPECT_EQ(e.Save, c.Save) << where;
        // Cancel has no column of its own because it must follow Save in each case.
        EXPECT_EQ(e.Cancel, c.Save) << where;
        EXPECT_EQ(e.Locate, c.Locate) << where;
        EXPECT_EQ(e.Delete, c.Delete) << where;
        EXPECT_EQ(e.Reports, c.Reports) << where;
        EXPECT_EQ(e.Navigation, c.Navigation) << where;
    }
    // The hints of First and Last depend on the state as well: Browse names the key, Edit and
    // Insert say "record" instead.
    EXPECT_EQ(ToolbarEnabling(S::Browse, 1, true).FirstHint, "|First (Home)");
    EXPECT_EQ(ToolbarEnabling(S::Browse, 1, true).LastHint, "|Last (End)");
    EXPECT_EQ(ToolbarEnabling(S::Edit, 1, true).FirstHint, "|First record");
    EXPECT_EQ(ToolbarEnabling(S::Insert, 1, true).LastHint, "|Last record");
}

TEST(FrameRangeCaptionsTest, ThirteenCaptions)
{
    // The position in this list is the command's enum value, so the captions must stay in enum
    // order. If the count grows without a new caption, the list still compiles and its last entry
    // is a null pointer, so the comparison below has to be extended together with the enum.
    const char* expected[IndicatorCommandCount] = {
        "Clear \"Print\" Indicators (1099-MISC - ACME)", "Set \"Print\" Indicators (1099-MISC - ACME)",
        "Clear \"Corrected\" Indicators (1099-MISC - ACME)", "Set CORR(G) Indicators (1099-MISC - ACME)",
        "Set CORR(C) Indicators (1099-MISC - ACME)", "Clear \"Efile\" Indicators (1099-MISC - ACME)",
        "Set \"EFile\" Indicators (1099-MISC - ACME)", "Clear \"1096\" Indicators (1099-MISC - ACME)",
        "Set \"1096\" Indicators (1099-MISC - ACME)", "Clear \"W-3\" Indicators (1099-MISC - ACME)",
        "Set \"W-3\" Indicators (1099-MISC - ACME)", "Clear \"W-3C\" Indicators (1099-MISC - ACME)",
        "Set \"W-3C\" Indicators (1099-MISC - ACME)",
    };
    for (int i = 0; i < IndicatorCommandCount; ++i)
        EXPECT_EQ(IndicatorRangeCaption(TIndicatorCommand(i), QStringLiteral("1099-MISC - ACME")),
                  QLatin1String(expected[i]));
}

TEST(FrameRangeKeysTest, LiteralsDoubleTheirQuotes)
{
    // A quote inside the value is doubled so that it can't end the literal early: O"BRIEN has 7
    // characters and becomes 10, one for the doubled quote and two for the enclosing pair.
    EXPECT_EQ(TableFilter::Literal(QStringLiteral("CITY")), "\"CITY\"");
    EXPECT_EQ(TableFilter::Literal(QStringLiteral("O\"BRIEN")), "\"O\"\"BRIEN\"");
}

TEST(FrameReminderTest, RollForwardReminderWordForWord)
{
    // One caption supplies both parts: "1099-MISC - ACME" is split into the form code, used
    // several times in the text, and the client ID of the first line.
    EXPECT_EQ(RollForwardReminder(QStringLiteral("1099-MISC - ACME"), false, true, 0),
              "Selected Client ID - ACME\r\nSelected Returns - 1099-MISC  (Depress ALT+F1 for IRS Instructions)\r\n\r\n"
              "In order to roll forward the selected client's 2011 returns, select\r\n\r\n"
              "\"Import -> Roll Forward Prior Year...\" \r\n\r\nfrom the 1099-MISC \"File\" menu.\r\n\r\n"
              "Did you know that you can MINIMIZE KEYSTROKES by specifying which boxes to use on Form 1099-MISC?  "
              "Simply right-click your mouse on the caption of any box in order to activate that box's "
              "\"Designate Tab Stop\" dialog.");
    // Each of these calls departs from the accepted one in a single argument, and each departure
    // alone is enough for an empty text: the form W-2C, the first flag set, a count of 1, the
    // second flag cleared, and a caption without a form code.
    EXPECT_TRUE(RollForwardReminder(QStringLiteral("W-2C - ACME"), false, true, 0).isEmpty());
    EXPECT_TRUE(RollForwardReminder(QStringLiteral("1099-MISC - ACME"), true, true, 0).isEmpty());
    EXPECT_TRUE(RollForwardReminder(QStringLiteral("1099-MISC - ACME"), false, true, 1).isEmpty());
    EXPECT_TRUE(RollForwardReminder(QStringLiteral("1099-MISC - ACME"), false, false, 0).isEmpty());
    EXPECT_TRUE(RollForwardReminder(QStringLiteral(" ACME"), false, true, 0).isEmpty());
    // Plain W-2 still gets the reminder, which shows that the exclusion of W-2C is not a test on
    // the beginning of the code.
    EXPECT_FALSE(RollForwardReminder(QStringLiteral("W-2 - ACME"), false, true, 0).isEmpty());
}

TEST(FrameQuestionsTest, ReturnOrReturns)
{
    // The count decides the noun as well as the number: 1 gives "return", 3 gives "returns".
    EXPECT_EQ(OtherClientImportQuestion(QStringLiteral("BETA"), 1),
              "Client \"BETA\" contains 1 non-void return.");
    EXPECT_EQ(OtherClientImportQuestion(QStringLiteral("BETA"), 3),
              "Client \"BETA\" contains 3 non-void returns.");
}

} // namespace
