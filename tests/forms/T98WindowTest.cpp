// The 1098 window: the co-operative's occupancy boxes typed with real keys and
// their save block, the new row's period, shares and street, the pane of the
// co-operative's figures and its click, the suppressed apartment, the
// calculated days, ownership and description lines, and the equivalent
// shares of Totals.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "FormsTestSupport.h"
#include "foundation/ProgramSettings.h"
#include "foundation/TxPanel.h"
#include "foundation/fwProgress.h"
#include "forms/1098/Fmt98.h"

namespace {

constexpr int kT98WindowRow = 17;
// Amounts are whole numbers of ten-thousandths: 500 dollars is 5,000,000, and 12345678 is
// 1,234.5678, shown as $1,234.57.
constexpr qint64 kT98Units = 10000; // of a dollar

class T98Window : public OneFormWindowTest<kT98WindowRow> {
protected:
    // A total of 100 shares makes the client a co-operative for every test here. Tests that need a
    // lender set it back to zero. It is also the limit that the share tests run up against.
    void SetUp() override
    {
        OneFormWindowTest::SetUp();
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98TotalShares"), 100.0);
    }
    // A co-operative return typed with real keys up to its occupancy boxes.
    TFormTemplate* TypedCoopReturn(const QString& from, const QString& to, const QString& shares, const QString& mnt)
    {
        TFormTemplate* window = TypedReturn();
        if (!window)
            return nullptr;
        TypeInto(window, "coState", QStringLiteral("nj"));
        TypeInto(window, "edFrom", from);
        TypeInto(window, "edTo", to);
        TypeInto(window, "edShares", shares);
        TypeInto(window, "edMnt", mnt);
        TypeInto(window, "edInterest", QStringLiteral("1200"));
        Leave();
        return window;
    }
    // Earlier messages are cleared first, so the result belongs to this save alone. It is empty
    // when the save raised no message, and several messages are joined by a bar.
    QString SaveMessage(TFormTemplate* window)
    {
        prompter.Clear();
        PressKeys(window, "muMainFileSaveChanges");
        return prompter.Texts().join(u'|');
    }
};

} // namespace

// ---- The calculated fields -----------------------------------------------------------------

TEST(T98Calculations, DaysOccupiedCountBothEndsAndAVoidReturnHasNone)
{
    // 2012 is a leap year, hence 366. Counting both ends makes one and the same date a single day,
    // and January 1 to December 31 the full 366.
    EXPECT_EQ(T98DaysInYear(), 366);
    EXPECT_EQ(T98DaysOccupied(false, QDate(2012, 12, 31), QDate(2012, 12, 31)), 1);
    EXPECT_EQ(T98DaysOccupied(false, QDate(2012, 1, 1), QDate(2012, 12, 31)), 366);
    EXPECT_EQ(T98DaysOccupied(true, QDate(2012, 1, 1), QDate(2012, 12, 31)), 0);
    // A missing date gives no days instead of a count from some default date.
    EXPECT_EQ(T98DaysOccupied(false, QDate(), QDate(2012, 12, 31)), 0);
}

TEST(T98Calculations, OwnershipWritesTheSharesWithFifteenDigitsAndIsCutTo32)
{
    const QDate from(2012, 1, 1);
    const QDate to(2012, 12, 31);
    // The last two numbers are the shares and the percentage of maintenance paid: 100 shares at 50
    // percent are written as 50.
    EXPECT_EQ(T98OwnershipText(QStringLiteral("4B"), from, to, 100, 50), "4B 010112-123112 50");
    // "%g" would stop at 33.3333.
    EXPECT_EQ(T98OwnershipText(QStringLiteral("4B"), from, to, 100.0 / 3, 100), "4B 010112-123112 33.333333333333");
    // The apartment, the period and their spaces take 17 characters and 33.3333333333333 takes 16,
    // together 33. The cut to 32 removes the last digit, which is why the text above has one 3
    // fewer than the number alone.
    EXPECT_EQ(T98OwnershipText(QStringLiteral("4B"), from, to, 100.0 / 3, 100).size(), 32);
    EXPECT_EQ(T98GeneralNumber(100.0 / 3), "33.3333333333333");
    // Fifteen digits are the most that are written, not a fixed width: a short number gets no
    // zeros added.
    EXPECT_EQ(T98GeneralNumber(12.5), "12.5");
}

