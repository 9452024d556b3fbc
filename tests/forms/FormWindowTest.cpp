// The template window driven as the preparer drives it: its menus in the bar,
// shortcuts after their menu's enabling, the keys, closing, Totals on a
// locked form, the entry controls and the window's last steps.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/StrTable.h"
#include "forms/k/fmK.h"
#include "forms/misc/fmMISC.h"
#include "foundation/TxPanel.h"
#include "foundation/wwDBUCEdit.h"
#include "platform/PdfPrinter.h"
#include "platform/RegSettings.h"
#include "foundation/ToolButton.h"

namespace {

// Looks for a menu by object name. Two open form windows have menus of the same names, so this
// tells that some window's menu is there, not whose.
bool BarHoldsMenu(TFakeMainWindow& main, const QString& name)
{
    for (QAction* action : main.Bar()->actions())
        if (action->objectName() == name)
            return true;
    return false;
}

void LockForm(FrameWindowTest&, int row)
{
    LockFormOfAcme(row);
}

// A window whose record order cannot be written.
class TUnwritableOrderWindow : public TFormTemplate {
public:
    TUnwritableOrderWindow() : TFormTemplate(MiscDescription()) {}
    // Stands in for a settings store that fails, so that a test can watch what closing still does
    // after the exception.
    void SaveOrder() override { throw std::runtime_error("settings store unavailable"); }
};

} // namespace

using FormWindow = FormWindowTest;

TEST_F(FormWindow, MenusStandInTheBarOnlyWhileTheWindowIsActive)
{
    TFormTemplate* misc = OpenForm(0);
    ASSERT_NE(misc, nullptr);
    for (const char* name : {"muMainFile", "muMainOrderBy", "muMainSecurity", "muMainTools"})
        EXPECT_TRUE(BarHoldsMenu(*main, QLatin1String(name))) << name;
    TFormTemplate* other = OpenForm(2);
    ASSERT_NE(other, nullptr);
    // Both windows have a menu of each name, so the menu's own action is counted here: the first
    // window's must be gone and the second's there exactly once.
    EXPECT_EQ(main->Bar()->actions().count(misc->WindowMenus().front()->menuAction()), 0);
    EXPECT_EQ(main->Bar()->actions().count(other->WindowMenus().front()->menuAction()), 1);
    // Leaves the frame with no active window though both are still open. The menus must go on
    // deactivation, not only on closing.
    main->MdiArea()->setActiveSubWindow(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(BarHoldsMenu(*main, QStringLiteral("muMainFile")));
    Activate(misc);
    EXPECT_TRUE(BarHoldsMenu(*main, QStringLiteral("muMainFile")));
    Close(misc);
    Close(other);
    EXPECT_FALSE(BarHoldsMenu(*main, QStringLiteral("muMainFile")));
}

TEST_F(FormWindow, ShortcutRunsItsMenusEnablingAndSkipsADisabledItem)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}}});
    LockForm(*this, 0);
    // With the question switched off, the row that stays below was kept by the lock and not by an
    // unanswered prompt.
    DesktopSettings().ConfirmDeletes = false;
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Returns().ReadOnly());
    // No menu has been opened, so the shortcut itself must bring the items up to date. On the
    // read-only form it finds Delete disabled and does nothing, while Locate, which changes no
    // data, stays enabled.
    Press(window, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Rows(0), 1);
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileDelete"))->isEnabled());
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileNew"))->isEnabled());
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileLocate"))->isEnabled());
    Close(window);

    // With a 0 in each place the form is no longer locked. The window is opened again after the
    // change, and the same key now deletes the row.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), QString(64, u'0'));
    window = OpenForm(0);
    prompter.Clear();
    Press(window, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Rows(0), 0);
    EXPECT_EQ(prompter.Count(), 0); // deletes are not confirmed
}

