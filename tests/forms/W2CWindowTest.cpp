// The W-2c window on the template: opening and closing, the menus, the keys,
// the two pages, the reporting states, the state ids, the "Did you know?"
// hint and the fetch of the employee's W-2, typed and clicked as a person does.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/w2c/FmW2C.h"
#include "foundation/LookupDialog.h"
#include "foundation/ToolButton.h"
#include "foundation/TxPanel.h"
#include "platform/RegSettings.h"
#include "support/RealDialogs.h"

namespace {

// Both rows are handed to AddReturns to seed a table. Rows of 27 land in TW2CACME, the corrections
// the window edits, and rows of 26 in T0W2ACME, the W-2s the fetch reads. Row 27 is also what
// OpenForm and RegisterFormWindowClass take.
constexpr int kW2CWindowRow = 27;
constexpr int kW2CFetchRow = 26;
using TW2CRows = std::vector<std::initializer_list<std::pair<const char*, QVariant>>>;

// A W-2c window whose record order cannot be written.
class TUnwritableOrderW2C : public TfwW2C {
public:
    // Closing the window has to get past this exception: the closing test expects the options
    // window gone and fwW2C null even though the order could not be stored.
    void SaveOrder() override { throw std::runtime_error("settings store unavailable"); }
};

class W2CWindow : public FormWindowTest {
protected:
    // These values come back in the checks. TaxYear 2011 is the year offered on the first new row,
    // the TIN with type EIN is shown as 12-3456789, and Name1 has 36 characters so that the
    // employer block must cut it.
    void SetUp() override
    {
        FormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2011"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TIN"), QStringLiteral("123456789"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("TINType"), QStringLiteral("EIN"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME TOOLS AND DIES OF THE NORTHEAST"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Street1"), QStringLiteral("1 MAIN ST"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("City"), QStringLiteral("ALBANY"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("State"), QStringLiteral("NY"));
        SetClientField(QStringLiteral("ACME"), QStringLiteral("Zip"), QStringLiteral("12207"));
    }
    // The closing test replaces the class behind row 27. Registering the normal classes again
    // keeps that replacement from reaching the tests that run after it.
    void TearDown() override
    {
        RegisterFormWindowClasses();
        FormWindowTest::TearDown();
    }
    // A failed cast gives null and only a non-fatal failure, because ASSERT cannot be used in a
    // function that returns a value. A caller must therefore test the pointer itself before using
    // it.
    TfwW2C* OpenW2C()
    {
        auto* window = qobject_cast<TfwW2C*>(OpenForm(kW2CWindowRow));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Reads the current record of the data set, not the box on screen, so a typed value is seen
    // here only once the control has handed it to its field.
    static QString Text(TfwW2C* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsString();
    }
    // Typed into a box, which is then left with Tab.
    static void TypeAndLeave(TfwW2C* window, const char* control, const QString& text)
    {
        // An unknown control name ends only this helper. The calling test goes on after the
        // recorded failure.
        QWidget* box = window->Control(QLatin1String(control));
        ASSERT_NE(box, nullptr) << control;
        box->setFocus(Qt::TabFocusReason);
        // Lets events queued by the focus change run before the first key arrives.
        QCoreApplication::processEvents();
        // Selecting everything makes the typed text replace what a line edit held. A combo box is
        // not a QLineEdit and skips this step, so emptying a combo needs its own key sequence, as
        // the state id test does.
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        QTest::keyClicks(box, text);
        // Leaving the box is part of the entry: the checks on filled, cleared or refused values
        // all read the fields after this Tab.
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    static QString Focused()
    {
        // When the widget with the focus has no name, the nearest named ancestor is reported.
        // Without a focus widget or a named ancestor the result is an empty string.
        QWidget* focused = QApplication::focusWidget();
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        return focused ? focused->objectName() : QString();
    }
    void AddStateId(const char* state, const char* id)
    {
        // Stores one state id for client ACME. The fields have to be set between Append and Post,
        // since Post is what writes the new record.
        TTable& ids = Module().Csid;
        ids.Append();
        ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
        ids.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
        ids.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(id));
        ids.Post();
    }
};

TEST_F(W2CWindow, OpensInThePartsOrderWithItsIdentityAndTheLastRowsDefaults)
{
    // ZED is added first and ABLE second, so insertion order and name order disagree. Seeing ABLE
    // on opening therefore shows that the stored order was applied, and ERIE, given only to the
    // second row, shows which row the defaults came from.
    AddReturns(kW2CWindowRow, QStringLiteral("ACME"),
               {{{"SSN", "111111111"}, {"LastName", "ZED"}, {"Year", 2009}},
                {{"SSN", "222222222"}, {"LastName", "ABLE"}, {"Year", 2010}, {"City", "ERIE"}}});
    {
        RegSettings settings;
        // Must be written before the window opens, because the order is checked straight after
        // opening. It is stored in lower case and IndexName reports it as IX_NAME.
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2C"), QStringLiteral("ix_name"));
    }
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fwW2C, window);
    EXPECT_EQ(window->windowTitle(), "W-2C - ACME");
    EXPECT_EQ(window->RecipientNoun(), "employee");
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME");
    EXPECT_EQ(Text(window, "LastName"), "ABLE");
    EXPECT_EQ(window->Rules().Last.City, "ERIE"); // the row with the highest counter
    EXPECT_EQ(window->Rules().Last.Values.value(QStringLiteral("Year")), "2010");
    ASSERT_NE(window->W3COptions(), nullptr);
    // The box 12 list, "CC" among the codes, on all eight combos.
    const auto items = [window](const char* name) {
        // A combo that is not found yields an empty list instead of a crash.
        QStringList list;
        auto* combo = window->Control<QComboBox>(QLatin1String(name));
        for (int i = 0; combo && i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    };
    // Finding CC also proves this list is not empty, so in the comparison below a missing combo,
    // with its empty list, cannot pass as equal.
    EXPECT_TRUE(items("coP12a").contains(QStringLiteral("CC")));
    for (const char* combo : {"coC12a", "coP12b", "coC12b", "coP12c", "coC12c", "coP12d", "coC12d"})
        EXPECT_EQ(items(combo), items("coP12a")) << combo;
    EXPECT_EQ(window->Control(QStringLiteral("edYear"))->toolTip(), "Reporting years supported: 1990 - 2012");
    // The employer block: lines cut to 34, the city line of 32.
    auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    // The name is cut after 34 characters, which turns NORTHEAST into NORTHEA. The two shorter
    // lines come through whole.
    EXPECT_EQ(memo->toPlainText(), "ACME TOOLS AND DIES OF THE NORTHEA\n1 MAIN ST\nALBANY NY 12207");
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbPayerFederalId"))->text(), "12-3456789");
}

TEST_F(W2CWindow, ClosingFreesTheOptionsAndClearsTheReferenceAfterAFailingStore)
{
    // The replacement has to be registered before the window is opened, since OpenForm takes the
    // class from this registration.
    RegisterFormWindowClass(kW2CWindowRow, [] { return new TUnwritableOrderW2C; });
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // A QPointer turns null when its object is destroyed, so it can be asked after the close,
    // where a plain pointer would dangle.
    QPointer<TfmW3COptions> options = window->W3COptions();
    EXPECT_TRUE(main->Button(TFormButton::New)->HasClickHandler());
    Close(window);
    EXPECT_TRUE(options.isNull());
    EXPECT_EQ(fwW2C, nullptr);
    EXPECT_EQ(main->FormWindowOfRow(kW2CWindowRow), nullptr);
    // The New button belongs to the main window and outlives this one, so a handler left on it
    // would still point at a closed form.
    EXPECT_FALSE(main->Button(TFormButton::New)->HasClickHandler());
}

TEST_F(W2CWindow, MenusFollowTheTableAndItsState)
{
    struct TCase {
        const char* Setup;
        bool Reports, NeedRecords, New, Save;
    };
    // Each case names a table state and the items it should enable. The insert case also has a
    // stored row, yet the items that need records are off there: being in the middle of a new row
    // outweighs having records.
    const TCase cases[] = {
        {"empty", true, false, true, false},
        {"records", true, true, true, false},
        {"insert", true, false, false, true},
    };
    for (const TCase& c : cases) {
        const QString setup = QLatin1String(c.Setup);
        AddReturns(kW2CWindowRow, QStringLiteral("ACME"), setup == u"empty" ? TW2CRows{} : TW2CRows{{{"SSN", "111111111"}}});
        TfwW2C* window = OpenW2C();
        ASSERT_NE(window, nullptr) << c.Setup;
        if (setup == u"insert")
            Press(window, Qt::Key_Insert);
        // The menu is shown after the table has reached the state of the case, so the items are
        // read as they stand for that state.
        ShowMenu(window, QStringLiteral("muMainFile"));
        const auto enabled = [window](const char* item) { return window->MenuItem(QLatin1String(item))->isEnabled(); };
        EXPECT_EQ(enabled("muMainFileRegisterListing"), c.Reports) << c.Setup;
        EXPECT_EQ(enabled("muMainFilePrintControl"), c.Reports) << c.Setup;
        for (const char* item : {"muMainFileTotals", "muMainFilePrintForms", "muMainFileMagMedia"})
            EXPECT_EQ(enabled(item), c.NeedRecords) << c.Setup << " " << item;
        EXPECT_EQ(enabled("muMainFileNew"), c.New) << c.Setup;
        EXPECT_EQ(enabled("muMainFileSaveChanges"), c.Save) << c.Setup;
        EXPECT_TRUE(enabled("muMainFileSwapContainers")) << c.Setup;
        EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileSwapContainers"))->shortcut(), QKeySequence(Qt::Key_F6));
        // The unsaved row is dropped before closing, so the close does not meet a pending insert.
        if (setup == u"insert")
            Press(window, Qt::Key_Escape);
        Close(window);
        // Each case seeds its own rows, so those of the previous case must go first. Otherwise a
        // row from one case would still be there in the next.
        Module().ZOZEVidiRuroBase.emptyTable(QStringLiteral("TW2CACME"));
    }
}

TEST_F(W2CWindow, EscOnANewRowWithoutSsnAsksNothingAndPageKeysWaitInInsert)
{
    AddReturns(kW2CWindowRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}}, {{"SSN", "222222222"}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    Press(window, Qt::Key_Insert);
    ASSERT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(Focused(), "edFirstName"); // records present
    // Either key would normally move to another record. The state must still be Insert afterwards,
    // which shows that neither one posted or dropped the new row.
    Press(window, Qt::Key_PageDown);
    Press(window, Qt::Key_PageUp);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    // The count is taken just before Esc, so an equal count afterwards means that Esc itself
    // raised no prompt. The row count of 2 then shows that the abandoned row was not stored.
    const int asked = prompter.Count();
    Press(window, Qt::Key_Escape);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(prompter.Count(), asked);
    EXPECT_EQ(Rows(kW2CWindowRow), 2);
}

TEST_F(W2CWindow, F6SwapsThePagesWithTheirCaptionsAndFocusAndNewShowsTheFederalPage)
{
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    auto* button = window->Control<QToolButton>(QStringLiteral("bContainerSwap"));
    QAction* item = window->MenuItem(QStringLiteral("muMainFileSwapContainers"));
    // One control from each page stands for its page: the visibility of edPWages and coPState1
    // tells which page is up.
    QWidget* box1 = window->Control(QStringLiteral("edPWages"));
    QWidget* state1 = window->Control(QStringLiteral("coPState1"));
    EXPECT_EQ(button->text(), "State / Local Information (F6)");
    EXPECT_EQ(item->text(), "State / Local Information");
    EXPECT_TRUE(box1->isVisible());
    EXPECT_FALSE(state1->isVisible());
    Press(window, Qt::Key_F6);
    EXPECT_EQ(window->ShownPage(), TfwW2C::TPage::StateLocal);
    EXPECT_EQ(button->text(), "Federal Information (F6)");
    EXPECT_EQ(item->text(), "Federal Information");
    EXPECT_FALSE(box1->isVisible());
    EXPECT_TRUE(state1->isEnabled());
    EXPECT_EQ(Focused(), "coPState1");
    // The button must do the same swap as F6, in the opposite direction this time, and put the
    // focus on the first box of the federal page.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window->ShownPage(), TfwW2C::TPage::Federal);
    EXPECT_EQ(Focused(), "edPWages");
    // The state page is brought up first on purpose, so that Insert has a page to switch back
    // from.
    Press(window, Qt::Key_F6);
    Press(window, Qt::Key_Insert);
    EXPECT_EQ(window->ShownPage(), TfwW2C::TPage::Federal);
    EXPECT_EQ(Focused(), "edYear"); // an empty table starts at the year
    Press(window, Qt::Key_Escape);
}

TEST_F(W2CWindow, ReportingStatesListTheDistinctStatesOfTheRowsThatAreNotVoid)
{
    // NY occurs twice in the first row and NJ in two different rows, in both P and C fields, so
    // duplicates must merge within and across rows. PA and CT occur only in the void row and must
    // not be listed. That leaves NJ, NY and OH after the empty entry.
    AddReturns(kW2CWindowRow, QStringLiteral("ACME"),
               {{{"SSN", "111111111"}, {"PState1", "NY"}, {"CState1", "NY"}, {"PState2", "NJ"}},
                {{"SSN", "222222222"}, {"CState2", "PA"}, {"PState1", "CT"}, {"Void", true}},
                {{"SSN", "333333333"}, {"PState1", "OH"}, {"CState2", "NJ"}}});
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // Building the list has to visit every row. The cursor is parked on the last one and its
    // Counter remembered, to check that the user's place in the table is restored.
    window->Returns().Last();
    const int counter = window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger();
    window->ListReportingStates();
    QComboBox* states = window->W3COptions()->coReportingStates;
    QStringList listed;
    for (int i = 0; i < states->count(); ++i)
        listed << states->itemText(i);
    EXPECT_EQ(listed, (QStringList{"", "NJ", "NY", "OH"})) << "sorted, the empty entry first";
    EXPECT_EQ(states->currentIndex(), 0);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), counter);
    // All void: the empty entry only.
    Module().ZOZEVidiRuroBase.emptyTable(QStringLiteral("TW2CACME"));
    AddReturns(kW2CWindowRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}, {"PState1", "NY"}, {"Void", true}}});
    // The rows were changed outside the window's data set, which has to be refreshed before it can
    // see them.
    window->Returns().Refresh();
    window->ListReportingStates();
    // A count of 1 also shows that the box is emptied before it is filled again, as the four
    // entries of the first call are gone.
    EXPECT_EQ(states->count(), 1);
    EXPECT_EQ(states->itemText(0), "");
}

