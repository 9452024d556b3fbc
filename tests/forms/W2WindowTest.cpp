// The W-2 window on the template: opening, the employer block and banner,
// the menus, closing, and the reactions to field entry typed with real keys.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/uStateLocalDialog.h"
#include "platform/RegSettings.h"
#include "foundation/ToolButton.h"
#include "foundation/TxPanel.h"

namespace {

constexpr int kW2Row = 26;

// A W-2 window whose record order cannot be written.
class TUnwritableOrderW2 : public TfwW2 {
public:
    void SaveOrder() override { throw std::runtime_error("settings store unavailable"); }
};

class W2Window : public FormWindowTest {
protected:
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME TOOLS"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("City"), QStringLiteral("ALBANY"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("State"), QStringLiteral("NY"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Zip"), QStringLiteral("12207"));
    }
    void TearDown() override
    {
        RegisterFormWindowClasses();
        FormWindowTest::TearDown();
    }
    TfwW2* OpenW2()
    {
        auto* window = qobject_cast<TfwW2*>(OpenForm(kW2Row));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A new row with the keyboard: Ins, then the SSN typed into box a.
    void NewRow(TfwW2* window, const char* ssn = "123456789")
    {
        Press(window, Qt::Key_Insert);
        ASSERT_EQ(window->Returns().State(), TDataSetState::Insert);
        QTest::keyClicks(window->Control(QStringLiteral("edTIN")), QLatin1String(ssn));
    }
    // Typed into a box, which is then left with Tab.
    static void TypeAndLeave(TfwW2* window, const char* control, const QString& text)
    {
        QWidget* box = window->Control(QLatin1String(control));
        ASSERT_NE(box, nullptr) << control;
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QString Text(TfwW2* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsString();
    }
    static TCurrency Amount(TfwW2* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsCurrency();
    }
    void AddStateId(const char* state, const char* id, bool taxable)
    {
        TTable& ids = Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        ids.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(taxable);
        ids.Post();
    }
};

TEST_F(W2Window, OpensWithItsIdentityInTheStoredOrderAndTheLastRowsAddress)
{
    AddReturns(kW2Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"LastName", "ZED"}, {"City", "TROY"}, {"State", "NY"}},
                {{"TIN", "222222222"}, {"LastName", "ABLE"}, {"City", "ERIE"}, {"State", "PA"}}});
    {
        RegSettings settings;
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2"), QStringLiteral("ix_name"));
    }
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fwW2, window);
    EXPECT_EQ(window->windowTitle(), "W-2 - ACME");
    EXPECT_EQ(window->RecipientNoun(), "employee");
    EXPECT_EQ(window->size(), QSize(706, 446));
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME");
    EXPECT_EQ(Text(window, "LastName"), "ABLE"); // the first row of the order
    EXPECT_EQ(window->Rules().Last.City, "ERIE"); // the last row entered
    EXPECT_EQ(window->Rules().Last.State, "PA");
    EXPECT_NE(window->Control(QStringLiteral("bUpdateFICA")), nullptr);
    EXPECT_TRUE(window->Control(QStringLiteral("sbW9"))->isHidden());
}

TEST_F(W2Window, TheEmployerBlockDropsItsEmptyFirstLineOnlyAboveFourLines)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    EXPECT_EQ(memo->toPlainText(), "\nACME TOOLS\nALBANY NY 12207");
    Close(window);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), QStringLiteral("PAYROLL DEPT"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Street1"), QStringLiteral("1 MAIN ST"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Street2"), QStringLiteral("SUITE 2"));
    window = OpenW2();
    ASSERT_NE(window, nullptr);
    memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    EXPECT_EQ(memo->toPlainText(), "ACME TOOLS\nPAYROLL DEPT\n1 MAIN ST\nSUITE 2\nALBANY NY 12207");
}

TEST_F(W2Window, ComputeFicaFollowsTheClientsKindAndFlag)
{
    struct TCase {
        bool Compute;
        const char* Kind;
        bool Enabled;
    };
    const TCase cases[] = {{true, "R", true}, {true, "H", true}, {true, "X", false}, {true, "Q", false},
                           {false, "R", false}};
    for (const TCase& c : cases) {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2ComputeFICA"), c.Compute);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), QLatin1String(c.Kind));
        TfwW2* window = OpenW2();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Control(QStringLiteral("bUpdateFICA"))->isEnabled(), c.Enabled) << c.Kind << c.Compute;
        EXPECT_EQ(window->FicaEnabled(), c.Enabled);
        Close(window);
    }
}

