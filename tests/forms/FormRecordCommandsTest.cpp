// The smaller commands of a form window (Locate, Order By, password, notes,
// W-9, the correction locator), the Tools commands that change many returns
// (Kill This File against another workstation, Assign Account Numbers) and
// the roll forward of last year's returns and another client's returns.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <iostream>

#include "FormsTestSupport.h"
#include "forms/misc/fmMISC.h"
#include "foundation/LookupDialog.h"
#include "foundation/Memodlg.h"
#include "foundation/RollForwardAvi.h"
#include "foundation/StatusPane.h"
#include "foundation/StrTable.h"
#include "frame/RecordTools.h"
#include "frame/RollFwd.h"
#include "platform/Abort.h"
#include "support/PeerProcess.h"
#include "support/RealDialogs.h"

namespace {

using FormRecordCommands = FormWindowTest;

// Names the environment variable that marks a process as the second workstation and also carries
// the path of the database it opens. In an ordinary run it is unset and HoldTableOpen skips
// itself.
const char kFormRecordPeerFile[] = "FW_FORM_RECORD_PEER_FILE";

// Finds a grid column by field name, so that the tests do not depend on the order of the Locate
// columns. It gives -1 when the field is not shown; the callers use the result unchecked, so they
// must ask for a field the list has.
int FormRecordColumnOf(const TLookupDialog& dialog, const char* field)
{
    for (int i = 0; i < int(dialog.Columns().size()); ++i)
        if (dialog.Columns()[i].Field == QLatin1String(field))
            return i;
    return -1;
}

} // namespace

// ---- Locate and Order By ------------------------------------------------------------------------------

TEST_F(FormRecordCommands, LocateShowsTheDescriptionsOwnColumnsWhenItGivesThem)
{
    // The first two entries leave out the fourth value, which is therefore false; the comparison
    // at the end of the test expects it so.
    static constexpr TLocateColumn kColumns[] = {
        {"Name2", 12, "Second Name"}, {"TIN", 9, "SSN"}, {"Printed", 5, "Printed", true}};
    // Starts from the 1099-MISC description and replaces just the Locate columns. It has to be
    // static: the factory registered below captures nothing and runs later, when the window is
    // opened.
    static const TFormDescription own = [] {
        TFormDescription form = MiscDescription();
        form.Locate.Columns = kColumns;
        return form;
    }();
    // Must come before OpenForm(0), so that the window is built from the altered description.
    RegisterFormWindowClass(0, [] { return new TFormTemplate(own); });
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // Tuples compare as a whole, so a wrong field, width, title, check box flag or order of
    // columns fails the one expectation below.
    std::vector<std::tuple<QString, int, QString, bool>> shown;
    for (const TLookupColumn& column : window->LocateDialog->Columns())
        shown.emplace_back(column.Field, column.Width, column.Title, column.CheckBox);
    EXPECT_EQ(shown, (std::vector<std::tuple<QString, int, QString, bool>>{
                         {"Name2", 12, "Second Name", false}, {"TIN", 9, "SSN", false}, {"Printed", 5, "Printed", true}}));
}

TEST_F(FormRecordCommands, LocateSearchesByTheChosenIndexTogglesMarksAndMovesTheWindow)
{
    // The two orders differ: by name it is ALPHA, BRAVO, CHARLIE, by TIN it is BRAVO, CHARLIE,
    // ALPHA. CHARLIE is first in neither, so reaching it by typing 2 needs a real search through
    // the TIN index.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "300000000"}, {"Name1", "ALPHA"}},
                                           {{"TIN", "100000000"}, {"Name1", "BRAVO"}},
                                           {{"TIN", "200000000"}, {"Name1", "CHARLIE"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->Returns().SetIndexName(QStringLiteral("IX_NAME1"));
    QString firstIndex;
    // The handler plays the user while Locate runs. Its result stands for the button pressed: true
    // for OK, false for Cancel.
    window->LocateDialog->OnExecute = [&](TLookupDialog& dialog) {
        firstIndex = dialog.LookupTable().IndexName();
        EXPECT_TRUE(window->State().Locating);
        // The search column is chosen before the text is typed, because it decides which index the
        // text is looked up in. The entries of the box are numbered like the grid's columns.
        dialog.SearchByBox->setCurrentIndex(FormRecordColumnOf(dialog, "TIN"));
        dialog.SearchEdit->setText(QStringLiteral("2"));
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand
        // to start the search.
        emit dialog.SearchEdit->textEdited(QStringLiteral("2"));
        EXPECT_EQ(dialog.LookupTable().FieldByName(QStringLiteral("Name1")).AsString(), "CHARLIE");
        QAbstractItemModel* model = dialog.Grid->model();
        const int row = dialog.Grid->currentIndex().row();
        const int name = FormRecordColumnOf(dialog, "Name1");
        EXPECT_FALSE(model->flags(model->index(row, name)) & Qt::ItemIsEditable); // names never change here
        EXPECT_FALSE(model->setData(model->index(row, name), QStringLiteral("EDITED"), Qt::EditRole));
        // Unlike the name, the mark can be changed from the list. The checks after the dialog look
        // for it both in the window's own table and in the database.
        EXPECT_TRUE(model->setData(model->index(row, FormRecordColumnOf(dialog, "Void")), Qt::Checked,
                                   Qt::CheckStateRole));
        return true;
    };
    Trigger(window, QStringLiteral("muMainFileLocate"));
    EXPECT_EQ(firstIndex, "IX_NAME1"); // the first Locate takes the window's order
    EXPECT_FALSE(window->State().Locating);
    EXPECT_EQ(window->LocateIndex(), "IX_TIN");
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME1"); // the window keeps its own order
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "CHARLIE");
    EXPECT_TRUE(window->Returns().FieldByName(QStringLiteral("Void")).AsBoolean());
    // The rows come in the order they were added. A mark that was never set reads as an empty
    // string, not as False.
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Void"), (QStringList{"", "", "True"}));
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Name1"),
              (QStringList{"ALPHA", "BRAVO", "CHARLIE"}));

    // The search index outlives the window.
    Close(window);
    window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->LocateDialog->OnExecute = [&](TLookupDialog& dialog) {
        // The variable still holds IX_NAME1 from the first run, so the IX_TIN expected below can
        // come only from this second Locate.
        firstIndex = dialog.LookupTable().IndexName();
        return false;
    };
    Trigger(window, QStringLiteral("muMainFileLocate"));
    EXPECT_EQ(firstIndex, "IX_TIN");
}

