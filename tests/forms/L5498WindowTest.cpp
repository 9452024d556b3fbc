// The 5498 window typed into with real keys: every box in its order, the
// postponed contribution's year a save needs (also from a correction client)
// and its place after the state, the year box's picture, the RMD date box,
// the focus looks of box 11 and the kinds of IRA, the combined federal/state
// rules with 5498's values, the help topics and the Totals of the 1096.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/DBDateEdit.h"
#include "foundation/HelpTopics.h"
#include "foundation/TxPanel.h"

namespace {

constexpr int k5498Row = 23;

class L5498Window : public OneFormWindowTest<k5498Row> {
protected:
    TFormTemplate* OpenActive()
    {
        TFormTemplate* window = OpenRow();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        return window;
    }
};

} // namespace

TEST_F(L5498Window, AReturnTypedIntoEveryBoxStoresEachInItsOwnFieldInTheBoxesOrder)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    TypeInto(window, "edIRA", QStringLiteral("1000"));
    const QStringList order = TabOrder(20);
    EXPECT_EQ(order, (QStringList{"edIRA", "edRollover", "edRothIRAConversion", "edRechar", "edFairMarket",
                                  "edLifeInsurance", "chIRA", "chSEP", "chSIMPLE", "chRothIRA", "edSEP", "edSIMPLE",
                                  "edRothIRA", "chRMDIndicator", "ed12a", "ed12b", "ed13a", "ed13b", "ed13c", "ed14a",
                                  "ed14b"}));
    const std::pair<const char*, const char*> typed[] = {
        {"edRollover", "2"},  {"edRothIRAConversion", "3"}, {"edRechar", "4"},   {"edFairMarket", "5"},
        {"edLifeInsurance", "6"}, {"chSEP", ""},            {"edSEP", "8"},      {"edSIMPLE", "9"},
        {"edRothIRA", "10"},  {"chRMDIndicator", ""},       {"ed12a", "04012013"}, {"ed12b", "12.5"},
        {"ed13a", "13"},      {"ed13b", "2011"},            {"ed13c", "fd"},     {"ed14a", "14"},
        {"ed14b", "qr"},
    };
    for (const auto& [box, text] : typed)
        TypeInto(window, box, QLatin1String(text));
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    const std::pair<const char*, const char*> stored[] = {
        {"IRA", "1000"},         {"Rollover", "2"},      {"RothIRAConversion", "3"}, {"Rechar", "4"},
        {"FairMarket", "5"},     {"LifeInsurance", "6"}, {"IRAInd", "False"},        {"SEPInd", "True"},
        {"SIMPLEInd", "False"},  {"RothIRAInd", "False"}, {"SEP", "8"},              {"SIMPLE", "9"},
        {"RothIRA", "10"},       {"RMDInd", "True"},     {"Box12a", "4/1/2013"},     {"Box12b", "12.5"},
        {"Box13a", "13"},        {"Box13b", "2011"},     {"Box13c", "FD"},           {"Box14a", "14"},
        {"Box14b", "QR"},        {"State", "NY"},
    };
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

// A non-zero postponed contribution needs its year; the check stands after the
// state's and no correction mark spares it. No other 5498 box is required.
TEST_F(L5498Window, ASavedPostponedContributionNeedsItsYearAfterTheStateAlsoForACorrectionClient)
{
    struct TCase {
        bool Correction;
        double Box13a;
        const char* Box13b;
        const char* State;
        const char* Message; // empty: saved
        const char* Focus;
    } const cases[] = {
        {false, 500.0, "", "NY", "Specify the year to which the postponed contribution was credited.", "ed13b"},
        {false, 500.0, "  ", "NY", "Specify the year to which the postponed contribution was credited.", "ed13b"},
        {false, 500.0, "2012", "NY", "", ""},
        {false, 0.0, "", "NY", "", ""},
        {false, -5.0, "", "NY", "Specify the year to which the postponed contribution was credited.", "ed13b"},
        {true, 500.0, "", "NY", "Specify the year to which the postponed contribution was credited.", "ed13b"},
        {false, 500.0, "", "", "Field \"State\" requires input.", "coState"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Correction ? "correction " : "original ") + std::to_string(c.Box13a) + "/"
                     + c.Box13b + "/" + c.State);
        TFormTemplate* window = OpenNewReturn(c.Correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        FillRequired(table, window->Form());
        table.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(c.State));
        table.FieldByName(QStringLiteral("Box13a")).SetAsFloat(c.Box13a);
        table.FieldByName(QStringLiteral("Box13b")).SetAsString(QLatin1String(c.Box13b));
        // An RMD amount without a date or flag, and the flag without an amount, save.
        table.FieldByName(QStringLiteral("Box12b")).SetAsFloat(75.0);
        if (c.Correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        const int before = Rows(k5498Row);
        prompter.Clear();
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        if (*c.Message == '\0') {
            EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
            EXPECT_EQ(Rows(k5498Row), before + 1);
        } else {
            EXPECT_EQ(table.State(), TDataSetState::Insert);
            EXPECT_EQ(prompter.Texts(), QStringList{QLatin1String(c.Message)});
            EXPECT_EQ(QApplication::focusWidget(), window->Control(QLatin1String(c.Focus)));
            EXPECT_EQ(Rows(k5498Row), before);
            table.Cancel();
        }
        Close(window);
    }
}

