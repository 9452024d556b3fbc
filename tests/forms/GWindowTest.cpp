// The 1099-G window typed into: a new return's defaults, the CFSP code from
// the recipient's state, the tax year box 2 needs, box 3's years, the
// filer's-use text of the print-and-mail file, box 10b's id, totals, Verify's
// order and the CFSP exception report's item.
#include <QComboBox>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/g/fmG.h"
#include "foundation/FWDMod.h"
#include "foundation/TxPanel.h"

namespace {

// Drives a live 1099-G window with simulated keys and reads the outcome back from the dataset, the
// controls and the recorded prompts. The typing tests start from TypedReturn, which leaves a row
// inserted but not yet saved; they then cancel it or save it and close the window. The tests of
// totals, Verify and the exception report put finished rows in the table before the window opens.
// The fixture's main window and prompter are shared state, so prompts are cleared ahead of a step
// whose messages are compared.
constexpr int kGRow = 10;

class GWindow : public OneFormWindowTest<kGRow> {
protected:
    // A new return with the boxes a save needs typed in.
    TFormTemplate* TypedReturn(bool correction = false)
    {
        TFormTemplate* window = OpenRow();
        // ASSERT macros need a function returning void, so a failed open is passed on as null and
        // each caller asserts on it before using the window.
        if (!window)
            return nullptr;
        // Later keys go to QApplication::focusWidget(), which is null while no window of the
        // application is active, so activation has to finish before anything is typed.
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // Written on each call, false included, so the outcome does not depend on what the client
        // held before. It comes ahead of the New command, so the return is started under the
        // wanted setting.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), correction);
        PressKeys(window, "muMainFileNew");
        TypeInto(window, "edTIN", QStringLiteral("412345678"));
        TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
        TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
        return window;
    }
};

} // namespace

TEST_F(GWindow, ANewReturnStartsAtZeroWithoutTaxYearCfspOrState)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    ASSERT_EQ(table.State(), TDataSetState::Insert);
    // A stored zero is required, not just a value that reads as zero, so null is ruled out before
    // the amount is compared.
    for (const char* amount : {"Box1", "Box2", "Box4", "Box5", "Box6", "Box7", "Box9", "BlankBox", "State1IncomeTax"}) {
        EXPECT_FALSE(table.FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(table.FieldByName(QLatin1String(amount)).AsCurrency(), 0) << amount;
    }
    EXPECT_FALSE(table.FieldByName(QStringLiteral("Box8")).AsBoolean());
    for (const char* empty : {"Box3", "CFSP", "State1"})
        EXPECT_EQ(Text(window, empty), "") << empty;
    table.Cancel();
}

// One row of the CFSP table. The test gets to a known starting code first and then types Typed
// into the state box, so Cfsp is the code after that second entry, not after the first.
struct TGCfspCase {
    const char* Name;
    // True stores the correction setting for the client, under which even the first "ca" must give
    // no code.
    bool Correction;
    bool Existing; // typed while editing a saved return
    // Its length matters: a two-letter entry is followed by Tab, while a single letter is left
    // standing in the box with the focus.
    const char* Typed;
    const char* Cfsp;
};

// Adds a table row as parameter to the window fixture, so the parameterized test can still call
// TypedReturn.
class GCfspFromState : public GWindow, public ::testing::WithParamInterface<TGCfspCase> {};

// Each case first types CA where the rule applies, so "left alone" shows.
const TGCfspCase kGCfspCases[] = {
    {"ParticipantState", false, false, "ca", "CA"},
    {"StateWithoutCode", false, false, "ny", ""},
    {"OneLetterLeavesIt", false, false, "n", "CA"}, // not left: a letter alone is no state
    {"EditingLeavesIt", false, true, "ca", ""},
    {"CorrectionClientLeavesIt", true, false, "ca", ""},
};

