// The 1099-B window: its exclusive marks, box 2a's marks cleared at zero and
// asked for at a save, the payer's state id of box 14, the count and the 1096
// figures of Totals, Verify's two negative fields and the boxes' second
// caption lines.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/PelmMessages.h"

namespace {

// The same number picks the form for the fixture's template, for AddReturns and for Rows, so the
// tests store, open and count rows of one form.
constexpr int kBRow = 7;

// Adds two shortcuts to the shared window fixture. Click works on the widgets as a filer would,
// and Flag reads the stored value, so the tests compare what was clicked with what the record
// holds.
class BWindow : public OneFormWindowTest<kBRow> {
protected:
    // The ASSERT inside leaves this helper alone. When a control is missing the failure is
    // recorded with its name, but the calling test goes on with its next line.
    static void Click(TFormTemplate* window, const char* control)
    {
        QWidget* box = window->Control(QLatin1String(control));
        ASSERT_NE(box, nullptr) << control;
        // Six pixels from the left edge at half height hits the indicator of a check box. The
        // middle of a wide box could lie beyond its caption, where a click may not toggle it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        // Lets focus changes and queued work caused by the click finish before the caller reads
        // fields or focus.
        QCoreApplication::processEvents();
    }
    // Reads the field of the current return, not the check box, so it reports what the data layer
    // holds even if the screen lags behind.
    static bool Flag(TFormTemplate* window, const char* field)
    {
        return window->Returns().FieldByName(QLatin1String(field)).AsBoolean();
    }
};

// One pair of exclusive marks: the object name of each check box beside the name of the field it
// sets.
struct TBPairCase {
    const char* First;
    const char* FirstField;
    const char* Second;
    const char* SecondField;
};
// The tests walk every pair in this table, so a new exclusive pair is covered by adding a row. The
// control name also labels failures.
constexpr TBPairCase kBPairCases[] = {
    {"chShortTerm", "ShortTerm", "chLongTerm", "LongTerm"},
    {"chGP", "Gp", "chGPLC", "Gplc"},
    {"chNoncovered", "Noncovered", "chNoncoveredReported", "NoncoveredReported"},
};

} // namespace

// Each pair goes through first on, second on, first on again, first off. This shows the clearing
// works in both directions and that unticking one mark does not bring its partner back.
TEST_F(BWindow, ATickedMarkClearsItsPartnerAndUntickingLeavesBothClear)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // The marks are clicked on a new, unsaved return. All pairs share that one record, and each
    // round ends with its pair clear.
    Trigger(window, QStringLiteral("muMainFileNew"));
    for (const TBPairCase& pair : kBPairCases) {
        SCOPED_TRACE(pair.First);
        Click(window, pair.First);
        EXPECT_TRUE(Flag(window, pair.FirstField));
        Click(window, pair.Second);
        EXPECT_TRUE(Flag(window, pair.SecondField));
        EXPECT_FALSE(Flag(window, pair.FirstField));
        // The second mark is set at this point, so this click checks the clearing in the reverse
        // direction.
        Click(window, pair.First);
        EXPECT_TRUE(Flag(window, pair.FirstField));
        EXPECT_FALSE(Flag(window, pair.SecondField));
        Click(window, pair.First);
        EXPECT_FALSE(Flag(window, pair.FirstField));
        EXPECT_FALSE(Flag(window, pair.SecondField));
    }
}

// The partner is cleared by a filer's click, not by loading a record. If filling the check boxes
// ran the same clearing, merely scrolling to such a return would alter it.
TEST_F(BWindow, ReturnsStoredWithBothMarksOfAPairKeepThemWhileShown)
{
    // The first return holds both marks of all three pairs, a state that clicking cannot produce.
    // The second holds just LongTerm, so moving between them makes the check boxes change.
    AddReturns(kBRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"ShortTerm", true}, {"LongTerm", true}, {"Gp", true}, {"Gplc", true},
                 {"Noncovered", true}, {"NoncoveredReported", true}},
                {{"TIN", "222222222"}, {"LongTerm", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    // The second pass comes back to the first return after the other one was shown, so a change
    // made while scrolling away or back would be noticed.
    for (int pass = 0; pass < 2; ++pass) {
        table.First();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->Control<QCheckBox>(QStringLiteral("chShortTerm"))->isChecked());
        for (const TBPairCase& pair : kBPairCases) {
            EXPECT_TRUE(Flag(window, pair.FirstField)) << pair.First;
            EXPECT_TRUE(Flag(window, pair.SecondField)) << pair.Second;
        }
        table.Last();
        QCoreApplication::processEvents();
    }
    // Had showing a mark been taken for an edit, the table would have left Browse.
    EXPECT_EQ(table.State(), TDataSetState::Browse);
}