TEST_F(W2Window, EscOnAFreshInsertAsksNothing)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    Press(window, Qt::Key_Insert);
    ASSERT_EQ(window->Returns().State(), TDataSetState::Insert);
    const int asked = prompter.Count();
    Press(window, Qt::Key_Escape);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(prompter.Count(), asked);
}

TEST_F(W2Window, ClosingResetsTheFilterAndRunsItsLastStepsAfterAFailingStore)
{
    TfmStateLocalDialog filter;
    fmStateLocalDialog = &filter;
    RegisterFormWindowClass(kW2Row, [] { return new TUnwritableOrderW2; });
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(main->Button(TFormButton::New)->HasClickHandler());
    Close(window);
    fmStateLocalDialog = nullptr;
    EXPECT_EQ(filter.ResetCount(), 1);
    EXPECT_EQ(main->FormWindowOfRow(kW2Row), nullptr);
    EXPECT_FALSE(main->Button(TFormButton::New)->HasClickHandler());
    EXPECT_EQ(fwW2, nullptr);
}

TEST_F(W2Window, TheBox11SwitchShowsOnePanelAtATime)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    QWidget* sec457 = window->Control(QStringLiteral("edNonqual"));
    QWidget* not457 = window->Control(QStringLiteral("edNonqualNot457"));
    EXPECT_TRUE(sec457->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(not457->focusPolicy() & Qt::TabFocus);
    QTest::mouseClick(window->Control<QToolButton>(QStringLiteral("bNonqualToNot457")), Qt::LeftButton);
    EXPECT_FALSE(sec457->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(not457->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(not457->hasFocus());
    QTest::mouseClick(window->Control<QToolButton>(QStringLiteral("bNonqualTo457")), Qt::LeftButton);
    EXPECT_TRUE(sec457->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(not457->focusPolicy() & Qt::TabFocus);
}

// ---- Field entry -------------------------------------------------------------------------------

TEST_F(W2Window, Box12BlankCodeZeroesItsAmountAndAZeroAmountClearsItsCode)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    TypeAndLeave(window, "co12a", QStringLiteral("D"));
    TypeAndLeave(window, "ed12a", QStringLiteral("500.00"));
    EXPECT_EQ(Amount(window, "B12Amt1"), 5'000'000);
    EXPECT_EQ(main->Notifications.last(),
              "Employer Maintained Retirement Plan|Remember to check the \"Retirement Plan (RET)\" box");
    QTest::mouseClick(window->Control(QStringLiteral("chRET")), Qt::LeftButton);
    EXPECT_EQ(main->Notifications.last(), "|");
    TypeAndLeave(window, "ed12a", QStringLiteral("0"));
    EXPECT_EQ(Text(window, "B12Code1"), "");
    TypeAndLeave(window, "co12b", QStringLiteral("E"));
    TypeAndLeave(window, "ed12b", QStringLiteral("25"));
    EXPECT_EQ(Amount(window, "B12Amt2"), 250'000);
    QWidget* code = window->Control(QStringLiteral("co12b"));
    code->setFocus(Qt::TabFocusReason);
    qobject_cast<QLineEdit*>(code)->selectAll();
    QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(Amount(window, "B12Amt2"), 0);
}

TEST_F(W2Window, Box1IsCopiedIntoBox16OnlyWithOneStateLine)
{
    AddStateId("NY", "NY-1", true);
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    window->Returns().FieldByName(QStringLiteral("State1")).SetAsString(QStringLiteral("NY"));
    window->Returns().FieldByName(QStringLiteral("State2")).SetAsString(QString());
    TypeAndLeave(window, "edWages", QStringLiteral("1234.50"));
    EXPECT_EQ(Amount(window, "State1Wages"), 12'345'000);
    EXPECT_TRUE(window->Control(QStringLiteral("edState1Wages"))->property("copiedWages").toBool());
    window->Returns().FieldByName(QStringLiteral("State2")).SetAsString(QStringLiteral("PA"));
    TypeAndLeave(window, "edWages", QStringLiteral("99"));
    EXPECT_EQ(Amount(window, "State1Wages"), 12'345'000);
    Press(window, Qt::Key_Escape);
    EXPECT_FALSE(window->Control(QStringLiteral("edState1Wages"))->property("copiedWages").toBool());
}

TEST_F(W2Window, NewJerseyFillsOnlyTheEmptyBox14Lines)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    window->Returns().FieldByName(QStringLiteral("B14Line2")).SetAsString(QStringLiteral("OWN"));
    window->Returns().FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NJ"));
    window->Control(QStringLiteral("coState"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->Control(QStringLiteral("coState")), Qt::Key_Tab);
    EXPECT_EQ(Text(window, "B14Line1"), "UI/HC/WF ");
    EXPECT_EQ(Text(window, "B14Line2"), "OWN");
    EXPECT_EQ(Text(window, "B14Line3"), "PP# ");
}

TEST_F(W2Window, AnEmptiedStateLineLosesItsAmountsAndLocality)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    TypeAndLeave(window, "edState2Wages", QStringLiteral("10"));
    TypeAndLeave(window, "edLocal2", QStringLiteral("ERIE"));
    EXPECT_EQ(Text(window, "Local2"), "ERIE");
    window->Control(QStringLiteral("coState2"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->Control(QStringLiteral("coState2")), Qt::Key_Tab);
    EXPECT_EQ(Amount(window, "State2Wages"), 0);
    EXPECT_EQ(Text(window, "Local2"), "");
    EXPECT_TRUE(window->Control(QStringLiteral("edTIN"))->hasFocus());
}

TEST_F(W2Window, AnIndianaLocalityShowsItsHint)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    window->Returns().FieldByName(QStringLiteral("State1")).SetAsString(QStringLiteral("IN"));
    window->Control(QStringLiteral("edLocal1"))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->Notifications.last(), "Indiana Locality|Must end with a 2-digit county code, e.g. C-XX, CXX, etc.");
    QTest::keyClick(window->Control(QStringLiteral("edLocal1")), Qt::Key_Tab);
    EXPECT_EQ(main->Notifications.last(), "|");
}

TEST_F(W2Window, QueriesReadTheRowAndTheClient)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("MMREFTaxCode"), QStringLiteral("P"));
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HasClientStateIds());
    AddStateId("NY", "NY-1", true);
    EXPECT_TRUE(window->HasClientStateIds());
    EXPECT_TRUE(window->IsPuertoRico());
    EXPECT_FALSE(window->IsGuam());
    EXPECT_FALSE(window->IsOutsideJurisdiction(QString()));
    EXPECT_TRUE(window->IsOutsideJurisdiction(QStringLiteral("V")));
    NewRow(window);
    window->Returns().FieldByName(QStringLiteral("B12Code1")).SetAsString(QStringLiteral("D"));
    window->Returns().FieldByName(QStringLiteral("B12Amt1")).SetAsCurrency(10);
    window->Returns().FieldByName(QStringLiteral("B12Code3")).SetAsString(QStringLiteral("D"));
    window->Returns().FieldByName(QStringLiteral("B12Amt3")).SetAsCurrency(30);
    EXPECT_EQ(window->Box12Amount(QStringLiteral("D")), 30);
}

} // namespace

