// The W-2 window on the template: opening, the employer block and banner,
// the menus, closing, and the reactions to field entry typed with real keys.
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/uStateLocalDialog.h"
#include "platform/RegSettings.h"
#include "foundation/ToolButton.h"
#include "foundation/TxPanel.h"

namespace {

// The form row that the helpers use to open, seed, lock and count the W-2 file.
constexpr int kW2Row = 26;

// A W-2 window whose record order cannot be written.
class TUnwritableOrderW2 : public TfwW2 {
public:
    // Makes one step of closing fail on purpose, so a test can see whether the steps after it
    // still run.
    void SaveOrder() override { throw std::runtime_error("settings store unavailable"); }
};

// Opens the window for one client and enters data through real key and mouse events. Many of the
// reactions tested here happen when a box loses the focus, so writing a field directly would not
// set them off; tests do that only to prepare a row.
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
        // A test may have registered its own window class for the row. The usual classes are
        // registered again here, so that the next test does not open the failing one.
        RegisterFormWindowClasses();
        FormWindowTest::TearDown();
    }
    TfwW2* OpenW2()
    {
        // Null if the row opens some other class. The failure is only recorded, so callers assert
        // on the result before they go on.
        auto* window = qobject_cast<TfwW2*>(OpenForm(kW2Row));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A new row with the keyboard: Ins, then the SSN typed into box a.
    void NewRow(TfwW2* window, const char* ssn = "123456789")
    {
        Press(window, Qt::Key_Insert);
        // A failed ASSERT leaves this helper but not the test that called it. The SSN is typed
        // only once the row is known to be in insert.
        ASSERT_EQ(window->Returns().State(), TDataSetState::Insert);
        QTest::keyClicks(window->Control(QStringLiteral("edTIN")), QLatin1String(ssn));
    }
    // Anna Berg of London typed into a new row, saved with F8; the postal code typed as given.
    void SaveForeignAnnaBerg(TfwW2* window, const QString& postal)
    {
        // Leaves one saved foreign row behind, which the calling tests then reopen or repeat from.
        // The steps follow the order of the form, since ticking the foreign mark is what brings up
        // the foreign address boxes.
        NewRow(window);
        TypeAndLeave(window, "edFirstName", QStringLiteral("ANNA"));
        TypeAndLeave(window, "edLastName", QStringLiteral("BERG"));
        TypeAndLeave(window, "edStreet", QStringLiteral("1 KINGS RD"));
        QTest::mouseClick(window->Control(QStringLiteral("chForeign")), Qt::LeftButton);
        // Lets any posted events run before the focus is checked: ticking the mark must take the
        // user straight to the foreign city.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->Control(QStringLiteral("edForeignCity"))->hasFocus());
        TypeAndLeave(window, "edForeignCity", QStringLiteral("LONDON"));
        TypeAndLeave(window, "edForeignState", QStringLiteral("ENGLAND"));
        TypeAndLeave(window, "edForeignPostal", postal);
        auto* country = window->Control<QComboBox>(QStringLiteral("coCountryCode"));
        country->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(country, QStringLiteral("UK"));
        // F8 comes while the country box still has the focus, so saving has to include a choice
        // that was never confirmed by leaving the box.
        Press(window, Qt::Key_F8);
        ASSERT_EQ(window->Returns().State(), TDataSetState::Browse);
    }
    // Typed into a box, which is then left with Tab.
    static void TypeAndLeave(TfwW2* window, const char* control, const QString& text)
    {
        // Enters a value as a user would, so that the box's enter and exit reactions both run. A
        // missing control stops the helper here instead of crashing on a null pointer.
        QWidget* box = window->Control(QLatin1String(control));
        ASSERT_NE(box, nullptr) << control;
        box->setFocus(Qt::TabFocusReason);
        // Entering a box can post further events; they are handled before typing begins, so they
        // cannot disturb the selection or the text.
        QCoreApplication::processEvents();
        // An edit is selected whole, so the typed text replaces the old value instead of being
        // added to it. A combo box is no QLineEdit and takes the keys as they come.
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        QTest::keyClicks(box, text);
        // Tab is what fires the exit reaction. The events it posts are then run, so callers can
        // check fields, focus and notifications at once.
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QString Text(TfwW2* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsString();
    }
    static TCurrency Amount(TfwW2* window, const char* field)
    {
        // Returned in units of a ten-thousandth of a dollar: 500.00 typed in a box reads back as
        // 5'000'000.
        return window->Returns().FieldByName(QLatin1String(field)).AsCurrency();
    }
    void AddStateId(const char* state, const char* id, bool taxable)
    {
        TTable& ids = Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        // Besides the id, the row carries the state's taxable flag.
        ids.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(taxable);
        ids.Post();
    }
};

TEST_F(W2Window, OpensWithItsIdentityInTheStoredOrderAndTheLastRowsAddress)
{
    // ZED is entered first and ABLE last, so the order of entry and the order by name disagree.
    // That lets the test tell the row shown at opening from the row whose address is remembered.
    AddReturns(kW2Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"LastName", "ZED"}, {"City", "TROY"}, {"State", "NY"}},
                {{"TIN", "222222222"}, {"LastName", "ABLE"}, {"City", "ERIE"}, {"State", "PA"}}});
    {
        // The inner block destroys the settings object before the window opens and reads the
        // values. The names are written in lower case and come back from the window in upper case.
        RegSettings settings;
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2"), QStringLiteral("ix_name"));
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2Locate"), QStringLiteral("ix_tin"));
    }
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fwW2, window);
    EXPECT_EQ(window->windowTitle(), "W-2 - ACME");
    EXPECT_EQ(window->RecipientNoun(), "employee");
    EXPECT_EQ(window->size(), QSize(706, 446));
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME");
    EXPECT_EQ(window->LocateIndex(), "IX_TIN");
    QWidget* lock = window->Control(QStringLiteral("sbLock"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->property("imageIndex").toInt(), 84);
    EXPECT_EQ(lock->toolTip(), "File is unlocked~(click to lock)");
    EXPECT_EQ(Text(window, "LastName"), "ABLE"); // the first row of the order
    EXPECT_EQ(window->Rules().Last.City, "ERIE"); // the last row entered
    EXPECT_EQ(window->Rules().Last.State, "PA");
    EXPECT_NE(window->Control(QStringLiteral("bUpdateFICA")), nullptr);
    EXPECT_TRUE(window->Control(QStringLiteral("sbW9"))->isHidden());
}