TEST_F(W2CWindow, AStateIdIsFilledFromTheClientOnlyWhenBlankAndClearedWithItsState)
{
    AddStateId("NY", "NY-555");
    AddStateId("NJ", "NJ-777");
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    // The ids were added as NY and then NJ but are listed with NJ first.
    EXPECT_EQ(window->StateIdList(), (QStringList{"NJ-777", "NY-555"}));
    Press(window, Qt::Key_Insert);
    // F6 has to follow Insert, because Insert brings the federal page to the front and the state
    // boxes are on the other one.
    Press(window, Qt::Key_F6);
    TypeAndLeave(window, "coPState1", QStringLiteral("NY"));
    EXPECT_EQ(Text(window, "PState1ID"), "NY-555");
    // The id is typed before its state is chosen. When NJ is entered next, the client's NJ-777
    // finds the field taken and must not replace OWN-1.
    TypeAndLeave(window, "edCState1ID", QStringLiteral("OWN-1"));
    TypeAndLeave(window, "coCState1", QStringLiteral("NJ"));
    EXPECT_EQ(Text(window, "CState1ID"), "OWN-1"); // a typed id stays
    // A state emptied clears its id, even a typed one.
    auto* state = window->Control<QComboBox>(QStringLiteral("coCState1"));
    state->setFocus();
    state->lineEdit()->selectAll();
    // Delete on the selected text empties the combo, and the Tab after it leaves the box so that
    // the change takes effect.
    QTest::keyClick(state, Qt::Key_Delete);
    QTest::keyClick(state, Qt::Key_Tab);
    EXPECT_EQ(Text(window, "CState1"), "");
    EXPECT_EQ(Text(window, "CState1ID"), "");
    // A code the States table lacks is refused silently and emptied.
    const int asked = prompter.Count();
    TypeAndLeave(window, "coPState2", QStringLiteral("QQ"));
    EXPECT_EQ(Text(window, "PState2"), "");
    EXPECT_EQ(prompter.Count(), asked);
    window->Returns().Cancel();
}

