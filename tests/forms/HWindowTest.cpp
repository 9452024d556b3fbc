// The 1099-H window typed into: a new return's zeros, the segment display of
// what box 1 leaves undistributed, the balance rule of a save (a correction
// client's too), box 2's range, totals without box 2 and Verify's findings.
#include <QLCDNumber>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/h/fmH.h"
#include "foundation/TxPanel.h"

namespace {

// Types 1099-H returns into a live window and checks how box 1 and the twelve months are kept in
// step: by the display while typing, by the save, by the totals and by Verify. TypedReturn gives
// the typing tests an inserted, unsaved row, and TypeAmounts then fills box 1, January and July,
// leaving each box so that its value is taken. Amounts read through Amount are whole numbers of
// ten-thousandths. The save and Verify judge the balance differently: the save refuses months
// above box 1, while Verify reports a difference in either direction.
constexpr int kHRow = 11;

class HWindow : public OneFormWindowTest<kHRow> {
protected:
    // A new return with the boxes a save needs typed in (none for a correction client, its mark instead).
    TFormTemplate* TypedReturn(bool correction = false)
    {
        // Stored before the window opens, and written for false as well, so rounds that alternate
        // between the two settings do not affect each other.
        SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), correction);
        TFormTemplate* window = OpenRow();
        if (!window)
            return nullptr;
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        PressKeys(window, "muMainFileNew");
        TypeInto(window, "edTIN", QStringLiteral("412345678"));
        // This path returns early with the name, street and state left empty, so a save that gets
        // through shows that such a client does not need them.
        if (correction) {
            QWidget* mark = window->Control(QStringLiteral("chCorrectedG"));
            // Aimed near the left edge at half height, where a check box draws its mark; the
            // middle of a wide box may lie outside the part that reacts to a click.
            QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
            // Confirms that the click landed. A missed mark would otherwise show up later as an
            // unrelated refusal to save.
            EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("CorrectedG")).AsBoolean());
            return window;
        }
        TypeInto(window, "edName1", QStringLiteral("JANE DOE"));
        TypeInto(window, "edStreet", QStringLiteral("1 MAIN ST"));
        TypeInto(window, "coState", QStringLiteral("ny"));
        return window;
    }
    // Box 1 and two months, each box left with Tab.
    static void TypeAmounts(TFormTemplate* window, const char* box1, const char* jan, const char* jul)
    {
        // Box 1 comes first, so the display passes through intermediate differences; with 600, 300
        // and 300 the balance is reached when July is left.
        for (const auto& [box, typed] : {std::pair{"edHCTC", box1}, {"edJan", jan}, {"edJuly", jul}}) {
            TypeInto(window, box, QLatin1String(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    static QLCDNumber* Led(TFormTemplate* window) { return window->Control<QLCDNumber>(QStringLiteral("LED")); }
    // Scaled by 10,000, so 600.01 reads as 6,000,100.
    static qint64 Amount(TFormTemplate* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsCurrency();
    }
};

} // namespace

TEST_F(HWindow, ANewReturnStartsAtZeroWithTheDisplayHiddenWhereTheAccountWouldBe)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    ASSERT_EQ(table.State(), TDataSetState::Insert);
    // Null is excluded before the comparison, so each box must hold a real zero from the start.
    for (const char* amount : {"HCTCAdvance", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                               "Nov", "Dec"}) {
        EXPECT_FALSE(table.FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Amount(window, amount), 0) << amount;
    }
    EXPECT_EQ(table.FieldByName(QStringLiteral("Months")).AsString(), "0");
    EXPECT_EQ(window->Control<QLineEdit>(QStringLiteral("edMonths"))->text(), "0");
    // Neither the control nor the field may exist; a hidden account box would fail this check as
    // well.
    EXPECT_EQ(window->Control(QStringLiteral("edAccount")), nullptr);
    EXPECT_EQ(table.FindField(QStringLiteral("Account")), nullptr);
    QLCDNumber* led = Led(window);
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->parentWidget(), window->Control(QStringLiteral("pnLED")));
    EXPECT_EQ(led->parentWidget()->geometry().topLeft(), QPoint(4, 308));
    EXPECT_EQ(led->toolTip(), "Not yet distributed");
    // Box 1 and the months are all zero, so nothing is left to distribute and the display stays
    // hidden.
    EXPECT_TRUE(led->isHidden());
    EXPECT_EQ(window->Control(QStringLiteral("memoClientInformation"))->toolTip(),
              "Click here to edit ISSUER/PROVIDER information");
    table.Cancel();
}