// The same step, leaving the box at zero, is tried first on a stored return in Browse and then on
// a new one in Insert. Only the second may lose its marks.
TEST_F(BWindow, LeavingBox2aAtZeroClearsItsMarksWhileEditingOnly)
{
    // Marks without an amount: this is the state that leaving the box would clear if the window
    // did not look at the table's state.
    AddReturns(kBRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Gp", true}, {"Gplc", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    TTable& table = window->Returns();
    // Browsing, the box is left without a change.
    Click(window, "edStocks");
    // Without the focus in the box first, the click on edCost would not leave it and the checks
    // below would pass without testing anything.
    ASSERT_TRUE(window->Control(QStringLiteral("edStocks"))->hasFocus());
    Click(window, "edCost");
    EXPECT_EQ(table.State(), TDataSetState::Browse);
    EXPECT_TRUE(Flag(window, "Gp"));
    EXPECT_TRUE(Flag(window, "Gplc"));

    Trigger(window, QStringLiteral("muMainFileNew"));
    Click(window, "chGPLC");
    // A nonzero amount comes first, so the later clearing is shown to depend on the zero and not
    // just on leaving the box.
    TypeInto(window, "edStocks", QStringLiteral("1,000.00"));
    QTest::keyClick(window->Control(QStringLiteral("edStocks")), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Flag(window, "Gplc")) << "an amount keeps its mark";
    TypeInto(window, "edStocks", QStringLiteral("0"));
    QTest::keyClick(window->Control(QStringLiteral("edStocks")), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Flag(window, "Gp"));
    EXPECT_FALSE(Flag(window, "Gplc"));
    // The required fields are filled after the marks were cleared. The save then succeeds with
    // amount zero and no mark, so the question about gross proceeds depends on an amount being
    // there.
    FillRequired(table);
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // The stored return plus the new one.
    EXPECT_EQ(Rows(kBRow), 2);
}

// The round for original returns is refused, mended and saved. The round for a correction client
// saves the same amount without a mark at once.
TEST_F(BWindow, Box2aWithoutAMarkIsRefusedUnlessTheClientFilesCorrections)
{
    // The order matters to the row counts: the first round ends with one stored return, so the
    // correction saved in the second makes two.
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction client" : "original returns");
        TFormTemplate* window = OpenNewReturn(correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        // Each round has its own TIN, because the return of the first round is still stored when
        // the second is saved.
        FillRequired(table, correction ? QStringLiteral("222222222") : QStringLiteral("111111111"));
        if (correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        // Currency fields count in ten-thousandths, so 10'000'000 is 1,000.00.
        table.FieldByName(QStringLiteral("Stocks")).SetAsCurrency(10'000'000);
        // Earlier prompts are dropped so that the list compared below holds just what this save
        // asked.
        prompter.Clear();
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        if (correction) {
            EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
            EXPECT_EQ(Rows(kBRow), 2);
            Close(window);
            continue;
        }
        // A refused save leaves the new return open, with its data, and puts the focus on the
        // first of the two marks.
        EXPECT_EQ(table.State(), TDataSetState::Insert);
        EXPECT_EQ(prompter.Texts(), QStringList{"You must specify how gross proceeds were reported to IRS."});
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("chGP")));
        EXPECT_EQ(Rows(kBRow), 0);
        // Either mark will do; no date is asked for.
        Click(window, "chGPLC");
        prompter.Clear();
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        EXPECT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
        // The date was left empty and the save went through, so it is not among the required
        // fields of this form.
        EXPECT_TRUE(table.FieldByName(QStringLiteral("Sale")).IsNull());
        EXPECT_EQ(Rows(kBRow), 1);
        Close(window);
    }
}

