/*
 * Exercises two windows, a dialog with report options and a list of states, through their widgets
 * and the values they expose. The helpers at the top show the dialog briefly or send key and mouse
 * events straight to a widget, so no real input is needed. The state tests share a fixture that
 * fills a States table in a temporary database and hands it to the window; the grid's row and the
 * table's current record are then compared with each other. Window positions and visibility come
 * from settings written just before a window is constructed.
 */
#include "foundation/fmControlReportDlg.h"
#include "foundation/fwStateInformation.h"

#include "foundation/FixedTables.h"
#include "foundation/SeedData.h"
#include "platform/RegSettings.h"
#include "platform/Table.h"
#include "support/ScopedConfigHome.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDatabase.h"

#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QMouseEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The check box is read while the dialog is visible, because showing is what settles its state.
// Each call is exactly one show and one hide, which matters for the disable that lasts a single
// show.
bool TruncationEnabledAfterShow(TfmControlReportDlg& dialog)
{
    dialog.show();
    const bool enabled = dialog.cbTruncate_TINs->isEnabled();
    dialog.hide();
    return enabled;
}

void TypeKey(QWidget* widget, QChar key)
{
    // Qt's key codes for Latin letters are the upper-case character codes, so 'm' is sent as code
    // 'M' while the event's text keeps the lower-case letter.
    QKeyEvent press(QEvent::KeyPress, key.toUpper().unicode(), Qt::NoModifier, QString(key));
    QApplication::sendEvent(widget, &press);
}

void ClickAt(QWidget* widget, QPoint at)
{
    // The release event names no pressed button, because the button state of a Qt mouse event is
    // the one after the event: left is down after the press and up after the release.
    const QPointF global = widget->mapToGlobal(QPointF(at));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

} // namespace

TEST(ControlReportDlg, TruncationOnlyForTheControlReportAndOneShotDisable)
{
    TScopedScriptedPrompter prompter;
    TfmControlReportDlg dialog;
    EXPECT_EQ(dialog.ItemIndex(), 0);
    EXPECT_TRUE(TruncationEnabledAfterShow(dialog));
    EXPECT_EQ(prompter.Beeps().size(), 1u);

    dialog.setWindowTitle(QStringLiteral("1098-E Register Listing"));
    EXPECT_FALSE(TruncationEnabledAfterShow(dialog));
    dialog.setWindowTitle(QStringLiteral("CONTROL report"));
    EXPECT_TRUE(TruncationEnabledAfterShow(dialog));

    // The title still says CONTROL here, so the disable alone turns the box off. The next show
    // turns it on again, which proves that one show uses the disable up.
    dialog.SetTruncationDisabled();
    EXPECT_FALSE(TruncationEnabledAfterShow(dialog));
    EXPECT_TRUE(TruncationEnabledAfterShow(dialog));
}

TEST(ControlReportDlg, ShowsCentredWithOkFocused)
{
    TScopedScriptedPrompter prompter;
    TfmControlReportDlg dialog;
    dialog.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(dialog.pos(), QPoint((screen.width() - dialog.width()) / 2,
                                   (screen.height() - dialog.height()) / 2));
    // Without an active window Qt reports no focus widget at all, so that case is accepted as well
    // as focus on the OK button.
    EXPECT_TRUE(dialog.OKBtn->hasFocus() || QApplication::focusWidget() == nullptr);
    dialog.SetItemIndex(1);
    EXPECT_EQ(dialog.ItemIndex(), 1);
}

class StateInformation : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateStatesTable(temp.Db());
        seed.SetTableName(QStringLiteral("States"));
        seed.SetDatabase(&temp.Db());
        seed.Open();
        SeedStates(seed);
        // The seeding cursor is closed before a second one is opened on the same table. The window
        // under test moves only the second cursor, and the tests read the current state from it.
        seed.Close();
        states = std::make_unique<TTable>(&temp.Db());
        states->SetTableName(QStringLiteral("States"));
        states->Open();
    }
    TScopedConfigHome home;
    TTempDatabase temp;
    TTable seed;
    // Declared after the database it points to, so it is destroyed before it.
    std::unique_ptr<TTable> states;
};