TEST(T98Calculations, TheDescriptionLinesTakeTheAmountsAndEndOnTheBoxesLastLines)
{
    const qint64 tax = 500 * kT98Units;
    struct TCase {
        const char* Name;
        T98Lines Typed;
        qint64 Tax, Amortization, Capital;
        const char* Ownership;
        T98Lines Expected;
    } const cases[] = {
        {"a single line ends on line 3", {"UNIT 4B", "", "", ""}, 0, 0, 0, "", {"", "", "UNIT 4B", ""}},
        {"a line and a tax end on lines 2 and 3", {"UNIT 4B", "", "", ""}, tax, 0, 0, "",
         {"", "UNIT 4B", "R/E TAXES $500.00", ""}},
        {"three lines end on lines 2 to 4", {"", "", "", ""}, tax, 12345678, 0, "4B 010112-123112 50",
         {"", "R/E TAXES $500.00", "AMORTIZATION $1,234.57", "4B 010112-123112 50"}},
        {"four lines take nothing more", {"A", "B", "C", "D"}, tax, tax, tax, "4B", {"A", "B", "C", "D"}},
        {"the typed lines are trimmed", {"  A  ", "", "", ""}, 0, 0, 7 * kT98Units, "",
         {"", "A", "CAPITAL FUND $7.00", ""}},
        {"nothing stays empty", {"", "", "", ""}, 0, 0, 0, "", {"", "", "", ""}},
    };
    // The expectation does not stop the loop, so each case is tried and a failure carries the
    // case's name.
    for (const TCase& c : cases)
        EXPECT_EQ(T98DescriptionLines(c.Typed, c.Tax, c.Amortization, c.Capital, QLatin1String(c.Ownership)), c.Expected)
            << c.Name;
}

TEST(T98Calculations, MoneyReadsInUsFormWhateverTheLocale)
{
    // A default-constructed QLocale takes the current default, which is kept here to be put back.
    const QLocale before;
    // German writes 500,00 and groups with points, so formatting through the default locale would
    // show at once in the results.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(T98Money(500 * kT98Units), "$500.00");
    // The 5000 added is half a dollar in ten-thousandths, so cents and both group separators are
    // checked in one number.
    EXPECT_EQ(T98Money(123456789 * kT98Units + 5000), "$123,456,789.50");
    EXPECT_EQ(T98Money(0), "$0.00");
    // The default locale belongs to the whole process and would change later tests. The checks
    // above do not end the test when they fail, so this line is reached in that case too.
    QLocale::setDefault(before);
}

TEST(T98Calculations, TheOccupancyRulesTakeTheirEndsAndRefuseOneBeyond)
{
    // The period may be the whole year or a single day at its end. It is refused when it starts a
    // day early, ends a day late, runs backwards or lacks a date.
    EXPECT_TRUE(T98PeriodAcceptable(QDate(2012, 1, 1), QDate(2012, 12, 31)));
    EXPECT_TRUE(T98PeriodAcceptable(QDate(2012, 12, 31), QDate(2012, 12, 31)));
    EXPECT_FALSE(T98PeriodAcceptable(QDate(2011, 12, 31), QDate(2012, 12, 31)));
    EXPECT_FALSE(T98PeriodAcceptable(QDate(2012, 7, 1), QDate(2012, 6, 30)));
    EXPECT_FALSE(T98PeriodAcceptable(QDate(2012, 1, 1), QDate(2013, 1, 1)));
    EXPECT_FALSE(T98PeriodAcceptable(QDate(), QDate(2012, 12, 31)));
    // Holding all the shares is allowed. One more than the total or a negative number is not.
    EXPECT_TRUE(T98SharesAcceptable(100, 100));
    EXPECT_FALSE(T98SharesAcceptable(101, 100));
    EXPECT_FALSE(T98SharesAcceptable(-1, 100));
    EXPECT_TRUE(T98MaintenanceAcceptable(100));
    EXPECT_FALSE(T98MaintenanceAcceptable(101));
}