// More returns than the Locate list shows: F5, a click on a row that is
// neither the first nor the last painted and OK (or Enter on the row shown
// first) go to that return, in the 1099-MISC and the W-2.
TEST_F(FormRecordCommands, LocateGoesToTheReturnPickedInItsList)
{
    // Row 0 is the 1099-MISC and row 26 the W-2, which keeps the payee's name in LastName and not
    // in Name1.
    for (const int row : {0, 26}) {
        const bool w2 = row == 26;
        SCOPED_TRACE(row);
        // Twenty returns are meant to overfill the list; the dialog steps below check that they
        // do. The TINs run from 100000001 to 100000020, so a TIN names exactly one return.
        for (int i = 0; i < 20; ++i)
            AddReturns(row, QStringLiteral("ACME"),
                       {{{"TIN", QString::number(100000001 + i)},
                         {w2 ? "LastName" : "Name1", QStringLiteral("PAYEE %1").arg(i, 2, 10, QChar(u'0'))}}});
        for (const bool enter : {false, true}) {
            SCOPED_TRACE(enter);
            TFormTemplate* window = OpenForm(row);
            ASSERT_NE(window, nullptr);
            // Starts on the last return, which neither way of picking chooses, so the window has
            // to move for the test to pass.
            window->Returns().Last();
            QString picked;
            {
                TRealDialogs dialogs;
                // The steps are queued before F5 is pressed, since they run while the dialog that
                // F5 opens is on the screen.
                dialogs.Then([&](QWidget& shown) {
                    auto& dialog = static_cast<TLookupDialog&>(shown);
                    QTableView& grid = *dialog.Grid;
                    // The list must be longer than its view even when a partly shown row is
                    // counted. With more than three rows in view, row 2 is neither the first nor
                    // the last one painted.
                    EXPECT_GT(grid.model()->rowCount(), RowsInView(grid) + 1);
                    EXPECT_GT(RowsInView(grid), 3);
                    const int tin = FormRecordColumnOf(dialog, "TIN");
                    if (enter) {
                        // repaint draws at once instead of waiting for the event loop, so the
                        // current row is read from a list that has been painted.
                        grid.viewport()->repaint();
                        // The current cell may be in any column, so the TIN is taken from the same
                        // row.
                        picked = grid.currentIndex().siblingAtColumn(tin).data().toString();
                        QTest::keyClick(&grid, Qt::Key_Return);
                    } else {
                        // The TIN is read before the click and OK, while the list still shows the
                        // row that is about to be picked.
                        picked = grid.model()->index(2, tin).data().toString();
                        ClickRow(grid, 2);
                        ClickButton(dialog.OKBtn);
                    }
                });
                Press(window, Qt::Key_F5);
            }
            EXPECT_FALSE(picked.isEmpty());
            EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("TIN")).AsString(), picked);
            Close(window);
        }
    }
}

TEST_F(FormRecordCommands, ALockedFormsLocateGridChangesNothingAndCancelLeavesTheWindow)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}},
                                           {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    // Builds a 1 followed by 63 zeros. The 1 stands at position 0, the row opened below, whose
    // table must then be read only. The field is set before the window opens.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), QStringLiteral("1").leftJustified(64, u'0'));
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Returns().ReadOnly());
    window->LocateDialog->OnExecute = [](TLookupDialog& dialog) {
        QAbstractItemModel* model = dialog.Grid->model();
        const QModelIndex mark = model->index(1, FormRecordColumnOf(dialog, "Printed"));
        EXPECT_FALSE(model->flags(mark) & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(model->setData(mark, Qt::Checked, Qt::CheckStateRole));
        // Moves the dialog's table to BRAVO before cancelling. The window must still show ALPHA
        // afterwards, so a cancelled search may not carry its position over.
        dialog.LookupTable().Last();
        return false;
    };
    Trigger(window, QStringLiteral("muMainFileLocate"));
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "ALPHA");
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Printed"), (QStringList{"", ""}));
    EXPECT_FALSE(window->txShadow.Active());
}

