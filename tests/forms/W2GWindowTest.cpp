// The W-2G window typed into with real keys: the wager type stored as its
// code and the wager as dollars, the two rules of its own after the
// correction mark, the wager type carried to the next winning, the wager's
// description, the winner through the recipient master without a second
// street, delivery point or account, its orders, lock and header.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "FormsTestSupport.h"
#include "forms/w2g/FmW2G.h"
#include "foundation/DBDateEdit.h"
#include "foundation/TxPanel.h"
#include "platform/RegSettings.h"

namespace {

// Names the form to the fixture and to the helpers that add and count its returns.
constexpr int kW2GRow = 28;

class W2GFormWindow : public OneFormWindowTest<kW2GRow> {
protected:
    // Puts one recipient into the shared master, for the lookup test. The bulk TIN result is
    // included so the test can follow it from the master into the return and through the save.
    void AddRecipientOfMaster()
    {
        TTable& master = FWDM->Recipient;
        master.Append();
        const std::pair<const char*, const char*> values[] = {
            {"TIN", "987654321"}, {"TINType", "SSN"},     {"Name1", "LUCKY WINNER"}, {"Street", "7 DICE RD"},
            {"City", "RENO"},     {"State", "NV"},        {"Zip", "89501"},          {"BulkTinResult", "1"}};
        for (const auto& [field, value] : values)
            master.FieldByName(QLatin1String(field)).SetAsString(QLatin1String(value));
        // Until the post the record is only a pending insert in the master table.
        master.Post();
    }
};

} // namespace

TEST_F(W2GFormWindow, AWinningTypedIntoItsBoxesStoresTheWagerTypesCodeAndTheWagerAsDollars)
{
    // With implied decimals, digits typed without a point end in cents: "120000" in box 1 is
    // stored as 1200. The wager amount does not follow the setting, so "100" stays 100 dollars.
    DesktopSettings().ImpliedDecimal = true;
    TFormTemplate* window = TypedReturn(QStringLiteral("RENO"), QStringLiteral("89501"));
    ASSERT_NE(window, nullptr);
    // Typed in lower case on purpose, as is the transaction number below, which must be stored as
    // "TRX 9".
    TypeInto(window, "coState", QStringLiteral("nv"));
    TypeInto(window, "edBox1", QStringLiteral("120000"));
    // The single letter selects Slots in the list, and the field receives its code 7, not the
    // text.
    TypeInto(window, "coBox3Type", QStringLiteral("s"));
    TypeInto(window, "edBox3Amount", QStringLiteral("100"));
    TypeInto(window, "dtBox4", QStringLiteral("06152012"));
    TypeInto(window, "edBox5", QStringLiteral("trx 9"));
    // Leaving the last box takes its text into the record before the description is read and the
    // save is started.
    Leave();
    EXPECT_EQ(Text(window, "WagerDescription"), "Slots 100.00");
    PressKeys(window, "muMainFileSaveChanges");
    // The setting is shared by the whole program. It goes back right after the save and before the
    // next ASSERT, which could end the test early.
    DesktopSettings().ImpliedDecimal = false;
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    const std::pair<const char*, const char*> stored[] = {
        {"Box1", "1200"}, {"Box3Type", "7"}, {"Box3Amount", "100"}, {"Box4", "6/15/2012"}, {"Box5", "TRX 9"}};
    for (const auto& [field, value] : stored)
        EXPECT_EQ(Stored(field), QStringList{QLatin1String(value)}) << field;
}

