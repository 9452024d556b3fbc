/*
 * Installs an application-wide event filter that notices each modal window as it is shown and runs
 * the next queued answer on it. The filter only schedules Answer; the modal loop that the window
 * starts then runs it, while the code under test is still blocked in that loop. Queue the answers
 * with Then before the code that opens the windows. The free functions below act on a window with
 * simulated mouse and keyboard events, and are meant to be called from such answers.
 */
#include "RealDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include "foundation/Prompter.h"

// The prompter in force until now is kept here and put back by the destructor.
TRealDialogs::TRealDialogs() : previous_(SetPrompter(nullptr))
{
    AllowModalWindowsOffscreen(true);
    qApp->installEventFilter(this);
}

TRealDialogs::~TRealDialogs()
{
    qApp->removeEventFilter(this);
    AllowModalWindowsOffscreen(false);
    SetPrompter(previous_);
    // A leftover answer means that a window the test counted on never opened.
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " window(s) expected were never shown";
}

TRealDialogs& TRealDialogs::Then(TAnswer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

bool TRealDialogs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Child widgets and modeless windows get Show events too; they must not use up an answer.
        if (widget && widget->isWindow() && widget->isModal()) {
            shown_ << widget->windowTitle();
            // Answered once its own show has run, from the modal loop.
            QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(widget)] { Answer(window); });
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {

constexpr int kAnswerTimeoutMs = 60000;

void CloseUnanswered(QWidget& window, const char* why)
{
    ADD_FAILURE() << why << " \"" << window.windowTitle().toStdString() << "\"";
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

} // namespace

void TRealDialogs::Answer(QPointer<QWidget> window)
{
    // A window that has already gone takes no answer, so the queue stays in step for the next one.
    if (!window || !window->isVisible())
        return;
    if (answers_.empty()) {
        CloseUnanswered(*window, "No answer for the window");
        return;
    }
    // An answer that leaves its window open must not keep the test waiting.
    QTimer::singleShot(kAnswerTimeoutMs, this, [window] {
        if (window && window->isVisible())
            CloseUnanswered(*window, "The answer left open the window");
    });
    // The answer leaves the queue before it runs: it may open another modal window, whose own
    // Answer call then runs nested inside this one and must find the next entry in front.
    const TAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    answer(*window);
}

void ClickButton(QAbstractButton* button)
{
    // A failed ASSERT returns from this helper only; the calling answer carries on.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickButton(QWidget& messageBox, QMessageBox::StandardButton button)
{
    auto* box = qobject_cast<QMessageBox*>(&messageBox);
    ASSERT_NE(box, nullptr) << messageBox.metaObject()->className();
    // A box without that button yields null here, which the overload above reports as a failure.
    ClickButton(box->button(button));
}

void ClickButton(QWidget& window, const char* objectName)
{
    ClickButton(window.findChild<QAbstractButton*>(QLatin1String(objectName)));
}

void SaveFileAs(QWidget& window, const QString& name)
{
    auto* dialog = qobject_cast<QFileDialog*>(&window);
    ASSERT_NE(dialog, nullptr) << window.metaObject()->className();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // Selecting everything first makes the typed name replace a suggested one.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    // The name's completions, shown as typed, would take the click.
    if (QWidget* completions = QApplication::activePopupWidget())
        completions->close();
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    QPushButton* target = save ? save : buttons->button(QDialogButtonBox::Open);
    // An open dialog enables its button once its folder model, filled in the background, holds the name.
    if (target)
        (void)QTest::qWaitFor([target] { return target->isEnabled(); }, 5000);
    ClickButton(target);
}

void ClickRow(QTableView& grid, int row, bool twice)
{
    const QModelIndex cell = grid.model()->index(row, 0);
    ASSERT_TRUE(cell.isValid()) << row;
    // The row must be scrolled into view first, since visualRect is in viewport coordinates and a
    // hidden row's centre would lie outside the viewport.
    grid.scrollTo(cell);
    const QPoint at = grid.visualRect(cell).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    grid.viewport()->repaint();
}

int RowsInView(const QTableView& grid)
{
    const int last = grid.rowAt(grid.viewport()->height() - 1);
    // rowAt gives -1 when the rows end above the bottom edge, so all of them are in view.
    // Otherwise rows count from 0: a last row of 9 means 10 rows, for a grid scrolled to its top.
    return last < 0 ? grid.model()->rowCount() : last + 1;
}