TEST_F(FormRecordCommands, EditGoesToTheFirstAmountBoxOrTheNextTabStop)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // With click focus alone the first amount box can no longer be reached by Tab, so Edit has to
    // pass over it to the next control that can.
    window->Control(QStringLiteral("edRents"))->setFocusPolicy(Qt::ClickFocus); // released from the tab order
    window->LocateDialog->OnExecute = [](TLookupDialog& dialog) {
        // The result is taken from the dialog, not assumed: if the Edit button did not accept it,
        // Locate would count as cancelled.
        dialog.UserButton1->click();
        return dialog.result() == QDialog::Accepted;
    };
    // QApplication::focusWidget() gives null unless a window of the program is active, so the
    // window is activated first.
    window->activateWindow();
    Trigger(window, QStringLiteral("muMainFileLocate"));
    // Lets pending events run, so that the focus has settled before it is read.
    QCoreApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused->objectName(), "edRents");
    EXPECT_TRUE(focused->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(window->LocateDialog->UserButton1->text(), "&Edit");
}

TEST_F(FormRecordCommands, TheLocateDialogIsCaptionedAfterTheWindow)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QString caption;
    window->LocateDialog->OnExecute = [&](TLookupDialog& dialog) {
        // The title is read while Locate runs, when it has been made from the window's own title:
        // LOCATE, a blank, then 1099-MISC - ACME.
        caption = dialog.windowTitle();
        return false;
    };
    window->MenuItem(QStringLiteral("muMainFileLocate"))->trigger();
    EXPECT_EQ(window->windowTitle(), "1099-MISC - ACME");
    EXPECT_EQ(caption, "LOCATE 1099-MISC - ACME");
}

TEST_F(FormRecordCommands, OrderByItemsSetTheIndexOnlyWhileBrowsing)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "200000000"}, {"Name1", "ALPHA"}},
                                           {{"TIN", "100000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->MenuItem(QStringLiteral("muMainOrderByTaxpayerID"))->trigger();
    EXPECT_EQ(window->Returns().IndexName(), "IX_TIN");
    // The check marks and the enabled states are read after the menu has been shown. It is shown
    // again after Edit() for the same reason, as the state of the table has changed in between.
    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainOrderByTaxpayerID"))->isChecked());
    window->Returns().Edit();
    ShowMenu(window, QStringLiteral("muMainOrderBy"));
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainOrderByZip"))->isEnabled());
    // Drops the open edit, so that the test ends with the table browsing.
    window->Returns().Cancel();
}

// ---- Password, notes, W-9 and the correction locator -------------------------------------------------

TEST_F(FormRecordCommands, SetPasswordShowsThePadlockAtOnce)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CurrentModeIcon(), 14);
    // Fills in every line edit alike, so that a password that has to be entered twice matches.
    prompter.OnDialog([](QDialog& dialog) {
        const auto edits = dialog.findChildren<QLineEdit*>();
        for (QLineEdit* edit : edits)
            edit->setText(QStringLiteral("secret"));
        return int(QDialog::Accepted);
    });
    window->MenuItem(QStringLiteral("muMainSecuritySetPassword"))->trigger();
    EXPECT_TRUE(window->State().PasswordProtected);
    // The icon is read directly after the command, without moving to another return or opening the
    // window again, and has already gone from 14 to 30.
    EXPECT_EQ(window->CurrentModeIcon(), 30);
}

TEST_F(FormRecordCommands, NotesArePostedWhenChangedAndLeftAloneOtherwise)
{
    // The name has blanks on both sides; the caption expected below shows it trimmed.
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "100000000"}, {"Name1", " ALPHA "}, {"Street", "1 MAIN ST"}, {"State", "NY"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QString caption;
    prompter.OnDialog([&](QDialog& dialog) {
        auto& notes = static_cast<TMemodg&>(dialog);
        caption = notes.windowTitle();
        notes.show();
        notes.Memo->setPlainText(QStringLiteral("line one\nline two"));
        notes.bOkay->click();
        return notes.result();
    });
    window->Control<QToolButton>(QStringLiteral("sbNotes"))->click();
    EXPECT_EQ(caption, "Notes for ALPHA");
    // Browse means that the changed notes were posted at once and the return was not left in edit.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Notes"), QStringList{"line one\nline two"});

    // A cancelled notes dialog must also leave the table browsing, so looking at the notes opens
    // no edit that stays behind.
    prompter.OnDialog([](QDialog& dialog) { return int(QDialog::Rejected); });
    window->Control<QToolButton>(QStringLiteral("sbNotes"))->click();
    EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
    // No mouse moves in the test, so the event of the pointer entering the button is sent by hand
    // before its tool tip is read.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(window->Control<QToolButton>(QStringLiteral("sbNotes")), &enter);
    EXPECT_TRUE(window->Control<QToolButton>(QStringLiteral("sbNotes"))->toolTip().startsWith(QStringLiteral("See Notes...")));
}

