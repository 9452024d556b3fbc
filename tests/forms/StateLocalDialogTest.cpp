// "State/Local Reporting Filter" with typed keys and clicks: the filter rule,
// Load over the W-2 window's table, Clear, the way out, placement, and the
// filter kept until it is reset.
#include <QComboBox>
#include <QGuiApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "FormsTestSupport.h"
#include "forms/w2/FmW2.h"
#include "forms/w2/uStateLocalDialog.h"

namespace {

// Typed keys and mouse clicks drive one dialog held by the fixture, and the results are read back
// from its widgets, FilterState and MatchesFilter. OpenW2 stores returns for ACME and opens the
// W-2 window, whose table then supplies the states and localities that Load lists. The error path
// answers through the prompter's responder, which checks the dialog at the moment the box is
// raised. TearDown puts the popups and the dialog away before the base fixture cleans up.
constexpr int kFilterW2Row = 26;

QStringList FilterItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Replaces the box's text the way a user does, so upper-casing and the length limit act on each
// key. With an empty text the Backspace alone leaves the box blank.
void FilterType(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(combo->lineEdit(), text);
}

// An editable combo box shares its focus with its line edit, so either widget counts as the box
// having it.
bool FilterFocusOn(const QComboBox* combo)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused == combo || focused == combo->lineEdit();
}

class StateLocalDialog : public FormWindowTest {
protected:
    // A dropped list is a window of its own; a test that stops early would leave it open behind
    // the hidden dialog, so both lists are closed first.
    void TearDown() override
    {
        if (dialog.edState->view()->isVisible())
            dialog.edState->hidePopup();
        if (dialog.edLocal->view()->isVisible())
            dialog.edLocal->hidePopup();
        dialog.hide();
        FormWindowTest::TearDown();
    }
    // The returns must be stored before the window opens on them. A failed cast is reported here
    // but cannot end the test from a function with a result, so callers assert on the pointer
    // themselves.
    TfwW2* OpenW2(std::vector<std::initializer_list<std::pair<const char*, QVariant>>> rows)
    {
        AddReturns(kFilterW2Row, QStringLiteral("ACME"), rows);
        auto* window = qobject_cast<TfwW2*>(OpenForm(kFilterW2Row));
        EXPECT_NE(window, nullptr);
        return window;
    }
    TfmStateLocalDialog dialog;
};

} // namespace

TEST_F(StateLocalDialog, TheFilterRuleOfTheFourCasesTypedInAnyCase)
{
    const struct {
        const char* State;
        const char* Local;
        const char *State1, *State2, *Local1, *Local2;
        bool Passes;
    } cases[] = {
        {"", "", "PA", "", "", "", true},
        {"ny", "", "PA", "NY", "", "", true},       // NY on line 2
        {"NY", "", "PA", "NJ", "NYC", "", false},
        {"", "nyc", "PA", "", "", "NYC", true},     // the locality on either line, whatever its state
        {"", "NYC", "NY", "NY", "ALBANY", "", false},
        {"NY", "NYC", "NY", "PA", "NYC", "", true}, // one line with both
        {"NY", "NYC", "NY", "PA", "ALBANY", "NYC", false},
        {"NY", "NYC", "PA", " ny ", "", "nyc ", true},
    };
    dialog.show();
    for (const auto& c : cases) {
        // The dialog is shared by the cases, so an empty string here also wipes what the case
        // before typed.
        FilterType(dialog.edState, QLatin1String(c.State));
        FilterType(dialog.edLocal, QLatin1String(c.Local));
        EXPECT_EQ(dialog.MatchesFilter(QLatin1String(c.State1), QLatin1String(c.State2), QLatin1String(c.Local1),
                                       QLatin1String(c.Local2)),
                  c.Passes)
            << c.State << "/" << c.Local << " on " << c.State1 << "," << c.State2 << "," << c.Local1 << "," << c.Local2;
    }
    // Typed text reads upper case, cut at the box's width.
    FilterType(dialog.edLocal, QStringLiteral("albanyny"));
    // Eight letters were typed and the box holds seven; the state box below holds two, so "nyc"
    // becomes NY.
    EXPECT_EQ(dialog.edLocal->currentText(), "ALBANYN");
    FilterType(dialog.edState, QStringLiteral("nyc"));
    EXPECT_EQ(dialog.FilterState(), "NY");
}

