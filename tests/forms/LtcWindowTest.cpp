// The 1099-LTC window typed into with real keys: the policyholder's and the
// insured's required boxes in their order, Foreign on both address blocks, F6
// in a browsed return's insured city, the two pairs of marks, the date
// certified with its two-digit year, Totals of the 1096 and Verify's insured lines.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/ltc/fmLTC.h"
#include "foundation/DBDateEdit.h"
#include "foundation/TxPanel.h"

namespace {

constexpr int kLtcRow = 15;

class LtcWindow : public OneFormWindowTest<kLtcRow> {
protected:
    TFormTemplate* NewReturn(bool correction = false)
    {
        TFormTemplate* window = OpenNewReturn(correction);
        if (!window)
            return nullptr;
        main->activateWindow();
        // EXPECT and a null return stand in for ASSERT, which needs a function returning void; the
        // callers assert on the pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        TypeInto(window, "edTIN", QStringLiteral("412345678"));
        return window;
    }
    // The save's refusal, or empty once the return is posted.
    QString Save(TFormTemplate* window)
    {
        prompter.Clear();
        PressKeys(window, "muMainFileSaveChanges");
        // The state decides, not the prompts: Browse means the return was posted. Clearing first
        // keeps an earlier refusal out of the text.
        return window->Returns().State() == TDataSetState::Browse ? QString() : prompter.Texts().join(u'|');
    }
    static void ClickMark(TFormTemplate* window, const char* name)
    {
        auto* mark = window->Control<QCheckBox>(QLatin1String(name));
        ASSERT_NE(mark, nullptr) << name;
        // The point lies on the mark itself. The default is the middle of the widget, which in a
        // check box wider than its caption can fall outside the area that reacts.
        QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
    }
    // Reads the window's current return, so it sees a click not yet saved; Stored reads the table
    // and sees posted values, one per return.
    static bool Flag(TFormTemplate* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsBoolean();
    }
    QStringList Stored(const char* field)
    {
        return TableColumn(Module().ZOZEVidiRuroBase, QStringLiteral("T00TACME"), field);
    }
};

} // namespace

TEST_F(LtcWindow, TheRequiredBoxesAreAskedForInTheirOrderTheInsuredsStateAfterThePolicyholders)
{
    TFormTemplate* window = NewReturn();
    ASSERT_NE(window, nullptr);
    // The order is the rule under test: both states come last, after the insured's street. No city
    // or zip code is in the list, and the return saves without them.
    const std::pair<const char*, const char*> steps[] = {
        {"Name Line 1", "edName1"},
        {"Street Address", "edStreet"},
        {"Insured's Social Security", "edInsTIN"},
        {"Insured's Name Line 1", "edInsName1"},
        {"Insured's Street Address", "edInsStreet"},
        {"State", "coState"},
        {"Insured's State", "coInsState"},
    };
    const char* typed[] = {"JANE DOE", "1 MAIN ST", "987654321", "JOHN DOE", "2 ELM ST", "oh", "oh"};
    // Each round saves, expects the next missing box to be named and focused, then fills it, so
    // the following save gets one step further. The entries of typed must match steps one for one.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& [caption, box] = steps[i];
        EXPECT_EQ(Save(window), QStringLiteral("Field \"%1\" requires input.").arg(QLatin1String(caption)));
        QWidget* focused = QApplication::focusWidget();
        QWidget* expected = window->Control(QLatin1String(box));
        // A box may hand the focus to a child of its own, so being the ancestor of the focused
        // widget passes too.
        EXPECT_TRUE(focused == expected || (expected && expected->isAncestorOf(focused))) << box;
        TypeInto(window, box, QLatin1String(typed[i]));
    }
    EXPECT_EQ(Save(window), "");
    EXPECT_EQ(Stored("InsTIN"), QStringList{"987654321"});
    // The state was typed as oh and is stored in capitals.
    EXPECT_EQ(Stored("InsState"), QStringList{"OH"});
}

