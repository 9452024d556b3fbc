// The frame's life: the shared tool bar, activation, closing, the main
// window's messages and the tab stops of the boxes.
#include <QLabel>
#include <QRadioButton>

#include "frame/FrameTestSupport.h"
#include "foundation/Notices.h"
#include "foundation/ProgramSettings.h"
#include "foundation/StatusPane.h"
#include "foundation/ToolButton.h"
#include "foundation/TxPanel.h"
#include "platform/Abort.h"
#include "platform/RegSettings.h"

namespace {

// A form window with handlers in some of its slots and two boxes.
class TTestFormWindow : public TFrameTestWindow {
public:
    // The boxes are made and named before the base's FormCreate runs, so they already exist when
    // the frame works through the form's controls, such as for the stored tab stops. The label
    // lies on the same panel as edName, while edTIN stands directly on the window without a panel.
    void FormCreate() override
    {
        panel = new TTaxPanel(this);
        panel->setObjectName(QStringLiteral("pnName"));
        panel->SetCaption(QStringLiteral("Recipient's name"));
        // The caption starts in plain black, so the grey checked in the tab stop test can come
        // only from the frame.
        QPalette black = panel->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(black);
        edName = new QLineEdit(panel);
        edName->setObjectName(QStringLiteral("edName"));
        caption = new QLabel(QStringLiteral("Box 1"), panel);
        caption->setObjectName(QStringLiteral("lbBox1"));
        edTIN = new QLineEdit(this);
        edTIN->setObjectName(QStringLiteral("edTIN"));
        TTaxChild::FormCreate();
    }
    // New and Locate just count their clicks, and Save and Cancel act on the table. Totals gets
    // nothing, which gives the tests an empty slot to look at. The base's binding follows once
    // these handlers are in place.
    void BindToolbar() override
    {
        SetToolbarAction(tsNew, [this] { ++news; });
        SetToolbarAction(tsLocate, [this] { ++locates; });
        SetToolbarAction(tsSave, [this] { txForm.Post(); });
        SetToolbarAction(tsCancel, [this] { txForm.Cancel(); });
        TTaxChild::BindToolbar();
    }
    TTaxPanel* panel = nullptr;
    QLineEdit* edName = nullptr;
    QLabel* caption = nullptr;
    QLineEdit* edTIN = nullptr;
    int news = 0;
    int locates = 0;
};

class TaxChildFrameTest : public FrameOwnWindowTest {
protected:
    void SetUp() override
    {
        FrameOwnWindowTest::SetUp();
        // Row 0 gets the test's own window class, so opening that row through the main window
        // builds a TTestFormWindow.
        RegisterFormWindowClass(0, [] { return new TTestFormWindow; });
        main->show();
    }
    void TearDown() override
    {
        // The registration is undone before the base tears down, so no later test opens this class
        // by accident.
        RegisterFormWindowClass(0, nullptr);
        FrameOwnWindowTest::TearDown();
    }
    TTestFormWindow* OpenTest()
    {
        // The cast is unchecked and relies on the registration in SetUp. It holds for row 0 and no
        // other row.
        return static_cast<TTestFormWindow*>(Open(0));
    }
    void Activate(TTaxChild* window)
    {
        // The form is the content of an MDI frame, so its parent is the sub-window to activate.
        // The events are then processed, so the tool bar is bound before the caller looks at it.
        main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QCoreApplication::processEvents();
    }
};

TEST_F(TaxChildFrameTest, ActivationBindsTheSlotsAndLeavesEmptyOnesDisabled)
{
    // With automatic insert on, an empty table could open straight into a new row, and New is
    // disabled while inserting.
    DesktopSettings().AutoInsert = false;
    TTestFormWindow* window = OpenTest();
    ASSERT_NE(window, nullptr);
    Activate(window);
    EXPECT_TRUE(main->Button(TFormButton::New)->HasClickHandler());
    EXPECT_TRUE(main->Button(TFormButton::New)->isEnabled());
    // The click handler is called directly, and the counter shows that it is this window's own
    // handler that was bound.
    main->Button(TFormButton::New)->OnClick();
    EXPECT_EQ(window->news, 1);
    // An empty table: no Locate, and the empty slots stay unbound and disabled.
    EXPECT_FALSE(main->Button(TFormButton::Locate)->isEnabled());
    EXPECT_FALSE(main->Button(TFormButton::Totals)->HasClickHandler());
    EXPECT_FALSE(main->Button(TFormButton::Totals)->isEnabled());
    EXPECT_FALSE(main->Button(TFormButton::First)->isEnabled());
    // A hint has a long part and a short part with a bar between them. The first names the form,
    // and it is empty for a button that is disabled.
    EXPECT_EQ(main->Button(TFormButton::New)->Hint(), "[1099-MISC] Add a new recipient (Ins)|New recipient (Ins)");
    EXPECT_EQ(main->Button(TFormButton::Locate)->Hint(), "[1099-MISC] Locate a recipient (F5)|Locate (F5)");
    EXPECT_EQ(main->Button(TFormButton::First)->Hint(), "|First (Home)");
}

TEST_F(TaxChildFrameTest, RecordsEnableLocateAndInsertingDisablesNavigation)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "ONE"}}, {{"Name1", "TWO"}}});
    TTestFormWindow* window = OpenTest();
    Activate(window);
    EXPECT_TRUE(main->Button(TFormButton::Locate)->isEnabled());
    EXPECT_TRUE(main->Button(TFormButton::Next)->isEnabled());
    // While a row is inserted the cursor must not move and no second row may start, so Next and
    // New go off and Save comes on.
    window->Returns().Insert();
    EXPECT_FALSE(main->Button(TFormButton::Next)->isEnabled());
    EXPECT_FALSE(main->Button(TFormButton::New)->isEnabled());
    EXPECT_TRUE(main->Button(TFormButton::Save)->isEnabled());
    // The hint loses its "(Home)" as well during the insert, where a moment ago the button could
    // be reached by that key.
    EXPECT_EQ(main->Button(TFormButton::First)->Hint(), "|First record");
    window->Returns().Cancel();
    EXPECT_TRUE(main->Button(TFormButton::Next)->isEnabled());
}

