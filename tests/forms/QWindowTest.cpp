// The 1099-Q window typed into with real keys: a return with every box, the
// one choice of box 5, the distribution code's picture, caption cue and help,
// the FMV explanation, Totals of the 1096, the lock and the password of the
// form, the state a save needs and Verify, which lets box 2 be negative.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/TxPanel.h"

namespace {

constexpr int kQRow = 12;

// The tests either type a new return with TypedReturn or store returns first and open the window
// on them. Marks reads the record being edited, Stored what has been saved, and the two may differ
// until a save or a cancel.
class QFormWindow : public OneFormWindowTest<kQRow> {
protected:
    static void ClickMark(TFormTemplate* window, const char* name)
    {
        auto* mark = window->Control<QCheckBox>(QLatin1String(name));
        ASSERT_NE(mark, nullptr) << name;
        // The click lands near the left edge, on the check box's indicator; the middle of a wide
        // box can lie beyond its caption, where a click does nothing.
        QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
    }
    static QString Marks(TTable& table)
    {
        QString marks;
        // One digit for each mark, in the order private, state, Coverdell ESA: "101" is private
        // and Coverdell together.
        for (const char* field : {"Box5P", "Box5S", "Box5C"})
            marks += table.FieldByName(QLatin1String(field)).AsBoolean() ? u'1' : u'0';
        return marks;
    }
};

} // namespace

TEST_F(QFormWindow, AReturnTypedIntoEveryBoxStoresEachInItsOwnField)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    // Typed in small letters and stored as NY, as the list below expects.
    TypeInto(window, "coState", QStringLiteral("ny"));
    TypeInto(window, "edBox1", QStringLiteral("101.01"));
    TypeInto(window, "edBox2", QStringLiteral("-202.02"));
    TypeInto(window, "edBox3", QStringLiteral("303.03"));
    // A check box has no text to take, so an empty one is passed; the stored True shows that this
    // ticks it.
    TypeInto(window, "chBox4", QString());
    TypeInto(window, "chBox5c", QString());
    TypeInto(window, "chBox6", QString());
    TypeInto(window, "edFMV", QStringLiteral("606.06"));
    TypeInto(window, "edDistCode", QStringLiteral("3"));
    // Moves the focus out of the code box before the save, so the last entry is finished like the
    // others.
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    // Browse means that the save went through. A refused return would stay in edit, and the
    // prompts in the failure text tell why.
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // Each amount differs from the others, so a value that landed in the wrong field would be
    // noticed.
    const std::pair<const char*, const char*> stored[] = {
        {"Box1", "101.01"}, {"Box2", "-202.02"}, {"Box3", "303.03"}, {"Box4", "True"},   {"Box5P", "False"},
        {"Box5S", "False"}, {"Box5C", "True"},   {"Box6", "True"},   {"FMV", "606.06"}, {"DistCode", "3"},
        {"State", "NY"}};
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

TEST_F(QFormWindow, Box5KeepsOneChoiceAndMayBeLeftEmpty)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    TTable& table = window->Returns();
    // The clicks run one after the other on the same return, each starting from the marks the last
    // one left. The second click on private takes its mark away and ends with none.
    const std::pair<const char*, const char*> clicks[] = {
        {"chBox5p", "100"}, {"chBox5s", "010"}, {"chBox5c", "001"}, {"chBox5p", "100"},
        {"chBox5p", "000"}, // unchecking changes nothing else
    };
    for (const auto& [mark, marks] : clicks) {
        ClickMark(window, mark);
        EXPECT_EQ(Marks(table), QLatin1String(marks)) << mark;
    }
    // The save comes while all three marks are off, which proves that an empty box 5 is accepted.
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Rows(kQRow), 1);
}