TEST_F(LtcWindow, ACorrectionClientsReturnSavesWithoutThePolicyholdersAndTheInsuredsBoxes)
{
    TFormTemplate* window = NewReturn(true);
    ASSERT_NE(window, nullptr);
    ClickMark(window, "chCorrectedG");
    EXPECT_EQ(Save(window), "");
    // One empty value, not an empty list: the return is in the table although the TIN was the only
    // box typed into.
    EXPECT_EQ(Stored("InsName1"), QStringList{""});
}

TEST_F(LtcWindow, ForeignSwitchesBothBlocksToTheirForeignLineAndBackAndSavesWithoutEitherState)
{
    TFormTemplate* window = NewReturn();
    ASSERT_NE(window, nullptr);
    auto* insCity = window->Control<QLineEdit>(QStringLiteral("edInsCity"));
    auto* insStreet = window->Control<QLineEdit>(QStringLiteral("edInsStreet"));
    auto* pnInsCity = window->Control<TTaxPanel>(QStringLiteral("pnInsCity"));
    ASSERT_TRUE(insCity && insStreet && pnInsCity);
    // Taken before Foreign is clicked, as the measure for the layout once a domestic return is
    // shown again.
    const QRect builtCity = insCity->geometry();
    const int builtPanel = pnInsCity->width();
    const char* hidden[] = {"pnState", "pnZipCode", "pnZipExt", "pnInsState", "pnInsZip"};

    ClickMark(window, "chForeign");
    ASSERT_TRUE(Flag(window, "Foreign"));
    for (const char* box : hidden)
        EXPECT_FALSE(window->Control(QLatin1String(box))->isVisible()) << box;
    // With the state and zip panels hidden, the insured's city box takes the left edge and the
    // width of the street box.
    EXPECT_EQ(insCity->x(), insStreet->x());
    EXPECT_EQ(insCity->width(), insStreet->width());
    EXPECT_EQ(pnInsCity->width(), window->Control(QStringLiteral("pnInsStreet"))->width());
    EXPECT_EQ(pnInsCity->Caption(), window->Control<TTaxPanel>(QStringLiteral("pnCity"))->Caption());
    TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
    TypeInto(window, "edStreet", QStringLiteral("1 HIGH ST"));
    TypeInto(window, "edCity", QStringLiteral("LONDON W1 UK"));
    TypeInto(window, "edInsTIN", QStringLiteral("987654321"));
    TypeInto(window, "edInsName1", QStringLiteral("JOHN DOE"));
    TypeInto(window, "edInsStreet", QStringLiteral("2 LOW ST"));
    TypeInto(window, "edInsCity", QStringLiteral("PARIS 75001 FR"));
    EXPECT_EQ(Save(window), "");
    // The text typed into the two city boxes went to the foreign lines, and InsCity stays empty.
    EXPECT_EQ(Stored("Street3"), QStringList{"LONDON W1 UK"});
    EXPECT_EQ(Stored("InsStreet3"), QStringList{"PARIS 75001 FR"});
    EXPECT_EQ(Stored("InsCity"), QStringList{""});
    EXPECT_EQ(Stored("InsState"), QStringList{""});

    // A new return starts with Foreign clear, and that alone must bring the layout back, without a
    // click on the mark.
    PressKeys(window, "muMainFileNew");
    ASSERT_FALSE(Flag(window, "Foreign"));
    for (const char* box : hidden)
        EXPECT_TRUE(window->Control(QLatin1String(box))->isVisible()) << box;
    EXPECT_EQ(insCity->geometry(), builtCity);
    EXPECT_EQ(pnInsCity->width(), builtPanel);
    EXPECT_EQ(pnInsCity->Caption(), "INSURED'S City");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnCity"))->Caption(), "City");
    window->Returns().Cancel();
}