// The block starts with an empty line, kept while the text is short. With a second name and two
// street lines it would have six lines, so the empty one goes and five remain. The window is
// closed and opened again to build the block from the changed client.
TEST_F(W2Window, TheEmployerBlockDropsItsEmptyFirstLineOnlyAboveFourLines)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    // Empty, name, city: three lines, so the leading blank stays.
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

TEST_F(W2Window, BoxBHintsTheEmployerIdLineOnlyWhenItIsNotBlank)
{
    struct TCase {
        const char* Tin;
        bool SickPayPayer; // keeps a missing id blank
        const char* Kind;
        const char* Hint;
    };
    // Nine digits are shown as 12-3456789, and kind Q adds its mark in parentheses. With no id and
    // no kind the line is blank, and a blank line must give no hint at all.
    const TCase cases[] = {
        {"123456789", false, "Q", "12-3456789 ( MQGE )"},
        {"", true, "", ""},
    };
    for (const TCase& c : cases) {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QLatin1String(c.Tin));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W3ThirdPartySickPayPayer"), c.SickPayPayer);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), QLatin1String(c.Kind));
        TfwW2* window = OpenW2();
        ASSERT_NE(window, nullptr);
        QWidget* panel = window->Control(QStringLiteral("pnPayerFederalId"));
        ASSERT_NE(panel, nullptr);
        // The hint is set in answer to a mouse move. Sending the event straight to the panel
        // avoids depending on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel, &move);
        EXPECT_EQ(panel->toolTip(), c.Hint) << c.Kind;
        Close(window);
    }
}