// The wager type, then the date won, right after the correction mark and
// before the TIN; a correction client is not spared them.
TEST_F(W2GFormWindow, ASaveNeedsTheWagerTypeThenTheDateWonRightAfterTheCorrectionMark)
{
    // Each case leaves out one thing or several, and the message shows which rule is asked first.
    // In the first, type, date and TIN are all missing and only the type is reported. In the
    // fourth the missing correction mark comes ahead of the missing type.
    struct TCase {
        bool Correction;
        bool Marked;
        const char* Type;
        bool Dated;
        const char* Tin;
        const char* Message;
        const char* Focus;
    } const cases[] = {
        {false, false, " ", false, "", "Type of wager required.", "coBox3Type"},
        {false, false, "4", false, "", "Date won required.", "dtBox4"},
        {false, false, "4", true, "", "If the taxpayer id is not available, select a TIN Type of N/A.", "edTIN"},
        {true, false, " ", false, "", "You must specify either a type \"G\" or type \"C\" correction.", "chCorrectedG"},
        {true, true, " ", true, "123456789", "Type of wager required.", "coBox3Type"},
        {true, true, "9", false, "123456789", "Date won required.", "dtBox4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Correction ? "correction " : "original ") + c.Type + (c.Dated ? " dated" : ""));
        TFormTemplate* window = OpenNewReturn(c.Correction);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        // Everything else the save requires is filled in first, so that the one message can only
        // come from what the case then changes.
        FillRequired(table, window->Form());
        // A single blank counts as no type chosen.
        table.FieldByName(QStringLiteral("Box3Type")).SetAsString(QLatin1String(c.Type));
        if (c.Dated)
            table.FieldByName(QStringLiteral("Box4")).SetAsDate(QDate(2012, 6, 15));
        else
            table.FieldByName(QStringLiteral("Box4")).Clear();
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QLatin1String(c.Tin));
        table.FieldByName(QStringLiteral("CorrectedG")).SetAsBoolean(c.Marked);
        // Drops anything said while the window opened, because the messages are compared as a
        // whole list below.
        prompter.Clear();
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        // A refused save leaves the insert pending with the typed values in place, and the focus
        // goes to the box that needs attention.
        EXPECT_EQ(table.State(), TDataSetState::Insert);
        EXPECT_EQ(prompter.Texts(), QStringList{QLatin1String(c.Message)});
        EXPECT_EQ(QApplication::focusWidget(), window->Control(QLatin1String(c.Focus)));
        EXPECT_EQ(Rows(kW2GRow), 0);
        // The pending insert is given up first, so the window closes with nothing left to save and
        // the next case starts from an empty table.
        table.Cancel();
        Close(window);
    }
}

TEST_F(W2GFormWindow, ANewWinningTakesTheWagerTypeOfTheLastSavedOneAndTheFirstOfTheHighestCounter)
{
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    // There is nothing to carry over yet, so the type starts empty instead of at the first entry
    // of the list.
    EXPECT_EQ(Text(window, "Box3Type"), "") << "no winning yet";
    window->Returns().Cancel();
    Close(window);

    // The two returns differ in type, so the result tells which was taken: "5" belongs to the one
    // added last.
    AddReturns(kW2GRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Box3Type", "2"}}, {{"TIN", "222222222"}, {"Box3Type", "5"}}});
    window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, "Box3Type"), "5");
    EXPECT_EQ(Text(window, "TINType"), "SSN");
    TTable& table = window->Returns();
    FillRequired(table, window->Form());
    // Both the type and the TIN type are changed from what the new return started with. After the
    // save the first has to carry over and the second has to fall back to SSN.
    table.FieldByName(QStringLiteral("Box3Type")).SetAsString(QStringLiteral("8"));
    table.FieldByName(QStringLiteral("Box4")).SetAsDate(QDate(2012, 3, 1));
    table.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // Started in the same window, so the type comes from the return just saved and not from the
    // ones on file when the window opened.
    Trigger(window, QStringLiteral("muMainFileNew"));
    EXPECT_EQ(Text(window, "Box3Type"), "8");
    EXPECT_EQ(Text(window, "TINType"), "SSN") << "the winner's TIN type is never carried";
    table.Cancel();
}