TEST_F(FormWindow, FileMenuFollowsStateAndSettings)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"Name1", "ONE"}}});
    // With L the Customize item is hidden, and with G, set further down, it is shown. The setting
    // takes effect when the menu is next shown, so each change is followed by ShowMenu().
    PrinterSettings().ConfigLGD = u'L';
    TFormTemplate* window = OpenForm(0);
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileCustomize"))->isVisible());
    EXPECT_EQ(window->MenuItem(QStringLiteral("muMainFileClient"))->text(), "Edit Filer \"ACME\"");
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"))->isEnabled());
    // While a row is edited, Save is enabled and Totals is not, and the Zip order is disabled too.
    window->Returns().Edit();
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileSaveChanges"))->isEnabled());
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileTotals"))->isEnabled());
    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainOrderByZip"))->isEnabled());
    window->Returns().Cancel();
    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainOrderBySequence"))->isChecked());
    PrinterSettings().ConfigLGD = u'G';
    ShowMenu(window, QStringLiteral("muMainFile"));
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileCustomize"))->isVisible());
    // The other forms need the client's CFSP for that report.
    TFormTemplate* k = OpenForm(3);
    ShowMenu(k, QStringLiteral("muMainFile"));
    EXPECT_FALSE(k->MenuItem(QStringLiteral("muMainFileCFSPExceptionReport"))->isEnabled());
    EXPECT_EQ(k->MenuItem(QStringLiteral("muMainOrderByRecipientName"))->text(), "Payee Name");
    // A null here means that this form has no such item at all, unlike the 1099-MISC, where the
    // item exists and is hidden or shown.
    EXPECT_EQ(k->MenuItem(QStringLiteral("muMainFileCustomize")), nullptr);
}

TEST_F(FormWindow, PageKeysPostAnEditAndLeaveANewRowAlone)
{
    // Both rows carry enough fields for the save to be accepted; a refused one would keep the
    // window on the first row.
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ONE"}, {"Street", "1 A ST"}, {"State", "NY"}, {"TINType", "SSN"}},
                {{"TIN", "222222222"}, {"Name1", "TWO"}, {"Street", "2 B ST"}, {"State", "NY"}, {"TINType", "SSN"}}});
    TFormTemplate* window = OpenForm(0);
    TTable& table = window->Returns();
    table.First();
    table.Edit();
    table.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("ONE EDITED"));
    // The key saves the edit before it moves: the window stands on TWO in browse state, and going
    // back finds ONE EDITED stored.
    Press(window, Qt::Key_PageDown);
    EXPECT_EQ(table.State(), TDataSetState::Browse);
    EXPECT_EQ(table.FieldByName(QStringLiteral("Name1")).AsString(), "TWO");
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("Name1")).AsString(), "ONE EDITED");
    Trigger(window, QStringLiteral("muMainFileNew"));
    // On a new row the page key neither saves nor moves. The row stays open, and the table still
    // holds two.
    Press(window, Qt::Key_PageUp);
    EXPECT_EQ(table.State(), TDataSetState::Insert);
    EXPECT_EQ(Rows(0), 2);
}

TEST_F(FormWindow, EscCancelsAnUntouchedRowWithoutAsking)
{
    TFormTemplate* window = OpenForm(0);
    prompter.Clear();
    Trigger(window, QStringLiteral("muMainFileNew"));
    // The row has only what the program filled in, so it is dropped without a question. Once a
    // field is set, as below, the same key asks first.
    Press(window, Qt::Key_Escape);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(prompter.Count(), 0);
    Trigger(window, QStringLiteral("muMainFileNew"));
    window->Returns().FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("N/A"));
    // No keeps the row open with its change; the Yes further down drops it.
    prompter.Answer(idNo);
    Press(window, Qt::Key_Escape);
    EXPECT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text, "Changes have been made!\r\nOkay to cancel?");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    // Yes cancels; Esc while browsing closes the window.
    prompter.Answer(idYes);
    Press(window, Qt::Key_Escape);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    // With no row open, the same key closes the window. The events are processed before the frame
    // is asked for it.
    Press(window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->FormWindowOfRow(0), nullptr);
}

