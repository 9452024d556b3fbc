// W-2 Totals through the real window: the phantom row and its message in
// display mode, the W-3 figures and the sick pay recap question in W-3 mode,
// and the window put back however the run ends.
#include <QLabel>
#include <QLineEdit>

#include "FormsTestSupport.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/W2Totals.h"
#include "frame/FormTotals.h"
#include "platform/Abort.h"
#include "platform/PdfPrinter.h"

namespace {

// The row number handed to the fixture's helpers, so that seeding, locking, opening and counting
// all address the same W-2 form.
constexpr int kW2TotalsRow = 26;
// Money is a scaled integer of 10000 units to the dollar: 12.50 is 12 * 10000 + 5000 = 125000.
// Expected sums stay in this integer arithmetic, so they compare exactly with no rounding.
constexpr qint64 kW2TotalsDollar = 10000;

// Drives the totals of one W-2 window. A run adds its sums to the dataset as a temporary row that
// exists only while the message is up, so the tests read the sums inside the prompter's callbacks
// and check after the run that nothing of it is left.
class W2Totals : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        // Only the first entry spells out std::pair; its deduced type fixes that of the list, and
        // the braced entries convert to it. The client's state matters later: a blank State1 in
        // the phantom row proves something only because a new row would otherwise take NY.
        for (const auto& [field, value] : {std::pair{"TaxYear", "2012"}, {"TIN", "123456789"}, {"TINType", "EIN"},
                                           {"Name1", "ACME TOOLS"}, {"State", "NY"}})
            SetClientField(QStringLiteral("ACME"), QLatin1String(field), QLatin1String(value));
        PrinterSettings().GDIReport = PdfPrinterName; // the screen print's printer
    }
    TfwW2* OpenW2()
    {
        // The cast gives null when the row opens another class of window. EXPECT_NE merely records
        // that, because a gtest ASSERT cannot leave a function that returns a value, so callers
        // must assert on the pointer before they use it.
        auto* window = qobject_cast<TfwW2*>(OpenForm(kW2TotalsRow));
        EXPECT_NE(window, nullptr);
        return window;
    }
    void AddStateId(const char* state, const char* id)
    {
        // Append starts the new row, the assignments fill it and Post stores it. The state id is
        // looked up by client and state, so both have to match for box 15 to find its number.
        TTable& ids = Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        ids.Post();
    }
    static QPoint MessagePoint(TfwW2* window)
    {
        // Screen coordinates, 5 pixels in from the panel's top left corner. The point is worked
        // out at the time of the comparison, so it follows the window wherever it stands.
        return window->Control(QStringLiteral("pnControl"))->mapToGlobal(QPoint(5, 0));
    }
    // Counter serves as the row's identity: it is read before the run and compared afterwards,
    // which tells whether the window came back to the same row.
    static int Current(TfwW2* window) { return window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(); }
    // What the run must leave behind, however it ended.
    void ExpectPutBack(TfwW2* window, int rows, int current)
    {
        EXPECT_EQ(Rows(kW2TotalsRow), rows); // the phantom row never stored
        // A dataset left in insert or edit could still store the sums as a W-2 at its next post.
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        EXPECT_FALSE(window->State().ShowingTotals);
        // The run clears the flag itself. Left on, the next run would take the W-3 path and skip
        // the totals message.
        EXPECT_FALSE(window->FW3TotalsMode);
        EXPECT_EQ(Current(window), current);
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edTIN")));
    }
};

} // namespace

// A free-text line counts by the number found in it, without its sign. Text with no number, and a
// number too large to hold, both count as zero instead of failing the run.
TEST(W2TotalsRules, ABox14LineAddsTheAbsoluteValueOfItsNumber)
{
    // Parentheses and a trailing minus are both dropped: "CASDI 7.25-" gives 72500. The thousands
    // comma is skipped and a single decimal means tenths, so "UNION 1,234.5" gives 12345000. The
    // twenty nines exceed the range of qint64 even before scaling.
    const std::pair<const char*, qint64> cases[] = {
        {"SDI (12.50)", 12 * kW2TotalsDollar + 5000},
        {"CASDI 7.25-", 7 * kW2TotalsDollar + 2500},
        {"UNION 1,234.5", 1234 * kW2TotalsDollar + 5000},
        {"UNION DUES", 0},
        {"", 0},
        {"99999999999999999999", 0}, // too wide for an amount
    };
    for (const auto& [text, units] : cases)
        EXPECT_EQ(TextAmountUnits(QLatin1String(text)), units) << text;
}

