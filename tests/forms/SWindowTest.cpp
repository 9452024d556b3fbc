// The 1099-S window: its date of closing, carried from the last posted return
// into every new one and required before anything else of the return, typed
// with two or four year digits up to the end of the following year; Verify's
// two findings and the totals of box 2.
#include <QCalendarWidget>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/DBDateEdit.h"
#include "foundation/StrTable.h"
#include "foundation/TxPanel.h"

namespace {

// Drives the form window through its menu commands, clicks and keys, then reads back the record,
// the boxes and the recorded prompts. A test either starts from an empty table and makes a return
// with the New command, or seeds rows with AddReturns before the window is opened. A return typed
// here gets its other fields from FillTransferor and its date from TypeDate, and Save Changes then
// posts it. Prompts pile up in prompter, so it is cleared before a step whose messages are
// compared on their own. The same row number selects the form for the window, the seeded rows and
// the row counts.
constexpr int kSRow = 14;

// Box1 gives the control and Closing the field of the current record, so a test can tell a date
// that is only typed from one that has reached the return.
class SWindow : public OneFormWindowTest<kSRow> {
protected:
    TDBDateEdit* Box1(TFormTemplate* window) { return window->Control<TDBDateEdit>(QStringLiteral("edClosing")); }
    static QDate Closing(TFormTemplate* window) { return window->Returns().FieldByName(QStringLiteral("Closing")).AsDate(); }
    // The window active, so that clicks and keys reach its boxes.
    TFormTemplate* OpenActive()
    {
        TFormTemplate* window = OpenRow();
        // Keyboard focus exists only in an active window, and activation may finish later, hence
        // the wait. A failed wait is recorded but does not stop the test, and a null window is
        // passed on for the caller to assert.
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        return window;
    }
    void TypeDate(TFormTemplate* window, const QString& keys)
    {
        TDBDateEdit* box = Box1(window);
        QTest::mouseClick(box, Qt::LeftButton);
        // Selecting everything makes the first key replace the old date instead of being inserted
        // into it. The keys are digits alone; the box supplies the slashes.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, keys);
    }
    static void FillTransferor(TTable& table, const QString& tin)
    {
        FillRequired(table, tin);
        // The description is filled so that the next new return can show that it was not carried
        // over.
        table.FieldByName(QStringLiteral("Description1")).SetAsString(QStringLiteral("12 OAK LN"));
    }
};

} // namespace

TEST_F(SWindow, ANewReturnStartsWithJanuaryFirstThenWithTheDateOfTheReturnLastPosted)
{
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    Trigger(window, QStringLiteral("muMainFileNew"));
    // With no posted return to take a date from, the first day of tax year 2012 is used.
    EXPECT_EQ(Closing(window), QDate(2012, 1, 1));
    EXPECT_EQ(Box1(window)->text(), "01/01/2012");

    FillTransferor(window->Returns(), QStringLiteral("123456789"));
    TypeDate(window, QStringLiteral("06152012"));
    // The box has not been left yet, so the save itself must take over the date still being typed.
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    QCoreApplication::processEvents();
    ASSERT_EQ(Rows(kSRow), 1) << prompter.Texts().join(u'|').toStdString();

    ShowMenu(window, QStringLiteral("muMainFile"));
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_EQ(Closing(window), QDate(2012, 6, 15));
    // Only the date is carried over; the mark and the description start blank.
    EXPECT_FALSE(window->Returns().FieldByName(QStringLiteral("Receive")).AsBoolean());
    EXPECT_TRUE(Text(window, "Description1").isEmpty());
    window->Returns().Cancel();
}

// A return rolled forward without a date of closing hands on none: the new
// return cannot be posted until one is typed.
TEST_F(SWindow, WhenTheHighestCounterHasNoDateANewReturnStartsWithoutOneAndWaitsForIt)
{
    // The dated return comes first and the undated one has the higher counter. Looking for the
    // latest date instead of the last return would wrongly give March 1.
    AddReturns(kSRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Closing", QDate(2012, 3, 1)}},
                {{"TIN", "222222222"}}});
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Closing")).IsNull());
    // Slashes are removed first, so a box showing only its separators counts as empty.
    EXPECT_TRUE(Box1(window)->text().remove(u'/').trimmed().isEmpty());

    FillTransferor(window->Returns(), QStringLiteral("333333333"));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    // The prompter was not cleared before, so this also shows that nothing else was said since the
    // window opened.
    EXPECT_EQ(prompter.Texts().join(u'|'), LoadStr(1052) + u'.');
    // The refused return is still in insert state, so the missing date can simply be typed and the
    // save repeated.
    TypeDate(window, QStringLiteral("09302012"));
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    EXPECT_EQ(Rows(kSRow), 3) << prompter.Texts().join(u'|').toStdString();
}