TEST_F(FormWindow, SaveWithAutoInsertOpensTheNextRowAndARefusalClearsTheFlag)
{
    DesktopSettings().AutoInsert = true;
    TFormTemplate* window = OpenForm(0);
    Trigger(window, QStringLiteral("muMainFileNew"));
    FillRequired(window->Returns());
    Trigger(window, QStringLiteral("muMainFileSaveChanges"));
    // The first row is stored and a second one is already open, which is why the state is Insert
    // after a successful save.
    EXPECT_EQ(Rows(0), 1);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_FALSE(window->State().SaveAndInsert);
    // A refused save keeps the row open and the flag clear.
    window->Returns().FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("333333333"));
    // The handler is called directly so that the EAbort reaches the test. The new row has little
    // more than a TIN and is refused; were the flag left set, a later save could open another row
    // unasked.
    EXPECT_THROW(window->muMainFileSaveChangesClick(), EAbort);
    EXPECT_FALSE(window->State().SaveAndInsert);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(Rows(0), 1);
}

TEST_F(FormWindow, CloseIsRefusedSilentlyWhileBusy)
{
    TFormTemplate* window = OpenForm(0);
    prompter.Clear();
    // Makes the window believe that a print is running. The new row opened next gives the close
    // something to ask about, so no prompt shows that the busy test comes first.
    window->PrintRun().Printing = true;
    window->Returns().Insert();
    Close(window);
    EXPECT_EQ(main->FormWindowOfRow(0), window);
    EXPECT_EQ(prompter.Count(), 0);
    window->PrintRun().Printing = false;
    prompter.Answer(idYes);
    Close(window);
    EXPECT_EQ(main->FormWindowOfRow(0), nullptr);
    // The row that was open at the close was not stored.
    EXPECT_EQ(Rows(0), 0);
}

TEST_F(FormWindow, TotalsOnALockedFormStoreNothingAndLeaveItReadOnly)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Rents", qint64(12345)}}, {{"TIN", "222222222"}, {"Rents", qint64(10000)}}});
    LockForm(*this, 0);
    PrinterSettings().ConfigLGD = u'G';
    PrinterSettings().GDIReport = PdfPrinterName; // the screen print's printer
    TFormTemplate* window = OpenForm(0);
    // Stands on the last row, and its Counter is kept to check below that the window comes back to
    // the same row after the totals.
    window->Returns().Last();
    const int current = window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger();
    int shownRents = -1;
    QString label;
    prompter.SetResponder([&](const TPromptRequest& request) {
        // The total can be read only while its message is open, so it is taken inside the
        // responder: 12345 and 10000 give 22345. The Yes to the next question leads on to the
        // print dialog, where the record label is read.
        if (request.Kind == TPromptKind::InfoAt) {
            shownRents = int(window->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency());
            return int(idOK);
        }
        return int(idYes);
    });
    prompter.OnDialog([&](QDialog&) {
        label = window->Control<QLabel>(QStringLiteral("lbRecNo"))->text();
        return int(QDialog::Rejected);
    });
    Trigger(window, QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(shownRents, 22345);
    EXPECT_EQ(label, "Total Records = 2");
    EXPECT_EQ(Rows(0), 2);
    // Showing the totals must have lifted nothing for good: the form is read-only again, in browse
    // state, with the same two rows and the running total back at 0.
    EXPECT_TRUE(window->Returns().ReadOnly());
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), current);
    EXPECT_EQ(window->PrintRun().FederalTotal, 0);
}

// The count boxes: 1099-K's transactions, 1099-B's quantity sold, 1099-CAP's shares exchanged.
struct TCountTotalsCase {
    int Row;
    const char* Field;
    const char* Box;
};
// The box is not always named after its field: Shares is shown in edBox3. Each case therefore
// names both.
constexpr TCountTotalsCase kCountTotalsCases[] = {
    {3, "NumTrx", "edNumTrx"}, {7, "QtySold", "edQtySold"}, {9, "Shares", "edBox3"}};