TEST_F(StateInformation, ListsStatesByNameAndLetterKeyJumps)
{
    TfwStateInformation window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("CFSP/FIPS State Codes (2012)"));
    window.SetStatesTable(states.get());
    // Handing over the table also switches it to the name index, and the order of the grid rows
    // depends on that.
    EXPECT_EQ(states->IndexName(), QStringLiteral("IX_NAME"));
    ASSERT_GT(window.StateGrid->rowCount(), 50);
    QStringList names;
    for (int row = 0; row < window.StateGrid->rowCount(); ++row)
        names << window.StateGrid->item(row, 1)->text();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(window.StateGrid->horizontalHeaderItem(0)->text(), QStringLiteral("State"));
    EXPECT_EQ(window.StateGrid->horizontalHeaderItem(3)->text(), QStringLiteral("FIPS"));

    TypeKey(window.StateGrid, u'm');
    const QString name = states->FieldByName(QStringLiteral("Name")).AsString();
    EXPECT_TRUE(name.startsWith(u'M', Qt::CaseInsensitive)) << name.toStdString();
    const int row = window.StateGrid->currentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(window.StateGrid->item(row, 1)->text(), name);
    // Together with the check above, this pins the jump to the first name with M and not just to
    // some name with M.
    for (int before = 0; before < row; ++before)
        EXPECT_FALSE(names[before].startsWith(u'M', Qt::CaseInsensitive));

    TypeKey(window.StateGrid, u'1');   // not a letter: the grid's own
    EXPECT_EQ(states->FieldByName(QStringLiteral("Name")).AsString(), name);
}

TEST_F(StateInformation, ClickedRowBecomesTheCurrentState)
{
    TfwStateInformation window;
    window.SetStatesTable(states.get());
    window.show();
    const int lastRow = window.StateGrid->rowCount() - 1;
    // The order last, 3, 0 makes the grid scroll down and then up again, so the row clicked cannot
    // be taken from its place in the viewport alone.
    for (const int row : {lastRow, 3, 0}) {
        // The cell must be scrolled into view first: its rectangle is in viewport coordinates and
        // would otherwise lie outside the visible part. For the same reason the click goes to the
        // viewport and not to the grid.
        window.StateGrid->scrollToItem(window.StateGrid->item(row, 1));
        const QRect cell = window.StateGrid->visualItemRect(window.StateGrid->item(row, 1));
        ClickAt(window.StateGrid->viewport(), cell.center());
        EXPECT_EQ(window.StateGrid->currentRow(), row);
        EXPECT_EQ(states->FieldByName(QStringLiteral("Id")).AsString(),
                  window.StateGrid->item(row, 0)->text())
            << row;
    }
    TypeKey(window.StateGrid, u'w');   // the letter keys still lead
    EXPECT_TRUE(states->FieldByName(QStringLiteral("Name")).AsString().startsWith(u'W', Qt::CaseInsensitive));
}

TEST_F(StateInformation, PositionFromSettingsAndOffScreenBecomes10)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct TCase {
        int Left, Top;
        QPoint Expected;
    };
    // Each coordinate is judged by itself: (-5, 30) changes only the left value and gives (10,
    // 30). A left edge 10 pixels short of the screen's right border is also replaced, although it
    // is still on the screen.
    const TCase cases[] = {
        {20, 30, {20, 30}},
        {-5, 30, {10, 30}},
        {screen.width() - 10, screen.height() + 50, {10, 10}},
    };
    for (const TCase& c : cases) {
        RegSettings reg;
        reg.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Left"), c.Left);
        reg.WriteInteger(QStringLiteral("StateInfo"), QStringLiteral("Top"), c.Top);
        // The settings must be written out before the window exists, since its position is checked
        // straight after construction, without a show.
        reg.Flush();
        TfwStateInformation window;
        EXPECT_EQ(window.pos(), c.Expected) << c.Left << "," << c.Top;
        EXPECT_FALSE(window.isVisible());
    }
    RegSettings reg;
    reg.WriteBool(QStringLiteral("StateInfo"), QStringLiteral("Visible"), true);
    reg.Flush();
    // With Visible stored as true the constructor shows the window itself; the cases above leave
    // it hidden.
    TfwStateInformation shown;
    EXPECT_TRUE(shown.isVisible());
}
