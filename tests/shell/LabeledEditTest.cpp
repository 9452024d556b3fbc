// The edit and combo box that keep their caption label beside them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "shell/Ef_Edit.h"

namespace {

// Checks that the labelled edit and combo box keep a caption label in step with their control.
// Each test creates controls on a panel inside a form, changes the text, position, name, enabled
// state or visibility, and reads the result from the QLabel that LabelComponent returns. The last
// test hands over labels made elsewhere, where a label may be taken, passed over silently or
// refused with ELabeledControl. Controls on a test's stack are destroyed before the fixture's
// form, so the form does not delete them a second time as its children.
class LabeledEditTest : public ::testing::Test {
protected:
    QWidget form;
    QWidget* panel = new QWidget(&form);
};

TEST_F(LabeledEditTest, TheLabelKeepsItsPlaceOnEverySideAndFollowsAMove)
{
    // Expected works from the label's actual size, because the font decides how large the label
    // is. Capture-less lambdas convert to this plain function pointer, so each row can carry its
    // own formula.
    struct TCase {
        TLabelPos Pos;
        int Margin;
        QPoint (*Expected)(const QRect& control, const QSize& label, int margin);
    };
    // For the control at (120, 100) sized 80 by 21, lpRight with margin 4 expects x = 199 + 1 + 4
    // = 204 and y = 103. lpBottom with margin 2 expects y = 120 + 1 + 2 = 123. The + 1 is there
    // because QRect's right() and bottom() name the last pixel inside the rectangle.
    const TCase cases[] = {
        {TLabelPos::lpTop, 5, [](const QRect& c, const QSize& l, int m) { return QPoint(c.left(), c.top() - l.height() - m); }},
        {TLabelPos::lpLeft, 8, [](const QRect& c, const QSize& l, int m) { return QPoint(c.left() - l.width() - m, c.top() + 3); }},
        {TLabelPos::lpBottom, 2, [](const QRect& c, const QSize&, int m) { return QPoint(c.left(), c.bottom() + 1 + m); }},
        {TLabelPos::lpRight, 4, [](const QRect& c, const QSize&, int m) { return QPoint(c.right() + 1 + m, c.top() + 3); }},
    };
    form.show(); // a hidden control's moves arrive when it is shown
    for (const TCase& c : cases) {
        TLblEdit edit(panel);
        edit.show();
        edit.setObjectName(QStringLiteral("edLaserRowOffset"));
        edit.setGeometry(120, 100, 80, 21);
        edit.SetLabelColon(false);
        edit.SetLabelText(QStringLiteral("&Row Offset"));
        edit.SetLabelMargin(c.Margin);
        edit.SetLabelPos(c.Pos);
        QLabel* label = edit.LabelComponent();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pos(), c.Expected(edit.geometry(), label->size(), c.Margin)) << int(c.Pos);
        // The same formula is applied to the new geometry, so for lpRight the label must now be at
        // (234, 63) without another SetLabelPos call.
        edit.move(150, 60);
        EXPECT_EQ(label->pos(), c.Expected(edit.geometry(), label->size(), c.Margin)) << int(c.Pos) << " after a move";
        EXPECT_EQ(label->text(), QStringLiteral("&Row Offset"));
        EXPECT_EQ(label->parentWidget(), panel);
    }
}

TEST_F(LabeledEditTest, TheColonRuleAddsOneColonAndReadingLeavesItOut)
{
    TLblComboBox combo(panel);
    // The caption already ends in a colon, so none is added: the label shows "Batch:" while
    // LabelText gives "Batch". "Forms" below has none and is shown as "Forms:".
    combo.SetLabelText(QStringLiteral("Batch:"));
    EXPECT_EQ(combo.LabelComponent()->text(), QStringLiteral("Batch:"));
    EXPECT_EQ(combo.LabelText(), QStringLiteral("Batch"));
    combo.SetLabelText(QStringLiteral("Forms"));
    EXPECT_EQ(combo.LabelComponent()->text(), QStringLiteral("Forms:"));
    combo.SetLabelColon(false);
    EXPECT_EQ(combo.LabelComponent()->text(), QStringLiteral("Forms"));
    EXPECT_EQ(combo.LabelText(), QStringLiteral("Forms"));
    combo.SetLabelColon(true);
    EXPECT_EQ(combo.LabelComponent()->text(), QStringLiteral("Forms:"));

    TLblEdit bare(panel);
    // No caption was ever set here, so this reads the text of a control that has just been created
    // and must come back empty.
    EXPECT_EQ(bare.LabelText(), QString());
}