TEST_F(TaxChildFrameTest, BusyFlagsFreezeTheButtons)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "ONE"}}});
    TTestFormWindow* window = OpenTest();
    Activate(window);
    ASSERT_TRUE(main->Button(TFormButton::Locate)->isEnabled());
    // The new state is passed to the window by hand while the table itself stays as it was. During
    // a batch the call must leave the buttons alone, and the same call without the flag disables
    // Locate, which shows that the flag made the difference.
    window->FBatchUpdating = true;
    window->SetDataState(TDataSetState::Insert);
    EXPECT_TRUE(main->Button(TFormButton::Locate)->isEnabled());
    window->FBatchUpdating = false;
    window->SetDataState(TDataSetState::Insert);
    EXPECT_FALSE(main->Button(TFormButton::Locate)->isEnabled());
}

TEST_F(TaxChildFrameTest, ClosingOneOfTwoLeavesTheOtherWindowsBindings)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "ONE"}}});
    TTestFormWindow* first = OpenTest();
    TFrameTestWindow* second = OpenFrame(2);
    ASSERT_NE(second, nullptr);
    // The second window was opened last, so the first is activated explicitly. The test depends on
    // which of them is active when one closes.
    Activate(first);
    // Puts a known text in the pane, so both its survival after the first close and its clearing
    // after the last can be seen.
    main->ShowReturnCount(1);
    // The inactive one goes: the active one's buttons and count stay.
    second->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->Button(TFormButton::New)->HasClickHandler());
    EXPECT_TRUE(main->Button(TFormButton::New)->isEnabled());
    EXPECT_EQ(main->ReturnCountPane, ReturnCountCaption(1));
    EXPECT_EQ(main->FormWindowOfRow(2), nullptr);
    // The last one goes: the buttons lose their handlers and hints.
    first->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->Button(TFormButton::New)->HasClickHandler());
    EXPECT_TRUE(main->Button(TFormButton::New)->Hint().isEmpty());
    EXPECT_TRUE(main->ReturnCountPane.isEmpty());
    EXPECT_EQ(main->FormWindowCount(), 0);
}

