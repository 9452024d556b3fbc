// The 1099-C window: its required box 1 date, box 6's caption cue and the
// mouse over its event codes, the totals of box 2 and Verify's findings.
#include <QComboBox>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/DBDateEdit.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"

namespace {

// Shared by the fixture's template, AddReturns and Rows, which must all mean the same form.
constexpr int kCRow = 8;

using CWindow = OneFormWindowTest<kCRow>;

// Hands the control a move event without moving the real pointer, so the result does not depend on
// where the cursor of the machine is. sendEvent delivers before it returns, so the focus can be
// checked at once and the event can live on the stack.
void MoveMouseOnto(QWidget* control)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
}

} // namespace

// The return lacks both its date and its TIN, so the one message that appears shows which is
// checked first. A correction client gets no exception here, unlike with the mark of box 2a on the
// 1099-B.
TEST_F(CWindow, AReturnWithoutItsDateIsRefusedBeforeItsTinAlsoForACorrectionClient)
{
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction client" : "original returns");
        TFormTemplate* window = OpenNewReturn(correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        // Fills everything the form requires; the two lines that follow then empty the date and
        // the TIN. In the other order they would be filled again.
        FillRequired(table, window->Form());
        table.FieldByName(QStringLiteral("Canceled")).Clear();
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QString()); // the date is asked for first
        // 100.00, since currency counts in ten-thousandths.
        table.FieldByName(QStringLiteral("Amount")).SetAsCurrency(1000000);
        table.FieldByName(QStringLiteral("ECode")).SetAsString(QStringLiteral("A"));
        if (correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        EXPECT_EQ(table.State(), TDataSetState::Insert);
        // All prompts are joined, so a second message, such as one about the TIN, would break the
        // match.
        EXPECT_EQ(prompter.Texts().join(u'|'), LoadStr(1051) + u'.');
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("dtCanceled")));
        // Zero in both rounds, because neither return is ever stored.
        EXPECT_EQ(Rows(kCRow), 0);
        // The refused return is still open in Insert and is given up before the window closes.
        table.Cancel();
        Close(window);
    }
}

// The counterpart of the refusal: with the date in place the save goes through, and the empty
// event code is neither asked for nor filled in.
TEST_F(CWindow, AReturnWithItsDateAndNoEventCodeIsSaved)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    Trigger(window, QStringLiteral("muMainFileNew"));
    TTable& table = window->Returns();
    FillRequired(table, window->Form());
    table.FieldByName(QStringLiteral("Canceled")).SetAsDate(QDate(2012, 6, 1));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Rows(kCRow), 1);
    EXPECT_EQ(table.FieldByName(QStringLiteral("ECode")).AsString(), "");
}

// The caption gets a hint while the list has the focus and loses it afterwards. Repeating this
// would show a hint added twice or a caption not fully restored.
TEST_F(CWindow, Box6NamesItsHelpWhileFocusedAndGivesBackItsCaptionHoweverOften)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // Focus changes reach the widgets properly only in an active window, so the test stops here if
    // it cannot get one.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    Trigger(window, QStringLiteral("muMainFileNew"));
    auto* box6 = window->Control<TTaxPanel>(QStringLiteral("pnBox6"));
    auto* codes = window->Control<QComboBox>(QStringLiteral("coBox6"));
    ASSERT_NE(box6, nullptr);
    ASSERT_NE(codes, nullptr);
    QStringList items;
    for (int i = 0; i < codes->count(); ++i)
        items << codes->itemText(i);
    EXPECT_EQ(items.join(u','), ",A,B,C,D,E,F,G,H,I");
    EXPECT_EQ(codes->property("helpContext").toInt(), 3620);
    // The cue keeps the colour of the form's captions.
    const QColor colour = window->Control<TTaxPanel>(QStringLiteral("pnFairMarket"))->palette().color(QPalette::WindowText);
    EXPECT_EQ(box6->palette().color(QPalette::WindowText), colour);
    // Each round enters the list by the keyboard, leaves it by the keyboard, and starts again from
    // box 3.
    for (int round = 0; round < 3; ++round) {
        // Five Tabs lead from here to the event codes. A control added or moved in between changes
        // the number of Tabs needed.
        window->Control(QStringLiteral("edInterest"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // on past the description
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // box 5
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // An ASSERT, because the caption checks below mean nothing if the focus stopped somewhere
        // else.
        ASSERT_EQ(QApplication::focusWidget(), codes);
        EXPECT_EQ(box6->Caption(), "6 Event code (F1 for Codes)");
        EXPECT_EQ(box6->palette().color(QPalette::WindowText), colour);
        QTest::keyClick(codes, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edFairMarket")));
        EXPECT_EQ(box6->Caption(), "6 Event code");
        EXPECT_EQ(box6->palette().color(QPalette::WindowText), colour);
    }
    window->Returns().Cancel();
}

// Moves the mouse over three controls in turn and follows the focus. The caption of box 6 must
// follow as well, since it depends on the focus and not on the mouse.
TEST_F(CWindow, TheMouseOverTheEventCodesOrTheTinTypeFocusesTheList)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    Trigger(window, QStringLiteral("muMainFileNew"));
    // The focus starts on a box that is neither list, so it can reach the event codes only through
    // the mouse move.
    window->Control(QStringLiteral("edAmount"))->setFocus(Qt::TabFocusReason);
    MoveMouseOnto(window->Control(QStringLiteral("coBox6")));
    EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("coBox6")));
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnBox6"))->Caption(), "6 Event code (F1 for Codes)");
    // The move goes to the panel, yet the focus lands on the list that belongs to it.
    MoveMouseOnto(window->Control(QStringLiteral("pnTINType")));
    EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("coTINType")));
    // Losing the focus to the other list takes the hint away, just as leaving by Tab does.
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnBox6"))->Caption(), "6 Event code");
    // Box 7 is no list: the mouse over it leaves the focus.
    MoveMouseOnto(window->Control(QStringLiteral("edFairMarket")));
    EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("coTINType")));
    window->Returns().Cancel();
}