TEST_F(FormWindow, TheTransactionCountOfTheTotalsIsNotCutAtTwoBillion)
{
    for (const TCountTotalsCase& c : kCountTotalsCases) {
        SCOPED_TRACE(c.Field);
        // Three counts of nine digits pass 2^31.
        AddReturns(c.Row, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {c.Field, 999'999'999}},
                                                   {{"TIN", "222222222"}, {c.Field, 999'999'999}},
                                                   {{"TIN", "333333333"}, {c.Field, 500'000'002}}});
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        auto* box = window->Control<QLineEdit>(QLatin1String(c.Box));
        ASSERT_NE(box, nullptr);
        QString shown;
        // Reads the box while the totals message is open, since afterwards it shows the current
        // row again.
        prompter.SetResponder([&](const TPromptRequest& request) {
            if (request.Kind != TPromptKind::InfoAt)
                return int(idNo); // no screen print
            shown = box->text();
            return int(idOK);
        });
        window->MenuItem(QStringLiteral("muMainFileTotals"))->trigger();
        // 999999999 twice and 500000002 make 2500000000, above the largest signed 32-bit number,
        // 2147483647. Neither a cut nor a negative value may appear.
        EXPECT_EQ(shown, "2500000000");
        EXPECT_EQ(window->PrintRun().FormCount, 3);
        EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        EXPECT_EQ(Rows(c.Row), 3);
        EXPECT_EQ(box->text(), window->Returns().FieldByName(QLatin1String(c.Field)).AsString()); // the row shown again

        // Within 32 bits the box shows its field.
        window->Returns().Last();
        // Removing the last row leaves 999999999 twice, 1999999998, which fits into 32 bits. Both
        // ways of showing the count are thus tried on one window.
        window->Returns().Delete();
        window->MenuItem(QStringLiteral("muMainFileTotals"))->trigger();
        EXPECT_EQ(shown, "1999999998");
        Close(window);
    }
}

TEST_F(FormWindow, TheToolBarsPrintButtonRunsAfterASaveByKeyClosedItsMenu)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"Name1", "ONE"}, {"Street", "1 A ST"}, {"State", "NY"}, {"TINType", "SSN"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->Returns().Edit();
    Press(window, Qt::Key_F8); // the File menu's enabling runs while editing, then the save
    ASSERT_EQ(window->Returns().State(), TDataSetState::Browse);
    // The enabling that F8 set off was worked out while the row was still being edited. After the
    // save the button must follow the browse state instead.
    ASSERT_TRUE(main->Button(TFormButton::PrintForms)->isEnabled());
    prompter.OnDialog([](QDialog&) { return int(QDialog::Rejected); });
    main->Button(TFormButton::PrintForms)->click();
    // One dialog proves that the click reached the print; its answer, Rejected, ends it there.
    EXPECT_EQ(prompter.Dialogs().size(), 1);
}

TEST_F(FormWindow, LastStepsRunWhenTheOrderCannotBeWritten)
{
    RegisterFormWindowClass(0, [] { return new TUnwritableOrderWindow; });
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // Shows that the handler was there before the close, so that its absence afterwards means
    // something.
    EXPECT_TRUE(main->Button(TFormButton::New)->HasClickHandler());
    // SaveOrder() throws during this close. The window must still leave the frame, take its
    // handlers off the tool bar and its menus out of the bar.
    Close(window);
    EXPECT_EQ(main->FormWindowOfRow(0), nullptr);
    EXPECT_FALSE(main->Button(TFormButton::New)->HasClickHandler());
    EXPECT_FALSE(BarHoldsMenu(*main, QStringLiteral("muMainFile")));
}

TEST_F(FormWindow, AStoredOrderThatIsNoIndexFallsBackToTheNaturalOrder)
{
    {
        RegSettings settings;
        // Stored in small letters on purpose: the window must find the index IX_ZIP whatever the
        // case. The settings object is gone at the end of the block, before the window reads the
        // value.
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwMISC"), QStringLiteral("ix_zip"));
    }
    TFormTemplate* window = OpenForm(0);
    EXPECT_EQ(window->Returns().IndexName(), "IX_ZIP");
    Close(window);
    {
        RegSettings settings;
        // Written after the first window has closed, because closing saves that window's own order
        // and could overwrite it.
        settings.WriteString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwMISC"), QStringLiteral("IX_NOSUCH"));
    }
    window = OpenForm(0);
    EXPECT_EQ(window->Returns().IndexName(), "IX_DEFAULT");
}