TEST_F(SWindow, AReturnWithoutItsDateIsRefusedBeforeItsTinAlsoForACorrectionClient)
{
    for (const bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "correction client" : "original returns");
        TFormTemplate* window = OpenNewReturn(correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        // Marks the return as corrected, so the date check is also exercised on a correction.
        if (correction)
            table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(true);
        // A new return already holds January 1, so the date has to be removed to get the missing
        // case.
        table.FieldByName(QStringLiteral("Closing")).Clear();
        // The TIN is empty too: the date is asked for first.
        table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("JANE DOE"));
        prompter.Clear();
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        EXPECT_EQ(table.State(), TDataSetState::Insert);
        EXPECT_EQ(prompter.Texts().join(u'|'), LoadStr(1052) + u'.');
        EXPECT_EQ(QApplication::focusWidget(), Box1(window));
        EXPECT_EQ(Rows(kSRow), 0);
        // Ends the pending insert before the window closes, so the second pass starts from zero
        // rows again.
        table.Cancel();
        Close(window);
    }
}

// Typed with two or four year digits; a date after December 31 of the year
// after the tax year never reaches the return.
TEST_F(SWindow, TheDateOfClosingTakesTwoOrFourYearDigitsUpToTheEndOfTheFollowingYear)
{
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    Trigger(window, QStringLiteral("muMainFileNew"));
    TDBDateEdit* box = Box1(window);
    ASSERT_NE(box, nullptr);
    // The lower limit binds the calendar only: 1999 and 1950 are accepted below when typed. The
    // upper limit holds for typed dates too.
    EXPECT_EQ(box->Calendar()->minimumDate(), QDate(2011, 1, 1));
    EXPECT_EQ(box->Calendar()->maximumDate(), QDate(2013, 12, 31));

    // Stored is the date the box reads from the keys. A null Shown marks a date that is read but
    // refused, so it never reaches the record.
    struct TTypedDate {
        const char* Keys;
        QDate Stored;
        const char* Shown; // once the box is left
    };
    // Two-digit years turn over between 49 and 50: 49 is read as 2049 and 50 as 1950. The last
    // entry is the latest date allowed.
    const TTypedDate typed[] = {
        {"061512", QDate(2012, 6, 15), "06/15/2012"},
        {"07041999", QDate(1999, 7, 4), "07/04/1999"},
        {"123149", QDate(2049, 12, 31), nullptr}, // read as 2049, past the latest: refused
        {"070450", QDate(1950, 7, 4), "07/04/1950"},
        {"12312013", QDate(2013, 12, 31), "12/31/2013"},
    };
    for (const TTypedDate& date : typed) {
        SCOPED_TRACE(date.Keys);
        // A known date before each entry makes a refusal visible as an unchanged field and keeps
        // entries independent.
        window->Returns().FieldByName(QStringLiteral("Closing")).SetAsDate(QDate(2012, 1, 1));
        prompter.Clear();
        TypeDate(window, QLatin1String(date.Keys));
        EXPECT_EQ(box->Date(), date.Stored);
        // Leaving the box triggers the range check and hands an accepted date to the record.
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (date.Shown) {
            EXPECT_EQ(Closing(window), date.Stored);
            EXPECT_EQ(box->text(), QLatin1String(date.Shown));
        } else {
            EXPECT_EQ(Closing(window), QDate(2012, 1, 1));
            EXPECT_EQ(prompter.Texts().join(u'|'), "Date 12/31/2049 exceeds maximum 12/31/2013.");
        }
    }

    window->Returns().FieldByName(QStringLiteral("Closing")).SetAsDate(QDate(2012, 1, 1));
    prompter.Clear();
    // One day past the limit, the counterpart of 12/31/2013 accepted above.
    TypeDate(window, QStringLiteral("01012014"));
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.Texts().join(u'|'), "Date 01/01/2014 exceeds maximum 12/31/2013.");
    EXPECT_EQ(Closing(window), QDate(2012, 1, 1));
    window->Returns().Cancel();
}