// One row of the display table. The caption and the colour describe the display while the return
// is typed; Shown describes it after the save.
struct THDisplayCase {
    // Also compared inside the test to pick out the refused save, so renaming MonthsOverAreRed
    // here means changing it there too.
    const char* Name;
    const char* Box1;
    const char* Jan;
    const char* Jul;
    bool Shown;
    const char* Caption; // twelve characters; none when hidden throughout
    QColor Colour;
};

class HDisplay : public HWindow, public ::testing::WithParamInterface<THDisplayCase> {};

// 700 less 300 and 300 leaves 100.00 in green; 500 less the same months gives -100.00 in red. In
// the caption the minus sign stands at the far left and blanks fill the gap up to twelve
// characters.
const THDisplayCase kHDisplayCases[] = {
    {"MonthsShortAreGreen", "700", "300", "300", true, "      100.00", QColor(0, 255, 0)},
    {"MonthsOverAreRed", "500", "300", "300", false, "-     100.00", QColor(255, 0, 0)},
    {"EqualIsHidden", "600", "300", "300", false, nullptr, QColor()},
    {"BothZeroIsHidden", "0", "0", "0", false, nullptr, QColor()},
};

TEST_P(HDisplay, TheDisplayShowsWhatBox1LeavesUndistributed)
{
    const THDisplayCase& c = GetParam();
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TypeAmounts(window, c.Box1, c.Jan, c.Jul);
    QLCDNumber* led = Led(window);
    ASSERT_NE(led, nullptr);
    // The caption doubles as a flag: a null one stands for a row in which box 1 and the months
    // agree.
    const bool differs = c.Caption != nullptr;
    // While the return is typed the display follows each box.
    EXPECT_EQ(!led->isHidden(), differs);
    if (differs) {
        EXPECT_EQ(led->accessibleDescription(), QLatin1String(c.Caption));
        EXPECT_EQ(led->palette().color(QPalette::WindowText), c.Colour);
    }
    prompter.Clear();
    PressKeys(window, "muMainFileSaveChanges");
    // Months above box 1 block the save, so this case ends here with its row dropped and never
    // reaches the check of Shown.
    if (qstrcmp(c.Name, "MonthsOverAreRed") == 0) {
        EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
        window->Returns().Cancel();
        return;
    }
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // Months short of box 1 do not stop the save, and the difference stays on display while
    // browsing.
    EXPECT_EQ(!led->isHidden(), c.Shown);
    if (differs) {
        EXPECT_EQ(led->accessibleDescription(), QLatin1String(c.Caption));
    }
}

INSTANTIATE_TEST_SUITE_P(H, HDisplay, ::testing::ValuesIn(kHDisplayCases),
                         [](const ::testing::TestParamInfo<THDisplayCase>& info) { return std::string(info.param.Name); });

TEST_F(HWindow, MonthsAboveBox1AreOutOfBalanceEvenForACorrectionClientWithoutNameOrStreet)
{
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction client" : "original returns");
        TFormTemplate* window = TypedReturn(correction);
        ASSERT_NE(window, nullptr);
        // 300 and 300.01 make 600.01 against a box 1 of 500. The odd cent makes the later
        // correction exact: only a box 1 of 600.01 or more can be saved.
        TypeAmounts(window, "500", "300", "300.01");
        const int before = Rows(kHRow);
        prompter.Clear();
        PressKeys(window, "muMainFileSaveChanges");
        EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
        EXPECT_EQ(prompter.Texts(), QStringList{"Out of balance."});
        // The refusal leads back to box 1, and the keys that follow depend on it, since they are
        // sent to the focused widget.
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("edHCTC")));
        EXPECT_EQ(Rows(kHRow), before);
        // Box 1 raised to the months, the same return saves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Typed over the selected old amount. Equal sums are in balance, so raising box 1 to
        // exactly 600.01 is enough.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("600.01"));
        prompter.Clear();
        PressKeys(window, "muMainFileSaveChanges");
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        EXPECT_EQ(Rows(kHRow), before + 1);
        EXPECT_EQ(Amount(window, "HCTCAdvance"), 6'000'100);
        Close(window);
    }
}