// Runs Totals twice, as an ordinary total and as the one for the 1096, and expects the same
// amounts from both.
TEST_F(CWindow, TotalsSumBox2WithoutTheVoidReturnAndGiveThe1096ItsTotalAmount)
{
    // The void return carries 1,000.00, which would stand out in box 2 if it were added.
    AddReturns(kCRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Amount", 100.0}, {"Interest", 5.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Amount", 250.5}, {"FairMarket", 80.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Amount", 1000.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QString box2, box3, box7;
    // The boxes hold the totals only while the InfoAt prompt is up, so their texts are copied
    // here. The responder stays in place for the second run.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        box2 = window->Control<QLineEdit>(QStringLiteral("edAmount"))->text();
        box3 = window->Control<QLineEdit>(QStringLiteral("edInterest"))->text();
        box7 = window->Control<QLineEdit>(QStringLiteral("edFairMarket"))->text();
        return int(idOK);
    });
    Trigger(window, QStringLiteral("muMainFileTotals"));
    // 100.00 + 250.50.
    EXPECT_EQ(box2, "350.50");
    EXPECT_EQ(box3, "5.00");
    EXPECT_EQ(box7, "80.00");
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // 350.50 in ten-thousandths. Interest and fair market value are not part of it, otherwise it
    // would be higher by 5.00 and 80.00.
    EXPECT_EQ(window->PrintRun().AmountTotal, 3'505'000);
    // The form reports no federal tax, so the 1096 gets zero.
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);

    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(box2, "350.50");
    EXPECT_EQ(window->PrintRun().AmountTotal, 3'505'000);
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
    // Neither run stored the record that showed the totals.
    EXPECT_EQ(Rows(kCRow), 3);
}

// Three returns, each with a different gap, and the log is checked for both the count and the
// order of its lines.
TEST_F(CWindow, VerifyAsksForTheDateThenADescriptionOfTheFirstTwoLinesAndNeverForACode)
{
    // JANE lacks a date and a description and has a negative amount. JOHN has only the third
    // description line, and JIM has the second, which is enough.
    AddReturns(kCRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A1"}, {"Amount", -1.0}},
                // The third line alone is no description.
                {{"TIN", "123456788"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A2"}, {"Canceled", QDate(2012, 3, 15)},
                 {"Description3", "LOAN"}},
                {{"TIN", "123456787"}, {"Name1", "JIM DOE"}, {"Street", "3 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A3"}, {"Canceled", QDate(2012, 3, 15)},
                 {"Description2", "CAR LOAN"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList lines = VerifyLog(window).split(u'\n', Qt::SkipEmptyParts);
    const std::string all = lines.join(u'\n').toStdString();
    const QStringList dated = lines.filter(QStringLiteral("Date is required"));
    const QStringList undescribed = lines.filter(QStringLiteral("A description should be supplied"));
    const QStringList negative = lines.filter(QStringLiteral("Field \"Amount\" must not be negative"));
    // ASSERTs, because the order checks below index these lists.
    ASSERT_EQ(dated.size(), 1) << all;
    ASSERT_EQ(undescribed.size(), 2) << all;
    ASSERT_EQ(negative.size(), 1) << all;
    // All three findings here belong to JANE: the negative amount first, then the date, with the
    // description directly after it.
    EXPECT_LT(lines.indexOf(negative[0]), lines.indexOf(dated[0]));
    EXPECT_EQ(lines.indexOf(undescribed[0]), lines.indexOf(dated[0]) + 1);
    // Three returns without an event code: nothing more of theirs is listed.
    EXPECT_EQ(lines.filter(QStringLiteral("ID # ")).size(), 4) << all;
}

// An imported code is stored as the file spells it ("b"); box 6 still shows
// the item it stands for, and showing it changes nothing stored.
TEST_F(CWindow, Box6ShowsTheItemOfACodeStoredInLowerCase)
{
    // Lower case can be stored this way because the import keeps the spelling of its file, while
    // the items of the list are capitals.
    AddReturns(kCRow, QStringLiteral("ACME"),
               {{{"TIN", "100000001"}, {"Name1", "Lower Code"}, {"Canceled", QDate(2012, 6, 15)}, {"ECode", "b"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Control<QComboBox>(QStringLiteral("coBox6"))->currentText(), "B");
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("ECode")).AsString(), "b");
    // Still Browse, so choosing item B for display was not taken for an edit that would write "B"
    // at the next save.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    Close(window);
}