TEST_F(FormWindow, ForeignRowsReshapeTheAddressWithoutAClick)
{
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "111111111"}, {"City", "ALBANY"}},
                {{"TIN", "222222222"}, {"Foreign", true}, {"Street3", "TORONTO ON CANADA"}}});
    TFormTemplate* window = OpenForm(0);
    auto* city = window->Control<QLineEdit>(QStringLiteral("edCity"));
    window->Returns().First();
    EXPECT_FALSE(window->Control(QStringLiteral("pnState"))->isHidden());
    EXPECT_EQ(city->text(), "ALBANY");
    window->Returns().Next();
    // Scrolling alone changes the layout. For a foreign row the state box goes, and the city box
    // shows Street3 under another caption, so one control stands for two fields in turn.
    EXPECT_TRUE(window->Control(QStringLiteral("pnState"))->isHidden());
    EXPECT_EQ(city->text(), "TORONTO ON CANADA");
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnCity"))->Caption(), LoadStr(510));
    // F6 in the City box edits the row and flips the layout back.
    city->setFocus();
    // The key acts on the box with the focus, hence the setFocus() before it. It starts an edit
    // and turns Foreign off, and the state box comes back.
    Press(window, Qt::Key_F6);
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    EXPECT_FALSE(window->Returns().FieldByName(QStringLiteral("Foreign")).AsBoolean());
    EXPECT_FALSE(window->Control(QStringLiteral("pnState"))->isHidden());
}

TEST_F(FormWindow, UserMarksExcludeEachOtherAndScrollingChangesNothing)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), true);
    // Both marks are stored as true, which the user's own clicks would not allow. The check after
    // opening shows that merely loading such a row clears neither.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}, {"CorrectedG", true}, {"CorrectedC", true}}});
    TFormTemplate* window = OpenForm(0);
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("CorrectedC")).AsBoolean());
    window->Returns().Edit();
    auto* g = window->Control<QCheckBox>(QStringLiteral("chCorrectedG"));
    ASSERT_TRUE(g->isEnabled());
    // The box is already on, so one click could only turn it off. The second click turns it on as
    // a user would, and that is what clears the other mark.
    g->click(); // off
    g->click(); // on again: C goes
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("CorrectedG")).AsBoolean());
    EXPECT_FALSE(window->Returns().FieldByName(QStringLiteral("CorrectedC")).AsBoolean());
    window->Returns().Cancel();
    // 1099-K's transaction types exclude each other with no enabled test.
    TFormTemplate* k = OpenForm(3);
    // A new row, so that the two type boxes can be clicked without an edit being started first.
    Trigger(k, QStringLiteral("muMainFileNew"));
    k->Control<QCheckBox>(QStringLiteral("chPC"))->click();
    k->Control<QCheckBox>(QStringLiteral("chTP"))->click();
    EXPECT_TRUE(k->Returns().FieldByName(QStringLiteral("TypeTP")).AsBoolean());
    EXPECT_FALSE(k->Returns().FieldByName(QStringLiteral("TypePC")).AsBoolean());
}

