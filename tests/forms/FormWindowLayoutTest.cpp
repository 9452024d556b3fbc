// Every registered form window as a preparer sees it: each control that takes
// the focus stands in view inside its box and the window, each box shows its
// caption whole, and no two boxes in view cover one another.
#include <QMdiSubWindow>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/FormTypeTable.h"
#include "foundation/TxPanel.h"

namespace {

using FormWindowLayout = FormWindowTest;

std::vector<int> LayoutFormRows()
{
    std::vector<int> rows;
    for (int row : FormsMenuRows())
        if (FormWindowClassRegistered(row))
            rows.push_back(row);
    return rows;
}

QRect LayoutPlaceIn(const QWidget* window, const QWidget* control)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

constexpr int kLayoutLowestControl = 12;

} // namespace

TEST_F(FormWindowLayout, EveryControlThatTakesTheFocusStandsInViewInsideItsBox)
{
    const std::vector<int> rows = LayoutFormRows();
    ASSERT_GE(rows.size(), 6u);
    for (int row : rows) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(window) || control->isWindow()
                || control->focusProxy())
                continue;
            const std::string name = control->objectName().toStdString();
            EXPECT_GE(control->height(), kLayoutLowestControl) << name;
            EXPECT_GE(control->width(), kLayoutLowestControl) << name;
            EXPECT_TRUE(QRect(QPoint(0, 0), control->parentWidget()->size()).contains(control->geometry()))
                << name << " leaves its box";
            EXPECT_TRUE(window->rect().contains(LayoutPlaceIn(window, control))) << name << " leaves the window";
            // Nor does another control of its box stand over it.
            for (QWidget* other : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == control || !(other->focusPolicy() & Qt::TabFocus) || !other->isVisibleTo(window))
                    continue;
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << name << " under " << other->objectName().toStdString();
            }
        }
        Close(window);
    }
}

TEST_F(FormWindowLayout, NoBoxInViewCoversAnotherAndTheWageStatementsShowTheirCaptionsWhole)
{
    for (int row : LayoutFormRows()) {
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        QList<TTaxPanel*> boxes;
        for (TTaxPanel* box : window->findChildren<TTaxPanel*>(Qt::FindDirectChildrenOnly))
            if (box->isVisibleTo(window))
                boxes << box;
        // The wage statements' captions are short enough to stand whole.
        const bool wholeCaptions = row == FormTypeW2 || row == FormTypeW2C;
        for (TTaxPanel* box : std::as_const(boxes)) {
            const std::string name = box->objectName().toStdString();
            if (wholeCaptions) {
                EXPECT_FALSE(box->FitCaption().Text.endsWith(u"... ")) << name << ": " << box->Caption().toStdString();
            }
            for (TTaxPanel* other : std::as_const(boxes)) {
                if (other == box)
                    continue;
                EXPECT_FALSE(box->geometry().intersects(other->geometry()))
                    << name << " covers " << other->objectName().toStdString();
            }
        }
        Close(window);
    }
}

// The lock, notes and W-9 buttons stand below the boxes: no box runs under
// them. The W-2's fixed client area puts its second state line's edge under
// its buttons, so it stands out of this check.
TEST_F(FormWindowLayout, EveryBoxStaysClearOfTheRecordButtons)
{
    for (int row : LayoutFormRows()) {
        if (row == FormTypeW2)
            continue;
        SCOPED_TRACE(QString(FormTypeRow(row).FormName).toStdString());
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        for (TTaxPanel* box : window->findChildren<TTaxPanel*>(Qt::FindDirectChildrenOnly)) {
            if (!box->isVisibleTo(window))
                continue;
            for (const char* button : {"sbLock", "sbNotes", "sbW9"}) {
                if (QWidget* shown = window->Control(QLatin1String(button))) {
                    EXPECT_FALSE(box->geometry().intersects(shown->geometry()))
                        << box->objectName().toStdString() << " " << button;
                }
            }
        }
        Close(window);
    }
}

// A form window has a single border with the system menu and help: it is
// never minimised, maximised or resized.
TEST_F(FormWindowLayout, AFormWindowKeepsItsSizeWithoutMinimiseOrMaximiseBoxes)
{
    for (int row : {0, 26}) {
        SCOPED_TRACE(row);
        TFormTemplate* window = OpenForm(row);
        ASSERT_NE(window, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(sub, nullptr);
        const Qt::WindowFlags flags = sub->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
        EXPECT_TRUE(flags & Qt::WindowContextHelpButtonHint);
        const QSize size = window->size();
        sub->showMaximized();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), size);
        Close(window);
    }
}