TEST_F(LtcWindow, F6InABrowsedReturnsInsuredCityEditsItFlipsForeignAndSelectsTheBox)
{
    // The insured's city and foreign line are both filled and differ, so the text in the box tells
    // which of the two it shows.
    AddReturns(kLtcRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"InsCity", "DAYTON"}, {"InsStreet3", "ROME IT"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse);
    auto* insCity = window->Control<QLineEdit>(QStringLiteral("edInsCity"));
    QTest::mouseClick(insCity, Qt::LeftButton);
    ASSERT_TRUE(insCity->hasFocus());
    // From Browse, one key does three things: it starts the edit, flips the mark and selects the
    // text the box now shows. The second F6 finds DAYTON still there.
    QTest::keyClick(insCity, Qt::Key_F6);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    EXPECT_TRUE(Flag(window, "Foreign"));
    EXPECT_EQ(insCity->text(), "ROME IT");
    EXPECT_EQ(insCity->selectedText(), "ROME IT");
    QTest::keyClick(insCity, Qt::Key_F6);
    EXPECT_FALSE(Flag(window, "Foreign"));
    EXPECT_EQ(insCity->selectedText(), "DAYTON");
    window->Returns().Cancel();
}

TEST_F(LtcWindow, EachPairOfMarksKeepsOneCheckedTheLaterClickedAndTheCodesShowTheSecondOfBoth)
{
    TFormTemplate* window = NewReturn();
    ASSERT_NE(window, nullptr);
    const std::pair<const char*, const char*> pairs[][2] = {
        {{"chPerDiem", "PerDiem"}, {"chReimbursed", "Reimbursed"}},
        {{"chChronic", "Chronic"}, {"chTerminal", "Terminal"}},
    };
    // Walks a pair through second, first, none. Checking one mark clears the other, but unchecking
    // sets nothing, so unlike radio buttons both may be clear.
    for (const auto& pair : pairs) {
        const auto& [firstBox, first] = pair[0];
        const auto& [secondBox, second] = pair[1];
        ClickMark(window, firstBox);
        ClickMark(window, secondBox);
        EXPECT_FALSE(Flag(window, first)) << first;
        EXPECT_TRUE(Flag(window, second)) << second;
        ClickMark(window, firstBox);
        EXPECT_TRUE(Flag(window, first)) << first;
        EXPECT_FALSE(Flag(window, second)) << second;
        ClickMark(window, firstBox);
        EXPECT_FALSE(Flag(window, first)) << first;
        EXPECT_FALSE(Flag(window, second)) << "unchecking leaves the other as it was";
    }
    window->Returns().Cancel();
    Close(window);

    // Seeded returns can hold both flags of a pair, which the clicks above do not allow. Both
    // codes then show 2, the second flag winning; the next return, with the first flag alone,
    // shows 1.
    AddReturns(kLtcRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"InsTIN", "987654321"}, {"PerDiem", true}, {"Reimbursed", true},
                 {"Chronic", true}, {"Terminal", true}},
                {{"TIN", "222222222"}, {"PerDiem", true}, {"Chronic", true}}});
    window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, "TypeOfPayment"), "2");
    EXPECT_EQ(Text(window, "TypeOfIllness"), "2");
    EXPECT_EQ(Text(window, "InsuredSSN"), "987-65-4321");
    window->Returns().Next();
    EXPECT_EQ(Text(window, "TypeOfPayment"), "1");
    EXPECT_EQ(Text(window, "TypeOfIllness"), "1");
}

TEST_F(LtcWindow, TheDateCertifiedOffers2002To2012AndReadsATwoDigitYearIn1950To2049)
{
    TFormTemplate* window = NewReturn();
    ASSERT_NE(window, nullptr);
    auto* certified = window->Control<TDBDateEdit>(QStringLiteral("edCertified"));
    ASSERT_NE(certified, nullptr);
    // These limits belong to the calendar; typing goes beyond them, as 1950 and 2049 are accepted
    // below.
    EXPECT_EQ(certified->Calendar()->minimumDate(), QDate(2002, 1, 1));
    EXPECT_EQ(certified->Calendar()->maximumDate(), QDate(2012, 12, 31));
    // The years 50 and 49 are the two ends of the range: 50 gives 1950, 49 gives 2049.
    const std::pair<const char*, QDate> cases[] = {
        {"061512", QDate(2012, 6, 15)}, {"010150", QDate(1950, 1, 1)}, {"123149", QDate(2049, 12, 31)}};
    for (const auto& [typed, date] : cases) {
        TypeInto(window, "edCertified", QLatin1String(typed));
        // The field and the text are checked after Tab has left the box, when 061512 reads
        // 06/15/12.
        QTest::keyClick(certified, Qt::Key_Tab);
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Certified")).AsDate(), date) << typed;
        EXPECT_EQ(certified->text(), date.toString(QStringLiteral("MM/dd/yy"))) << typed;
    }
    window->Returns().Cancel();
}