TEST_F(FormWindow, PayerBlockStartsLowerWhenShortAndShrinksWhenLong)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name1"), QStringLiteral("ACME PAYER"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Street1"), QStringLiteral("1 MAIN ST"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("City"), QStringLiteral("ALBANY"));
    TFormTemplate* window = OpenForm(2);
    QStringList lines = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"))->toPlainText().split(u'\n');
    // Three lines of text, for name, street and city, with an empty one put before them so that a
    // short block starts lower. With a second name and a second street there are five lines, and
    // the empty one goes.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.front().isEmpty());
    Close(window);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Name2"), QStringLiteral("DBA ACME"));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Street2"), QStringLiteral("SUITE 5"));
    window = OpenForm(2);
    lines = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"))->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.front(), "ACME PAYER");
    EXPECT_EQ(window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"))->font().pointSize(), 9);
    Close(window);
    // The 1099-MISC block keeps no smaller size of its own: it shrinks until all five lines stand.
    window = OpenForm(0);
    QPlainTextEdit* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    // Five times the line spacing must fit into the height of the memo. The document margin
    // checked next has to be 0, because it would take room that this sum does not count.
    EXPECT_LE(QFontMetrics(memo->font()).lineSpacing() * 5, memo->contentsRect().height());
    EXPECT_EQ(memo->document()->documentMargin(), 0);
}

TEST_F(FormWindow, AClickInThePayerBlockOrOnTheTelephoneEditsTheFiler)
{
    TFormTemplate* window = OpenForm(0);
    auto* memo = window->Control<QPlainTextEdit>(QStringLiteral("memoClientInformation"));
    ASSERT_NE(memo, nullptr);
    // The mouse lands on the memo's viewport, not on the memo itself.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->ClientRegisterOpened, 1);
    QTest::mouseClick(window->Control<QLabel>(QStringLiteral("lbTelephone")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The counter runs on from the first click, so 2 means that the telephone opened the register
    // once.
    EXPECT_EQ(main->ClientRegisterOpened, 2);
}

TEST_F(FormWindow, PriorYearClientShowsItsYearOnYellow)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("TaxYear"), QStringLiteral("2011"));
    TFormTemplate* window = OpenForm(0);
    EXPECT_EQ(window->Control<QLabel>(QStringLiteral("lbTaxYear"))->text(), "2011");
    // The panel is yellow when the client's year, 2011 here, is not the program's own.
    EXPECT_EQ(window->Control<TTaxPanel>(QStringLiteral("pnOMBInformation"))->Color(), QColor(Qt::yellow));
}

TEST_F(FormWindow, ModeIconFollowsStateTotalsAndPassword)
{
    EXPECT_EQ(ModeIconId(TDataSetState::Browse, false, false), 14);
    EXPECT_EQ(ModeIconId(TDataSetState::Insert, false, false), 15);
    EXPECT_EQ(ModeIconId(TDataSetState::Edit, false, false), 16);
    EXPECT_EQ(ModeIconId(TDataSetState::Insert, true, false), 17);
    EXPECT_EQ(ModeIconId(TDataSetState::Browse, false, true), 30);
    // The numbers under the last flag are no fixed distance from the plain ones: Insert goes from
    // 15 to 32 and Edit from 16 to 31, so new row and edit change places. They cannot be worked
    // out by adding a constant.
    EXPECT_EQ(ModeIconId(TDataSetState::Insert, false, true), 32);
    EXPECT_EQ(ModeIconId(TDataSetState::Edit, false, true), 31);
    EXPECT_EQ(ModeIconId(TDataSetState::Insert, true, true), 33);
    EXPECT_NE(ModeIconPicture(14).toImage(), ModeIconPicture(30).toImage());
}