TEST_F(FormRecordCommands, TheNotesButtonShowsWhetherTheReturnHasNotes)
{
    // One return without notes, one with text and one with a blank and a line break only, which
    // must count as having none.
    AddReturns(0, QStringLiteral("ACME"),
               {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Street", "1 MAIN ST"}, {"State", "NY"}},
                {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"Notes", "Call first"}},
                {{"TIN", "300000000"}, {"Name1", "CHARLIE"}, {"Notes", " \n "}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
    // Icons cannot be compared usefully, so the test reads the number of the image from the
    // button's dynamic property: 14 without notes, 86 with them.
    const auto image = [window] { return window->Control<QToolButton>(QStringLiteral("sbNotes"))->property("imageIndex").toInt(); };
    window->Returns().First();
    EXPECT_EQ(image(), 14);
    window->Returns().Next();
    EXPECT_EQ(image(), 86);
    EXPECT_FALSE(window->Control<QToolButton>(QStringLiteral("sbNotes"))->icon().isNull());
    window->Returns().Next(); // blanks only
    EXPECT_EQ(image(), 14);

    window->Returns().First();
    prompter.OnDialog([](QDialog& dialog) {
        auto& notes = static_cast<TMemodg&>(dialog);
        notes.show();
        notes.Memo->setFocus();
        // The text is typed letter by letter as key events, so it passes through the editor's key
        // handling, which setPlainText would go round. The key code is 0 because the event's text
        // alone carries the character.
        for (const QChar c : QStringLiteral("Sent W-9")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(notes.Memo, &press);
        }
        notes.bOkay->click();
        return notes.result();
    });
    window->Control<QToolButton>(QStringLiteral("sbNotes"))->click();
    // value(0) takes ALPHA's notes and gives an empty string if there is no row, so a missing row
    // fails the comparison instead of reading past the list.
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Notes").value(0), "Sent W-9");
    EXPECT_EQ(image(), 86);
}

TEST_F(FormRecordCommands, W9StatusReportsThePrintDateOrThatItIsUnknown)
{
    // BRAVO has no W9Date, which gives the second message, that the date is unknown.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"W9Date", QDate(2012, 3, 15)}},
                                           {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
    window->Returns().First();
    window->Control<QToolButton>(QStringLiteral("sbW9"))->click();
    EXPECT_EQ(main->MessagePane, "Form W-9 was printed on 03/15/2012");
    window->Returns().Next();
    window->Control<QToolButton>(QStringLiteral("sbW9"))->click();
    EXPECT_EQ(main->MessagePane, "Date W-9 was printed is unknown");
}

TEST(W9Status, NamesTheFormTheRecipientCertifiesOn)
{
    // Both an invalid date and 30 December 1899, day zero of OLE date values, count as unknown.
    // Form names with and without the S run through the same wording.
    const struct {
        const char* Form;
        QDate Printed;
        const char* Text;
    } cases[] = {
        {"W-9S", QDate(2012, 3, 15), "Form W-9S was printed on 03/15/2012"},
        {"W-9S", QDate(), "Date W-9S was printed is unknown"},
        {"W-9S", QDate(1899, 12, 30), "Date W-9S was printed is unknown"},
        {"W-9", QDate(2011, 12, 1), "Form W-9 was printed on 12/01/2011"},
        {"W-9", QDate(), "Date W-9 was printed is unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W9StatusText(QLatin1String(c.Form), c.Printed), QLatin1String(c.Text)) << c.Form;
}

TEST_F(FormRecordCommands, TheLocatorShowsOnlyForANewReturnOfACorrectionClientWithASource)
{
    // The client needs both settings before the button can show: the correction flag here and a
    // source on the next line. The last part of the test takes the source away again.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), true);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("SourceId"), QStringLiteral("ORIG"));
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // isVisibleTo tells whether the button would show along with the window, so the check does not
    // depend on the window itself being on the screen.
    EXPECT_FALSE(window->Control<QToolButton>(QStringLiteral("Locator"))->isVisibleTo(window));
    // The button appears as soon as the table is inserting and goes when the insert is cancelled;
    // it is not tied to a record that is already stored.
    window->Returns().Insert();
    EXPECT_TRUE(window->Control<QToolButton>(QStringLiteral("Locator"))->isVisibleTo(window));
    // Empties the list of earlier messages, so that the last one can only come from the click.
    prompter.Clear();
    window->Control<QToolButton>(QStringLiteral("Locator"))->click(); // no correction mark yet
    EXPECT_EQ(prompter.Last().Text, LoadStr(557) + u'.');
    // The refusal leaves the new return open, so the user can set the mark and try again without
    // losing what was entered.
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    window->Returns().Cancel();
    EXPECT_FALSE(window->Control<QToolButton>(QStringLiteral("Locator"))->isVisibleTo(window));
    // A source of blanks alone counts as none.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("SourceId"), QStringLiteral(" "));
    // The window was opened with the earlier source, so it is told to read the client again before
    // the next insert.
    window->RefreshFilerHeader();
    window->Returns().Insert();
    EXPECT_FALSE(window->Control<QToolButton>(QStringLiteral("Locator"))->isVisibleTo(window));
    window->Returns().Cancel();
}

TEST_F(FormRecordCommands, WhatsThisExplainsTheRightClickedControl)
{
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    std::vector<int> topics;
    // Collects the topic numbers instead of opening help, so that the test can compare the exact
    // list of calls.
    window->ShowHelpTopic = [&](int topic) { topics.push_back(topic); };
    window->activateWindow();
    QWidget* mark = window->Control(QStringLiteral("chMag"));
    // The event carries the place both within the control and on the screen, as a popup menu is
    // placed in screen coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), mark->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(mark, &press);
    EXPECT_TRUE(window->Control<QMenu>(QStringLiteral("popupHelp"))->isVisible());
    // The menu is closed before its item runs. The topic must still be that of the control that
    // was right clicked.
    window->Control<QMenu>(QStringLiteral("popupHelp"))->hide();
    window->Control<QMenu>(QStringLiteral("popupHelp"))->actions().first()->trigger();
    window->Control(QStringLiteral("edName1"))->setFocus(); // no help context
    window->findChild<QAction*>(QStringLiteral("popupHelpWhatsThis"))->trigger();
    // A single 618 proves two things: the first call used the mark's topic, and the second, with
    // the focus in a box without help context, added nothing.
    EXPECT_EQ(topics, std::vector<int>{618});
}

TEST_F(FormRecordCommands, TheLockButtonLocksTheFormAndTellsSo)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}},
                                           {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Control<QToolButton>(QStringLiteral("sbLock"))->toolTip().startsWith(QStringLiteral("File is unlocked")));
    // Moves off the first return, so that the check for BRAVO shows the lock keeps the window's
    // place while it turns the table read only.
    window->Returns().Last();
    window->Control<QToolButton>(QStringLiteral("sbLock"))->click();
    EXPECT_TRUE(window->Returns().ReadOnly());
    EXPECT_TRUE(window->Control<QToolButton>(QStringLiteral("sbLock"))->toolTip().startsWith(QStringLiteral("File is locked")));
    EXPECT_EQ(window->Returns().FieldByName(QStringLiteral("Name1")).AsString(), "BRAVO");
    ShowMenu(window, QStringLiteral("muMainSecurity"));
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainSecuritySetPassword"))->isEnabled());
    // The same button unlocks again.
    window->Control<QToolButton>(QStringLiteral("sbLock"))->click();
    EXPECT_FALSE(window->Returns().ReadOnly());
}

TEST_F(FormRecordCommands, ACorrectionClientImportsNoTextButMayRollForward)
{
    // Set before the window opens, so that the import menu is judged for a correction client. Of
    // the four items checked, Roll Forward alone stays enabled.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), true);
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    ShowMenu(window, QStringLiteral("muMainFileImport"));
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileImportText"))->isEnabled());
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileImportIRSTAX"))->isEnabled());
    EXPECT_FALSE(window->MenuItem(QStringLiteral("muMainFileImportAnotherClientsReturns"))->isEnabled());
    EXPECT_TRUE(window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->isEnabled());
}

// ---- Kill This File and Assign Account Numbers -----------------------------------------------------------

TEST(FormRecordPeer, HoldTableOpen)
{
    if (!qEnvironmentVariableIsSet(kFormRecordPeerFile))
        GTEST_SKIP() << "runs as the second workstation of the record tool tests";
    TDatabase db(qEnvironmentVariable(kFormRecordPeerFile));
    db.open();
    TTable returns(&db);
    returns.SetTableName(QStringLiteral("T00AACME"));
    returns.Open();
    // The parent waits for this text, so it may be printed only once the table is open. endl also
    // flushes it; otherwise it could stay in the buffer of the pipe and the parent would go on
    // waiting.
    std::cout << "PEER open" << std::endl;
    std::string line;
    // Reading keeps the process, and with it the table, open. The loop ends at quit or when the
    // input closes, so the peer does not outlive a parent that has gone away.
    while (std::getline(std::cin, line) && line != "quit") {
    }
}

TEST_F(FormRecordCommands, KillThisFileIsRefusedWhileAnotherWorkstationHasTheTableOpen)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}},
                                           {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    {
        // Runs this program's HoldTableOpen test as another process on the same database file. The
        // peer lives until the end of the block, which releases the table for the second half of
        // the test.
        const TPeerProcess peer(QStringLiteral("FormRecordPeer.HoldTableOpen"),
                                {{QLatin1String(kFormRecordPeerFile), data.ThisYearPath()}}, "PEER open");
        ASSERT_TRUE(peer.Ready());
        prompter.Clear();
        // The question is answered with yes, so the refusal comes from the peer's open table and
        // not from the user.
        prompter.Answer(idYes);
        window->MenuItem(QStringLiteral("muMainToolsKillThisFile"))->trigger();
        EXPECT_EQ(prompter.Last().Text, LoadStr(1058) + u'.');
        // After the refusal the window must go on working: its table is open and both the file and
        // the window still count two returns.
        EXPECT_TRUE(window->Returns().Active());
        EXPECT_EQ(Rows(0), 2);
        EXPECT_EQ(window->RecordCount(), 2);
    }
    prompter.Clear();
    // With the table free, no still keeps both returns; the yes that follows removes them.
    prompter.Answer(idNo);
    window->MenuItem(QStringLiteral("muMainToolsKillThisFile"))->trigger();
    EXPECT_EQ(Rows(0), 2);
    prompter.Answer(idYes);
    window->MenuItem(QStringLiteral("muMainToolsKillThisFile"))->trigger();
    EXPECT_EQ(Rows(0), 0);
    // The emptied table stays open in the window, ready for new returns.
    EXPECT_TRUE(window->Returns().Active());
    EXPECT_EQ(main->MessagePane, LoadStr(587));
}