TEST_F(W2CWindow, DidYouKnowShowsOnlyOnAnEmptyTableOfAClientWithW2s)
{
    struct TCase {
        const char* Setup;
        bool Shown;
    };
    // The order of the cases matters, because nothing is emptied between them: the first must run
    // before any W-2 exists, and the W-2c added for the third would silence the hint in a later
    // case.
    const TCase cases[] = {{"no W-2", false}, {"W-2s", true}, {"a W-2c", false}};
    for (const TCase& c : cases) {
        const QString setup = QLatin1String(c.Setup);
        if (setup != u"no W-2")
            AddReturns(kW2CFetchRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
        if (setup == u"a W-2c")
            AddReturns(kW2CWindowRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}}});
        TfwW2C* window = OpenW2C();
        ASSERT_NE(window, nullptr);
        // Drops prompts recorded up to now, so the count below belongs to the Insert key alone.
        prompter.Clear();
        Press(window, Qt::Key_Insert);
        EXPECT_EQ(prompter.Count(), c.Shown ? 1 : 0) << c.Setup;
        if (c.Shown) {
            EXPECT_EQ(prompter.Last().Caption, "Did you know?");
            EXPECT_EQ(prompter.Last().Text,
                      "You can retrieve an employee's W-2 by double clicking in the name or address area!");
        }
        // Checking for W-2s must not leave the fetch table open, whether or not the hint was
        // shown.
        EXPECT_FALSE(window->FetchTable.Active());
        Press(window, Qt::Key_Escape);
        Close(window);
    }
}