TEST_F(LabeledEditTest, TheLabelIsNamedAfterItsControlAndRenamedWithIt)
{
    // The combo is on the heap because the test deletes it itself to see what becomes of the
    // label.
    auto* combo = new TLblComboBox(panel);
    combo->setObjectName(QStringLiteral("coReportPrinter"));
    combo->SetLabelText(QStringLiteral("Reports"));
    QLabel* label = combo->LabelComponent();
    EXPECT_EQ(label->objectName(), QStringLiteral("el_coReportPrinter"));
    EXPECT_EQ(label->buddy(), combo);
    // The label still has the name derived from the old control name, so the rename carries over:
    // "el_" plus "coFormPrinter".
    combo->setObjectName(QStringLiteral("coFormPrinter"));
    EXPECT_EQ(label->objectName(), QStringLiteral("el_coFormPrinter"));

    // A label that was renamed by hand keeps its name.
    label->setObjectName(QStringLiteral("lbPrinter"));
    combo->setObjectName(QStringLiteral("coOther"));
    EXPECT_EQ(label->objectName(), QStringLiteral("lbPrinter"));

    // The control takes its label with it.
    QPointer<QLabel> watched(label);
    delete combo;
    EXPECT_TRUE(watched.isNull());
}

TEST_F(LabeledEditTest, DisablingGreysAnEnhancedLabelAndEnablingBringsItsOwnColourBack)
{
    TLblComboBox combo(panel);
    combo.SetLabelText(QStringLiteral("Forms"));
    auto* label = qobject_cast<TEnhLabel*>(combo.LabelComponent());
    ASSERT_NE(label, nullptr);
    label->SetFontColor(Qt::darkBlue);
    label->SetDisabledColor(Qt::gray);

    combo.setEnabled(false);
    EXPECT_TRUE(label->DisabledLook());
    EXPECT_TRUE(label->isEnabled()); // it only looks disabled
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::gray));
    // A new disabled colour must show at once while the grey look is on, not only at the next
    // disabling.
    label->SetDisabledColor(Qt::lightGray);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::lightGray));

    combo.setEnabled(true);
    EXPECT_FALSE(label->DisabledLook());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));

    // A plain label is simply disabled with its control.
    auto* plain = new QLabel(QStringLiteral("Batch:"), panel);
    TLblEdit edit(panel);
    // The label's class decides the behaviour: a TEnhLabel stays enabled and only changes colour,
    // whereas this QLabel gets Qt's own disabled state.
    edit.SetLabelComponent(plain);
    edit.setEnabled(false);
    EXPECT_FALSE(plain->isEnabled());
}

TEST_F(LabeledEditTest, HidingTheControlHidesItsLabel)
{
    // isVisible is true only when all ancestors are shown too, so without this the label checks
    // would fail whatever the edit did.
    form.show();
    TLblEdit edit(panel);
    edit.SetLabelText(QStringLiteral("Offset"));
    edit.show();
    EXPECT_TRUE(edit.LabelComponent()->isVisible());
    edit.hide();
    EXPECT_FALSE(edit.LabelComponent()->isVisible());
    edit.show();
    EXPECT_TRUE(edit.LabelComponent()->isVisible());
}

TEST_F(LabeledEditTest, BindingAnExistingLabelAndItsMisuses)
{
    TLblEdit edit(panel);
    edit.setObjectName(QStringLiteral("edBatchSize"));
    edit.SetLabelText(QStringLiteral("Own"));
    // A QPointer turns null when its object is destroyed, which makes the loss of this label
    // testable without touching freed memory.
    QPointer<QLabel> own(edit.LabelComponent());

    auto* label = new TEnhLabel(panel);
    label->setText(QStringLiteral("Batch"));
    edit.SetLabelComponent(label);
    EXPECT_TRUE(own.isNull()); // the label it made itself is gone
    EXPECT_EQ(edit.LabelComponent(), label);
    EXPECT_EQ(edit.LabelPos(), TLabelPos::lpCustom);
    EXPECT_EQ(label->objectName(), QStringLiteral("el_edBatchSize"));
    EXPECT_FALSE(edit.LabelColon()); // "Batch" has no colon
    EXPECT_EQ(edit.LabelText(), QStringLiteral("Batch"));

    // A label that already names another edit is not taken.
    TLblEdit other(panel);
    // The refusal is silent: no exception, and the control is left without a label, so it can be
    // used again for the next case.
    other.SetLabelComponent(label);
    EXPECT_EQ(other.LabelComponent(), nullptr);

    // A label of another window.
    QWidget elsewhere;
    auto* foreign = new QLabel(QStringLiteral("Far"), &elsewhere);
    try {
        other.setObjectName(QStringLiteral("edVReg"));
        other.SetLabelComponent(foreign);
        ADD_FAILURE() << "no error";
    } catch (const ELabeledControl& error) {
        EXPECT_EQ(error.Message(), "Cannot attach label to edVReg. Label and control must be on the same form!");
    }

    // A label on another parent than the control cannot be placed.
    auto* outside = new QLabel(QStringLiteral("Out:"), &form);
    TLblEdit third(panel);
    third.setObjectName(QStringLiteral("edColumnOffset"));
    // Attaching succeeds, since the label is on the same form. The differing parents matter only
    // when a position is asked for, so just that call is inside the try block.
    third.SetLabelComponent(outside);
    try {
        third.SetLabelPos(TLabelPos::lpTop);
        ADD_FAILURE() << "no error";
    } catch (const ELabeledControl& error) {
        EXPECT_EQ(error.Message(), "Cannot set label position. Label parent is different from edColumnOffset parent.");
    }
    EXPECT_EQ(ELabeledControl(3, QStringLiteral("x")).Message(), "Undefined exception (?)");
}

} // namespace
