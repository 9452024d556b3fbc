// The keys of every form window pressed for real, each question a real box
// that takes the focus: Esc while editing asks once and cancels only, Esc
// while browsing closes the window once the key has returned, and the
// questions whose Yes deletes returns keep them on Return.
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include "FormsTestSupport.h"
#include "foundation/DBControls.h"
#include "frame/FormWindows.h"
#include "support/RealDialogs.h"

namespace {

class FormWindowKeys : public FormWindowTest {
protected:
    // The window of the row on one return, with the focus in an edit of it.
    TFormTemplate* OpenOnOneReturn(int row)
    {
        AddReturns(row, QStringLiteral("ACME"), {{}});
        auto* window = dynamic_cast<TFormTemplate*>(Open(row));
        if (!window)
            return nullptr;
        Activate(window);
        main->activateWindow();
        (void)QTest::qWaitForWindowActive(main.get());
        window->Returns().First();
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && edit->focusPolicy() != Qt::NoFocus
                && edit->property("dataAware").toBool()) {
                edit->setFocus(Qt::TabFocusReason);
                break;
            }
        return window;
    }
    static QWidget* Focused(QWidget* window)
    {
        QWidget* focused = QApplication::focusWidget();
        return focused && window->isAncestorOf(focused) ? focused : window;
    }
    static QLineEdit* TypingEdit(QWidget* window)
    {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return edit && window->isAncestorOf(edit) && edit->isEnabled() && !edit->isReadOnly() ? edit : nullptr;
    }
};

TEST_F(FormWindowKeys, EscWhileEditingAsksOnceAndCancelsOnlyAndEscWhileBrowsingClosesTheWindow)
{
    for (int row : FormsMenuRows()) {
        const QString form = QLatin1String(FormTypeRow(row).FormName);
        SCOPED_TRACE(form.toStdString());
        TFormTemplate* window = OpenOnOneReturn(row);
        if (!window) {
            // A row whose window is still the frame's bare one has no entry of its own.
            ASSERT_NE(main->FormWindowOfRow(row), nullptr);
            Close(main->FormWindowOfRow(row));
            continue;
        }
        QLineEdit* edit = TypingEdit(window);
        ASSERT_NE(edit, nullptr) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        QTest::keyClicks(edit, QStringLiteral("7"));
        if (window->Returns().State() != TDataSetState::Edit)
            QTest::keyClicks(edit, QStringLiteral("A"));
        if (window->Returns().State() != TDataSetState::Edit)
            window->Returns().Edit(); // a first edit that takes neither (the W-2c's year)
        ASSERT_EQ(window->Returns().State(), TDataSetState::Edit);
        {
            TRealDialogs dialogs;
            dialogs.Then([](QWidget& box) { ClickButton(box, QMessageBox::No); });
            QTest::keyClick(Focused(window), Qt::Key_Escape);
            EXPECT_EQ(dialogs.Shown().size(), 1) << "asked again after No";
            EXPECT_EQ(window->Returns().State(), TDataSetState::Edit);
            dialogs.Then([](QWidget& box) { ClickButton(box, QMessageBox::Yes); });
            QTest::keyClick(Focused(window), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs.Shown().size(), 2);
            EXPECT_EQ(window->Returns().State(), TDataSetState::Browse);
        }
        ASSERT_EQ(main->FormWindowOfRow(row), window) << "Yes closed the window too";
        const QPointer<QWidget> sub = window->parentWidget();
        QTest::keyClick(Focused(window), Qt::Key_Escape);
        EXPECT_TRUE(sub && sub->isVisible()) << "closed inside the key's own handling";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(main->FormWindowOfRow(row), nullptr);
        if (main->FormWindowOfRow(row))
            Close(window);
    }
}

// Home, End and the page keys move to another return from a list too (the
// focus in a list or in the edit of a typed-in one) without the list taking
// the key as a choice, which would change the return it moved to.
TEST_F(FormWindowKeys, RecordKeysInAListMoveTheRecordAndChooseNothing)
{
    for (int row : FormsMenuRows()) {
        const QString form = QLatin1String(FormTypeRow(row).FormName);
        SCOPED_TRACE(form.toStdString());
        AddReturns(row, QStringLiteral("ACME"), {{}, {}, {}});
        auto* window = dynamic_cast<TFormTemplate*>(Open(row));
        if (!window) {
            ASSERT_NE(main->FormWindowOfRow(row), nullptr);
            Close(main->FormWindowOfRow(row));
            continue;
        }
        Activate(window);
        TTable& returns = window->Returns();
        int lists = 0;
        for (QComboBox* list : window->findChildren<QComboBox*>()) {
            if (!list->isVisible() || !list->isEnabled() || !dynamic_cast<TDBControl*>(list))
                continue;
            SCOPED_TRACE(list->objectName().toStdString());
            ++lists;
            returns.First();
            const QString shown = list->currentText();
            QWidget* focused = list->isEditable() ? static_cast<QWidget*>(list->lineEdit()) : list;
            focused->setFocus(Qt::TabFocusReason);
            // A typed-in list's edit keeps Home and End for its caret.
            const bool moves = !list->isEditable();
            QTest::keyClick(focused, Qt::Key_End);
            EXPECT_EQ(returns.Eof(), moves);
            QTest::keyClick(focused, Qt::Key_PageUp);
            EXPECT_FALSE(returns.Eof());
            QTest::keyClick(focused, Qt::Key_Home);
            EXPECT_TRUE(returns.Bof());
            QTest::keyClick(focused, Qt::Key_PageDown);
            EXPECT_FALSE(returns.Bof());
            EXPECT_EQ(returns.State(), TDataSetState::Browse);
            EXPECT_EQ(list->currentText(), shown);
        }
        EXPECT_GT(lists, 0);
        Close(window);
    }
}

TEST_F(FormWindowKeys, ReturnOnTheDeleteAndKillThisFileQuestionsKeepsTheReturns)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"Name1", "ONE"}}, {{"Name1", "TWO"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    QStringList defaults;
    {
        TRealDialogs dialogs;
        const auto pressReturn = [&defaults](QWidget& box) {
            auto& message = static_cast<QMessageBox&>(box);
            defaults << message.defaultButton()->text().remove(u'&');
            QTest::keyClick(&box, Qt::Key_Return);
        };
        dialogs.Then(pressReturn);
        QTest::keyClick(Focused(window), Qt::Key_Delete, Qt::ControlModifier);
        dialogs.Then(pressReturn);
        ShowMenu(window, QStringLiteral("muMainTools"));
        Trigger(window, QStringLiteral("muMainToolsKillThisFile"));
        EXPECT_EQ(dialogs.Pending(), 0);
        ASSERT_EQ(dialogs.Shown().size(), 2);
    }
    EXPECT_EQ(defaults, (QStringList{"No", "No"}));
    EXPECT_EQ(Rows(0), 2);
    Close(window);
}

} // namespace