TEST_F(HWindow, Box2TakesZeroToTwelveAndRefusesThirteenKeepingWhatItHeld)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    auto* months = window->Control<QLineEdit>(QStringLiteral("edMonths"));
    ASSERT_NE(months, nullptr);
    // The order matters: 5 comes last and is the value that the refused 13 must leave in the
    // field.
    for (const char* accepted : {"12", "0", "5"}) {
        prompter.Clear();
        TypeInto(window, "edMonths", QLatin1String(accepted));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Gives a check that runs after the focus change the chance to prompt, so a count of 0
        // really means that nothing was asked.
        QCoreApplication::processEvents();
        EXPECT_EQ(prompter.Count(), 0) << accepted;
        EXPECT_EQ(table.FieldByName(QStringLiteral("Months")).AsString(), QLatin1String(accepted));
    }
    prompter.Clear();
    TypeInto(window, "edMonths", QStringLiteral("13"));
    // Not even the "1" typed on the way stays.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Months")).AsInteger(), 5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.Texts(), QStringList{"Enter a number from 0 to 12."});
    // The refused entry draws the focus back to its box instead of letting Tab move on.
    EXPECT_EQ(QApplication::focusWidget(), months);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Months")).AsInteger(), 5);
    // Saved with 13 still in the box, the save stops there and nothing is written.
    const int before = Rows(kHRow);
    prompter.Clear();
    PressKeys(window, "muMainFileSaveChanges");
    EXPECT_EQ(table.State(), TDataSetState::Insert);
    // One message and no more: the save stops at the box and does not go on to further complaints.
    EXPECT_EQ(prompter.Count(), 1);
    EXPECT_EQ(Rows(kHRow), before);
    table.Cancel();
}

TEST_F(HWindow, TotalsSumBox1AndTheMonthsWithBox2AndTheDisplayHiddenAndThe1096TotalIsBox1)
{
    // The void return has the largest amounts and must not count: box 1 is 700 + 50.5 = 750.50,
    // January 300 + 50.5 = 350.50.
    AddReturns(kHRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"HCTCAdvance", 700.0}, {"Months", 2}, {"Jan", 300.0}, {"Dec", 300.0},
                 {"Summary", true}},
                {{"TIN", "222222222"}, {"HCTCAdvance", 50.5}, {"Months", 1}, {"Jan", 50.5}, {"Summary", true}},
                {{"TIN", "333333333"}, {"HCTCAdvance", 1000.0}, {"Months", 12}, {"Void", true}, {"Summary", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QWidget* months = window->Control(QStringLiteral("edMonths"));
    ASSERT_FALSE(months->isHidden());
    ASSERT_FALSE(Led(window)->isHidden()); // the first return leaves 100.00
    QStringList shown;
    bool hidden = false;
    // The totals stand in the boxes only while the information prompt is open, so they have to be
    // read from inside the responder. Other questions are answered with no.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        for (const char* box : {"edHCTC", "edJan", "edFeb", "edDec"})
            shown << window->Control<QLineEdit>(QLatin1String(box))->text();
        hidden = months->isHidden() && Led(window)->isHidden();
        return int(idOK);
    });
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(shown, (QStringList{"750.50", "350.50", "0.00", "300.00"}));
    EXPECT_TRUE(hidden);
    // After the prompt box 2 must be back, as hiding it belongs to the totals alone.
    EXPECT_FALSE(months->isHidden());
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    window->PrintRun().Totals1096 = true;
    // The responder is still in place and appends to the list again, which does no harm because
    // the list was compared before this run.
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_FALSE(months->isHidden());
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
    // 7,505,000 is 750.50 in ten-thousandths. Box 1 counts here as an amount and not as federal
    // tax, so FederalTotal stays 0.
    EXPECT_EQ(window->PrintRun().AmountTotal, 7'505'000);
}

TEST_F(HWindow, VerifyFindsTheNegativeMonthsThenTheBalanceEitherWayAndNoAccount)
{
    struct TAmounts {
        const char* Tin;
        double Box1, Jan, Feb;
    };
    // The first return gives two findings: January is negative, and -5 + 100 = 95 falls short of
    // 100. The second is short by 100, which a save would let through but Verify reports. The
    // third balances at 600 and the fourth is zero throughout, so neither adds a line, and no
    // return is asked for an account number.
    const TAmounts returns[] = {
        {"123456789", 100.0, -5.0, 100.0}, {"412345678", 700.0, 300.0, 300.0}, {"412345679", 600.0, 300.0, 300.0},
        {"412345670", 0, 0, 0}};
    for (const auto& [tin, box1, jan, feb] : returns) {
        AddReturns(kHRow, QStringLiteral("ACME"),
                   {{{"TIN", tin}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"},
                     {"State", "CO"}, {"Zip", "80010"}, {"HCTCAdvance", box1}, {"Jan", jan}, {"Feb", feb}}});
    }
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(VerifyFindings(window),
              (QStringList{"Field \"Jan\" must not be negative", "Out of balance", "Out of balance"}));
}