TEST(AccountNumbers, TheFirstLetterUpperCasedAndNineDigits)
{
    // The number is the capital first letter followed by nine digits: zed with 42 gives Z and
    // 000000042. Without a name there is no letter, so the result has nine characters, and 0 is
    // padded to nine digits like other numbers.
    EXPECT_EQ(AccountNumber(QStringLiteral("zed"), 42), "Z000000042");
    EXPECT_EQ(AccountNumber(QString(), 999999999), "999999999");
    EXPECT_EQ(AccountNumber(QStringLiteral("Ann"), 0).size(), 10);
}

TEST_F(FormRecordCommands, AssignAccountNumbersDrawsAgainWhileTheNumberIsTaken)
{
    // JOHN has a number, JANE has none, GONE is void, JACK has blanks, which count as none, and
    // zed starts with a small letter.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "JOHN"}, {"Account", "J000000005"}},
                                           {{"TIN", "200000000"}, {"Name1", "JANE"}},
                                           {{"TIN", "300000000"}, {"Name1", "GONE"}, {"Void", true}},
                                           {{"TIN", "400000000"}, {"Name1", "JACK"}, {"Account", "   "}},
                                           {{"TIN", "500000000"}, {"Name1", "zed"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // By name JACK comes before JANE, yet JANE is numbered first, so the run does not follow the
    // window's order. That order must be in force again afterwards.
    window->Returns().SetIndexName(QStringLiteral("IX_NAME1"));
    // JANE draws 5 and 5, both taken by JOHN's J000000005, then gets 7. JACK draws 7, now taken by
    // JANE, then gets 9. zed gets 3. JOHN keeps his number and the void GONE draws none, so the
    // six draws are used up exactly.
    const std::vector<quint32> draws{5, 5, 7, 7, 9, 3};
    size_t next = 0;
    // The remainder starts the list over, so one draw too many gives a wrong number to compare and
    // not a read past the end.
    window->AccountDigits = [&] { return draws[next++ % draws.size()]; };
    prompter.Clear();
    prompter.Answer(idYes);
    window->MenuItem(QStringLiteral("muMainToolsAssign"))->trigger();
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Account"),
              (QStringList{"J000000005", "J000000007", "", "J000000009", "Z000000003"}));
    EXPECT_EQ(prompter.Last().Text, "Account assignment complete.");
    EXPECT_EQ(window->Returns().IndexName(), "IX_NAME1");
    EXPECT_FALSE(window->State().BatchUpdating);
    // Batch posts carry no stamps.
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "UpdateUser"),
              (QStringList{"", "", "", "", ""}));
}