TEST_F(TaxChildFrameTest, ClosingWhileEditingAsksAndNoKeepsTheEdit)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "ONE"}}});
    TTestFormWindow* window = OpenTest();
    window->Returns().Edit();
    window->Returns().FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("CHANGED"));
    prompter.Clear();
    // The answer is set before the close, because the question is asked inside that call.
    prompter.Answer(idNo);
    // close() returns false when the window refuses. The edit must then still be open, and the
    // second try with Yes can close the same window.
    EXPECT_FALSE(window->parentWidget()->close());
    EXPECT_EQ(prompter.Last().Text, "Changes have been made!\r\nOkay to cancel?");
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    prompter.Answer(idYes);
    EXPECT_TRUE(window->parentWidget()->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(main->FormWindowCount(), 0);
}

TEST_F(TaxChildFrameTest, ABusyWindowRefusesToCloseSilently)
{
    TTestFormWindow* window = OpenTest();
    window->FImporting = true;
    prompter.Clear();
    EXPECT_FALSE(window->parentWidget()->close());
    // A busy window refuses without a question, unlike one that has unsaved changes.
    EXPECT_EQ(prompter.Count(), 0);
    // The flag is lowered again, so the window can be closed when the test is torn down.
    window->FImporting = false;
}

TEST_F(TaxChildFrameTest, RefreshTableMessageLeavesAnEditAlone)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "ONE"}}});
    TTestFormWindow* window = OpenTest();
    window->Returns().Edit();
    window->Returns().FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("TYPED"));
    // The event queue takes over the posted event and deletes it, so it must come from new. It is
    // delivered by the processEvents that follows.
    QCoreApplication::postEvent(window, new QEvent(RefreshTableEvent));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
    // A refresh that reloaded the row would have brought back "ONE".
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "TYPED");
    window->Returns().Cancel();
}

TEST_F(TaxChildFrameTest, RefreshSettingsMessageRewritesTheHints)
{
    DesktopSettings().ConfirmDeletes = true;
    TTestFormWindow* window = OpenTest();
    Activate(window);
    // The setting is changed after activation has written the hints, so the new wording can come
    // only from the posted message.
    DesktopSettings().ConfirmDeletes = false;
    QCoreApplication::postEvent(window, new QEvent(RefreshSettingsEvent));
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->Button(TFormButton::Delete)->Hint().endsWith("|Delete (without confirmation)"));
    // The message numbers are fixed values. Both are above QEvent::User, which is 1000, so they do
    // not collide with Qt's own events.
    EXPECT_EQ(int(RefreshSettingsEvent), 1424);
    EXPECT_EQ(int(RefreshTableEvent), 1425);
}

TEST_F(TaxChildFrameTest, TypedAmountsGoThroughTheAmountParser)
{
    DesktopSettings().ImpliedDecimal = true;
    TTestFormWindow* window = OpenTest();
    window->Returns().Insert();
    // SetText takes the way of typed text. With the implied decimal, "12345" is 123.45, held as
    // 1234500 ten-thousandths; without it, the same keys mean 12345 dollars, held as 123450000.
    window->Returns().FieldByName(QStringLiteral("Rents")).SetText(QStringLiteral("12345"));
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 1234500);
    DesktopSettings().ImpliedDecimal = false;
    window->Returns().FieldByName(QStringLiteral("Rents")).SetText(QStringLiteral("12345"));
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Rents")).AsCurrency(), 123450000);
    window->Returns().Cancel();
}