TEST_F(W2CWindow, TheFetchCopiesTheW2AndAsksForTheAmounts)
{
    AddStateId("NY", "NY-555");
    // The whole fetch runs once for each answer. Name, address, SSN and retirement flags are
    // expected both times, while wages, box 12, state and locality are expected only after Yes.
    for (const int answer : {idNo, idYes}) {
        // JOHN DOE's W-2, with a last name longer than the W-2c's.
        AddReturns(kW2CFetchRow, QStringLiteral("ACME"),
                   {{{"TIN", "987654321"}, {"FirstName", "JOHN"}, {"MiddleInitial", "Q"},
                     {"LastName", "DOEWORTHINGTONSMITH"}, {"Street", "9 ELM ST"}, {"City", "TROY"}, {"State", "NY"},
                     {"Zip", "12180"}, {"EMail", "john@example.com"}, {"RetirementPlan", true}, {"Wages", 12345.67},
                     {"Federal", 1000}, {"B12Code1", "D"}, {"B12Amt1", 500}, {"State1", "NY"},
                     {"State1Wages", 12000}, {"Local1", "TROY"}}});
        AddReturns(kW2CWindowRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}}});
        TfwW2C* window = OpenW2C();
        ASSERT_NE(window, nullptr);
        QWidget* first = window->Control(QStringLiteral("edFirstName"));
        // In browse state a double click fetches nothing.
        int shown = 0;
        // The hook receives the lookup dialog, counts the call and presses its button without
        // picking a row, so the single W-2 in the list is the one fetched.
        window->OnFetchDialog = [&shown](TLookupDialog& dialog) {
            ++shown;
            QTest::mouseClick(dialog.UserButton1, Qt::LeftButton);
            return true;
        };
        // The window is still browsing here, so the count must stay at zero. The same double click
        // after Insert must raise it to one.
        QTest::mouseDClick(first, Qt::LeftButton);
        EXPECT_EQ(shown, 0);
        Press(window, Qt::Key_Insert);
        // The answer has to be ready before the double click, since the question is asked while
        // the click is being handled.
        prompter.Answer(answer);
        QTest::mouseDClick(first, Qt::LeftButton);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(prompter.Last().Text, "Do you want to include wages and withholding?");
        EXPECT_FALSE(window->FetchTable.Active());
        EXPECT_EQ(Focused(), "edFirstName");
        EXPECT_EQ(Text(window, "FirstName"), "JOHN");
        EXPECT_EQ(Text(window, "LastName"), "DOEWORTHINGTONSM"); // cut to 16
        EXPECT_EQ(Text(window, "SSN"), "987654321");
        EXPECT_EQ(Text(window, "Email"), "john@example.com");
        EXPECT_EQ(Text(window, "City"), "TROY");
        // The one retirement flag of the W-2 fills both the previous and the correct box, whatever
        // the answer about amounts.
        EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("PRET")).AsBoolean());
        EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("CRET")).AsBoolean());
        const bool amounts = answer == idYes;
        // Currency values are integers scaled by 10,000, so 12345.67 reads as 123456700. The
        // correct wages stay at 0 even after Yes, as only the previously reported side is filled.
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("PWages")).AsCurrency(), amounts ? 123456700 : 0);
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("CWages")).AsCurrency(), 0);
        EXPECT_EQ(Text(window, "PB12Code1"), amounts ? "D" : "");
        EXPECT_EQ(Text(window, "PState1"), amounts ? "NY" : "");
        EXPECT_EQ(Text(window, "PState1ID"), amounts ? "NY-555" : ""); // the client's, not the W-2's
        EXPECT_EQ(Text(window, "PLocal1"), amounts ? "TROY" : "");
        window->Returns().Cancel();
        Close(window);
        // Both tables are emptied so the second answer again finds exactly one W-2 to fetch and
        // one stored correction.
        Module().ZOZEVidiRuroBase.emptyTable(QStringLiteral("TW2CACME"));
        Module().ZOZEVidiRuroBase.emptyTable(QStringLiteral("T0W2ACME"));
    }
}