TEST_F(FormRecordCommands, NumberingWritesTheGivenFieldFromTheGivenName)
{
    // Only the first return has a Name2. The second is numbered all the same, without a letter.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "JOHN"}, {"Name2", "alpha"}, {"Street", "1 MAIN ST"}, {"State", "NY"}},
                                           {{"TIN", "200000000"}, {"Name1", "JANE"}, {"Street", "2 MAIN ST"}, {"State", "NY"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // The draws count up from 40: alpha gives A000000040, and the empty Name2 gives 000000041.
    quint32 next = 40;
    EXPECT_EQ(AssignAccountNumbers(window->Returns(), QStringLiteral("Street3"), QStringLiteral("Name2"),
                                   [&] { return next++; }, {}),
              2);
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Street3"),
              (QStringList{"A000000040", "000000041"}));
    // Account must stay empty, as the field to write was named in the call.
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Account"), (QStringList{"", ""}));
}

TEST_F(FormRecordCommands, UpdateTaxpayerDatabaseSkipsReturnsWithoutTinOrName)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}},
                                           {{"TIN", ""}, {"Name1", "NO TIN"}},
                                           {{"TIN", "300000000"}, {"Name1", ""}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // Counts first, since the taxpayer table need not be empty; only the growth by one, for ALPHA,
    // matters.
    const int before = Module().Recipient.RecordCount();
    prompter.Clear();
    prompter.Answer(idYes);
    window->MenuItem(QStringLiteral("muMainToolsUpdateTaxpayerDatabase"))->trigger();
    // Reads the table again so that the count includes what the command has just written.
    Module().Recipient.Refresh();
    EXPECT_EQ(Module().Recipient.RecordCount(), before + 1);
    EXPECT_EQ(prompter.Last().Text, "Update complete.");
    EXPECT_FALSE(window->State().BatchUpdating);
}

TEST_F(FormRecordCommands, SetCorrectedGFromTheToolsMenuLeavesCReturnsAlone)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("CorrectedReturns"), true);
    // BRAVO's mark is set to false outright, so it reads as False below; one left out would read
    // as an empty string.
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"CorrectedC", true}},
                                           {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"CorrectedC", false}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    prompter.OnDialog([](QDialog&) { return int(QDialog::Accepted); }); // the whole file
    window->MenuItem(QStringLiteral("muMainToolsSetCorrectedGIndicator"))->trigger();
    // The C return keeps its empty G mark while the other gets one, and the C marks themselves do
    // not change.
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "CorrectedG"), (QStringList{"", "True"}));
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "CorrectedC"),
              (QStringList{"True", "False"}));
}

// ---- Roll forward and another client's returns ---------------------------------------------------------