// Amounts are in ten-thousandths of a dollar, so 12345000 reads 1,234.50. An amount of zero or
// less leaves the name with its trailing blank, an empty code gives an empty text whatever the
// amount, and code 0 reads like code 1.
TEST(W2GWagerDescription, NamesTheTypeAndTheWagerInUsFormWithoutItsDollarSign)
{
    struct TCase {
        const char* Code;
        // The largest amount, 99999999 * 10000, is beyond 32 bits, so the field is 64 bits wide
        // and the factor carries LL. Its text would be "Other 99,999,999.00" and is cut to 15
        // characters, in the middle of the figure.
        qint64 Amount;
        const char* Text;
    } const cases[] = {
        {"7", 100 * 10000, "Slots 100.00"}, {"4", 0, "Lottery "},          {"1", 12345000, "Horses 1,234.50"},
        {"0", 10000, "Horses 1.00"},        {"", 10000, ""},                {"3", -10000, "Jai-alai "},
        {"9", 99999999 * 10000LL, "Other 99,999,99"}, // the field's 15 characters
    };
    for (const TCase& c : cases)
        EXPECT_EQ(W2GWagerDescription(QLatin1String(c.Code), c.Amount), QLatin1String(c.Text)) << c.Code;
}

// The W-2G table has no second street, delivery point or account: the
// master is written and read without them.
TEST_F(W2GFormWindow, TheWinnerGoesToTheMasterAndALookupWhileInsertingKeepsItsMatchThroughTheSave)
{
    AddRecipientOfMaster();
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    // Stands in for the user at the lookup dialog: it picks the first recipient, and returning
    // true accepts the choice.
    FWDM->RecipientLookup->OnExecute = [](TLookupDialog& dialog) {
        dialog.LookupTable().First();
        return true;
    };
    QTest::mouseDClick(window->Control(QStringLiteral("edTIN")), Qt::LeftButton);
    TTable& table = window->Returns();
    // Taking a recipient fills the new return without saving it, so the insert must still be open
    // here.
    ASSERT_EQ(table.State(), TDataSetState::Insert);
    EXPECT_EQ(Text(window, "Name1"), "LUCKY WINNER");
    EXPECT_EQ(Text(window, "BulkTinResult"), "1");
    table.FieldByName(QStringLiteral("Box3Type")).SetAsString(QStringLiteral("6"));
    table.FieldByName(QStringLiteral("Box4")).SetAsDate(QDate(2012, 4, 2));
    // The city is changed after the lookup, so the save has something new to write back to the
    // master.
    table.FieldByName(QStringLiteral("City")).SetAsString(QStringLiteral("SPARKS"));
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    ASSERT_EQ(table.State(), TDataSetState::Browse) << prompter.Texts().join(u'|').toStdString();
    // The result came with the recipient, and saving the return must not clear it.
    EXPECT_EQ(Stored("BulkTinResult"), QStringList{"1"});

    TTable& master = FWDM->Recipient;
    // The master is read again, so the checks see what the save wrote and not the record as it was
    // before.
    master.Refresh();
    // Still one record: the save updated the recipient with this TIN and did not add a second one.
    ASSERT_EQ(master.RecordCount(), 1);
    master.First();
    EXPECT_EQ(master.FieldByName(QStringLiteral("City")).AsString(), "SPARKS");
    EXPECT_EQ(master.FieldByName(QStringLiteral("Name1")).AsString(), "LUCKY WINNER");
}