// More W-2s than the list shows: the one clicked (neither the first nor the
// last painted) is the one copied, by Okay or by a double-click.
TEST_F(W2CWindow, TheFetchCopiesTheW2PickedInTheList)
{
    QStringList tins, names;
    for (int i = 0; i < 20; ++i) {
        // SSNs run from 100000001 to 100000020 and names from EMPLOYEE00 to EMPLOYEE19. Both rise
        // with the index, so sorting by either leaves list row n holding employee n.
        tins << QString::number(100000001 + i);
        names << QStringLiteral("EMPLOYEE%1").arg(i, 2, 10, QChar(u'0'));
    }
    for (int i = 0; i < 20; ++i)
        AddReturns(kW2CFetchRow, QStringLiteral("ACME"),
                   {{{"TIN", tins[i]}, {"FirstName", "X"}, {"LastName", names[i]}, {"Wages", qint64(i) * 10000}}});
    AddReturns(kW2CWindowRow, QStringLiteral("ACME"), {{{"SSN", "111111111"}}});
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        TfwW2C* window = OpenW2C();
        ASSERT_NE(window, nullptr);
        // With no hook set, the real dialog opens and is worked by the steps queued below.
        window->OnFetchDialog = nullptr;
        Press(window, Qt::Key_Insert);
        const int row = twice ? 3 : 2;
        {
            // The steps must be queued before the double click, because that call does not return
            // until the dialogs it opens are closed. They run in the order given: first the list,
            // then the question about amounts.
            TRealDialogs dialogs;
            dialogs
                .Then([&](QWidget& shown) {
                    auto& dialog = static_cast<TLookupDialog&>(shown);
                    // The list must hold more rows than fit in view, and the clicked row must not
                    // be the last one painted. For row 3 that means at least five rows in view.
                    EXPECT_GT(dialog.Grid->model()->rowCount(), RowsInView(*dialog.Grid) + 1);
                    EXPECT_GT(RowsInView(*dialog.Grid), row + 1);
                    // Every column in view, the SSNs whole.
                    QTableView& grid = *dialog.Grid;
                    for (int column = 0; column < grid.model()->columnCount(); ++column)
                        EXPECT_LE(grid.columnViewportPosition(column) + grid.columnWidth(column), grid.viewport()->width())
                            << column;
                    // The SSN text plus 6 pixels has to be narrower than its column, so that no
                    // digit is cut off.
                    EXPECT_LT(grid.fontMetrics().horizontalAdvance(tins[0]) + 6, grid.columnWidth(3));
                    ClickRow(*dialog.Grid, row, twice);
                    // A double click on a row already accepts it. A single click only selects, so
                    // the button has to follow.
                    if (!twice)
                        ClickButton(dialog.UserButton1);
                })
                .Then([](QWidget& box) { ClickButton(box, QMessageBox::Yes); });
            QTest::mouseDClick(window->Control(QStringLiteral("edLastName")), Qt::LeftButton);
        }
        EXPECT_EQ(Text(window, "SSN"), tins[row]);
        EXPECT_EQ(Text(window, "LastName"), names[row]);
        // The wages were stored as already scaled integers, so they come back unchanged: row 2
        // gives 20000, which is 2.00. A different amount would mean that another employee was
        // copied.
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("PWages")).AsCurrency(), row * 10000);
        window->Returns().Cancel();
        Close(window);
    }
}