// Covers the id looked up for a stored return, the empty box for a state without an id, and the id
// picked up once the filer has entered it.
TEST_F(BWindow, Box14ShowsThePayersIdForTheReportingStateAndItsClickAsksForTheIdPage)
{
    StoreStateId(QStringLiteral("CA"), QStringLiteral("CA-555"));
    AddReturns(kBRow, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"ReportingState", "CA"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    auto* box14 = window->Control<QLineEdit>(QStringLiteral("dblbPayerState1ID"));
    ASSERT_NE(box14, nullptr);
    EXPECT_EQ(box14->text(), "CA-555");

    // A new return for a state without an id; the filer gets one in the client dialog.
    Trigger(window, QStringLiteral("muMainFileNew"));
    // Setting the field is enough to refresh box 14; no save and no change of focus is needed.
    window->Returns().FieldByName(QStringLiteral("ReportingState")).SetAsString(QStringLiteral("NY"));
    EXPECT_EQ(box14->text(), "");
    // Stored while box 14 already shows nothing, as if entered in the client dialog. The click
    // that follows has to read the id again for it to appear.
    StoreStateId(QStringLiteral("NY"), QStringLiteral("NY-77"));
    QTest::mouseClick(box14, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
    // The visit to the client dialog neither saves nor cancels the new return, and the id found
    // goes into its own field as well as onto the screen.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("PayerState1Number")).AsString(), "NY-77");
    EXPECT_EQ(box14->text(), "NY-77");
    // The Client menu opens the dialog on its first page.
    Trigger(window, QStringLiteral("muMainFileClient"));
    // The earlier request was taken above, so a request found here could come only from the menu
    // command. None is expected.
    EXPECT_FALSE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
}

// The totals exist on screen only while their prompt is up, so the box texts are caught in the
// responder. The 1096 figures are read from the print run afterwards.
TEST_F(BWindow, TotalsAddTheQuantityAndGiveThe1096BothFigures)
{
    // The third return is void. Its quantity of 7 and its 9,000.00 would show up in the sums if it
    // were counted.
    AddReturns(kBRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"QtySold", 100}, {"Stocks", 1000.0}, {"Federal", 10.0}, {"Profit", -500.0}},
                {{"TIN", "222222222"}, {"QtySold", 50}, {"Stocks", 2000.0}, {"Bartering", 250.0}, {"Federal", 20.0},
                 {"Profit", 100.0}},
                {{"TIN", "333333333"}, {"QtySold", 7}, {"Stocks", 9000.0}, {"Void", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QString quantity;
    QString profit;
    // Runs while the window waits for an answer. The InfoAt prompt is the moment the boxes hold
    // the totals; other prompts are answered No.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo); // no screen print
        quantity = window->Control<QLineEdit>(QStringLiteral("edQtySold"))->text();
        profit = window->Control<QLineEdit>(QStringLiteral("edProfit"))->text();
        return int(idOK);
    });
    Trigger(window, QStringLiteral("muMainFileTotals"));
    // 100 + 50, without the 7 of the void return.
    EXPECT_EQ(quantity, "150");
    EXPECT_EQ(profit, "-400.00"); // losses summed with their sign
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // Proceeds and bartering together: 1,000.00 + 2,000.00 + 250.00 is 3,250.00, in
    // ten-thousandths.
    EXPECT_EQ(window->PrintRun().AmountTotal, 32'500'000);
    // 10.00 + 20.00 of federal tax, in the same unit.
    EXPECT_EQ(window->PrintRun().FederalTotal, 300'000);
    // The record that showed the totals was not stored as a return.
    EXPECT_EQ(Rows(kBRow), 3);
}

// The first return is negative in every amount listed, so the two lines found show which fields
// are checked. The second is clean apart from having no date, and serves for the description
// count.
TEST_F(BWindow, VerifyReportsNegativesOfBox4And7OnlyAndNoDate)
{
    AddReturns(kBRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A1"}, {"Stocks", -1.0}, {"Cost", -2.0},
                 {"Federal", -1.0}, {"Wash", -3.0}, {"Bartering", -4.0}, {"Profit", -500.0},
                 {"UnrealLastYear", -5.0}, {"UnrealThisYear", -6.0}, {"Aggregate", -7.0}, {"StateTax", -8.0}},
                {{"TIN", "123456788"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A2"}, {"Description", "100 SH XYZ"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList lines = VerifyLog(window).split(u'\n', Qt::SkipEmptyParts);
    const QStringList negatives = lines.filter(QStringLiteral("must not be negative"));
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(negatives.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(negatives[0].endsWith(QStringLiteral("Field \"Federal\" must not be negative")));
    EXPECT_TRUE(negatives[1].endsWith(QStringLiteral("Field \"Bartering\" must not be negative")));
    EXPECT_TRUE(lines.filter(QStringLiteral("Date is required")).isEmpty());
    // The first return has no description and the second has one, so exactly one line is expected.
    EXPECT_EQ(lines.filter(QStringLiteral("A description should be supplied")).size(), 1);
}

// Clicking a caption moves the focus to its box. The labels listed here are the extra lines of
// captions that take two rows.
TEST_F(BWindow, ASecondCaptionLineIsItsBoxsCaption)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // Box 2b has two extra lines, and both lead to the same check box.
    const std::pair<const char*, const char*> lines[] = {
        {"lbBox9", "edProfit"},          {"lbBox10", "edUnrealLastYear"},     {"lbBox11", "edUnrealThisYear"},
        {"lbBox2b1", "chLossNotAllowed"}, {"lbBox2b2", "chLossNotAllowed"},
    };
    for (const auto& [label, control] : lines) {
        SCOPED_TRACE(label);
        // The focus is moved away before each click. Otherwise the second line of box 2b would
        // pass because the first had already focused the check box.
        window->Control(QStringLiteral("edTIN"))->setFocus();
        Click(window, label);
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QLatin1String(control)));
        // A label that accepted focus itself would become a stop of its own for the Tab key or the
        // mouse.
        EXPECT_EQ(window->Control(QLatin1String(label))->focusPolicy(), Qt::NoFocus);
    }
}