TEST_F(W2Window, ComputeFicaFollowsTheClientsKindAndFlag)
{
    struct TCase {
        bool Compute;
        const char* Kind;
        bool Enabled;
    };
    // With the flag on, kinds R and H may compute while X and Q may not. With the flag off, even R
    // is refused. The button and FicaEnabled must agree in each case.
    const TCase cases[] = {{true, "R", true}, {true, "H", true}, {true, "X", false}, {true, "Q", false},
                           {false, "R", false}};
    for (const TCase& c : cases) {
        // The client is changed before each opening and the window closed after it, so every case
        // starts from a newly read client.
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
    // Counted after the insert, so that only a question raised by Esc itself could change the
    // number. A row nobody has typed into is dropped without asking.
    const int asked = prompter.Count();
    Press(window, Qt::Key_Escape);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(prompter.Count(), asked);
}

// The record order cannot be stored, yet closing must still reset the filter, unhook the toolbar,
// remove the window from the main form and clear its global pointer. A step skipped here would
// leave the main form calling into a closed window.
TEST_F(W2Window, ClosingResetsTheFilterAndRunsItsLastStepsAfterAFailingStore)
{
    TfmStateLocalDialog filter;
    // The global borrows a dialog that lives on this test's stack. It has to be set back to null
    // before the test returns, or it would dangle.
    fmStateLocalDialog = &filter;
    RegisterFormWindowClass(kW2Row, [] { return new TUnwritableOrderW2; });
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // Confirms that the handler is there while the window is open; without this, its absence after
    // closing would prove nothing.
    EXPECT_TRUE(main->Button(TFormButton::New)->HasClickHandler());
    // The failure to store the order does not come out of Close, so the test goes on to look at
    // the remaining steps.
    Close(window);
    fmStateLocalDialog = nullptr;
    EXPECT_EQ(filter.ResetCount(), 1);
    EXPECT_EQ(main->FormWindowOfRow(kW2Row), nullptr);
    EXPECT_FALSE(main->Button(TFormButton::New)->HasClickHandler());
    EXPECT_EQ(fwW2, nullptr);
}

// The two nonqualified amounts share a place on the form. The focus policy shows which one the Tab
// key can reach: exactly one of them at a time, so the keyboard never stops at the hidden box.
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
    // Switching also moves the focus into the box just shown, ready for typing.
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
    // Code D calls for the retirement plan mark, so the user is reminded once the amount is in.
    // The text before the bar is the title and the rest is the message.
    EXPECT_EQ(main->Notifications.last(),
              "Employer Maintained Retirement Plan|Remember to check the \"Retirement Plan (RET)\" box");
    QTest::mouseClick(window->Control(QStringLiteral("chRET")), Qt::LeftButton);
    // A lone bar is an empty title and an empty message: ticking the box withdraws the reminder.
    EXPECT_EQ(main->Notifications.last(), "|");
    EXPECT_TRUE(window->Control(QStringLiteral("chRET"))->font().underline()); // box 13's mark has the focus
    // A zero amount takes its code with it, so no code is left without an amount. Leaving the
    // check box for this edit also removes the underline that marked its focus.
    TypeAndLeave(window, "ed12a", QStringLiteral("0"));
    EXPECT_FALSE(window->Control(QStringLiteral("chRET"))->font().underline());
    EXPECT_EQ(Text(window, "B12Code1"), "");
    TypeAndLeave(window, "co12b", QStringLiteral("E"));
    TypeAndLeave(window, "ed12b", QStringLiteral("25"));
    // 25 dollars is 250'000 units. This pair is set up for the opposite direction, where the code
    // is blanked and the amount has to follow.
    EXPECT_EQ(Amount(window, "B12Amt2"), 250'000);
    auto* code = window->Control<QComboBox>(QStringLiteral("co12b"));
    EXPECT_EQ(code->count(), 27); // a blank, then A to EE
    EXPECT_EQ(code->maxVisibleItems(), 27);
    code->setFocus(Qt::TabFocusReason);
    // Home selects the first entry, the blank one. The amount is zeroed when the box is left with
    // Tab.
    QTest::keyClick(code, Qt::Key_Home); // the blank code
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(Text(window, "B12Code2"), "");
    EXPECT_EQ(Amount(window, "B12Amt2"), 0);
}

TEST_F(W2Window, TheLocalTypesAreAFixedList)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    // A new row starts with type D on its first local line.
    EXPECT_EQ(Text(window, "Local1Type"), "D");
    auto* type = window->Control<QComboBox>(QStringLiteral("coLocal2Type"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->count(), 4);
    type->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(type, QStringLiteral("F"));
    // Read while the box still has the focus: choosing from the fixed list writes the field at
    // once, without waiting for the exit.
    EXPECT_EQ(Text(window, "Local2Type"), "F");
}

TEST_F(W2Window, AForeignRowSavesAndTheWindowReopensOnIt)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // The postal code is typed in lower case and expected in upper case after reopening, so the
    // stored value is the converted one.
    SaveForeignAnnaBerg(window, QStringLiteral("sw1a 1aa"));
    EXPECT_EQ(Rows(kW2Row), 1);
    // Closing and opening again makes sure that the values below come from the table and not from
    // the boxes just typed into. The foreign boxes must also be showing without another click on
    // the mark.
    Close(window);

    window = OpenW2();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_EQ(Text(window, "CountryCode"), "UK");
    EXPECT_EQ(Text(window, "ForeignPostalCode"), "SW1A 1AA");
    // One printed line made of three fields: city, a comma, the province, then the postal code.
    EXPECT_EQ(Text(window, "ForeignStatePostalCC"), "LONDON, ENGLAND SW1A 1AA");
    EXPECT_FALSE(window->Control(QStringLiteral("edForeignCity"))->isHidden());
    // The pointer over a foreign box shows the foreign line and the country.
    QWidget* city = window->Control(QStringLiteral("edForeignCity"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), city->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(city, &move);
    // Only the start is compared, because the country follows the address line in the same hint.
    EXPECT_TRUE(city->toolTip().startsWith(u"LONDON, ENGLAND SW1A 1AA")) << city->toolTip().toStdString();
}

// State code 99 is no real state. Its id in the client's list is the plan number, shown with the
// FLI prefix, and the form prints NJ in its place. FFliPlanNumber gives the bare number without
// the prefix.
TEST_F(W2Window, TheFliPlanNumberIsThePseudoStatesId)
{
    AddStateId("99", "123456", true);
    AddReturns(kW2Row, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"LastName", "ZED"}, {"State1", "99"}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, "PayerState1Number"), "FLI PP# 123456");
    EXPECT_EQ(Text(window, "State1ToPrint"), "NJ");
    EXPECT_EQ(window->FFliPlanNumber(), "123456");
}