class FormRollForward : public FormWindowTest {
protected:
    // Sets up the answer to the next options dialog and must be called before the roll forward
    // that opens it. The box for zero amounts is read and not set, so the caller learns the form's
    // own default. The handler keeps the pointer, so the variable must outlive the run.
    void AcceptOptions(bool* initialize = nullptr)
    {
        prompter.OnDialog([initialize](QDialog& dialog) {
            auto& options = static_cast<TfwRollForwardDlg&>(dialog);
            options.show();
            if (initialize)
                *initialize = options.chZeroNumerics->isChecked();
            options.hide();
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(FormRollForward, DefaultsLeaveOutVoidsAndKeepMiscAmountsAndOnlyParticipantStates)
{
    // The test rests on AL being a participating state; if the data said otherwise, the CFSP
    // expectations below would mean nothing.
    ASSERT_TRUE(Module().IsCFSPState(QStringLiteral("AL")));
    // ALPHA carries one value of each sort: an amount, a participating state, a mark, notes and an
    // address. BRAVO has a state code that must be dropped, and GONE is void and must not come
    // over.
    AddPriorReturns(0, {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Rents", 12.5}, {"CFSP", "AL"},
                         {"Printed", true}, {"Notes", "last year"}, {"Email", "a@example.com"}},
                        {{"TIN", "200000000"}, {"Name1", "BRAVO"}, {"CFSP", "ZZ"}},
                        {{"TIN", "300000000"}, {"Name1", "GONE"}, {"Void", true}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // Starts as true, so the false expected below can come only from the dialog.
    bool initialize = true;
    AcceptOptions(&initialize);
    window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    EXPECT_FALSE(initialize); // 1099-MISC keeps its amounts at first
    TDatabase& db = Module().ZOZEVidiRuroBase;
    EXPECT_EQ(TableColumn(db, "T00AACME", "Name1"), (QStringList{"ALPHA", "BRAVO"}));
    EXPECT_EQ(TableColumn(db, "T00AACME", "Rents"), (QStringList{"12.5", "0"}));
    EXPECT_EQ(TableColumn(db, "T00AACME", "CFSP"), (QStringList{"AL", ""}));
    // Without initializing, the Printed mark comes over as it was. Notes are left behind all the
    // same, while the email address is kept.
    EXPECT_EQ(TableColumn(db, "T00AACME", "Printed"), (QStringList{"True", "False"}));
    EXPECT_EQ(TableColumn(db, "T00AACME", "Notes"), (QStringList{"", ""}));
    EXPECT_EQ(TableColumn(db, "T00AACME", "Email"), (QStringList{"a@example.com", ""}));
    // The connection to last year's database must be closed again when the run is over.
    EXPECT_FALSE(Module().ABSPYearDataBase.connected());
    EXPECT_FALSE(window->State().Importing);

    // Twice appends twice.
    AcceptOptions();
    window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    // The second run adds its two returns to the two already there; it neither replaces them nor
    // looks for duplicates.
    EXPECT_EQ(Rows(0), 4);
}

TEST_F(FormRollForward, InterestStartsTheYearWithZeroAmountsAndCancelLeavesTheTable)
{
    AddPriorReturns(2, {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"InterestIncome", 50.0}, {"Printed", true}},
                        {{"TIN", "200000000"}, {"Name1", "BRAVO"}}});
    TFormTemplate* window = OpenForm(2);
    ASSERT_NE(window, nullptr);
    // Starts as false, the opposite of what this form's dialog must offer.
    bool initialize = false;
    AcceptOptions(&initialize);
    window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    EXPECT_TRUE(initialize);
    TDatabase& db = Module().ZOZEVidiRuroBase;
    // The 50 of last year becomes 0, and the Printed mark is cleared with it, because this form
    // initializes by default.
    EXPECT_EQ(TableColumn(db, "T006ACME", "InterestIncome"), (QStringList{"0", "0"}));
    EXPECT_EQ(TableColumn(db, "T006ACME", "Printed"), (QStringList{"False", "False"}));

    // Cancel confirmed in the progress window after the first row: nothing of the run stays.
    AcceptOptions();
    // Answers the question whether to cancel. It is set beforehand, as the question comes up in
    // the middle of the run.
    prompter.Answer(idYes);
    // The timer is set before the command and fires when events are first handled, which happens
    // during the run. Only a visible progress window is cancelled, so one that is merely hidden is
    // passed over.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TRollForwardAvi*>(top); progress && progress->isVisible())
                progress->bCancelClick();
    });
    window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    // The two returns of the first run remain and the cancelled one adds none. No transaction may
    // stay open, or later writes would fall into it.
    EXPECT_EQ(Rows(2), 2);
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.inTransaction());
    EXPECT_FALSE(window->State().Importing);
}

// The dialog's third box: the 1098-T's reporting method, set on every rolled
// return whatever last year said, initializing or not; the 1098-E leaves the
// 1098's box off. The boxes and marks come only when not initializing.
TEST_F(FormRollForward, TheThirdBoxSetsTheTuitionReportingMethodAndStaysOffOnTheLoanInterest)
{
    // Checked and Initialize are what the test enters in the dialog; Enabled, Caption and Topic
    // are what it expects to find there.
    struct Case {
        int Row;
        bool Checked;
        bool Initialize;
        bool Enabled;
        const char* Caption;
        int Topic;
    };
    // Two runs on row 20 append to the same table, so its columns below hold one value for each
    // run, in this order. Row 19 runs once.
    const Case cases[] = {
        {20, true, true, true, "Check if you have changed your reporting method for 2012", 2400},
        {20, false, false, true, "Check if you have changed your reporting method for 2012", 2400},
        {19, true, false, false, "1098 ONLY - Erase information entered in box 5 last year", 0},
    };
    AddPriorReturns(20, {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Box3", false}, {"Box1", 100.0},
                          {"Halftime", true}}});
    AddPriorReturns(19, {{{"TIN", "100000000"}, {"Name1", "ALPHA"}, {"Box1", 50.0}, {"Box2", true}}});
    for (const Case& c : cases) {
        // Gives each case its own number: 201, 200 and 191.
        SCOPED_TRACE(c.Row * 10 + int(c.Checked));
        TFormTemplate* window = OpenForm(c.Row);
        ASSERT_NE(window, nullptr);
        // Starts as the opposite of the expected value, so a handler that never ran is noticed.
        bool enabled = !c.Enabled;
        bool initializing = false;
        QString caption;
        int topic = -1;
        prompter.OnDialog([&](QDialog& dialog) {
            auto& options = static_cast<TfwRollForwardDlg&>(dialog);
            enabled = options.chErase1098Box4->isEnabled();
            caption = options.chErase1098Box4->text();
            topic = options.chErase1098Box4->property("helpContext").toInt();
            initializing = options.chZeroNumerics->isChecked();
            // setChecked also works on a disabled box. On row 19 this makes a tick that a user
            // could not make, and Box2 must still come over, so the tick has no effect there.
            options.chErase1098Box4->setChecked(c.Checked);
            options.chZeroNumerics->setChecked(c.Initialize);
            return int(QDialog::Accepted);
        });
        window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
        EXPECT_EQ(enabled, c.Enabled);
        EXPECT_EQ(caption, QLatin1String(c.Caption));
        EXPECT_EQ(topic, c.Topic);
        EXPECT_TRUE(initializing); // both forms start a new year
        Close(window);
    }
    TDatabase& db = Module().ZOZEVidiRuroBase;
    // Last year's box 3 was clear on both; each run took the box as it stood.
    EXPECT_EQ(TableColumn(db, "T008ACME", "Box3"), (QStringList{"True", "False"}));
    // The first run initialized and gave 0; the second did not and kept 100. Halftime follows the
    // same rule, while Box3 follows the third box.
    EXPECT_EQ(TableColumn(db, "T008ACME", "Box1"), (QStringList{"0", "100"}));
    EXPECT_EQ(TableColumn(db, "T008ACME", "Halftime"), (QStringList{"False", "True"}));
    // The run on row 19 did not initialize, so both its amount and its mark are those of last
    // year.
    EXPECT_EQ(TableColumn(db, "T002ACME", "Box1"), QStringList{QStringLiteral("50")});
    EXPECT_EQ(TableColumn(db, "T002ACME", "Box2"), QStringList{QStringLiteral("True")});
}