TEST_F(W2CWindow, TwoCorrectionsTypedAndSavedWithAutoInsertRepeatTheYear)
{
    // With this setting on, a successful save at once opens another new row, which is why the
    // state after F8 is Insert and not Browse.
    DesktopSettings().AutoInsert = true;
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    Press(window, Qt::Key_Insert);
    // With no earlier row to copy from, the year comes from the client's TaxYear. After the first
    // save it comes from that row instead, so 2009 is offered next.
    EXPECT_EQ(Text(window, "Year"), "2011");
    TypeAndLeave(window, "edYear", QStringLiteral("2009"));
    TypeAndLeave(window, "edFirstName", QStringLiteral("jane"));
    TypeAndLeave(window, "edLastName", QStringLiteral("doe"));
    TypeAndLeave(window, "edSSN", QStringLiteral("123456789"));
    TypeAndLeave(window, "edPWages", QStringLiteral("1000.00"));
    TypeAndLeave(window, "edCWages", QStringLiteral("1200.50"));
    Press(window, Qt::Key_F8);
    EXPECT_EQ(Rows(kW2CWindowRow), 1);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(Text(window, "Year"), "2009");
    EXPECT_EQ(Focused(), "edFirstName");
    // Only the last name is typed, leaving the SSN blank, so that F8 must refuse. The row count
    // stays at 1 and the half-typed row stays open to be completed.
    TypeAndLeave(window, "edLastName", QStringLiteral("roe"));
    // Without the correct SSN the save is refused with the focus on it.
    Press(window, Qt::Key_F8);
    EXPECT_EQ(prompter.Last().Text, "Field \"Correct SSN\" requires input.");
    EXPECT_EQ(Focused(), "edSSN");
    EXPECT_EQ(Rows(kW2CWindowRow), 1);
    TypeAndLeave(window, "edSSN", QStringLiteral("987654321"));
    Press(window, Qt::Key_F8);
    EXPECT_EQ(Rows(kW2CWindowRow), 2);
    // The second save has opened yet another new row, which is dropped here so that just the two
    // corrections remain.
    window->Returns().Cancel();
    // A separate table object reads what was really stored, independent of the window's own record
    // buffer. Names typed in lower case are stored in capitals, and 1200.50 is stored as 12005000.
    TTable rows(&Module().ZOZEVidiRuroBase);
    rows.SetTableName(QStringLiteral("TW2CACME"));
    rows.Open();
    rows.First();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("LastName")).AsString(), "DOE");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Year")).AsInteger(), 2009);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("PWages")).AsCurrency(), 10000000);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("CWages")).AsCurrency(), 12005000);
    rows.Next();
    EXPECT_EQ(rows.FieldByName(QStringLiteral("LastName")).AsString(), "ROE");
    EXPECT_EQ(rows.FieldByName(QStringLiteral("Year")).AsInteger(), 2009);
}