// Imports and restores store what their source holds: the window shows a
// return with two marks as it is, and only a click makes it one choice.
TEST_F(QFormWindow, AStoredReturnWithTwoMarksStaysSoUntilAClick)
{
    AddReturns(kQRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "TWO MARKS"}, {"Box5P", true}, {"Box5C", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    // Opening the return must not tidy it: both marks are still there before any click.
    EXPECT_EQ(Marks(table), "101");
    // The click sets the state mark and clears both others, not just one of them.
    ClickMark(window, "chBox5s");
    EXPECT_EQ(Marks(table), "010");
    // The click changed only the record in edit. After the cancel the saved return must still have
    // its Coverdell mark.
    table.Cancel();
    EXPECT_EQ(Stored("Box5C"), QStringList{"True"});
}

TEST_F(QFormWindow, TheCodeBoxTakesOneOfTheSixCodesOrNothing)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("ny"));
    auto* code = window->Control<QLineEdit>(QStringLiteral("edDistCode"));
    ASSERT_NE(code, nullptr);
    // Digits just outside the range and a letter: each leaves the box empty.
    for (const char* refused : {"7", "A", "0"}) {
        TypeInto(window, "edDistCode", QLatin1String(refused));
        EXPECT_EQ(code->text(), "") << refused;
    }
    // The 6 is taken and fills the box, so the 5 behind it is dropped.
    TypeInto(window, "edDistCode", QStringLiteral("65"));
    EXPECT_EQ(code->text(), "6") << "one character";
    TypeInto(window, "edDistCode", QString());
    // The 6 is still in the box and has to be deleted by key, so that an emptied code and not an
    // untouched one is saved.
    QTest::keyClick(code, Qt::Key_Delete);
    Leave();
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    EXPECT_EQ(Stored("DistCode"), QStringList{""});
}

TEST_F(QFormWindow, TheCodeBoxNamesItsHelpWhileFocusedAndADoubleClickShowsIt)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    std::vector<int> topics;
    // Help topics are collected in place of opening help. The function refers to the local list,
    // so it may be called only while this test runs.
    window->ShowHelpTopic = [&](int topic) { topics.push_back(topic); };
    auto* box = window->Control<TTaxPanel>(QStringLiteral("pnDistCode"));
    auto* code = window->Control(QStringLiteral("edDistCode"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->property("helpContext").toInt(), 899);
    // The neighbouring panel gives the normal caption colour: the cue may change the words but not
    // the colour.
    const QColor colour = window->Control<TTaxPanel>(QStringLiteral("pnFMV"))->palette().color(QPalette::WindowText);
    // The second round proves that the cue comes back after the caption has once been restored.
    for (int round = 0; round < 2; ++round) {
        TypeInto(window, "edFMV", QString());
        Leave();
        // Leaving the FMV must land in the code box; without that focus the caption checks below
        // would mean nothing.
        ASSERT_EQ(QApplication::focusWidget(), code);
        EXPECT_EQ(box->Caption(), "F1 for Distribution Codes");
        EXPECT_EQ(box->palette().color(QPalette::WindowText), colour);
        Leave();
        EXPECT_EQ(box->Caption(), "Distribution Code");
    }
    QTest::mouseDClick(code, Qt::LeftButton);
    // The panel around the code box must lead to the same topic as the box itself, hence two
    // entries of 899.
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(topics, (std::vector<int>{899, 899}));
    // The return was never saved, so its pending insert is dropped before the window goes.
    window->Returns().Cancel();
}

TEST_F(QFormWindow, TheBoxesFollowEachOtherInTheFormsOrderAndTheExplanationIsNoStop)
{
    TFormTemplate* window = TypedReturn(QStringLiteral("ALBANY"), QStringLiteral("12207"));
    ASSERT_NE(window, nullptr);
    auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoFMVInformation"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(),
              "If earnings and basis are not reported for Coverdell ESA \n"
              "distributions, make no entry in boxes 2 and 3. Instead, you \n"
              "must report the fair market value (FMV) of the Coverdell \n"
              "ESA as of 12/31/2012 below.  A distribution code, although \n"
              "not required, may also be entered to identify the distribution.");
    EXPECT_TRUE(memo->isReadOnly());
    TypeInto(window, "edBox1", QString());
    // Nine steps from box 1 give ten names. The explanation is not among them, so the step from
    // box 6 goes straight to the FMV.
    const QStringList order = TabOrder(9);
    EXPECT_EQ(order, (QStringList{"edBox1", "edBox2", "edBox3", "chBox4", "chBox5p", "chBox5s", "chBox5c", "chBox6",
                                  "edFMV", "edDistCode"}));
    window->Returns().Cancel();
}