// The year box's picture "199#,20{0,1}#": 1990-1999 and 2000-2019. Typed
// with real keys, the 8 of 1989 and the second 2 of 2020 are refused where
// the picture wants 9 or 0-1, so the box holds "199" or "200", which it
// refuses to leave as incomplete: no year is stored that was not typed.
TEST_F(L5498Window, TheYearBoxTakes1990Through2019AndRefusesAnIncompleteYear)
{
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    Trigger(window, QStringLiteral("muMainFileNew"));
    auto* year = window->Control<QLineEdit>(QStringLiteral("ed13b"));
    ASSERT_NE(year, nullptr);
    struct TTyped {
        const char* Keys;
        const char* Shown;
        const char* Message; // on leaving the box
    } const typed[] = {
        {"1989", "199", "'199' is not complete: type it as 1999, where 9 is a digit."},
        {"1990", "1990", ""},
        {"2019", "2019", ""},
        {"2020", "200", "'200' is not complete: type it as 1999, where 9 is a digit."},
        {"2005", "2005", ""},
    };
    for (const TTyped& t : typed) {
        SCOPED_TRACE(t.Keys);
        prompter.Clear();
        TypeInto(window, "ed13b", QLatin1String(t.Keys));
        EXPECT_EQ(year->text(), QLatin1String(t.Shown));
        Leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompter.Texts().join(u'|'), QLatin1String(t.Message));
        EXPECT_EQ(QApplication::focusWidget() == year, *t.Message != '\0');
    }
    window->Returns().Cancel();
}

// The calendar runs from the prior year to the second year after the tax
// year; an emptied box stores no date, and a new return starts without one.
TEST_F(L5498Window, TheRmdDateRunsFrom2011To2014AndAnEmptyBoxIsNoDate)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    auto* box = window->Control<TDBDateEdit>(QStringLiteral("ed12a"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Calendar()->minimumDate(), QDate(2011, 1, 1));
    EXPECT_EQ(box->Calendar()->maximumDate(), QDate(2014, 12, 31));
    TTable& table = window->Returns();
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Box12a")).IsNull());

    prompter.Clear();
    TypeInto(window, "ed12a", QStringLiteral("01012015"));
    Leave();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.Texts().join(u'|'), "Date 01/01/2015 exceeds maximum 12/31/2014.");
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Box12a")).IsNull());
    TypeInto(window, "ed12a", QStringLiteral("12312014"));
    Leave();
    QCoreApplication::processEvents();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Box12a")).AsDate(), QDate(2014, 12, 31));
    TypeInto(window, "ed12a", QString());
    QTest::keyClick(box, Qt::Key_Delete);
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored("Box12a"), QStringList{QString()});
}

// Box 11's panel greys while it has the focus; a kind-of-IRA mark reads black
// and underlined while it has it, and in its box's colour again after.
TEST_F(L5498Window, Box11GreysAndEachKindOfIraUnderlinesWhileFocused)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    auto* box11 = window->Control<TTaxPanel>(QStringLiteral("pnBox11"));
    ASSERT_NE(box11, nullptr);
    TypeInto(window, "edRothIRA", QString());
    EXPECT_EQ(box11->Color(), QColor(Qt::white));
    Leave();
    ASSERT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("chRMDIndicator")));
    EXPECT_EQ(box11->Color(), window->palette().color(QPalette::Button));
    Leave();
    EXPECT_EQ(box11->Color(), QColor(Qt::white));

    TypeInto(window, "edLifeInsurance", QString());
    const QColor boxColour = window->Control(QStringLiteral("pnBox7"))->palette().color(QPalette::WindowText);
    for (const char* name : {"chIRA", "chSEP", "chSIMPLE", "chRothIRA"}) {
        SCOPED_TRACE(name);
        Leave();
        auto* mark = window->Control<QCheckBox>(QLatin1String(name));
        ASSERT_EQ(QApplication::focusWidget(), mark);
        EXPECT_TRUE(mark->font().underline());
        EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    Leave();
    for (const char* name : {"chIRA", "chSEP", "chSIMPLE", "chRothIRA"}) {
        auto* mark = window->Control<QCheckBox>(QLatin1String(name));
        EXPECT_FALSE(mark->font().underline()) << name;
        EXPECT_EQ(mark->palette().color(QPalette::WindowText), boxColour) << name;
    }
    window->Returns().Cancel();
}