// ---- The window ----------------------------------------------------------------------------

TEST_F(T98Window, ACoopReturnTypedWithRealKeysStoresItsPeriodSharesAndCalculatedLines)
{
    // With this setting on, the ownership text is expected among the description lines below. It
    // is set before the window opens.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T98PrintOwnership"), true);
    TFormTemplate* window = TypedCoopReturn(QStringLiteral("07012012"), QStringLiteral("12312012"),
                                            QStringLiteral("50"), QStringLiteral("50"));
    ASSERT_NE(window, nullptr);
    TypeInto(window, "edApartment", QStringLiteral("4b"));
    TypeInto(window, "edDesc1", QStringLiteral("unit 4b"));
    Leave();
    // The message is kept, so a refused save shows its reason in the failure of the next check.
    const QString message = SaveMessage(window);
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << message.toStdString();
    EXPECT_EQ(Stored("OwnedFrom"), QStringList{"7/1/2012"});
    EXPECT_EQ(Stored("OwnedTo"), QStringList{"12/31/2012"});
    EXPECT_EQ(Stored("TotalShares"), QStringList{"50"});
    EXPECT_EQ(Stored("MntPaidPct"), QStringList{"50"});
    EXPECT_EQ(Stored("Interest"), QStringList{"1200"});
    TDataSet& row = window->Returns();
    // July 1 to December 31 with both ends: 31 + 31 + 30 + 31 + 30 + 31 = 184 days.
    EXPECT_EQ(row.FieldByName(QStringLiteral("DaysOccupied")).AsFloat(), 184);
    // 50 shares at 50 percent of the maintenance count as 25, while the stored TotalShares above
    // stays at the 50 typed.
    EXPECT_EQ(row.FieldByName(QStringLiteral("Ownership")).AsString(), "4B 070112-123112 25");
    EXPECT_EQ(row.FieldByName(QStringLiteral("Description3")).AsString(), "4B 070112-123112 25");
    EXPECT_EQ(row.FieldByName(QStringLiteral("Description2")).AsString(), "UNIT 4B");
}

// As a person does: a click into the shares box showing 0, then the keys;
// the zero is typed over, as in an amount box ("50" was read 500).
TEST_F(T98Window, AClickIntoTheSharesShowingZeroTypesOverTheZero)
{
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    auto* shares = window->Control<QLineEdit>(QStringLiteral("edShares"));
    ASSERT_NE(shares, nullptr);
    // The test means something only if the box really shows a zero before the click.
    ASSERT_EQ(shares->text(), "0");
    // The click lands three pixels from the left edge, before the zero. With the caret merely
    // placed there, the keys would give "500".
    QTest::mouseClick(shares, Qt::LeftButton, {}, QPoint(3, shares->height() / 2));
    QTest::keyClicks(shares, QStringLiteral("50"));
    EXPECT_EQ(shares->text(), "50");
    // Nothing is saved here, so the new row is cancelled before the test ends.
    window->Returns().Cancel();
}