TEST_F(LtcWindow, TotalsOfThe1096AddBoxes1And2WithNoFederalTax)
{
    // The void return's 9.00 must stay out: 100.00 and 20.50 make 120.50 and a count of 2. Box 1
    // is unset, so its total is 0.00.
    AddReturns(kLtcRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box2", 100.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Box2", 20.5}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Box2", 9.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList shown = TotalsShown(window, {"edBox1", "edBox2"});
    EXPECT_EQ(shown, (QStringList{"0.00", "120.50"}));
    // Set before the trigger, so that the run's results can be read from PrintRun. AmountTotal
    // counts ten-thousandths: 120.50 is 1205000.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
    EXPECT_EQ(window->PrintRun().AmountTotal, 1'205'000);
}

TEST_F(LtcWindow, VerifyNamesTheInsuredsMissingBoxesTheCityStateAndZipOnlyOfADomesticReturn)
{
    // The first return lacks its insured's zip alone among the address boxes. The second is
    // foreign with nothing of its insured filled in, and is asked for name and street but not for
    // city, state or zip. Neither has an InsTIN, and the expected list holds no line for that.
    AddReturns(kLtcRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DAYTON"},
                 {"State", "OH"}, {"Zip", "45402"}, {"Account", "A1"}, {"InsName1", "JOHN DOE"},
                 {"InsStreet", "2 ELM ST"}, {"InsCity", "DAYTON"}, {"InsState", "OH"}},
                {{"TIN", "412345678"}, {"Name1", "JOAN ROE"}, {"Street", "3 HIGH ST"}, {"Foreign", true},
                 {"Street3", "LONDON UK"}, {"Account", "A2"}, {"Box1", -1.0}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList found = VerifyIdLines(window);
    EXPECT_EQ(found, (QStringList{"ID # 1: Insured zip code required", "ID # 2: Field \"Box1\" must not be negative",
                                  "ID # 2: Insured name line 1 required",
                                  "ID # 2: Insured street address line 1 required"}));
}

TEST_F(LtcWindow, ARightClickTakesOnlyTheOptionalBoxesOutOfTheTabOrderNeverTheInsureds)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QStringList asked;
    prompter.OnDialog([&](QDialog& dialog) {
        asked << dialog.objectName();
        return int(QDialog::Accepted); // the popup's choice as it comes: out of the tab order
    });
    const auto rightClick = [](QWidget* caption) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), caption->mapToGlobal(QPointF(2, 2)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        // Sent straight to the panel as a press with no release: the press alone must open the
        // popup.
        QCoreApplication::sendEvent(caption, &press);
    };
    // These panels come before the optional one because asked keeps growing and is not cleared
    // between clicks.
    for (const char* kept : {"pnInsName", "pnInsCity", "pnInsTIN", "pnBox3", "pnRecipientName"}) {
        rightClick(window->Control(QLatin1String(kept)));
        EXPECT_TRUE(asked.isEmpty()) << kept;
    }
    EXPECT_TRUE(window->Control(QStringLiteral("edInsName1"))->focusPolicy() & Qt::TabFocus);
    // This also shows that such a click does open the popup; without it the empty list of the loop
    // would prove little.
    rightClick(window->Control(QStringLiteral("pnCertified")));
    EXPECT_EQ(asked.size(), 1);
}