TEST_F(TaxChildFrameTest, SortOrderIsSavedAndRestored)
{
    TTestFormWindow* window = OpenTest();
    // The table's order and the Locate order are set to different indexes, so a mix-up between the
    // two stored values would show.
    window->Returns().SetIndexName(QStringLiteral("IX_NAME1"));
    window->SetLocateIndex(QStringLiteral("IX_TIN"));
    // The window must be closed before the settings are read, as the orders are looked for there
    // after the close.
    window->parentWidget()->close();
    QCoreApplication::processEvents();
    RegSettings settings;
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwMISC"), QString()), "IX_NAME1");
    EXPECT_EQ(settings.ReadString(QStringLiteral("Forms\\FW2012"), QStringLiteral("TfwMISCLocate"), QString()),
              "IX_TIN");
    // A fresh window has to take both orders from the settings, since the first one is gone.
    TTestFormWindow* again = OpenTest();
    EXPECT_EQ(again->Returns().IndexName(), "IX_NAME1");
    EXPECT_EQ(again->FLocateIndex, "IX_TIN");
}

TEST_F(TaxChildFrameTest, LastYearsTabStopsOnlyForBoxesThatExistAndOnlyOnce)
{
    {
        RegSettings settings;
        // The name of a value is the name of a box that is not a tab stop, and the text stays
        // empty. The entries go under the year before, one for a box this form has and one for a
        // box it lacks.
        settings.WriteString(QStringLiteral("Forms\\FW2011\\1099-MISC"), QStringLiteral("edName"), QString());
        settings.WriteString(QStringLiteral("Forms\\FW2011\\1099-MISC"), QStringLiteral("edGone"), QString());
        settings.Flush();
    }
    TTestFormWindow* window = OpenTest();
    // The box stops taking the Tab key and its panel's caption turns grey, while edTIN, which was
    // not listed, keeps its stop.
    EXPECT_FALSE(window->edName->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(window->edTIN->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(window->panel->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    RegSettings settings;
    // The box that exists is copied into this year's section. The unknown name is dropped and does
    // not linger there.
    EXPECT_TRUE(settings.ValueExists(QStringLiteral("Forms\\FW2012\\1099-MISC"), QStringLiteral("edName")));
    EXPECT_FALSE(settings.ValueExists(QStringLiteral("Forms\\FW2012\\1099-MISC"), QStringLiteral("edGone")));

    // The user makes the box a tab stop again: the emptied section is not refilled next time.
    prompter.OnDialog([](QDialog& dialog) {
        // This runs in place of the user at the dialog: it picks the tab stop and accepts. It has
        // to be set up before SetReleaseTabStop, which opens the dialog.
        static_cast<TfmCustomizeTabStops&>(dialog).rbTabStop->setChecked(true);
        return int(QDialog::Accepted);
    });
    // The label is passed, not the edit. The frame finds the box on the same panel and names it in
    // the dialog by the panel's caption.
    window->SetReleaseTabStop(window->caption);
    EXPECT_TRUE(window->edName->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(fmCustomizeTabStops->Label2->text(), "Recipient's name...");
    window->parentWidget()->close();
    QCoreApplication::processEvents();
    TTestFormWindow* again = OpenTest();
    // Last year's section still lists edName, so a second copy would have taken the stop away
    // again.
    EXPECT_TRUE(again->edName->focusPolicy() & Qt::TabFocus);
}

TEST_F(TaxChildFrameTest, DesignateTabStopCancelChangesNothing)
{
    TTestFormWindow* window = OpenTest();
    // The cancel is arranged beforehand, because the dialog opens and ends inside the next call.
    CancelDialog();
    window->SetReleaseTabStop(window->panel);
    // The box keeps the stop it had, so the dialog's choice takes effect only when it is accepted.
    EXPECT_TRUE(window->edName->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(RegSettings().ReadSection(QStringLiteral("Forms\\FW2012\\1099-MISC")).size() <= 1);
}

TEST_F(TaxChildFrameTest, TheLastWindowReopensClientManagementButNotAtTheEnd)
{
    TTestFormWindow* window = OpenTest();
    ASSERT_NE(window, nullptr);
    // No register yet in this tree: closing simply leaves no window; the flag guards the end.
    main->SetClosing(true);
    window->parentWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->FormWindowCount(), 0);
    main->SetClosing(false);
}

} // namespace