TEST_F(StateLocalDialog, LoadListsEachStateAndLocalityOnceAndDropsTheStatesDown)
{
    // NY and ny, and NYC and nyc, differ in case and must fold into one sorted entry each.
    TfwW2* window = OpenW2({{{"TIN", "1"}, {"State1", "NY"}, {"Local1", "NYC"}, {"State2", "PA"}, {"Local2", "PHILA"}},
                            {{"TIN", "2"}, {"State1", "ny"}, {"Local1", "ALBANY"}},
                            {{"TIN", "3"}, {"State1", "NJ"}, {"Local1", "nyc"}}});
    ASSERT_NE(window, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.bLoad->toolTip(), "Loads reporting states and localities for client \"ACME\"");
    QTest::mouseClick(dialog.bLoad, Qt::LeftButton);
    EXPECT_EQ(FilterItems(dialog.edState), QStringList({"NJ", "NY", "PA"}));
    EXPECT_EQ(FilterItems(dialog.edLocal), QStringList({"ALBANY", "NYC", "PHILA"}));
    EXPECT_TRUE(dialog.bClear->isEnabled());
    EXPECT_TRUE(dialog.edState->view()->isVisible());
    EXPECT_FALSE(dialog.edLocal->view()->isVisible());
    // Filling a combo box can select its first entry; here that would silently filter on NJ.
    EXPECT_EQ(dialog.FilterState(), ""); // nothing chosen yet
    dialog.edState->hidePopup();

    // Clear (also Esc) empties both lists and can then not be pressed again.
    FilterType(dialog.edState, QStringLiteral("NY"));
    // Escape goes to the dialog itself, where QDialog would by default reject and close.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(FilterItems(dialog.edState).isEmpty());
    EXPECT_EQ(dialog.FilterState(), "");
    EXPECT_FALSE(dialog.bClear->isEnabled());
    EXPECT_TRUE(dialog.isVisible()); // Esc does not close the dialog
}

TEST_F(StateLocalDialog, LoadWithoutStateLinesDropsNothingDownAndAFailingLoadPutsTheControlsRightFirst)
{
    TfwW2* window = OpenW2({{{"TIN", "1"}}});
    ASSERT_NE(window, nullptr);
    dialog.show();
    QTest::mouseClick(dialog.bLoad, Qt::LeftButton);
    EXPECT_TRUE(FilterItems(dialog.edState).isEmpty());
    EXPECT_TRUE(FilterItems(dialog.edLocal).isEmpty());
    EXPECT_FALSE(dialog.bClear->isEnabled());
    EXPECT_FALSE(dialog.edState->view()->isVisible());
    EXPECT_FALSE(dialog.edLocal->view()->isVisible());

    // The window's table gone from under the query.
    const QString table = window->Returns().TableName();
    window->Returns().Close();
    window->Returns().SetTableName(QStringLiteral("W2NOSUCHTABLE"));
    dialog.activateWindow(); // the window's closing table took the focus
    QCoreApplication::processEvents();
    bool putRight = false;
    // The responder runs while the error box would be up, so it sees what the user would see
    // behind the box: no wait cursor, focus back on the state box and Clear off. The flag proves
    // that it ran at all.
    prompter.SetResponder([&](const TPromptRequest& request) {
        EXPECT_EQ(request.Kind, TPromptKind::Error);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(FilterFocusOn(dialog.edState));
        EXPECT_FALSE(dialog.bClear->isEnabled());
        putRight = true;
        return int(idOK);
    });
    QTest::mouseClick(dialog.bLoad, Qt::LeftButton);
    EXPECT_TRUE(putRight);
    EXPECT_EQ(prompter.Count(), 1);
    // The real table name goes back so the window is closed over a table that exists.
    window->Returns().SetTableName(table);
    window->Returns().Open();
}

TEST_F(StateLocalDialog, CancelReturnsAbortAndOkKeepsTheFilterUntilItIsReset)
{
    // exec blocks in its own event loop, so the typing and the click are queued first and run once
    // that loop has started.
    const auto run = [this](QPushButton* button) {
        QTimer::singleShot(0, [this, button] {
            FilterType(dialog.edState, QStringLiteral("ny"));
            QTest::mouseClick(button, Qt::LeftButton);
        });
        return dialog.exec();
    };
    EXPECT_EQ(run(dialog.bAbort), idAbort);
    EXPECT_EQ(run(dialog.bOkay), idOK);
    EXPECT_EQ(dialog.FilterState(), "NY");
    // Placed at a quarter of the screen's width and a third of its height.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The division is whole-number: a 1920 by 1080 screen gives 480, 360.
    EXPECT_EQ(dialog.pos(), QPoint(screen.width() / 4, screen.height() / 3));
    EXPECT_EQ(dialog.windowTitle(), "State/Local Reporting Filter");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.Memo1->isReadOnly());

    dialog.show(); // a later print run that shows it again
    EXPECT_EQ(dialog.FilterState(), "NY");
    EXPECT_TRUE(FilterFocusOn(dialog.edState));
    dialog.ResetFilter();
    EXPECT_EQ(dialog.FilterState(), "");
    EXPECT_TRUE(dialog.MatchesFilter(QStringLiteral("PA"), QString(), QString(), QString()));
}