// F1 and the help pop-up's one item show the box's own topic.
TEST_F(L5498Window, TheCodeBoxesBox11AndTheCfspBoxShowTheirOwnHelpTopics)
{
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    std::vector<int> topics;
    window->ShowHelpTopic = [&](int topic) { topics.push_back(topic); };
    auto* item = window->findChild<QAction*>(QStringLiteral("popupHelpWhatsThis"));
    ASSERT_NE(item, nullptr);
    const std::pair<const char*, int> expected[] = {
        {"ed13c", 2890}, {"ed14b", 2900}, {"coCFSP", 806}, {"chRMDIndicator", 887}};
    for (const auto& [name, topic] : expected) {
        QWidget* control = window->Control(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(HelpTopicOf(control), topic) << name;
        control->setFocus();
        item->trigger();
    }
    EXPECT_EQ(topics, (std::vector<int>{2890, 2900, 806, 887}));
}

// Totals sum the twelve amount boxes; the 1096 leaves out the life insurance
// cost, which box 1 already holds.
TEST_F(L5498Window, TotalsShowEveryAmountBoxAndThe1096AmountLeavesOutTheLifeInsuranceCost)
{
    AddReturns(k5498Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"IRA", 1000.0}, {"LifeInsurance", 100.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"IRA", 50.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList shown = TotalsShown(window, {"edIRA", "edLifeInsurance", "ed12b", "ed13a", "ed14a"});
    EXPECT_EQ(shown, (QStringList{"1,000.00", "100.00", "0.00", "0.00", "0.00"}));
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 1);
    EXPECT_EQ(window->PrintRun().AmountTotal, 10'000'000);
}

// The state typed into a new return of an original filer gives the CFSP code
// of a participating state and clears it for another; a correction client's
// return and an existing return keep theirs.
TEST_F(L5498Window, TheStateTypedIntoANewReturnOfAnOriginalFilerSetsItsCfspCode)
{
    ASSERT_TRUE(FWDM->IsCFSPState(QStringLiteral("CA")));
    ASSERT_FALSE(FWDM->IsCFSPState(QStringLiteral("TX")));
    struct TCase {
        bool Correction;
        const char* Typed;
        const char* Cfsp;
    } const cases[] = {
        {false, "ca", "CA"},
        {false, "tx", ""},
        {true, "ca", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Correction ? "correction " : "original ") + c.Typed);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), c.Correction);
        TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
        ASSERT_NE(window, nullptr);
        window->Returns().FieldByName(QStringLiteral("CFSP")).SetAsString(QString());
        TypeInto(window, "coState", QLatin1String(c.Typed));
        Leave();
        EXPECT_EQ(Text(window, "CFSP"), QLatin1String(c.Cfsp));
        window->Returns().Cancel();
        Close(window);
    }
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), false);
    AddReturns(k5498Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"State", "TX"},
                 {"CFSP", "AZ"}}});
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ca"));
    Leave();
    EXPECT_EQ(Text(window, "CFSP"), "AZ");
    window->Returns().Cancel();
}

// The CFSP box is a tab stop for a CFSP client only, a save from it leaves the
// focus there, and the CFSP Exception Report is on the File menu whatever the client.
TEST_F(L5498Window, TheCfspBoxStopsTheTabForACfspClientAndTheExceptionReportIsAlwaysEnabled)
{
    AddReturns(k5498Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"State", "CA"}}});
    for (const bool cfsp : {false, true}) {
        SCOPED_TRACE(cfsp);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), cfsp);
        TFormTemplate* window = OpenActive();
        ASSERT_NE(window, nullptr);
        QWidget* box = window->Control(QStringLiteral("coCFSP"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->focusPolicy(), cfsp ? Qt::StrongFocus : Qt::ClickFocus);
        window->Returns().Edit();
        TypeInto(window, "edAccount", cfsp ? QStringLiteral("A2") : QStringLiteral("A1"));
        box->setFocus();
        PressKeys(window, "muMainFileSaveChanges");
        ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), box);
        ShowMenu(window, QStringLiteral("muMainFile"));
        EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"))->isEnabled());
        Close(window);
    }
}

// Verify names a missing CFSP code after the account, for a CFSP client only.
TEST_F(L5498Window, VerifyNamesAMissingCfspCodeAfterTheAccountForACfspClientOnly)
{
    AddReturns(k5498Row, QStringLiteral("ACME"),
               {{{"TIN", "123456781"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Box12b", 75.0}},
                {{"TIN", "123456782"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A2"}, {"CFSP", "CA"}, {"RMDInd", true}}});
    for (const bool cfsp : {false, true}) {
        SCOPED_TRACE(cfsp);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), cfsp);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        QStringList expected{"ID # 1: IRS may require an account number (see the 'Tools' menu)"};
        if (cfsp)
            expected << "ID # 1: A Combined Federal State Code (CFSP) may be required";
        EXPECT_EQ(VerifyIdLines(window), expected);
        Close(window);
    }
}