// The block stands after the correction mark, for a co-operative only.
TEST_F(T98Window, TheOccupancySaveBlockRefusesAPeriodSharesOrMaintenanceBeyondTheirLimits)
{
    // The first case stands exactly on the limits, with all 100 shares, 100 percent and the whole
    // year, and must be saved. The others go beyond one limit each. A refused period puts the
    // focus on the From box even when To is the date outside the year, as with 01012013.
    struct TCase {
        const char* From;
        const char* To;
        const char* Shares;
        const char* Mnt;
        const char* Message; // empty: saved
        const char* Focus;
    } const cases[] = {
        {"01012012", "12312012", "100", "100", "", ""},
        {"12312011", "12312012", "10", "100", "Period of occupancy is not acceptable.", "edFrom"},
        {"07012012", "06302012", "10", "100", "Period of occupancy is not acceptable.", "edFrom"},
        {"01012012", "01012013", "10", "100", "Period of occupancy is not acceptable.", "edFrom"},
        {"01012012", "12312012", "101", "100", "Total shares is not acceptable.", "edShares"},
        {"01012012", "12312012", "10", "101", "Percentage of maintenance paid is not acceptable.", "edMnt"},
    };
    for (const TCase& c : cases) {
        // Each case gets a window of its own, so no state from a refused save reaches the next
        // one.
        TFormTemplate* window = TypedCoopReturn(QLatin1String(c.From), QLatin1String(c.To), QLatin1String(c.Shares),
                                                QLatin1String(c.Mnt));
        ASSERT_NE(window, nullptr);
        const QString message = SaveMessage(window);
        if (!*c.Message) {
            EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << message.toStdString();
        } else {
            EXPECT_TRUE(message.contains(QLatin1String(c.Message))) << c.From << " " << message.toStdString();
            // A refused save must leave the row in its insert with the typed values, so the user
            // can correct it.
            EXPECT_EQ(window->Returns().State(), TDataSetState::Insert) << c.Message;
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.Focus) << c.Message;
            // The refused row is cancelled before the window closes, as closing over unsaved
            // changes would bring up a question.
            window->Returns().Cancel();
        }
        Close(window);
    }
}

TEST_F(T98Window, AnEmptyPeriodDateIsNotAcceptableEither)
{
    TFormTemplate* window = TypedCoopReturn(QStringLiteral("01012012"), QStringLiteral("12312012"),
                                            QStringLiteral("1"), QStringLiteral("100"));
    ASSERT_NE(window, nullptr);
    // The date is cleared in the table after a valid one was typed, so the save has to check for
    // an empty date itself and cannot rely on what the box accepts.
    window->Returns().FieldByName(QStringLiteral("OwnedFrom")).Clear();
    EXPECT_TRUE(SaveMessage(window).contains(QStringLiteral("Period of occupancy is not acceptable")));
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
}

TEST_F(T98Window, AClientWithoutTotalSharesHasTheOccupancyBoxesDisabledAndSkipsTheBlock)
{
    // Set before the window opens: a total of zero makes the client a lender, and the
    // co-operative's boxes must come up disabled.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T98TotalShares"), 0.0);
    TFormTemplate* window = TypedReturn();
    ASSERT_NE(window, nullptr);
    TypeInto(window, "coState", QStringLiteral("nj"));
    for (const char* name : {"edFrom", "edTo", "edShares", "edMnt", "pnPeriodOccupied", "pnShares", "pnMnt"})
        EXPECT_FALSE(window->Control(QLatin1String(name))->isEnabled()) << name;
    // Five shares against a total of zero would be over the limit, so the save succeeds only if
    // the occupancy block is skipped altogether.
    window->Returns().FieldByName(QStringLiteral("TotalShares")).SetAsFloat(5);
    const QString message = SaveMessage(window);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse) << message.toStdString();
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileApportion"))->isEnabled());
    // The lender's return has no ownership text either, although the row now holds shares.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Ownership")).AsString(), "");
}