TEST_F(W2CWindow, TheNamePanelsShowTheFocusedEditsHintInRed)
{
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    Press(window, Qt::Key_Insert);
    auto* employee = window->Control<TTaxPanel>(QStringLiteral("pnEmployee"));
    auto* previous = window->Control<TTaxPanel>(QStringLiteral("pnPName"));
    EXPECT_EQ(Focused(), "edYear");
    // One Tab leads from the year to the first name, and two more lead on to the last name. The
    // panel's caption must follow the focus within the same panel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(employee->Caption(), "Employee's first name");
    EXPECT_EQ(employee->palette().color(QPalette::WindowText), QColor(Qt::red));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(employee->Caption(), "Employee's last name");
    // Moving to an edit of another panel must give the employee panel its own caption and black
    // colour back, while the hint now appears on pnPName.
    window->Control(QStringLiteral("edPLastName"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(employee->Caption(), "Employee's name, address, and ZIP code");
    EXPECT_EQ(employee->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(previous->Caption(), "Employee's previously reported last name (include suffix)");
    Press(window, Qt::Key_Escape);
}

TEST_F(W2CWindow, TheYearAndEmailEditsTakeOnlyWhatTheirPicturesAllow)
{
    struct TCase {
        const char* Control;
        const char* Typed;
        const char* Shown;
    };
    // A refused key leaves the text as it was, and the next key is tried on its own. For 1989 the
    // 8 is refused after 19 and the 9 is then accepted, giving 199. For 2013 only the 3 is
    // refused, giving 201. In example.qq the second q fits no ending and is dropped.
    const TCase cases[] = {
        {"edYear", "1990", "1990"},  {"edYear", "2012", "2012"},
        {"edYear", "1989", "199"},   {"edYear", "2013", "201"}, // the 8 is refused, never typed past the 9
        {"edYear", "2009", "2009"},  {"edEmail", "jane.doe@mail-1.com", "jane.doe@mail-1.com"},
        {"edEmail", "jane@example.qq", "jane@example.q"},
        {"edEmail", "Jane@Example.museum", "Jane@Example.museum"},
    };
    TfwW2C* window = OpenW2C();
    ASSERT_NE(window, nullptr);
    Press(window, Qt::Key_Insert);
    for (const TCase& c : cases) {
        auto* edit = window->Control<QLineEdit>(QLatin1String(c.Control));
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        // All cases share one new row, so each box is emptied before typing or the text of the
        // previous case would still be in it.
        QTest::keyClick(edit, Qt::Key_Delete);
        // Keys are sent one by one, because the check works on each keystroke. Setting the whole
        // text at once would bypass it.
        QTest::keyClicks(edit, QLatin1String(c.Typed));
        EXPECT_EQ(edit->text(), QLatin1String(c.Shown)) << c.Typed;
    }
    Press(window, Qt::Key_Escape);
}

} // namespace