TEST_F(W2Window, Box1IsCopiedIntoBox16OnlyWithOneStateLine)
{
    AddStateId("NY", "NY-1", true);
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    // The states are written straight to the row, so that the exit reactions of the state boxes
    // cannot change the wages before box 1 is left.
    window->Returns().FieldByName(QStringLiteral("State1")).SetAsString(QStringLiteral("NY"));
    window->Returns().FieldByName(QStringLiteral("State2")).SetAsString(QString());
    TypeAndLeave(window, "edWages", QStringLiteral("1234.50"));
    // 1234.50 goes over as 12'345'000 units, and the target box is marked as holding a copied
    // amount.
    EXPECT_EQ(Amount(window, "State1Wages"), 12'345'000);
    EXPECT_TRUE(window->Control(QStringLiteral("edState1Wages"))->property("copiedWages").toBool());
    window->Returns().FieldByName(QStringLiteral("State2")).SetAsString(QStringLiteral("PA"));
    TypeAndLeave(window, "edWages", QStringLiteral("99"));
    EXPECT_EQ(Amount(window, "State1Wages"), 12'345'000);
    Press(window, Qt::Key_Escape);
    // The mark belongs to the cancelled row; left on, it would describe an amount that is no
    // longer there.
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
    // The amount and the locality go in first, while the line has no state. Leaving the blank
    // state box afterwards is enough to clear them, even though nothing was typed in it.
    TypeAndLeave(window, "edState2Wages", QStringLiteral("10"));
    TypeAndLeave(window, "edLocal2", QStringLiteral("ERIE"));
    EXPECT_EQ(Text(window, "Local2"), "ERIE");
    window->Control(QStringLiteral("coState2"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->Control(QStringLiteral("coState2")), Qt::Key_Tab);
    EXPECT_EQ(Amount(window, "State2Wages"), 0);
    EXPECT_EQ(Text(window, "Local2"), "");
    // With its state blank, the rest of the line has nothing to enter, so Tab goes back to the
    // first box.
    EXPECT_TRUE(window->Control(QStringLiteral("edTIN"))->hasFocus());
}

// The hint depends on the state of the same line. It appears on entering the locality box and is
// withdrawn, as an empty title and message, on leaving it.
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
    // Asked before and after the id is added with the window open, so the answer has to come from
    // the table each time and not from a value kept at opening.
    EXPECT_FALSE(window->HasClientStateIds());
    AddStateId("NY", "NY-1", true);
    EXPECT_TRUE(window->HasClientStateIds());
    EXPECT_TRUE(window->IsPuertoRico());
    EXPECT_FALSE(window->IsGuam());
    // An empty code counts as inside the jurisdiction, V as outside.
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

// Tips use up part of the social security limit before wages do. With 2,000 in tips, box 3 gets
// 108,100 of the 120,000, together the 2012 limit of 110,100. Tax at 4.2 percent of that sum is
// 4,624.20. Medicare has no limit: 120,000 at 1.45 percent is 1,740.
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
    // The row was new and stays in insert: computing fills the boxes without saving, so the user
    // can still change or cancel them.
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
    // The handler is called directly, so it has to check the lock itself and cannot count on a
    // disabled button. It must tell the user and leave the row out of edit.
    window->bUpdateFICAClick();
    EXPECT_EQ(main->Notifications.last(), "Compute FICA|File is locked and cannot be altered");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(Amount(window, "SSWages"), 0);
}

} // namespace

// ---- The window's tools ------------------------------------------------------------------------

namespace {

// The full question asked before the batch over the whole file. It is compared character for
// character, line breaks included.
const char* const kW2FicaConfirmation =
    "IMPORTANT:\r\n\r\nYou are requesting Formwell to compute FICA Wages and Withholding for each employee in this "
    "employer's file (process cannot be reversed).\r\n\r\nOkay to proceed?";

// Adds a client for whom the FICA and control number commands are allowed, plus helpers for the
// batch tests: OpenThree sets the starting place, Column reads what was stored, and ExpectRestored
// checks that the window is back at that place. The last one holds only for a window opened with
// OpenThree.
class W2Tools : public W2Window {
protected:
    void SetUp() override
    {
        W2Window::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2ComputeFICA"), true);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"), QStringLiteral("R"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SetControl"), true);
    }
    // Three employees in natural order, the second void; the window on the third in name order.
    TfwW2* OpenThree()
    {
        // The third row has no last name and the second is void, which the batches treat
        // differently. The amounts are units: the first row has wages of 120,000 and tips of
        // 2,000, the third has wages of 100.50.
        AddReturns(kW2Row, QStringLiteral("ACME"),
                   {{{"TIN", "111111111"}, {"FirstName", "JOHN"}, {"LastName", "smith"}, {"Street", "1 A ST"},
                     {"Wages", qint64(1'200'000'000)},
                     {"SSTips", qint64(20'000'000)}, {"Summary", true}},
                    {{"TIN", "222222222"}, {"FirstName", "ANN"}, {"LastName", "ABLE"}, {"Void", true}, {"Wages", qint64(10'000'000)}, {"Summary", true}},
                    {{"TIN", "333333333"}, {"LastName", ""}, {"Wages", qint64(1'005'000)}, {"Summary", true}}});
        TfwW2* window = OpenW2();
        if (!window)
            return nullptr;
        // Puts the window in TIN order on the last row, 333333333. A batch that walks the file
        // must come back to both, and neither is where a newly opened window would have to be.
        window->Returns().SetIndexName(QStringLiteral("IX_TIN"));
        window->Returns().Last();
        return window;
    }
    // A stored column in the table's first index order, amounts as their units.
    QStringList Column(const char* field, const char* table = "T0W2ACME", const char* index = "IX_DEFAULT")
    {
        // A second table object on the same database reads just what has been posted and leaves
        // the window's own cursor alone.
        TTable rows(&Module().ZOZEVidiRuroBase);
        rows.SetTableName(QLatin1String(table));
        rows.SetIndexName(QLatin1String(index));
        rows.Open();
        QStringList values;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const TField& value = rows.FieldByName(QLatin1String(field));
            // Currency is listed as its integer units, so the expected values do not depend on
            // display formatting.
            values << (value.DataType() == TFieldType::Currency ? QString::number(value.AsCurrency()) : value.AsString());
        }
        return values;
    }
    // The window as every batch leaves it, however it ended.
    static void ExpectRestored(TfwW2* window)
    {
        // While this flag is set the window is in the middle of a batch; left on, it would go on
        // behaving so for ordinary editing.
        EXPECT_FALSE(window->State().BatchUpdating);
        EXPECT_EQ(window->Returns().IndexName(), "IX_TIN");
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("TIN")).AsString(), "333333333");
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        EXPECT_TRUE(window->Control(QStringLiteral("edTIN"))->isEnabled());
        // The user ends up in the first box, ready to type, after a failure as well as after a
        // success.
        EXPECT_TRUE(window->Control(QStringLiteral("edTIN"))->hasFocus());
    }
};

