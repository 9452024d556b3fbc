/*
 * Exercises the lookup dialog on real tables: ordering by a title click, searching while typing,
 * deleting with the Delete key, and picking a row. Three recipients are added before each test.
 * Most tests put a callback in OnExecute, which receives the dialog, acts as the user and whose
 * result Execute returns; the last one lets the dialog run for real. The dialog and the table
 * share one current record, so the checks read both the grid and the table.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "foundation/LookupDialog.h"
#include "support/DataModuleFixture.h"
#include "support/RealDialogs.h"
#include "support/ScriptedPrompter.h"
#include "platform/Table.h"

namespace {

// Members are destroyed in reverse order, so the scripted prompter outlives the data module
// fixture. The dm pointer is borrowed from that fixture and is null until SetUp has run.
class LookupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm = &fixture.Start();
        // Taxpayer id order differs from name order, and the names differ in case.
        AddRecipient("111000000", "charlie");
        AddRecipient("222000000", "Alpha");
        AddRecipient("333000000", "bravo");
    }

    void AddRecipient(const char* tin, const char* name)
    {
        dm->Recipient.Append();
        dm->Recipient.FieldByName("TIN").SetAsString(tin);
        dm->Recipient.FieldByName("Name1").SetAsString(name);
        dm->Recipient.Post();
    }

    static QStringList GridColumn(TLookupDialog& dialog, int column)
    {
        QStringList texts;
        QAbstractItemModel* model = dialog.Grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, column)).toString();
        return texts;
    }

    // A header is a scroll area, so its mouse events belong to the viewport. Press and release at
    // the same spot, the middle of the column, make up the click.
    static void ClickTitle(TLookupDialog& dialog, int column)
    {
        QHeaderView* header = dialog.Grid->horizontalHeader();
        const QPointF at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                         header->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, header->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &press);
        QApplication::sendEvent(header->viewport(), &release);
    }

    // Sent to the grid itself, so the result does not depend on which widget has the focus.
    static void PressDelete(TLookupDialog& dialog)
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(dialog.Grid, &key);
    }

    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM* dm = nullptr;
};

TEST_F(LookupDialogTest, TitleClickOrdersByTheColumnsIndexOnceTitleButtonsAreOn)
{
    const QStringList byTin{"charlie", "Alpha", "bravo"};
    const QStringList byName{"Alpha", "bravo", "charlie"};

    TLookupDialog plain(dm->Recipient, {{"TIN", 11, "Taxpayer ID"}, {"Name1", 30, "Name"}}, true,
                        "Plain");
    plain.Reload();
    // Unlike exec, open returns at once, so the test can go on to click in the shown dialog.
    plain.open();
    ClickTitle(plain, 1); // title buttons off
    EXPECT_EQ(GridColumn(plain, 1), byTin);
    plain.reject();

    dm->RecipientLookup->OnExecute = [&](TLookupDialog& dialog) {
        dialog.open();
        ClickTitle(dialog, 1);
        EXPECT_EQ(GridColumn(dialog, 1), byName);
        EXPECT_EQ(dialog.SearchByBox->currentIndex(), 1);
        EXPECT_EQ(dm->Recipient.IndexName(), "IX_NAME1");
        // A column without an index must leave order, search column and rows as they were.
        ClickTitle(dialog, 2); // "Street" has no index: nothing changes
        EXPECT_EQ(GridColumn(dialog, 1), byName);
        EXPECT_EQ(dialog.SearchByBox->currentIndex(), 1);
        ClickTitle(dialog, 0);
        EXPECT_EQ(GridColumn(dialog, 1), byTin);
        dialog.reject();
        return false;
    };
    EXPECT_FALSE(dm->RecipientLookup->Execute());
}

TEST_F(LookupDialogTest, BuiltInSearchFollowsTheCaseSwitch)
{
    struct Case {
        bool caseInsensitive;
        QString typed;
        QString found;
    };
    const Case cases[] = {
        {true, "BR", "bravo"},  {true, "al", "Alpha"},     {false, "Al", "Alpha"},
        {false, "BR", "Alpha"}, // no match: stays on the first row
        {true, "x", "Alpha"},
    };
    TLookupDialog dialog(dm->Recipient, {{"TIN", 11, "Taxpayer ID"}, {"Name1", 30, "Name"}},
                         false, "Plain");
    EXPECT_FALSE(dialog.SearchCaseInsensitive());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        dialog.SetSearchCaseInsensitive(c.caseInsensitive);
        // The search column is chosen before First, because it sets the order: by name the first
        // row is Alpha, by taxpayer id it would be charlie.
        dialog.SearchByBox->setCurrentIndex(1);
        dm->Recipient.First();
        dialog.Reload();
        dialog.SearchEdit->setText(c.typed);
        // Qt emits textEdited for typing but not for setText, so the test emits it by hand to
        // start the search.
        emit dialog.SearchEdit->textEdited(c.typed);
        EXPECT_EQ(dm->Recipient.FieldByName("Name1").AsString(), c.found);
        // The grid must follow the table; its current cell is in the taxpayer id column.
        EXPECT_EQ(dialog.Grid->currentIndex().data().toString(),
                  dm->Recipient.FieldByName("TIN").AsString());
    }
}

TEST_F(LookupDialogTest, ModuleLookupsSearchCaseInsensitively)
{
    for (TLookupDialog* lookup : {dm->RecipientLookup.get(), dm->EmployeeLookup.get()}) {
        // Returning false ends Execute without the dialog ever being opened.
        lookup->OnExecute = [](TLookupDialog& dialog) {
            EXPECT_TRUE(dialog.SearchCaseInsensitive());
            return false;
        };
        lookup->Execute();
    }
}

TEST_F(LookupDialogTest, DeleteKeyAsksLikeTheDeleteButton)
{
    dm->RecipientLookup->OnExecute = [&](TLookupDialog& dialog) {
        dialog.open();
        dm->Recipient.FindKey({"222000000"});
        // The table was moved behind the dialog's back, so the grid has to be brought to that
        // record before Delete acts on it.
        dialog.ShowCurrentRow();
        // The answer is lined up first, since the question comes and goes while the key press is
        // being handled.
        prompter.Answer(idNo);
        PressDelete(dialog);
        EXPECT_EQ(prompter.Count(), 1);
        EXPECT_EQ(prompter.Last().Text, "Okay to delete\r\nAlpha?");
        EXPECT_EQ(dialog.Grid->model()->rowCount(), 3);
        prompter.Answer(idYes);
        PressDelete(dialog);
        EXPECT_EQ(prompter.Count(), 2);
        EXPECT_EQ(dialog.Grid->model()->rowCount(), 2);
        dialog.reject();
        return false;
    };
    dm->RecipientLookup->Execute();
    EXPECT_FALSE(dm->Recipient.FindKey({"222000000"}));
    EXPECT_EQ(dm->Recipient.RecordCount(), 2);
}

TEST_F(LookupDialogTest, DeleteKeyLeavesTheReadOnlyEmployeeGridAlone)
{
    dm->Employee.Append();
    dm->Employee.FieldByName("TIN").SetAsString("999887777");
    dm->Employee.FieldByName("FirstName").SetAsString("John");
    dm->Employee.FieldByName("LastName").SetAsString("Doe");
    dm->Employee.Post();
    dm->EmployeeLookup->OnExecute = [&](TLookupDialog& dialog) {
        dialog.open();
        // Yes as the default means that a deletion, if offered, would go through; no question and
        // one remaining record show that the key did nothing.
        prompter.SetDefaultAnswer(idYes);
        PressDelete(dialog);
        dialog.reject();
        return false;
    };
    dm->EmployeeLookup->Execute();
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(dm->Employee.RecordCount(), 1);
}

// More employees than the grid shows: a click on the third row, then OK, Enter
// or a double-click, leaves the table on that row however the grid painted.
TEST_F(LookupDialogTest, ThePickedRowIsTheRowTheTableStandsOn)
{
    for (int i = 0; i < 20; ++i) {
        dm->Employee.Append();
        dm->Employee.FieldByName("TIN").SetAsString(QString::number(100000001 + i));
        // The number is padded to two digits, so sorting by name or by taxpayer id gives the same
        // order and the third row is 100000003 either way.
        dm->Employee.FieldByName("LastName").SetAsString(QStringLiteral("EMPLOYEE %1").arg(i, 2, 10, QChar(u'0')));
        dm->Employee.Post();
    }
    enum class TPick { Ok, Enter, DoubleClick };
    for (const TPick pick : {TPick::Ok, TPick::Enter, TPick::DoubleClick}) {
        SCOPED_TRACE(int(pick));
        // Back to the first record, so the pick of the previous round cannot pass for this one.
        dm->Employee.First();
        QString picked;
        TRealDialogs dialogs;
        dialogs.Then([&](QWidget& window) {
            auto& dialog = static_cast<TLookupDialog&>(window);
            // More rows than fit means the grid has to scroll, while the third row must be in view
            // to be clicked.
            ASSERT_GT(dialog.Grid->model()->rowCount(), RowsInView(*dialog.Grid) + 1);
            ASSERT_GT(RowsInView(*dialog.Grid), 3);
            picked = GridColumn(dialog, 0).at(2);
            ClickRow(*dialog.Grid, 2, pick == TPick::DoubleClick);
            if (pick == TPick::Ok)
                ClickButton(dialog.OKBtn);
            else if (pick == TPick::Enter)
                QTest::keyClick(dialog.Grid, Qt::Key_Return);
        });
        EXPECT_TRUE(dm->EmployeeLookup->Execute());
        // A failed assertion inside the lambda leaves just the lambda; picked would then stay
        // empty and be caught here.
        EXPECT_EQ(picked, "100000003");
        EXPECT_EQ(dm->Employee.FieldByName("TIN").AsString(), picked);
    }
}

} // namespace
