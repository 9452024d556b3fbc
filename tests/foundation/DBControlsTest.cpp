/*
 * Checks the data-aware controls against the payees table: edits, check box, radio group, combo
 * and grid are tied to it through a TDBBinder. Typing or choosing puts the record into edit state
 * and writes the field, and moving or posting in the table brings the controls up to date. Tests
 * that depend on focus first show and activate a window. The last test concerns the date box and
 * its keys and uses no table.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QTest>

#include "foundation/DBControls.h"
#include "foundation/DBDateEdit.h"
#include "foundation/Errors.h"
#include "platform/Abort.h"
#include "platform/Table.h"
#include "support/PayeesFixture.h"
#include "support/ScriptedPrompter.h"

namespace {

// Everything is selected first, so the first character replaces the old text. Characters are sent
// singly, so the control reacts after each one as it would to a user. The events go straight to
// the edit, which therefore needs neither focus nor a visible window.
void DBControlsTypeInto(QLineEdit& edit, const QString& text)
{
    edit.selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &press);
    }
}

class DBControls : public TPayeesFixture {
protected:
    // Starts the tests on the first record, which is Ann's.
    void SetUp() override
    {
        TPayeesFixture::SetUp();
        FTable.First();
    }
};

} // namespace

TEST_F(DBControls, EditShowsTheFieldAndTypingPutsTheRecordInEdit)
{
    TDBBinder binder(&FTable);
    TDBEdit edit;
    edit.UpperCase = true;
    edit.SetDataField(&binder, QStringLiteral("TIN"));
    TDBEdit name;
    name.SetDataField(&binder, QStringLiteral("Name"));
    EXPECT_EQ(name.text(), QStringLiteral("Ann"));
    // The limit was not set by this test: it comes with the TIN field when the edit is bound.
    EXPECT_EQ(edit.maxLength(), 9);
    DBControlsTypeInto(edit, QStringLiteral("12ab"));
    EXPECT_EQ(FTable.State(), TDataSetState::Edit);
    // The field already holds the text before the post, in capitals because of UpperCase.
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("12AB"));
    FTable.Post();
    FTable.Next();
    // Both edits follow the table to the next record. Bob has no TIN, so that edit becomes empty.
    EXPECT_EQ(name.text(), QStringLiteral("Bob"));
    EXPECT_EQ(edit.text(), QString());
}

TEST_F(DBControls, RefusedEditKeepsTheRecordAndTheText)
{
    TDBBinder binder(&FTable);
    int asked = 0;
    // Abort leaves the handler by an exception, which refuses the change to edit state. The test
    // asks for at least one call, since each of the three keys may ask again.
    binder.OnBeforeEdit = [&] {
        ++asked;
        Abort();
    };
    TDBEdit name;
    name.SetDataField(&binder, QStringLiteral("Name"));
    DBControlsTypeInto(name, QStringLiteral("Zed"));
    EXPECT_GE(asked, 1);
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
    EXPECT_EQ(name.text(), QStringLiteral("Ann"));
    // Without AutoEdit a click may not open the record, so the box falls back to the stored value
    // instead of showing a tick that is not saved.
    binder.AutoEdit = false;
    TDBCheckBox box(QStringLiteral("Void"));
    box.SetDataField(&binder, QStringLiteral("Void"));
    box.click();
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
}

TEST_F(DBControls, AnUnfinishedAmountWaitsUntilTheEditIsLeftOrTheRecordPosted)
{
    TScopedScriptedPrompter prompter;
    TDBBinder binder(&FTable);
    QWidget window;
    auto* amount = new TDBEdit(&window);
    auto* name = new TDBEdit(&window);
    amount->SetDataField(&binder, QStringLiteral("Amount"));
    name->SetDataField(&binder, QStringLiteral("Name"));
    window.show();
    window.activateWindow();
    // Focus events arrive just in an active window, and the checks on leaving the edit depend on
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TField& field = FTable.FieldByName(QStringLiteral("Amount"));

    // A first "-" or "." is no amount yet: no message, no key lost.
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("-5"));
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(amount->text(), "-5");
    // Currency is held in ten-thousandths: -5 is -50000, and the .50 typed next is 5000.
    EXPECT_EQ(field.AsCurrency(), -50000);
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral(".50"));
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(field.AsCurrency(), 5000);

    // Left unfinished: the message, the text kept for mending, the focus back.
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("-"));
    QTest::keyClick(amount, Qt::Key_Tab);
    // Lets queued events run before the focus is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Last().Text.startsWith("'-' is not a valid")) << prompter.Last().Text.toStdString();
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(amount->text(), "-");

    // Posted unfinished: refused, nothing stored, the record still open.
    name->setFocus();
    // Here the focus is on the name edit and the amount still reads "-". The post has to find the
    // unfinished text in a control without the focus, refuse it and move the focus there.
    EXPECT_THROW(FTable.Post(), EDatabaseError);
    EXPECT_EQ(FTable.State(), TDataSetState::Edit);
    EXPECT_TRUE(amount->hasFocus());
    // Drops the edit and shows the stored amount again: 10000 units, displayed as "1".
    FTable.Cancel();
    EXPECT_EQ(amount->text(), "1");
    EXPECT_EQ(field.AsCurrency(), 10000);
}

TEST_F(DBControls, APictureEditRefusesAnIncompleteTypedTextAtPost)
{
    TScopedScriptedPrompter prompter;
    TDBBinder binder(&FTable);
    TDBEdit tin;
    // The picture asks for nine digits. The "a" in "41a23" is dropped while typing, which leaves
    // "4123", too short to post.
    tin.SetPicture(QStringLiteral("{*9#}"));
    tin.SetDataField(&binder, QStringLiteral("TIN"));
    DBControlsTypeInto(tin, QStringLiteral("41a23"));
    EXPECT_EQ(tin.text(), "4123");
    // Caught by hand rather than with EXPECT_THROW, because the wording of the message is checked
    // as well.
    try {
        FTable.Post();
        ADD_FAILURE() << "an incomplete TIN was posted";
    } catch (const EFwError& error) {
        EXPECT_EQ(error.Message(), "'4123' is not complete: type it as 999999999, where 9 is a digit");
    }
    EXPECT_EQ(FTable.State(), TDataSetState::Edit);
    DBControlsTypeInto(tin, QStringLiteral("412345678"));
    FTable.Post();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("TIN")).AsString(), "412345678");
    // A text read from the record is not checked again.
    FTable.Edit();
    // Written to the field, not typed into the edit. The two-digit TIN can therefore be posted,
    // and it does not block a later change to the name.
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("12"));
    FTable.Post();
    FTable.Edit();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Ann B"));
    FTable.Post();
    EXPECT_EQ(prompter.Count(), 0);
}

TEST_F(DBControls, GridFollowsTheDatasetAndTheDatasetFollowsTheGrid)
{
    TDBBinder binder(&FTable);
    TDBGrid grid({{QStringLiteral("Name"), QStringLiteral("Name"), 20}, {QStringLiteral("Void"), QStringLiteral("V"), 1, true}});
    grid.SetDataField(&binder, QString());
    EXPECT_EQ(grid.RowCount(), 2);
    FTable.Last();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // The opposite direction: choosing row 0 in the grid moves the table from the last record back
    // to Ann.
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Ann"));
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Cy"));
    EXPECT_EQ(grid.RowCount(), 2); // a record being inserted is not re-read
    FTable.Post();
    EXPECT_EQ(grid.RowCount(), 3);
    // The post makes the grid read the rows again, and the new record is its third row.
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 0)).toString(), QStringLiteral("Cy"));
}

TEST_F(DBControls, GridColumnsHoldTheirDigitsAndTitlesWhole)
{
    // A TIN and a year in columns of 11 and 4 characters, as the client register has them.
    TDBGrid grid({{QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 11}, {QStringLiteral("Name"), QStringLiteral("Year"), 4}});
    const QFontMetrics cells(grid.font());
    const QFontMetrics titles(grid.horizontalHeader()->font());
    // Room a cell needs beside its text: the focus frame margin plus one pixel, on both sides. The
    // fonts and margins come from the running style, so the test does not depend on fixed pixel
    // widths.
    const int cellMargin = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const int titleMargin = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &grid);
    // Column 1 is the tight case: "2012" fills its 4 characters exactly, which leaves no spare
    // character to hide a forgotten margin.
    for (const auto& [column, text] : {std::pair{0, QStringLiteral("37-6543210")}, std::pair{1, QStringLiteral("2012")}}) {
        EXPECT_GE(grid.columnWidth(column), cells.horizontalAdvance(text) + cellMargin) << text.toStdString();
        const QString title = grid.Columns()[column].Title;
        EXPECT_GE(grid.columnWidth(column), titles.horizontalAdvance(title) + titleMargin) << title.toStdString();
    }
}

TEST_F(DBControls, RadioGroupAndComboStoreTheirValues)
{
    TDBBinder binder(&FTable);
    // The first list holds the captions, the second the values stored in the field, matched by
    // position.
    TDBRadioGroup group(QStringLiteral("Kind"), {QStringLiteral("One"), QStringLiteral("Two")},
                        {QStringLiteral("111111111"), QStringLiteral("222222222")}, 1);
    group.SetDataField(&binder, QStringLiteral("TIN"));
    // Ann's TIN is neither of the two values, so no button is chosen.
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("222222222"));
    TDBComboBox combo({QStringLiteral("First"), QStringLiteral("Second")},
                      {QStringLiteral("111111111"), QStringLiteral("222222222")});
    combo.SetDataField(&binder, QStringLiteral("TIN"));
    // The combo finds the value just stored by the group and shows the caption at the same
    // position.
    EXPECT_EQ(combo.currentText(), QStringLiteral("Second"));
    combo.SetValue(QStringLiteral("111111111"));
    // Both controls are bound to one field, so a value set through the combo also moves the group,
    // to its first button.
    EXPECT_EQ(group.ItemIndex(), 0);
}

// The main window binds F4 to a menu item; a date box with the focus keeps
// the key for its calendar, as it keeps Alt+Down.
TEST(DBDateEditKeys, F4OpensTheCalendarBeforeAnyWindowShortcut)
{
    QMainWindow window;
    auto* edit = new TDBDateEdit(&window);
    window.setCentralWidget(edit);
    QAction item(QStringLiteral("Launch"), &window);
    item.setShortcut(QKeySequence(Qt::Key_F4));
    window.addAction(&item);
    int launched = 0;
    QObject::connect(&item, &QAction::triggered, [&launched] { ++launched; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_F4);
    // Qt offers a key to the focus widget before it runs a shortcut. A count of 0 shows that the
    // date box claimed F4.
    EXPECT_EQ(launched, 0);
    EXPECT_TRUE(edit->Calendar()->isVisible());
    // Hidden again, so that the next check can succeed just through its own key.
    edit->Calendar()->hide();

    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(edit->Calendar()->isVisible());
    edit->Calendar()->hide();

    // Elsewhere in the window the shortcut still runs.
    auto* other = new QLineEdit(&window);
    // Put in the menu's place because the date box must stay: setting a new central widget would
    // delete the old one.
    window.setMenuWidget(other);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_F4);
    EXPECT_EQ(launched, 1);
}