TEST_F(T98Window, ANewRowTakesTheYearsPeriodFullMaintenanceAndACoopsLastStreet)
{
    // Repeating the address is a setting shared by all the windows, so it is switched on here and
    // off again in the last line.
    DesktopSettings().RepeatCSZ = true;
    // The start date of March 1, the 5 shares and the 40 percent all differ from a new row's
    // defaults, so a value wrongly carried over would show.
    TFormTemplate* window = TypedCoopReturn(QStringLiteral("03012012"), QStringLiteral("12312012"),
                                            QStringLiteral("5"), QStringLiteral("40"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(SaveMessage(window), QString());
    TDataSet& row = window->Returns();
    ASSERT_EQ(row.State(), TDataSetState::Browse);
    PressKeys(window, "muMainFileNew");
    // Period, maintenance and shares start afresh, with the full year, 100 percent and 0 shares,
    // while the street and city come from the return just saved.
    EXPECT_EQ(row.FieldByName(QStringLiteral("OwnedFrom")).AsDate(), QDate(2012, 1, 1));
    EXPECT_EQ(row.FieldByName(QStringLiteral("OwnedTo")).AsDate(), QDate(2012, 12, 31));
    EXPECT_EQ(row.FieldByName(QStringLiteral("MntPaidPct")).AsFloat(), 100);
    EXPECT_EQ(row.FieldByName(QStringLiteral("TotalShares")).AsFloat(), 0);
    EXPECT_EQ(row.FieldByName(QStringLiteral("Street")).AsString(), "1 MAIN ST");
    EXPECT_EQ(row.FieldByName(QStringLiteral("City")).AsString(), "TRENTON");
    row.Cancel();

    // A lender's new row repeats the city, not the street.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T98TotalShares"), 0.0);
    // The client was changed behind the open window. The header is refreshed so that the next new
    // row is made for a client without shares.
    window->RefreshFilerHeader();
    PressKeys(window, "muMainFileNew");
    EXPECT_EQ(row.FieldByName(QStringLiteral("Street")).AsString(), "");
    EXPECT_EQ(row.FieldByName(QStringLiteral("City")).AsString(), "TRENTON");
    row.Cancel();
    DesktopSettings().RepeatCSZ = false;
}

TEST_F(T98Window, TheCoopPaneShowsTheClientsFiguresAndItsClickOpensTheClientsCoopPage)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T98RealEstateTaxes"), 1234.5);
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoCoopInformation"));
    ASSERT_NE(memo, nullptr);
    // The text is compared as a whole, so the order of the figures counts. Those not set for the
    // client read as $0.00, and the shares have no dollar sign.
    EXPECT_EQ(memo->toPlainText(),
              "Shares: 100\nAmort: $0.00\nR/E Taxes: $1,234.50\nCapital: $0.00\nInterest: $0.00");
    // The total is changed while the window is open, so the 250 checked below proves that the pane
    // is filled again after the click and does not keep its first text.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T98TotalShares"), 250.0);
    // A text edit gets its mouse events through its viewport, so the click goes there and not to
    // the edit itself.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::Setup1098));
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Shares: 250\n"))) << memo->toPlainText().toStdString();
    // The panel behind the memo must react to a click as well, so the space around the text opens
    // the same page.
    QTest::mouseClick(window->Control(QStringLiteral("pnCoopInformation")), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::Setup1098));
}

TEST_F(T98Window, ASuppressedApartmentIsSilverWithItsHint)
{
    // The setting is changed before each window opens. The second turn shows that the colour and
    // the hint are absent without it, so neither is the box's ordinary look.
    for (const bool suppressed : {true, false}) {
        SetClientField(QStringLiteral("ACME"), QStringLiteral("T98SuppressApartment"), suppressed);
        TFormTemplate* window = OpenRow();
        ASSERT_NE(window, nullptr);
        const QColor expected = suppressed ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white);
        auto* apartment = window->Control(QStringLiteral("edApartment"));
        // The edit and its panel are coloured separately, so both are checked. One left white
        // would stand out inside the other.
        EXPECT_EQ(apartment->palette().color(QPalette::Base), expected) << suppressed;
        EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnApartment"))->Color(), expected) << suppressed;
        EXPECT_EQ(apartment->toolTip(), suppressed ? QStringLiteral("Apartment will not be printed or reported") : QString());
        Close(window);
    }
}