TEST_F(SWindow, TheBox4LabelFocusesItsMarkAndTheWindowAndLocateSpeakOfTheTransferor)
{
    TFormTemplate* window = OpenActive();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnTIN"))->Caption(), "TRANSFEROR'S ID Number");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnPayerFederalId"))->Caption(), "FILER'S Federal ID Number");
    EXPECT_EQ(window->Control(QStringLiteral("coCFSP")), nullptr);
    // Locate names the transferor and shows the whole 20-character escrow number.
    const std::vector<TLookupColumn> columns = window->LocateDialog->Columns();
    ASSERT_GE(columns.size(), 4u);
    EXPECT_EQ(columns[0].Title, "Transferor's Name");
    EXPECT_EQ(columns[0].Width, 25);
    EXPECT_EQ(columns[3].Field, "Account");
    EXPECT_EQ(columns[3].Width, 20);
    Trigger(window, QStringLiteral("muMainFileNew"));
    // The window was opened active because focusWidget gives null without an active window.
    QTest::mouseClick(window->Control(QStringLiteral("lbBox4")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->Control(QStringLiteral("chReceive")));
    window->Returns().Cancel();
}

TEST_F(SWindow, VerifyAsksForTheDateThenForADescriptionOnlyWhenAllFourLinesAreBlank)
{
    // The first return lacks the date and every description line and has a negative tax; the
    // second has its date and only the fourth line.
    AddReturns(kSRow, QStringLiteral("ACME"),
               {{{"TIN", "123456789"}, {"Name1", "JANE DOE"}, {"Street", "1 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Tax", -1.0}},
                {{"TIN", "123456788"}, {"Name1", "JOHN DOE"}, {"Street", "2 MAIN ST"}, {"City", "DENVER"},
                 {"State", "CO"}, {"Zip", "80010"}, {"Account", "A1"}, {"Closing", QDate(2012, 3, 15)},
                 {"Description4", "LOT 7"}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    const QStringList lines = VerifyLog(window).split(u'\n', Qt::SkipEmptyParts);
    // Compares line ends because each finding begins with a prefix naming its return. The cast of
    // -1 keeps both return types of the lambda equal, which its deduced type requires.
    const auto at = [&lines](const QString& tail) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(tail))
                return i;
        return qsizetype(-1);
    };
    const qsizetype negative = at(QStringLiteral("Field \"Tax\" must not be negative"));
    const qsizetype date = at(QStringLiteral("Date is required"));
    const qsizetype description = at(QStringLiteral("A description should be supplied"));
    ASSERT_GE(negative, 0);
    // As negative is at least 0, this fails for a date finding that is absent (-1) too.
    EXPECT_LT(negative, date);
    EXPECT_EQ(description, date + 1);
    EXPECT_TRUE(lines[date].contains(QStringLiteral("ID # 1: "))) << lines[date].toStdString();
    // The second return has its date and its fourth line: nothing of its own.
    EXPECT_EQ(lines.filter(QStringLiteral("Date is required")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("A description should be supplied")).size(), 1);
}

TEST_F(SWindow, TotalsSumBoxes2And5AndGiveForm1096TheGrossProceedsWithoutFederalTax)
{
    // The void return's 9.00 must stay out of the sums, and its date is the only one present.
    AddReturns(kSRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Gross", 1000.0}, {"Tax", 50.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Gross", 1000.0}, {"Tax", 50.0}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Gross", 9.0}, {"Void", true}, {"Summary", true}, {"Closing", QDate(2012, 5, 1)}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    QStringList shown;
    QDate closing;
    // The boxes are read while the totals prompt is up, from inside the responder; other prompts
    // are answered No.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (request.Kind != TPromptKind::InfoAt)
            return int(idNo);
        for (const char* box : {"edGross", "edTax"})
            shown << window->Control<QLineEdit>(QLatin1String(box))->text();
        closing = Closing(window);
        return int(idOK);
    });
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(shown, (QStringList{"2,000.00", "100.00"}));
    EXPECT_EQ(closing, QDate(2012, 5, 1)); // the totals row starts as every new row does
    // With this flag the same command also fills the figures for the 1096 in PrintRun.
    window->PrintRun().Totals1096 = true;
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(window->PrintRun().FormCount, 2);
    // The two taxes of 50.00 show in the window's total but are not passed on as federal tax.
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
    // Amounts are held in ten-thousandths: 2,000.00 times 10,000 is 20,000,000.
    EXPECT_EQ(window->PrintRun().AmountTotal, 20'000'000);
}