TEST_F(W2GFormWindow, OrderByHasDateWonAndTransactionNoAccountOrZipAndOneMarkOnly)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // A null item means the entry is absent from this window's menu, not merely disabled.
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainOrderByAccount")), nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainOrderByZip")), nullptr);
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainToolsAssign")), nullptr);
    Trigger(window, QStringLiteral("muMainOrderByDateWon"));
    EXPECT_EQ(window->Returns().IndexName(), "IX_DATEWON");
    // The check marks are read after the menu has been opened. All its entries are gathered, so an
    // old mark left beside the new one would make the list too long.
    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    QStringList marked;
    for (QAction* item : window->findChild<QMenu*>(QStringLiteral("muMainOrderBy"))->actions())
        if (item->isChecked())
            marked << item->objectName();
    EXPECT_EQ(marked, QStringList{"muMainOrderByDateWon"});
    Trigger(window, QStringLiteral("muMainOrderByTransaction"));
    EXPECT_EQ(window->Returns().IndexName(), "IX_TRX");
    Close(window);
    // A deletion put off with deleteLater waits for the event loop. Delivering it here makes sure
    // the closed window is gone before its saved order is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(RegSettings().ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2G"), QString()), "IX_TRX");

    // An order this table lacks, left from another form's habits, opens in natural order.
    RegSettings settings;
    // Writes an index this table does not have under the same name the window reads its order
    // from.
    settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwW2G"), QStringLiteral("IX_ACCOUNT"));
    // Written out before the window opens, so that it reads this value and not the IX_TRX saved
    // above.
    settings.Flush();
    window = OpenRow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Returns().IndexName(), "IX_DEFAULT");
}

TEST_F(W2GFormWindow, TheLockMarksPlace29)
{
    // One more than the form's row, 28.
    ExpectLockMarksPlace(29);
}

TEST_F(W2GFormWindow, CaptionsAreBlackAndAPriorYearColoursTheYearItselfWithoutAnOmbBox)
{
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    for (const char* box : {"pnBox1", "pnTIN", "pnPayerInformation"}) {
        auto* panel = window->Control<TTaxPanel>(QLatin1String(box));
        ASSERT_NE(panel, nullptr) << box;
        EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(Qt::black)) << box;
        EXPECT_EQ(panel->BorderColor(), QColor(Qt::black)) << box;
    }
    auto* year = window->Control<QLabel>(QStringLiteral("lbTaxYear"));
    auto* omb = window->Control<TTaxPanel>(QStringLiteral("pnOMBInformation"));
    ASSERT_NE(year, nullptr);
    // The change is made in the stored client while the window stays open, so the header shows it
    // only after RefreshFilerHeader. The same holds for the changes further down.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2011"));
    window->RefreshFilerHeader();
    EXPECT_EQ(year->text(), "2011");
    // A label paints its palette's background only when this flag is set, so the colour alone
    // would not prove that the year is highlighted.
    EXPECT_TRUE(year->autoFillBackground());
    EXPECT_EQ(year->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(year->toolTip().isEmpty(), false);
    // The OMB box stays white: on this form the warning is on the year and not on the box.
    EXPECT_EQ(omb->Color(), QColor(Qt::white));
    // Back in the current year the highlight must go away again, and not just be absent in a
    // window opened afresh.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2012"));
    window->RefreshFilerHeader();
    EXPECT_FALSE(year->autoFillBackground());
    // The payer's block of three or four lines in 9 points.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME CASINO"));
    // The second name and second street are emptied so that they add no line and the block stays
    // short enough for the larger type.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), QString());
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Street1"), QStringLiteral("1 STRIP BLVD"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Street2"), QString());
    window->RefreshFilerHeader();
    auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    ASSERT_NE(memo, nullptr);
    // A text without any line break is one line, hence the added one.
    const int lines = int(memo->toPlainText().count(u'\n')) + 1;
    ASSERT_TRUE(lines == 3 || lines == 4) << memo->toPlainText().toStdString();
    EXPECT_EQ(memo->font().pointSize(), 9);
}

TEST_F(W2GFormWindow, ThePayersStateIdFollowsBox13)
{
    // Stored before the window opens. California gets no id yet, so the two states give different
    // results.
    StoreStateId(QStringLiteral("NV"), QStringLiteral("NV-778899"));
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    window->Returns().FieldByName(QStringLiteral("Box13")).SetAsString(QStringLiteral("NV"));
    EXPECT_EQ(Text(window, "PayerStateID"), "NV-778899");
    // A state without an id has to empty the field. Otherwise Nevada's number would stay on a
    // return for California.
    window->Returns().FieldByName(QStringLiteral("Box13")).SetAsString(QStringLiteral("CA"));
    EXPECT_EQ(Text(window, "PayerStateID"), "");
    // The client's ids edited through the payer block: the open return shows the new one.
    StoreStateId(QStringLiteral("CA"), QStringLiteral("CA-1"));
    // Box 13 does not change this time, so the refresh itself has to look the id up again.
    window->RefreshFilerHeader();
    EXPECT_EQ(Text(window, "PayerStateID"), "CA-1");
    window->Returns().Cancel();
}