TEST_F(FormWindow, MonthsAgainstGrossTurnRedBeyondHalfACent)
{
    // Amounts are in ten-thousandths of a dollar, so 1000000 is $100.00 and half a cent is 50. A
    // difference of 50 still passes and 51 does not, above the gross or below it.
    EXPECT_FALSE(MonthsDifferFromGross(1000000, 1000050));
    EXPECT_TRUE(MonthsDifferFromGross(1000000, 1000051));
    EXPECT_TRUE(MonthsDifferFromGross(1000000, 999949));
    TFormTemplate* window = OpenForm(3);
    auto* checkSum = window->Control<QLabel>(QStringLiteral("pnCheckSum"));
    EXPECT_EQ(checkSum->text(), "$0.00");
    Trigger(window, QStringLiteral("muMainFileNew"));
    window->Returns().FieldByName(QStringLiteral("Gross")).SetAsCurrency(1000000);
    window->Returns().FieldByName(QStringLiteral("Jan")).SetAsCurrency(600000);
    // January alone is 600000 against a gross of 1000000. February's 400000 closes the gap, and
    // the label turns black with no save in between: it follows the fields as they are set.
    EXPECT_EQ(checkSum->palette().color(QPalette::WindowText), QColor(Qt::red));
    window->Returns().FieldByName(QStringLiteral("Feb")).SetAsCurrency(400000);
    EXPECT_EQ(checkSum->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(checkSum->text(), "$100.00");
}

TEST_F(FormWindow, FilerKindIsRequiredOf1099KFilers)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KPSE"), false); // a new client is a PSE
    TFormTemplate* window = OpenForm(3);
    auto* k = qobject_cast<TfwK*>(window);
    ASSERT_NE(k, nullptr);
    prompter.Clear();
    EXPECT_FALSE(k->CheckFilerKind());
    // The refusal must come with exactly one message; the one after the prompter was cleared is
    // the check's own.
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Text,
              "You must identify the Filer as either a PSE, EPF, or TPP.\r\n\r\nSee Edit Filer \"ACME\" on the 'File' menu.");
    SetClientField(QStringLiteral("ACME"), QStringLiteral("T99KPSE"), true);
    // The check reads the client anew at each call, so the window need not be opened again. The
    // header does not follow by itself, which is why it is refreshed before its label is read.
    EXPECT_TRUE(k->CheckFilerKind());
    window->RefreshFilerHeader();
    EXPECT_TRUE(window->Control<QLabel>(QStringLiteral("lbPayerFederalId"))->text().endsWith(" (PSE)"));
    EXPECT_FALSE(window->Control(QStringLiteral("edPSEName"))->isEnabled());
}

TEST_F(FormWindow, OnlyNameAndAddressBoxesCapitalise)
{
    // Set before the window opens, because the boxes take the option over when the window is
    // shown.
    DesktopSettings().CapitalizeFirst = true;
    TFormTemplate* window = OpenForm(0); // showing the window applies the edit options
    EXPECT_TRUE(window->Control<TwwDBUCEdit>(QStringLiteral("edName1"))->CapitalizeFirst());
    EXPECT_TRUE(window->Control<TwwDBUCEdit>(QStringLiteral("edCity"))->CapitalizeFirst());
    EXPECT_FALSE(window->Control<TwwDBUCEdit>(QStringLiteral("edTIN"))->CapitalizeFirst());
    EXPECT_FALSE(window->Control<TwwDBUCEdit>(QStringLiteral("edEmail"))->CapitalizeFirst());
    EXPECT_FALSE(window->Control<TwwDBUCEdit>(QStringLiteral("edRents"))->CapitalizeFirst());
}

TEST_F(FormWindow, TypedAmountsGoThroughTheAmountParser)
{
    DesktopSettings().ImpliedDecimal = false;
    TFormTemplate* window = OpenForm(0);
    Trigger(window, QStringLiteral("muMainFileNew"));
    auto* rents = window->Control<QLineEdit>(QStringLiteral("edRents"));
    rents->setFocus();
    rents->selectAll();
    rents->insert(QStringLiteral("1234.5")); // as typed
    emit rents->textEdited(rents->text());
    // 1234.5 is $1,234.50, stored in ten-thousandths as 12345000.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 12345000);
    DesktopSettings().ImpliedDecimal = true; // a whole number is cents
    rents->setText(QStringLiteral("12345"));
    // setText() does not send textEdited, the signal that stands for typing, so it is emitted by
    // hand.
    emit rents->textEdited(rents->text());
    // The digits 12345 now mean 12345 cents, $123.45, stored as 1234500. Without the setting they
    // would be whole dollars.
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 1234500);
    // The settings are shared by the whole program, so the option is put back for whatever runs
    // next.
    DesktopSettings().ImpliedDecimal = false;
}