TEST_F(QFormWindow, TotalsOfThe1096SumBox1AsTheAmountAndKeepANegativeBox2)
{
    // The voided 900.00 must not count, which leaves 100.00 + 50.00 in box 1. The private mark on
    // the second return must not show on the totals.
    AddReturns(kQRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box1", 100.0}, {"Box2", -10.0}, {"FMV", 7.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Box1", 50.0}, {"Box3", 4.0}, {"Box5P", true}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Box1", 900.0}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QStringList shown;
    // The totals are read while their message is up, since that is when the window shows them.
    // Both answers are cast to int because the returns of a lambda must agree in type.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        for (const char* box : {"edBox1", "edBox2", "edBox3", "edFMV", "edDistCode"})
            shown << window->Control<QLineEdit>(QLatin1String(box))->text();
        for (const char* mark : {"chBox4", "chBox5p", "chBox6"})
            shown << (window->Control<QCheckBox>(QLatin1String(mark))->isChecked() ? "X" : "");
        return int(idOK);
    });
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(shown, (QStringList{"150.00", "-10.00", "4.00", "7.00", "", "", "", ""}));
    // The same command now leaves its sums in the print run for the 1096. Box 1 is the amount
    // there, and box 2 gives no federal figure.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // The sum is held in ten-thousandths: 150.00 * 10000 = 1500000.
    EXPECT_EQ(window->PrintRun().AmountTotal, 1'500'000);
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
    // Taking the totals twice must leave the table with its three returns and no extra row.
    EXPECT_EQ(Rows(kQRow), 3);
}

TEST_F(QFormWindow, TheLockMarksTheThirteenthPlaceAndThePasswordLandsInPasswordQ)
{
    // The place is one more than the row number, 12.
    ExpectLockMarksPlace(13);
    ExpectPasswordStoredIn("PasswordQ", QStringLiteral("Tuition"));
}

TEST_F(QFormWindow, ADomesticReturnWithoutItsStateIsRefusedButForACorrectionClient)
{
    // Both kinds of client run the same steps. The window is closed at the end of each turn, so
    // the second starts with a new one.
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction client" : "original returns");
        TFormTemplate* window = OpenNewReturn(correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        FillRequired(table, window->Form());
        // Everything required is filled first and the state alone emptied, so it can be the only
        // reason for a refusal.
        table.FieldByName(QStringLiteral("State")).SetAsString(QString());
        if (correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        // Earlier prompts are dropped, because the list compared below must hold the save's
        // message and nothing else.
        prompter.Clear();
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        if (correction) {
            EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
            EXPECT_EQ(Rows(kQRow), 1);
        } else {
            // After the refusal the new return is still open for input and no row has been
            // written. It has to be cancelled before the window is closed.
            EXPECT_EQ(table.State(), TDataSetState::Insert);
            EXPECT_EQ(prompter.Texts(), QStringList{"Field \"State\" requires input."});
            EXPECT_EQ(Rows(kQRow), 0);
            table.Cancel();
        }
        Close(window);
    }
}

TEST_F(QFormWindow, VerifyLetsBox2BeNegativeAndNamesTheOtherNegativeAmountsWithoutACfspLine)
{
    // The client takes part in CFSP, yet Verify must report nothing about it for this form.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CFSP"), true);
    // The first return has a negative box 2 and nothing else amiss, so it must yield no line. The
    // second has three negative amounts, reported in the order of the boxes under its own number.
    AddReturns(kQRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A1"}, {"Box2", -150.0}},
                {{"TIN", "123456788"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "ALBANY"},
                 {"State", "NY"}, {"Zip", "12207"}, {"Account", "A2"}, {"Box1", -1.0}, {"Box3", -150.0},
                 {"FMV", -2.0}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList found = VerifyIdLines(window);
    EXPECT_EQ(found, (QStringList{"ID # 2: Field \"Box1\" must not be negative",
                                  "ID # 2: Field \"Box3\" must not be negative",
                                  "ID # 2: Field \"FMV\" must not be negative"}));
}