// A foreign winner needs no state; a TIN already on file asks, and each answer does its part.
TEST_F(W2GFormWindow, AForeignWinnerSavesWithoutAStateAndATinOnFileAsksFirst)
{
    // The TIN already on file for the last three cases. It is also the one return that remains
    // when a case has been cleaned up.
    AddReturns(kW2GRow, QStringLiteral("ACME"), {{{"TIN", "555667777"}, {"Box3Type", "1"}}});
    // The first two cases differ in the foreign mark: with it an empty state is saved, without it
    // the state is required. The other three answer the question about the duplicate: No keeps the
    // insert open for correction, Abort drops it, and Yes adds a second return with the same TIN.
    struct TCase {
        bool Foreign;
        const char* State;
        const char* Tin;
        int Answer;          // to the duplicate TIN's question; 0: none asked
        const char* Message; // the last text shown; empty: none
        TDataSetState After;
        int RowsAfter;
    } const cases[] = {
        {true, "", "123456789", 0, "", TDataSetState::Browse, 2},
        {false, "", "123456780", 0, "Field \"State\" requires input.", TDataSetState::Insert, 1},
        {false, "NV", "555667777", idNo,
         "Correct the taxpayer id or cancel your changes by depressing the ESC key.", TDataSetState::Insert, 1},
        {false, "NV", "555667777", idAbort, "Insert aborted at the user's request.", TDataSetState::Browse, 1},
        {false, "NV", "555667777", idYes, "Taxpayer ID \"555667777\" is already on file!\r\n\r\nOkay to post?",
         TDataSetState::Browse, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tin) + (c.Foreign ? " foreign" : "") + " " + std::to_string(c.Answer));
        TFormTemplate* window = OpenNewReturn(false);
        ASSERT_NE(window, nullptr);
        TTable& table = window->Returns();
        // Fills in a complete return first. The state is then overwritten, and in the first two
        // cases emptied again.
        FillRequired(table, window->Form());
        table.FieldByName(QStringLiteral("TIN")).SetAsString(QLatin1String(c.Tin));
        table.FieldByName(QStringLiteral("Foreign")).SetAsBoolean(c.Foreign);
        table.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(c.State));
        prompter.Clear();
        // An answer is prepared only where a question is expected.
        if (c.Answer)
            prompter.Answer(c.Answer);
        Trigger(window, QStringLiteral("muMainFileSaveChanges"));
        EXPECT_EQ(table.State(), c.After);
        // Only the last text is compared, because after No and Abort a further message follows the
        // question. After Yes the question itself is the last.
        EXPECT_EQ(prompter.Texts().isEmpty() ? QString() : prompter.Texts().back(), QLatin1String(c.Message));
        EXPECT_EQ(Rows(kW2GRow), c.RowsAfter);
        // Abort and a successful save have already ended the insert, so only a refused one is left
        // to cancel.
        if (table.State() != TDataSetState::Browse)
            table.Cancel();
        if (c.RowsAfter == 2) { // back to the one return on file
            // The return just added is the last one, so deleting there keeps the original. Every
            // case can then count from one.
            table.Last();
            table.Delete();
        }
        Close(window);
    }
}