TEST_F(T98Window, TheNewOwnerButtonAndItsItemFollowTheTable)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    auto* button = window->Control<QToolButton>(QStringLiteral("sbNewOwner"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    // The button is off while a row is being inserted.
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_FALSE(button->isEnabled());
    window->Returns().Cancel();
    QAction* item = window->MenuItem(QStringLiteral("muMainFileShareApartment"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Ins")));
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileApportion"))->shortcut(), QKeySequence(QStringLiteral("F7")));
}

TEST_F(T98Window, TotalsShowTheEquivalentFullYearSharesRoundedToCents)
{
    // The first two returns count: a full year at 100 percent, and half a year at 50 percent. The
    // third is void, and its 99 shares would be unmistakable in the total if they were added.
    AddReturns(kT98WindowRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "A"}, {"OwnedFrom", QDate(2012, 1, 1)}, {"OwnedTo", QDate(2012, 12, 31)},
                 {"TotalShares", 10.0}, {"MntPaidPct", 100.0}, {"Interest", 100.0}, {"Summary", true}},
                {{"TIN", "222222222"}, {"Name1", "B"}, {"OwnedFrom", QDate(2012, 7, 1)}, {"OwnedTo", QDate(2012, 12, 31)},
                 {"TotalShares", 10.0}, {"MntPaidPct", 50.0}, {"PointsPaid", 2.5}, {"Summary", true}},
                {{"TIN", "333333333"}, {"Name1", "C"}, {"OwnedFrom", QDate(2012, 1, 1)}, {"OwnedTo", QDate(2012, 12, 31)},
                 {"TotalShares", 99.0}, {"MntPaidPct", 100.0}, {"Void", true}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // 10 + 10 x 184/366 x 0.5 = 12.5136...
    const QStringList shown = TotalsShown(window, {"edShares", "edInterest", "edPoints"});
    // The rounding is done on the sum, for display. Interest comes from the first return alone and
    // the points from the second, so a return without a value adds nothing.
    EXPECT_EQ(shown, (QStringList{"12.51", "100.00", "2.50"}));
}

TEST_F(T98Window, WhileVerifysProgressShowsTheLinesAreNotRebuilt)
{
    AddReturns(kT98WindowRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "A"}, {"Desc1", "UNIT 1"}, {"OwnedFrom", QDate(2012, 1, 1)},
                 {"OwnedTo", QDate(2012, 1, 31)}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    TDataSet& row = window->Returns();
    // Shows that the lines are normally built, so the unchanged line further down is due to the
    // progress window.
    EXPECT_EQ(row.FieldByName(QStringLiteral("Description3")).AsString(), "UNIT 1");
    TfwProgress progress;
    // The global pointer is aimed at a local window and its former value kept. It must be put back
    // before this function ends, or it would point to a destroyed object.
    TfwProgress* const before = std::exchange(fwProgress, &progress);
    progress.show();
    row.Edit();
    row.FieldByName(QStringLiteral("Desc1")).SetAsString(QStringLiteral("UNIT 2"));
    // Only the description lines are held back. The days are still calculated, 31 for January 1 to
    // January 31.
    EXPECT_NE(row.FieldByName(QStringLiteral("Description3")).AsString(), "UNIT 2");
    EXPECT_EQ(row.FieldByName(QStringLiteral("DaysOccupied")).AsFloat(), 31);
    // Hiding the window does not rebuild anything by itself in this test. The next change of the
    // field does, and it uses the newest text, so "UNIT 3" appears.
    progress.hide();
    fwProgress = before;
    row.FieldByName(QStringLiteral("Desc1")).SetAsString(QStringLiteral("UNIT 3"));
    EXPECT_EQ(row.FieldByName(QStringLiteral("Description3")).AsString(), "UNIT 3");
    row.Cancel();
}