TEST(W2TotalsRules, Box15IsTheOneStateWithItsIdOrXForSeveral)
{
    // The lookup knows NY alone and returns a null string for other states. Qt compares null and
    // empty strings as equal, so the PA case may expect "". With two states the id stays blank
    // even though NY has one.
    const auto id = [](const QString& state) { return state == u"NY" ? QStringLiteral("NY-44") : QString(); };
    const struct {
        QStringList States;
        const char* Code;
        const char* Id;
    } cases[] = {
        {{}, "", ""},
        {{"NY", "PA"}, "X", ""},
        {{"NY"}, "NY", "NY-44"},
        {{"PA"}, "PA", ""}, // no row of state ids
    };
    for (const auto& c : cases) {
        const TW3State state = W3StateOf(c.States, id);
        EXPECT_EQ(state.Code, QLatin1String(c.Code)) << c.States.join(u',').toStdString();
        EXPECT_EQ(state.Id, QLatin1String(c.Id)) << c.States.join(u',').toStdString();
    }
}

TEST_F(W2Totals, F9ShowsTheSumsInAPhantomRowAndThePrintHidesTheFicaButtonEvenWhenItFails)
{
    // Three live rows and one void. Wages are 100 + 200 + 50 = 350, where the void row would make
    // 1350. The hash adds the TINs as numbers, 5 + 7 and nothing for the blank one, giving 12; the
    // void row would make 112.
    AddReturns(kW2TotalsRow, QStringLiteral("ACME"),
               {{{"TIN", "000000005"}, {"Wages", 100 * kW2TotalsDollar}, {"B12Code1", "D"}, {"B12Amt1", 8 * kW2TotalsDollar},
                 {"B14Line1", "SDI (12.50)"}, {"State1", "NY"}, {"State1Wages", 100 * kW2TotalsDollar}, {"Summary", true}},
                {{"TIN", "000000007"}, {"Wages", 200 * kW2TotalsDollar}, {"B14Line1", "UNION DUES"}, {"State2", "PA"},
                 {"State2Wages", 50 * kW2TotalsDollar}, {"Summary", false}},
                {{"TIN", ""}, {"Wages", 50 * kW2TotalsDollar}, {"B14Line2", "1,000.00"}, {"Summary", true}},
                {{"TIN", "000000100"}, {"Wages", 1000 * kW2TotalsDollar}, {"Void", true}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // Moves off the first row, so that a run which merely went back to the top would fail the
    // check on the current row.
    window->Returns().Next();
    const int current = Current(window);
    std::map<QString, QString> shown;
    // Two requests arrive here: the totals message, answered with OK after the phantom row has
    // been read, and the screen print question, answered with Yes so that the print dialog opens
    // and fails.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idYes); // the screen print
        for (const char* field : {"Wages", "B12Amt1", "State1Wages", "State2Wages", "State1", "B14Line1", "B14Line2"})
            shown[QLatin1String(field)] = window->Returns().FieldByName(QLatin1String(field)).AsString();
        // The edit box is read as well as the dataset, to prove that the sums reach the screen and
        // not just the row behind it.
        shown[QStringLiteral("box")] = window->Control<QLineEdit>(QStringLiteral("edWages"))->text();
        EXPECT_EQ(request.Position, MessagePoint(window));
        EXPECT_EQ(request.Text, "Total forms tallied = 3\r\rHash of TIN: 12\r\rReview totals in each box before clicking OK.");
        return int(idOK);
    });
    bool ficaHidden = false;
    QString label;
    // Runs while the print is under way, the one moment when the hidden button and the record
    // label can be seen. The return type is spelled out because the body ends in Abort and has no
    // return statement.
    prompter.OnDialog([&](QDialog&) -> int {
        ficaHidden = window->Control(QStringLiteral("bUpdateFICA"))->isHidden();
        label = window->Control<QLabel>(QStringLiteral("lbRecNo"))->text();
        Abort(); // the print fails
    });
    // The whole sequence runs inside this key press, so the captured values are complete on the
    // next line. The aborted print does not come out as an exception.
    Press(window, Qt::Key_F9);

    EXPECT_EQ(shown["Wages"], "350");
    EXPECT_EQ(shown["B12Amt1"], "8");
    EXPECT_EQ(shown["State1Wages"], "100");
    EXPECT_EQ(shown["State2Wages"], "50");
    EXPECT_EQ(shown["State1"], ""); // not the client's state of a new row
    EXPECT_EQ(shown["B14Line1"], "$12.50");
    EXPECT_EQ(shown["B14Line2"], "$1,000.00");
    EXPECT_FALSE(shown["box"].isEmpty());
    EXPECT_EQ(prompter.Requests().back().Text, "Would you like a screen print of these totals?");
    EXPECT_TRUE(ficaHidden);
    EXPECT_EQ(label, "Total Records = 3");
    EXPECT_FALSE(window->Control(QStringLiteral("bUpdateFICA"))->isHidden());
    // Four stored rows, the void one included: the count is of what is in the table, not of what
    // was tallied.
    ExpectPutBack(window, 4, current);
    // Display mode counts every W-2 that is not void, marked for the W-3 or not.
    EXPECT_EQ(window->FW3FormCount, 3);
    EXPECT_EQ(window->FW3BoxTotals[1], 350 * kW2TotalsDollar);
    EXPECT_EQ(window->FW3BoxTotals[11], 8 * kW2TotalsDollar);
    EXPECT_EQ(window->FW3StateCode, "X");
    EXPECT_EQ(window->FW3StateId, "");
}

TEST_F(W2Totals, W3ModeCountsTheMarkedW2sAndAsksTheRecapQuestionOfASickPayPayer)
{
    AddStateId("NY", "NY-12345");
    AddReturns(kW2TotalsRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Summary", true}, {"Wages", 1000 * kW2TotalsDollar}, {"Federal", 100 * kW2TotalsDollar},
                 {"SSWages", 900 * kW2TotalsDollar}, {"SSTax", 55 * kW2TotalsDollar}, {"MDWages", 950 * kW2TotalsDollar},
                 {"MDTax", 13 * kW2TotalsDollar}, {"SSTips", 7 * kW2TotalsDollar}, {"AllTips", 8 * kW2TotalsDollar},
                 {"DepCare", 10 * kW2TotalsDollar}, {"Nonqual", 5 * kW2TotalsDollar}, {"NonqualNot457", 6 * kW2TotalsDollar},
                 {"B12Code1", "D"}, {"B12Amt1", 20 * kW2TotalsDollar}, {"B12Code2", "C"}, {"B12Amt2", 30 * kW2TotalsDollar},
                 {"B12Code3", "EE"}, {"B12Amt3", 4 * kW2TotalsDollar}, {"State1", "NY"}, {"State1Wages", 600 * kW2TotalsDollar},
                 {"State1Tax", 60 * kW2TotalsDollar}, {"Local1Wages", 300 * kW2TotalsDollar}, {"Local1Tax", 3 * kW2TotalsDollar},
                 {"State2", "ny"}, {"State2Wages", 400 * kW2TotalsDollar}, {"State2Tax", 40 * kW2TotalsDollar},
                 {"Local2Wages", 200 * kW2TotalsDollar}, {"Local2Tax", 2 * kW2TotalsDollar}},
                {{"TIN", "222222222"}, {"Summary", false}, {"Wages", 999 * kW2TotalsDollar}, {"State1", "PA"}},
                {{"TIN", "333333333"}, {"Summary", true}, {"Void", true}, {"Wages", 999 * kW2TotalsDollar}, {"State1", "NJ"}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    const int current = Current(window);
    // Only the first row is both marked and not void. Entry 10 joins the two nonqualified amounts,
    // 5 + 6 = 11. Entry 11 takes codes D and EE, 20 + 4 = 24, and leaves out the 30 under code C.
    // Entries 12 to 15 add both state lines, such as 600 + 400 = 1000. Entry 0 is not compared.
    const qint64 expected[16] = {0,
                                 1000 * kW2TotalsDollar, 100 * kW2TotalsDollar, 900 * kW2TotalsDollar, 55 * kW2TotalsDollar, 950 * kW2TotalsDollar,
                                 13 * kW2TotalsDollar,   7 * kW2TotalsDollar,   8 * kW2TotalsDollar,   10 * kW2TotalsDollar, 11 * kW2TotalsDollar,
                                 24 * kW2TotalsDollar,   1000 * kW2TotalsDollar, 100 * kW2TotalsDollar, 500 * kW2TotalsDollar, 5 * kW2TotalsDollar};
    const struct {
        bool Payer;
        int Answer;
        const char* Recap;
    } cases[] = {
        {true, idYes, "THIRD-PARTY SICK PAY RECAP"},
        {true, idNo, ""},
        {false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        // The window stays open through the cases, so the payer flag has to be read at each run
        // and not just at opening.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W3ThirdPartySickPayPayer"), c.Payer);
        prompter.Clear();
        if (c.Answer)
            prompter.Answer(c.Answer);
        window->FW3TotalsMode = true; // as the W-3 printing asks
        window->muMainFileTotalsClick();

        // Asserted, because front() on an empty list of requests would be undefined behaviour.
        ASSERT_EQ(prompter.Count(), c.Payer ? 1 : 0); // no phantom message in W-3 mode
        if (c.Payer) {
            const TPromptRequest& asked = prompter.Requests().front();
            EXPECT_EQ(asked.Text, "Are you filing third-party sick pay recap Forms W-2?");
            EXPECT_EQ(asked.Buttons, TPromptButtons::YesNo);
            EXPECT_EQ(asked.Placement, TPromptPlacement::At);
            EXPECT_EQ(asked.Position, MessagePoint(window));
        }
        // The No case follows the Yes case on the same window, so a recap text kept from the run
        // before would show up here.
        EXPECT_EQ(window->FW3SickPayRecap, QLatin1String(c.Recap));
        EXPECT_EQ(window->FW3FormCount, 1);
        for (int box = 1; box <= 15; ++box)
            EXPECT_EQ(window->FW3BoxTotals[box], expected[box]) << box;
        EXPECT_EQ(window->FW3StateCode, "NY"); // "ny" on line 2 is the same state
        EXPECT_EQ(window->FW3StateId, "NY-12345");
        ExpectPutBack(window, 3, current);
    }
}

TEST_F(W2Totals, AnEmptyFileTalliesNoFormsAndLeavesBox15Blank)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    window->FW3StateCode = QStringLiteral("X"); // from an earlier run
    prompter.Clear();
    // OK for the totals message, then No to the screen print. The order of the answers is the
    // order of the questions.
    prompter.Answer({idOK, idNo});
    // Totals is off in the menu of an empty file; the W-3 printing still runs it.
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileTotals"))->isEnabled());
    window->muMainFileTotalsClick();
    ASSERT_EQ(prompter.Count(), 2);
    EXPECT_TRUE(prompter.Requests().front().Text.startsWith(u"Total forms tallied = 0\r\rHash of TIN: 0\r\r"));
    EXPECT_EQ(window->FW3FormCount, 0);
    EXPECT_EQ(window->FW3BoxTotals[1], 0);
    EXPECT_EQ(window->FW3StateCode, "");
    EXPECT_EQ(window->FW3StateId, "");
    EXPECT_EQ(Rows(kW2TotalsRow), 0);
}

TEST_F(W2Totals, ALockedFormShowsItsTotalsAndIsPutBackAfterAFailingStep)
{
    AddReturns(kW2TotalsRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Wages", 10 * kW2TotalsDollar}}, {{"TIN", "222222222"}, {"Wages", 20 * kW2TotalsDollar}}});
    // Locked before opening, because the window is expected to come up read-only.
    LockFormOfAcme(kW2TotalsRow);
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Returns().ReadOnly());
    window->Returns().Last();
    const int current = Current(window);
    // Starts at -1, a sum the run cannot give here, so a responder that was never called is told
    // apart from a zero total.
    TCurrency shownWages = -1;
    prompter.SetResponder([&](const TPromptRequest&) -> int {
        shownWages = window->Returns().FieldByName(QStringLiteral("Wages")).AsCurrency();
        throw std::runtime_error("the message box failed");
    });
    // The handler is called directly, so the exception reaches the test. The window must be put
    // back on this path too, with the read-only state that the temporary row had to get around set
    // again.
    EXPECT_THROW(window->muMainFileTotalsClick(), std::runtime_error);
    EXPECT_EQ(shownWages, 30 * kW2TotalsDollar);
    ExpectPutBack(window, 2, current);
    EXPECT_TRUE(window->Returns().ReadOnly());
}

TEST_F(W2Totals, TheTotalsReadAsAPreparerWritesAnAmount)
{
    AddReturns(kW2TotalsRow, QStringLiteral("ACME"),
               {{{"TIN", "000000005"}, {"Wages", 1234 * kW2TotalsDollar + 5000}},
                {{"TIN", "000000007"}, {"Wages", 250 * kW2TotalsDollar}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    auto* wages = window->Control<QLineEdit>(QStringLiteral("edWages"));
    ASSERT_NE(wages, nullptr);
    EXPECT_EQ(wages->text(), "1,234.50");
    QString shown;
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        shown = wages->text();
        return int(idOK);
    });
    Press(window, Qt::Key_F9);
    EXPECT_EQ(shown, "1,484.50");
}