TEST_P(GCfspFromState, TheRecipientsStateFillsTheCfspCodeOnlyWhileANewReturnIsTyped)
{
    const TGCfspCase& c = GetParam();
    TFormTemplate* window = TypedReturn(c.Correction);
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    // An existing return is made by saving the typed one with NY, a state that yields no code. The
    // field is then known to be empty, and a code appearing after "ca" could come from the edit
    // alone.
    if (c.Existing) {
        TypeInto(window, "coState", QStringLiteral("ny"));
        PressKeys(window, "muMainFileSaveChanges");
        ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        ASSERT_EQ(Text(window, "CFSP"), "");
    } else {
        // The first entry sets up the value that the second must replace, clear or leave. With
        // "ny" the code goes from CA to empty; with "n" it has to stay CA.
        TypeInto(window, "coState", QStringLiteral("ca"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(Text(window, "CFSP"), c.Correction ? "" : "CA");
    }
    TypeInto(window, "coState", QLatin1String(c.Typed));
    // For "n" no Tab is sent, so the box is never left and the check below sees the code that the
    // earlier "ca" produced.
    if (qstrlen(c.Typed) == 2)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the state is taken as the box is left
    if (c.Existing) {
        // Typing into a saved return must have moved the table from Browse to Edit. Without this
        // check an empty code could just mean that the keys never reached the record.
        EXPECT_EQ(table.State(), TDataSetState::Edit);
    }
    EXPECT_EQ(Text(window, "CFSP"), QLatin1String(c.Cfsp));
    table.Cancel();
}

// The Name of each row becomes the test's suffix. GoogleTest wants these names unique and made of
// letters, digits or underscores, so a new row may not use spaces or repeat a name.
INSTANTIATE_TEST_SUITE_P(G, GCfspFromState, ::testing::ValuesIn(kGCfspCases),
                         [](const ::testing::TestParamInfo<TGCfspCase>& info) { return std::string(info.param.Name); });

// Box2 is what gets typed; Saves tells whether the save must go through while box 3 is still
// empty.
struct TGBox2Case {
    const char* Box2;
    bool Saves;
};

// The rule turns on the sign of the amount: 0.01 already asks for a year, while 0 and -5 are
// written without one. The refused round continues with the same return, which shows that the
// refusal lost nothing typed.
TEST_F(GWindow, APositiveBox2NeedsItsTaxYearAndZeroOrANegativeAmountSaves)
{
    const TGBox2Case cases[] = {{"0.01", false}, {"0", true}, {"-5", true}};
    for (const TGBox2Case& c : cases) {
        SCOPED_TRACE(c.Box2);
        TFormTemplate* window = TypedReturn();
        ASSERT_NE(window, nullptr);
        TypeInto(window, "coState", QStringLiteral("ny"));
        TypeInto(window, "edBox2", QLatin1String(c.Box2));
        // Counted after typing and just before the save, so the difference is the work of that
        // save alone: one row more when accepted, none when refused.
        const int before = Rows(kGRow);
        prompter.Clear();
        PressKeys(window, "muMainFileSaveChanges");
        if (c.Saves) {
            EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
            EXPECT_EQ(Rows(kGRow), before + 1);
        } else {
            EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
            EXPECT_EQ(prompter.Texts(), QStringList{"Enter the tax year for the amount in box 2."});
            // The refusal must put the focus in box 3, and the next keys rely on it: they go to
            // the focused widget without selecting a box by name.
            EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edBox3")));
            EXPECT_EQ(Rows(kGRow), before);
            // The year typed, the same return saves.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2011"));
            prompter.Clear();
            PressKeys(window, "muMainFileSaveChanges");
            EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
            EXPECT_EQ(Text(window, "Box3"), "2011");
        }
        // TypedReturn opens a window in each round, so the current one is closed before the next
        // amount is tried.
        Close(window);
    }
}

TEST_F(GWindow, Box3TakesTheElevenYearsBeforeTheTaxYearAndItsHintSaysSo)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    auto* box3 = window->Control<QLineEdit>(QStringLiteral("edBox3"));
    ASSERT_NE(box3, nullptr);
    EXPECT_EQ(box3->toolTip(), "Valid range: 2001 through 2011~(if applicable)");
    // Keys are checked one at a time against the years allowed, and a key that can lead to none of
    // them is dropped. "2012" stops at "201" because 2011 is still possible there but 2012 is not;
    // "2000" stops at "200", which could become 2001; "9" begins no allowed year.
    const std::pair<const char*, const char*> typed[] = {
        {"9", ""}, {"2001", "2001"}, {"2011", "2011"}, {"2005", "2005"}, {"2012", "201"}, {"2000", "200"}};
    for (const auto& [keys, shown] : typed) {
        TypeInto(window, "edBox3", QLatin1String(keys));
        EXPECT_EQ(box3->text(), QLatin1String(shown)) << keys;
    }
    window->Returns().Cancel();
}

TEST_F(GWindow, TheFilersUseAmountWordsThePrintAndMailTextOnlyBelow1000)
{
    // The two sides of the limit are 999.99 and 1000. An amount below one dollar is worded without
    // a leading zero, so 0.50 gives ".50"; zero and negative amounts give no text.
    const std::pair<const char*, const char*> cases[] = {
        {"999.99", "INTEREST 999.99"}, {"0.50", "INTEREST .50"}, {"1000", ""}, {"0", ""}, {"-5", ""}};
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    // The amounts go into the same return one after another, so "1000" also shows that the text
    // left by 0.50 is cleared and not merely left unwritten.
    for (const auto& [typed, text] : cases) {
        TypeInto(window, "edBlankBox", QLatin1String(typed));
        // Leaving the box hands the typed amount over, and the derived text is compared after
        // that.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Text(window, "PMailBlankBox"), QLatin1String(text)) << typed;
    }
    window->Returns().Cancel();
    // The function takes currency as a whole number of ten-thousandths: 999.99 times 10,000 is
    // 9,999,900.
    EXPECT_EQ(GMailBlankBoxText(9'999'900), "INTEREST 999.99");
}

TEST_F(GWindow, TheFilersUseBoxNamesItsHelpWhileFocusedInTheFormsColour)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    auto* panel = window->Control<TTaxPanel>(QStringLiteral("pnForFilerUse"));
    ASSERT_NE(panel, nullptr);
    // Taken from a neighbouring panel while the filer's-use box is not in focus, as the reference
    // for both colour checks below.
    const QColor colour = window->Control<TTaxPanel>(QStringLiteral("pnBox9"))->palette().color(QPalette::WindowText);
    EXPECT_EQ(window->Control(QStringLiteral("edBlankBox"))->property("helpContext").toInt(), 3080);
    // The box is entered by Tab from box 9 and not by setting the focus directly, so the test also
    // fixes the tab order between the two.
    TypeInto(window, "edBox9", QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edBlankBox")));
    EXPECT_EQ(panel->Caption(), "For filer's use (F1 for Help)");
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), colour);
    // Moving on takes the help hint out of the caption again. The colour is compared in both
    // states, so neither change of caption may bring a colour of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(panel->Caption(), "For filer's use");
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), colour);
    window->Returns().Cancel();
}