TEST_F(W2Tools, ComputeFicaForAllSkipsVoidsAndPostsWithoutStamps)
{
    TfwW2* window = OpenThree();
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    prompter.Answer(idYes);
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsComputeFICA"));
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, kW2FicaConfirmation);
    EXPECT_EQ(prompter.Beeps().size(), 1u);
    EXPECT_EQ(main->Notifications.last(), "W-2 - ACME|FICA wages and withholding successfully computed");
    // The void row in the middle keeps its zeros. The third row shows the rounding to whole cents:
    // 100.50 at 4.2 percent is 4.221, stored as 4.22 or 42200, and at 1.45 percent it is 1.45725,
    // stored as 1.46 or 14600.
    EXPECT_EQ(Column("SSWages"), (QStringList{"1081000000", "0", "1005000"}));
    EXPECT_EQ(Column("SSTax"), (QStringList{"46242000", "0", "42200"}));
    EXPECT_EQ(Column("MDWages"), (QStringList{"1200000000", "0", "1005000"}));
    EXPECT_EQ(Column("MDTax"), (QStringList{"17400000", "0", "14600"}));
    // A batch leaves the update user blank, unlike a change made by a person.
    EXPECT_EQ(Column("UpdateUser"), (QStringList{"", "", ""}));
    EXPECT_EQ(main->MeterValue, 3); // the void row is counted too
    EXPECT_FALSE(main->MeterVisible);
    ExpectRestored(window);
}

// All three commands have to be all or nothing. The failure comes at the second row, when the
// first has already been handled, so unchanged columns show that the earlier work was undone too.
TEST_F(W2Tools, ABatchFailingAtItsSecondRowLeavesEveryRowAndRestoresTheWindow)
{
    struct TCase {
        const char* Name;
        const char* Item;
        const char* Field; // what the command writes
        const char* Table;
        const char* Index;
    };
    const TCase cases[] = {
        {"Compute FICA for All", "muMainToolsComputeFICA", "SSWages", "T0W2ACME", "IX_DEFAULT"},
        {"Assign Control Numbers", "muMainToolsAssignControlNumbers", "Control", "T0W2ACME", "IX_DEFAULT"},
        {"Update Taxpayer Database", "muMainToolsUpdateTaxpayerDatabase", "TIN", "Employee", "EMPLOYEE"},
    };
    TfwW2* window = OpenThree();
    ASSERT_NE(window, nullptr);
    // One window serves all the cases, so each command also has to start properly after the
    // failure of the one before.
    for (const TCase& c : cases) {
        const QStringList before = Column(c.Field, c.Table, c.Index);
        int steps = 0;
        // The meter advances with the rows, which makes it a handy place to break off a batch
        // midway.
        main->OnMeterStep = [&steps] {
            if (++steps == 2)
                throw std::runtime_error("disk full");
        };
        prompter.Clear();
        prompter.Answer(idYes);
        ShowMenu(window, QStringLiteral("muMainTools"));
        // The menu item is triggered directly so that the exception reaches the test. The failure
        // is passed on, not swallowed, even though the window is restored.
        EXPECT_THROW(window->MenuItem(QLatin1String(c.Item))->trigger(), std::runtime_error) << c.Name;
        // The callback refers to the local counter, so it must be removed before the counter goes
        // out of scope.
        main->OnMeterStep = nullptr;
        EXPECT_EQ(Column(c.Field, c.Table, c.Index), before) << c.Name;
        EXPECT_FALSE(main->MeterVisible) << c.Name;
        ExpectRestored(window);
    }
}

