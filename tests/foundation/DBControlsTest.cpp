#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "foundation/DBControls.h"
#include "platform/Abort.h"
#include "platform/Table.h"
#include "support/PayeesFixture.h"

namespace {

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
    EXPECT_EQ(edit.maxLength(), 9);
    DBControlsTypeInto(edit, QStringLiteral("12ab"));
    EXPECT_EQ(FTable.State(), TDataSetState::Edit);
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("12AB"));
    FTable.Post();
    FTable.Next();
    EXPECT_EQ(name.text(), QStringLiteral("Bob"));
    EXPECT_EQ(edit.text(), QString());
}

TEST_F(DBControls, RefusedEditKeepsTheRecordAndTheText)
{
    TDBBinder binder(&FTable);
    int asked = 0;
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
    binder.AutoEdit = false;
    TDBCheckBox box(QStringLiteral("Void"));
    box.SetDataField(&binder, QStringLiteral("Void"));
    box.click();
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
}

TEST_F(DBControls, GridFollowsTheDatasetAndTheDatasetFollowsTheGrid)
{
    TDBBinder binder(&FTable);
    TDBGrid grid({{QStringLiteral("Name"), QStringLiteral("Name"), 20}, {QStringLiteral("Void"), QStringLiteral("V"), 1, true}});
    grid.SetDataField(&binder, QString());
    EXPECT_EQ(grid.RowCount(), 2);
    FTable.Last();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Ann"));
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Cy"));
    EXPECT_EQ(grid.RowCount(), 2); // a record being inserted is not re-read
    FTable.Post();
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 0)).toString(), QStringLiteral("Cy"));
}

TEST_F(DBControls, RadioGroupAndComboStoreTheirValues)
{
    TDBBinder binder(&FTable);
    TDBRadioGroup group(QStringLiteral("Kind"), {QStringLiteral("One"), QStringLiteral("Two")},
                        {QStringLiteral("111111111"), QStringLiteral("222222222")}, 1);
    group.SetDataField(&binder, QStringLiteral("TIN"));
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("222222222"));
    TDBComboBox combo({QStringLiteral("First"), QStringLiteral("Second")},
                      {QStringLiteral("111111111"), QStringLiteral("222222222")});
    combo.SetDataField(&binder, QStringLiteral("TIN"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Second"));
    combo.SetValue(QStringLiteral("111111111"));
    EXPECT_EQ(group.ItemIndex(), 0);
}