namespace {

// The payer's state id for the client's NY returns.
void StoreClientStateId(const QString& id)
{
    // Writes the row through a table object of its own, so no form window needs to be open. The
    // tests call it before they open one.
    TTable ids(&FWDM->ZOZEVidiRuroBase);
    ids.SetTableName(QStringLiteral("CSID"));
    ids.Open();
    ids.Append();
    ids.FieldByName(QStringLiteral("ClientID")).SetAsString(QStringLiteral("ACME"));
    ids.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("NY"));
    ids.FieldByName(QStringLiteral("StateID")).SetAsString(id);
    ids.Post();
}

void MoveMouseOver(QWidget* control)
{
    // Builds the event and delivers it directly, with no button pressed. The real pointer stays
    // where it is, and the control has handled the move when sendEvent() comes back.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
}

} // namespace

TEST_F(FormWindow, APayerStateComboShowsItsIdOnlyWhereTheFormSaysSo)
{
    StoreClientStateId(QStringLiteral("NY-123"));
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "123456789"}, {"State1", "NY"}}});
    // The two forms keep the payer's state in different fields, State1 and ReportingState, though
    // the combo has the same name on both.
    AddReturns(2, QStringLiteral("ACME"), {{{"TIN", "123456789"}, {"ReportingState", "NY"}}});
    TFormTemplate* misc = OpenForm(0);
    ASSERT_NE(misc, nullptr);
    QWidget* state1 = misc->Control(QStringLiteral("coPayerState1"));
    MoveMouseOver(state1);
    EXPECT_EQ(state1->statusTip(), "State ID: NY-123");
    // The second state has no id: no hint.
    QWidget* state2 = misc->Control(QStringLiteral("coPayerState2"));
    MoveMouseOver(state2);
    EXPECT_EQ(state2->statusTip(), "");
    TFormTemplate* interest = OpenForm(2);
    ASSERT_NE(interest, nullptr);
    // This form has the state id in its own record, under PayerState1Number, so the combo gives no
    // hint of it. The check comes first to show that the id was found and the empty hint is not
    // for want of one.
    EXPECT_EQ(interest->Returns().FieldByName(QStringLiteral("PayerState1Number")).AsString(), "NY-123");
    QWidget* reporting = interest->Control(QStringLiteral("coPayerState1"));
    MoveMouseOver(reporting);
    EXPECT_EQ(reporting->statusTip(), "");
}

TEST_F(FormWindow, TheRoutingNumberShowsAndOpensTheClientDialogOnlyWhereTheFormHasIt)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("RTN"), QStringLiteral("021000021"));
    TFormTemplate* interest = OpenForm(2);
    ASSERT_NE(interest, nullptr);
    auto* rtn = interest->Control<QLabel>(QStringLiteral("dbtextClientRTN"));
    ASSERT_NE(rtn, nullptr);
    EXPECT_EQ(rtn->text(), "021000021");
    prompter.Clear();
    QTest::mouseClick(rtn, Qt::LeftButton);
    // The click must ask for the routing number page and not for the state id page; each request
    // is checked by itself.
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::RoutingNumber));
    EXPECT_FALSE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
    QTest::mouseClick(interest->Control(QStringLiteral("dblbPayerState1ID")), Qt::LeftButton);
    // The click on the state id must not leave the earlier routing request standing, or the client
    // dialog would be asked for two pages.
    EXPECT_FALSE(main->TakeClientDialogRequest(TClientDialogRequest::RoutingNumber));
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
    // The dividends ask the state id only.
    TFormTemplate* dividends = OpenForm(1);
    ASSERT_NE(dividends, nullptr);
    EXPECT_EQ(dividends->Control(QStringLiteral("dbtextClientRTN")), nullptr);
    // Puts a routing request in by hand, because this form has no control to make one. The click
    // on its state id must add its own request and leave this one alone.
    main->RequestClientDialogPage(TClientDialogRequest::RoutingNumber, true);
    QTest::mouseClick(dividends->Control(QStringLiteral("dblbPayerState1ID")), Qt::LeftButton);
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::RoutingNumber)); // left as it was
    EXPECT_TRUE(main->TakeClientDialogRequest(TClientDialogRequest::StateId));
}