namespace {

TEST_F(W2Window, ComputeFicaFillsBoxes3To6AndLeavesTheRowInEdit)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2ComputeFICA"), true);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), QStringLiteral("R"));
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    TypeAndLeave(window, "edWages", QStringLiteral("120000"));
    TypeAndLeave(window, "edSSTips", QStringLiteral("2000"));
    QTest::mouseClick(window->Control<QToolButton>(QStringLiteral("bUpdateFICA")), Qt::LeftButton);
    EXPECT_EQ(Amount(window, "SSWages"), 1'081'000'000);
    EXPECT_EQ(Amount(window, "SSTax"), 46'242'000);
    EXPECT_EQ(Amount(window, "MDWages"), 1'200'000'000);
    EXPECT_EQ(Amount(window, "MDTax"), 17'400'000);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_TRUE(window->Control(QStringLiteral("edSSWages"))->hasFocus());
}

TEST_F(W2Window, ComputeFicaOnALockedFormOnlyNotifies)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("W2ComputeFICA"), true);
    AddReturns(kW2Row, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Wages", qint64(1'000'000)}}});
    LockFormOfAcme(kW2Row);
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    window->bUpdateFICAClick();
    EXPECT_EQ(main->Notifications.last(), "Compute FICA|File is locked and cannot be altered");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(Amount(window, "SSWages"), 0);
}

} // namespace