TEST_F(W2Tools, UpdateTaxpayerDatabaseWritesVoidsAndLeavesAnEqualMasterRowUntouched)
{
    TfwW2* window = OpenThree();
    ASSERT_NE(window, nullptr);
    // Run twice: first to fill the master table, then to show what a repeated run writes.
    const auto update = [&] {
        prompter.Clear();
        prompter.Answer(idYes);
        ShowMenu(window, QStringLiteral("muMainTools"));
        Trigger(window, QStringLiteral("muMainToolsUpdateTaxpayerDatabase"));
        EXPECT_EQ(prompter.Requests().front().Text,
                  "Each employee's record will be copied to the shared taxpayer database.\r\n\r\nOkay to proceed?");
        EXPECT_EQ(prompter.Last().Text, "Update complete.");
    };
    update();
    // The void row is written too; the third has no last name, which the master needs.
    EXPECT_EQ(Column("TIN", "Employee", "EMPLOYEE"), (QStringList{"111111111", "222222222"}));
    EXPECT_EQ(Column("FirstName", "Employee", "EMPLOYEE"), (QStringList{"JOHN", "ANN"}));
    ExpectRestored(window);

    // One W-2 changes elsewhere: only its master row is written again.
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(QStringLiteral("T0W2ACME"));
    rows.SetIndexName(QStringLiteral("IX_TIN"));
    rows.Open();
    ASSERT_TRUE(rows.FindKey({QStringLiteral("222222222")}));
    rows.Edit();
    rows.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("TROY"));
    rows.Post();
    // The row was changed through another table object, so the window has to read it again before
    // the batch can see the new city.
    window->Returns().Refresh();
    QStringList written;
    // Notes each master row that is about to be stored. A row whose values already agree must not
    // reach this point at all.
    Module().Employee.BeforePost = [&written](TDataSet& master) {
        written << master.FieldByName(QStringLiteral("TIN")).AsString();
    };
    update();
    // Removed while the list it refers to still exists.
    Module().Employee.BeforePost = nullptr;
    EXPECT_EQ(written, QStringList{"222222222"});
    EXPECT_EQ(Column("City", "Employee", "EMPLOYEE"), (QStringList{"", "TROY"}));
    ExpectRestored(window);
}

TEST_F(W2Tools, ControlNumbersAreUniqueAndKeepTheGivenOnes)
{
    AddReturns(kW2Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"LastName", "smith"}},
                {{"TIN", "222222222"}, {"LastName", ""}},
                {{"TIN", "333333333"}, {"LastName", "SNOW"}, {"Control", "X123"}},
                {{"TIN", "444444444"}, {"LastName", "GONE"}, {"Void", true}},
                {{"TIN", "555555555"}, {"LastName", "stone"}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    // The first draw gives S and nine digits for smith. The blank name gets 7 as digits alone.
    // X123 is kept and the void row gets nothing, neither using a draw. For stone, 5 would make
    // S000000005 again, so 9 is taken.
    const std::vector<quint32> draws{5, 7, 5, 9};
    size_t next = 0;
    // Replaces the number source with the fixed list. The index wraps round, so an extra draw
    // repeats a value instead of reading past the end.
    window->AccountDigits = [&] { return draws[next++ % draws.size()]; };
    prompter.Clear();
    prompter.Answer(idYes);
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsAssignControlNumbers"));
    EXPECT_EQ(prompter.Requests().front().Text,
              "IMPORTANT:\r\n\r\nA unique 10 character control number will be assigned to each employee\r\nfor whom a "
              "control number has not already been assigned.\r\n\r\nOkay to proceed?");
    EXPECT_EQ(prompter.Last().Text, "Control number assignment complete.");
    // The third draw repeats the first: drawn again.
    EXPECT_EQ(Column("Control"), (QStringList{"S000000005", "000000007", "X123", "", "S000000009"}));
    EXPECT_EQ(Column("UpdateUser"), (QStringList{"", "", "", "", ""}));
}

TEST_F(W2Tools, TheW3IndicatorsCoverTheRangeAndTheFilterOffersTheStoredAmounts)
{
    TfwW2* window = OpenThree();
    ASSERT_NE(window, nullptr);
    // Accepts the range dialog as it opens. The void row is cleared and set along with the others:
    // the range decides, not the state of the row.
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); }); // the whole file
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsClearW3Indicators"));
    EXPECT_EQ(Column("Summary"), (QStringList{"False", "False", "False"}));
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); });
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsSetW3Indicators"));
    EXPECT_EQ(Column("Summary"), (QStringList{"True", "True", "True"}));

    QStringList offered;
    // The list is copied while the dialog exists. Rejecting it then leaves the window unfiltered.
    prompter.OnDialog([&offered](QDialog& dialog) {
        auto* fields = dialog.findChild<QListWidget*>(QStringLiteral("lbFields"));
        // If the list is not found the loop does not run, and the comparison below fails with an
        // empty list instead of a crash.
        for (int i = 0; fields && i < fields->count(); ++i)
            offered << fields->item(i)->text();
        return int(QDialog::Rejected);
    });
    ShowMenu(window, QStringLiteral("muMainTools"));
    Trigger(window, QStringLiteral("muMainToolsFilterRecords"));
    // The dialog shows them by name; the 23 stored amounts, no calculated one.
    QStringList stored{"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips",
                       "DepCare", "Nonqual", "NonqualNot457", "B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4",
                       "State1Wages", "State1Tax", "Local1Wages", "Local1Tax", "State2Wages", "State2Tax",
                       "Local2Wages", "Local2Tax"};
    // The expected names are sorted like the dialog's list, so the comparison covers both the
    // contents and the order.
    stored.sort();
    EXPECT_EQ(offered, stored);
}