// The calendar lists years from 1994, an earlier date typed is kept, and none after 2013 is taken.
TEST_F(W2GFormWindow, TheDateWonsCalendarStartsIn1994AndNoDateAfter2013IsTaken)
{
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    auto* date = window->Control<TDBDateEdit>(QStringLiteral("dtBox4"));
    ASSERT_NE(date, nullptr);
    // These limits bound what can be picked in the calendar. Typed dates are checked apart from
    // them: 1990 lies before the first and is still accepted.
    EXPECT_EQ(date->Calendar()->minimumDate(), QDate(1994, 1, 1));
    EXPECT_EQ(date->Calendar()->maximumDate(), QDate(2013, 12, 31));
    // The last two entries belong together. 12/31/2013 is the latest date accepted, and after the
    // attempt at 01/01/2014 the field has to show that same date.
    const std::pair<const char*, QDate> typed[] = {
        {"06151990", QDate(1990, 6, 15)}, {"12312013", QDate(2013, 12, 31)}, {"01012014", QDate(2013, 12, 31)}};
    for (const auto& [keys, stored] : typed) {
        TypeInto(window, "dtBox4", QLatin1String(keys));
        // The typed digits reach the field once the box is left.
        Leave();
        EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Box4")).AsDate(), stored) << keys;
    }
    window->Returns().Cancel();
}

// Letters typed while searching by the date won leave the dialog on its row, unsaid.
TEST_F(W2GFormWindow, LocateByDateWonTakesTypedLettersWithoutAMessage)
{
    AddReturns(kW2GRow, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"Box4", QDate(2012, 2, 1)}},
                {{"TIN", "222222222"}, {"Name1", "BRAVO"}, {"Box4", QDate(2012, 5, 1)}}});
    TFormTemplate* window = OpenRow();
    ASSERT_NE(window, nullptr);
    // Locate searches by the table's current order, so the date index has to be chosen before the
    // dialog opens.
    window->Returns().SetIndexName(QStringLiteral("IX_DATEWON"));
    QString shown;
    window->LocateDialog->OnExecute = [&](TLookupDialog& dialog) {
        // Starts from a row that is not the first.
        dialog.LookupTable().Last();
        dialog.SearchEdit->setText(QStringLiteral("abc"));
        // Setting the text from code does not send textEdited, which Qt emits only for a user's
        // typing. It is sent by hand so that the dialog's search runs.
        emit dialog.SearchEdit->textEdited(QStringLiteral("abc"));
        // Read while the dialog is still open. A name here means the lookup table is on a real row
        // after the letters that are no date.
        shown = dialog.LookupTable().FieldByName(QStringLiteral("Name1")).AsString();
        return true;
    };
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFileLocate"));
    // "abc" cannot be turned into a date, and the attempt must not bring up an error message at
    // each key.
    EXPECT_EQ(prompter.Count(), 0) << prompter.Texts().join(u'|').toStdString();
    EXPECT_FALSE(shown.isEmpty());
}

// Foreign hides the state and ZIP boxes and gives the city the street's width; no
// delivery-point box to hatch.
TEST_F(W2GFormWindow, ForeignTurnsTheCityIntoTheForeignLine)
{
    TFormTemplate* window = OpenNewReturn(false);
    ASSERT_NE(window, nullptr);
    // Checked first, since the hiding below must work on a form without this box.
    EXPECT_EQ(window->Control(QStringLiteral("pnDP")), nullptr);
    QWidget* city = window->Control(QStringLiteral("pnCity"));
    QWidget* street = window->Control(QStringLiteral("pnStreetAddress"));
    ASSERT_NE(city, nullptr);
    ASSERT_NE(street, nullptr);
    // The click is aimed near the top left corner, where the check mark is. The centre of a wide
    // check box can lie beyond its text, where a click does nothing.
    QTest::mouseClick(window->Control(QStringLiteral("chForeign")), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    for (const char* box : {"pnState", "pnZipCode", "pnZipExt"})
        EXPECT_FALSE(window->Control(QLatin1String(box))->isVisible()) << box;
    // The city box has to grow into the space of the hidden ones, so its width is compared with
    // the street's and not with a fixed number.
    EXPECT_EQ(city->width(), street->width());
    window->Returns().Cancel();
}