TEST_F(GWindow, Box10bShowsTheFilersIdInTenPointsOrNineForALongOneAndItsClickAsksForTheIdPage)
{
    // The two ids lie on either side of the font limit: 13 characters are shown in 10 points and
    // 14 in 9. They are stored before the window opens.
    StoreStateId(QStringLiteral("CA"), QStringLiteral("1234567890123")); // 13 characters
    StoreStateId(QStringLiteral("OR"), QStringLiteral("12345678901234"));
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    auto* box10b = window->Control<QLineEdit>(QStringLiteral("rzPayerStateID"));
    ASSERT_NE(box10b, nullptr);
    TypeInto(window, "coPayerState1", QStringLiteral("ca"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(box10b->text(), "1234567890123");
    EXPECT_EQ(box10b->font().pointSize(), 10);
    TypeInto(window, "coPayerState1", QStringLiteral("or"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(box10b->text(), "12345678901234");
    EXPECT_EQ(box10b->font().pointSize(), 9);
    // A state without an id: the box stays empty.
    TypeInto(window, "coPayerState1", QStringLiteral("ny"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The box held Oregon's id a moment ago, so an empty text shows that it was cleared for the
    // new state.
    EXPECT_EQ(box10b->text(), "");

    QTest::mouseClick(box10b, Qt::LeftButton);
    // Lets events queued by the click run before the request is looked for.
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
    // Asking for the id page must neither save nor cancel the return being typed.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    // The plain Client command must not ask for the id page, and the request taken above must not
    // turn up a second time.
    Trigger(window, QStringLiteral("muMainFileClient"));
    EXPECT_FALSE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
    window->Returns().Cancel();
}

TEST_F(GWindow, TotalsSumTheAmountsAndGiveThe1096Box4AsFederalAndNoTotal)
{
    // The third return is void and its amounts are large enough to show at once if counted: box 1
    // would come to 1,150.50 instead of 150.50 and box 4 to 112.50 instead of 12.50.
    AddReturns(kGRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box1", 100.0}, {"Box2", 20.0}, {"Box3", "2011"}, {"Box4", 10.0},
                 {"BlankBox", 5.0}, {"State1IncomeTax", 3.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Box1", 50.5}, {"Box4", 2.5}, {"Box9", 7.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Box1", 1000.0}, {"Box4", 100.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // Box 3 is a year, so its place in the totals stays empty although the first return holds
    // 2011.
    const QStringList shown = TotalsShown(
        window, {"edBox1", "edBox2", "edBox3", "edBox4", "edBox9", "edBlankBox", "edState1IncomeTax"});
    EXPECT_EQ(shown, (QStringList{"150.50", "20.00", "", "12.50", "7.00", "5.00", "3.00"}));
    // Set before the command runs, since the checks below read the count and totals which that run
    // leaves in PrintRun.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // In ten-thousandths, 125,000 is the 12.50 of box 4 from the two returns that are not void.
    // AmountTotal stays 0 even though box 1 sums to 150.50.
    EXPECT_EQ(window->PrintRun().FederalTotal, 125'000);
    EXPECT_EQ(window->PrintRun().AmountTotal, 0);
}

TEST_F(GWindow, VerifyFindsTheCfspCodeTheNegativesTheTaxYearAndTheAccountInThatOrder)
{
    // Verify is stricter than a save here: box 2 of -5 can be saved without a year, yet Verify
    // reports both the negative amount and the missing tax year.
    const std::initializer_list<std::pair<const char*, QVariant>> row = {
        {"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"}, {"State", "CO"},
        {"Zip", "80010"},     {"Box1", -1.0},        {"Box2", -5.0}};
    AddReturns(kGRow, QStringLiteral("ACME"), {row});
    // The same single return is checked under both client settings, so the CFSP line is the one
    // finding that may come and go; the other four must be the same in both rounds.
    for (const bool cfsp : {true, false}) {
        SCOPED_TRACE(cfsp ? "CFSP client" : "no CFSP");
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), cfsp);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        const QStringList found = VerifyFindings(window);
        QStringList expected{"Field \"Box1\" must not be negative", "Field \"Box2\" must not be negative",
                             "Tax year is required", "IRS may require an account number (see the 'Tools' menu)"};
        if (cfsp)
            expected.prepend(QStringLiteral("A Combined Federal State Code (CFSP) may be required"));
        EXPECT_EQ(found, expected);
        Close(window);
    }
}

TEST_F(GWindow, TheCfspExceptionReportNeedsACfspClientWithReturnsWhileBrowsing)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), true);
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // The action belongs to the window it was fetched from, so it is looked up again after each
    // reopening.
    QAction* item = window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"));
    ASSERT_NE(item, nullptr);
    // The menu is opened before each check, so the item is judged as a user would find it.
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_FALSE(item->isEnabled()); // no returns
    Close(window);

    AddReturns(kGRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
    window = OpenRow();
    item = window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"));
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_TRUE(item->isEnabled());
    // The return and the client's setting are unchanged here, so the edit state alone has to
    // disable the item.
    window->Returns().Edit();
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_FALSE(item->isEnabled());
    window->Returns().Cancel();
    Close(window);

    // The return added above is still there and the table is browsing again, which leaves the
    // client's setting as the sole reason for the disabled item.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), false);
    window = OpenRow();
    item = window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"));
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_FALSE(item->isEnabled());
    // Nor does the CFSP box take the Tab key for such a client.
    EXPECT_EQ(window->Control(QStringLiteral("coCFSP"))->focusPolicy() & Qt::TabFocus, 0);
}