TEST_F(W2Tools, ATaxStepPutsABrowsingRowInEditOnlyWhenTheTaxDiffers)
{
    // Both rows have medicare wages of 100.50, for which the tax is 1.46. The first has it
    // already; the second has 1.45 and needs changing.
    AddReturns(kW2Row, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"MDWages", qint64(1'005'000)}, {"MDTax", qint64(14'600)}},
                {{"TIN", "222222222"}, {"MDWages", qint64(1'005'000)}, {"MDTax", qint64(14'500)}}});
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    window->Returns().SetIndexName(QStringLiteral("IX_TIN"));
    window->Returns().First();
    window->ComputeMedicareTax();
    // An equal tax must not touch the row. Otherwise just looking at a correct W-2 would leave it
    // waiting to be saved.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse); // 1.46 is right
    window->Returns().Next();
    window->ComputeMedicareTax();
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    EXPECT_EQ(Amount(window, "MDTax"), 14'600);
    // F6 runs the button: the wages follow box 1 and the row stays in edit.
    window->Returns().Cancel();
    Press(window, Qt::Key_F6);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    EXPECT_TRUE(window->Control(QStringLiteral("edSSWages"))->hasFocus());
}

TEST_F(W2Tools, MenusFollowTheRowStateAndTheClient)
{
    struct TCase {
        const char* Setup; // "browse", "insert", "empty", "locked", "no FICA", "CT-1", "no control"
        bool Fica, FicaAll, Control, New, Save, W3;
    };
    // During an insert the batches and the W-3 marks are off, but computing the current row stays
    // on. It stays on for empty and locked files too, while their batches are off. Without FICA,
    // or with kind X, both compute commands go but the control numbers remain.
    const TCase cases[] = {
        {"browse", true, true, true, true, false, true},
        {"insert", true, false, false, false, true, false},
        {"empty", true, false, false, true, false, false},
        {"locked", true, false, false, false, false, false},
        {"no FICA", false, false, true, true, false, true},
        {"CT-1", false, false, true, true, false, true},
        {"no control", true, true, false, true, false, true},
    };
    for (const TCase& c : cases) {
        const QString setup = QLatin1String(c.Setup);
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2ComputeFICA"), setup != u"no FICA");
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2TypeOfEmployer"),
                       setup == u"CT-1" ? QStringLiteral("X") : QStringLiteral("R"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("W2SetControl"), setup != u"no control");
        if (setup == u"locked")
            LockFormOfAcme(kW2Row);
        // Every case but the empty one gets a single row; the explicit vector types are needed
        // because the two branches of the conditional must have the same type.
        AddReturns(kW2Row, QStringLiteral("ACME"),
                   setup == u"empty" ? std::vector<std::initializer_list<std::pair<const char*, QVariant>>>{}
                                     : std::vector<std::initializer_list<std::pair<const char*, QVariant>>>{
                                           {{"TIN", "111111111"}}});
        TfwW2* window = OpenW2();
        ASSERT_NE(window, nullptr) << c.Setup;
        if (setup == u"insert")
            Press(window, Qt::Key_Insert);
        // The items get their enabled state when their menu is shown, so both menus are shown
        // after the row state is set and before anything is read.
        ShowMenu(window, QStringLiteral("muMainFile"));
        ShowMenu(window, QStringLiteral("muMainTools"));
        const auto enabled = [window](const char* item) { return window->MenuItem(QLatin1String(item))->isEnabled(); };
        EXPECT_EQ(enabled("muMainFileComputeFICA"), c.Fica) << c.Setup;
        EXPECT_EQ(enabled("muMainToolsComputeFICA"), c.FicaAll) << c.Setup;
        EXPECT_EQ(enabled("muMainToolsAssignControlNumbers"), c.Control) << c.Setup;
        EXPECT_EQ(enabled("muMainFileNew"), c.New) << c.Setup;
        EXPECT_EQ(enabled("muMainFileSaveChanges"), c.Save) << c.Setup;
        EXPECT_EQ(enabled("muMainToolsSetW3Indicators"), c.W3) << c.Setup;
        EXPECT_TRUE(enabled("muMainToolsPrintWindow")) << c.Setup;
        EXPECT_TRUE(enabled("muMainFileExit")) << c.Setup;
        // Ends the insert before closing, so that no question about an unsaved row gets in the
        // way.
        if (setup == u"insert")
            Press(window, Qt::Key_Escape);
        Close(window);
        // The loop shares one client and one table. Without this the lock would carry over to the
        // next case and its rows would add to the old ones.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), QString());
        Module().ZOZEVidiRuroBase.emptyTable(QStringLiteral("T0W2ACME"));
    }
}

// The banner takes its year from the client's own tax year, so a client still on 2011 is marked in
// yellow with a hint.
TEST_F(W2Tools, APriorYearClientShowsItsYearOnTheYellowBanner)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2011"));
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbTaxYear"))->text(), "2011 - Form W-2");
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbFormType"))->text(), "Wage and Tax Statement");
    auto* banner = window->Control<TTaxPanel>(QStringLiteral("pnOMBInformation"));
    EXPECT_EQ(banner->Color(), QColor(Qt::yellow));
    EXPECT_EQ(banner->toolTip(), "Prior year reporting is active");
}

TEST_F(W2Tools, PrintWindowShowsTheFicaButtonAgainAfterAFailingPrint)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    QWidget* button = window->Control(QStringLiteral("bUpdateFICA"));
    bool hiddenWhilePrinting = false;
    // The button is checked while the print dialog is up, then the print breaks off with an error.
    prompter.OnDialog([&](QDialog&) -> int {
        hiddenWhilePrinting = button->isHidden();
        throw std::runtime_error("printer gone");
    });
    // The error still reaches the caller, so the button has to be shown again while the exception
    // is on its way out.
    EXPECT_THROW(window->MenuItem(QStringLiteral("muMainToolsPrintWindow"))->trigger(), std::runtime_error);
    EXPECT_TRUE(hiddenWhilePrinting);
    EXPECT_FALSE(button->isHidden());
}

TEST_F(W2Tools, ANameEditShowsItsStartOnExit)
{
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    auto* last = window->Control<QLineEdit>(QStringLiteral("edLastName"));
    last->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(last, QStringLiteral("MONTGOMERY-WHITFIELD"));
    // Shows that typing moved the cursor to the right; otherwise the final position of 0 could
    // simply be where it started.
    EXPECT_GT(last->cursorPosition(), 0);
    QTest::keyClick(last, Qt::Key_Tab);
    QCoreApplication::processEvents(); // the posted Home key
    EXPECT_EQ(last->cursorPosition(), 0);
}

// The employer's state id beside each state box follows the box as it is
// changed, before the row is saved.
TEST_F(W2Window, TheEmployersStateIdFollowsTheStateBoxAsItChanges)
{
    AddStateId("NY", "NY-111", true);
    AddStateId("PA", "PA-222", true);
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    NewRow(window);
    // A missing control gives a text that matches no id, so the failure reads plainly instead of
    // crashing. The line number completes the name, as in dblbPayerState1ID.
    const auto shownId = [window](int line) {
        auto* id = window->Control<QLineEdit>(QStringLiteral("dblbPayerState%1ID").arg(line));
        return id ? id->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(shownId(1), "NY-111"); // the client's state
    // The new id is expected as soon as the box is left, with the row still unsaved. The second
    // line starts without a state and must look up its own id.
    TypeAndLeave(window, "coState1", QStringLiteral("PA"));
    EXPECT_EQ(Text(window, "State1"), "PA");
    EXPECT_EQ(shownId(1), "PA-222");
    TypeAndLeave(window, "coState2", QStringLiteral("NY"));
    EXPECT_EQ(Text(window, "State2"), "NY");
    EXPECT_EQ(shownId(2), "NY-111");
}

// With the address repeated, a new W-2 after a foreign one starts foreign at
// the same city, province, postal code and country.
TEST_F(W2Window, ANewW2AfterAForeignOneStartsForeignWithTheSameAddress)
{
    // Switched on before the window opens and before the first row is saved, since that row
    // supplies the address to repeat.
    DesktopSettings().RepeatCSZ = true;
    TfwW2* window = OpenW2();
    ASSERT_NE(window, nullptr);
    SaveForeignAnnaBerg(window, QStringLiteral("SW1A 1AA"));

    NewRow(window, "222222222");
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    auto* foreign = window->Control<QCheckBox>(QStringLiteral("chForeign"));
    ASSERT_NE(foreign, nullptr);
    // The check box is compared as well as the field, because the screen has to agree with the
    // values copied into the new row.
    EXPECT_TRUE(foreign->isChecked());
    EXPECT_EQ(Text(window, "City"), "LONDON");
    EXPECT_EQ(Text(window, "ForeignState"), "ENGLAND");
    EXPECT_EQ(Text(window, "ForeignPostalCode"), "SW1A 1AA");
    EXPECT_EQ(Text(window, "CountryCode"), "UK");
    // Asks about visibility relative to the window, so the result does not depend on the window
    // itself being on screen. The foreign city box must have taken the place of the domestic one.
    EXPECT_TRUE(window->Control(QStringLiteral("edForeignCity"))->isVisibleTo(window));
    EXPECT_FALSE(window->Control(QStringLiteral("edCity"))->isVisibleTo(window));
}

} // namespace