TEST_F(FormRollForward, NoPriorYearTableIsReported)
{
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    prompter.Clear();
    window->MenuItem(QStringLiteral("muMainFileImportRollForward"))->trigger();
    EXPECT_EQ(prompter.Last().Text, LoadStr(589) + u'.');
    // The connection must be closed on this early way out too, not just after a full run.
    EXPECT_FALSE(Module().ABSPYearDataBase.connected());
}

TEST_F(FormRecordCommands, AnotherClientsReturnsKeepTheirMarksAndVoidOnlyClientsAreReported)
{
    AddClient(QStringLiteral("BETA"));
    AddClient(QStringLiteral("GAMMA"));
    // One return to bring over and one void to leave out, so BETA still has something to import;
    // GAMMA has a void only.
    AddReturns(0, QStringLiteral("BETA"), {{{"TIN", "100000000"}, {"Name1", "PRINTED ONE"}, {"Printed", true}},
                                           {{"TIN", "200000000"}, {"Name1", "VOID ONE"}, {"Void", true}}});
    AddReturns(0, QStringLiteral("GAMMA"), {{{"TIN", "300000000"}, {"Name1", "VOID"}, {"Void", true}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    // The chosen client is the current row of the client list.
    const auto choose = [window](const QString& id) {
        window->OpenOtherClients();
        TTable& clients = window->tbFetchClient;
        for (clients.First(); !clients.Eof(); clients.Next())
            if (clients.FieldByName(QStringLiteral("Id")).AsString().trimmed() == id)
                return;
    };
    prompter.Clear();
    choose(QStringLiteral("GAMMA"));
    // The import is called directly, so the EAbort that ends it after the message reaches the
    // test.
    EXPECT_THROW(window->ImportOtherClientReturns(), EAbort);
    EXPECT_EQ(prompter.Last().Text, LoadStrFmt(1063, {QStringLiteral("GAMMA")}) + u'.');
    EXPECT_EQ(Rows(0), 0);

    choose(QStringLiteral("BETA"));
    prompter.Answer(idYes);
    window->ImportOtherClientReturns();
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Name1"), QStringList{"PRINTED ONE"});
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "Printed"), QStringList{"True"});
    // The imported return is given the id of the client whose window is open, not that of BETA,
    // where it came from.
    EXPECT_EQ(TableColumn(Module().ZOZEVidiRuroBase, "T00AACME", "ID"), QStringList{"ACME"});
}
