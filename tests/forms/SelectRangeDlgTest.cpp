// The record range dialog's own window: the filter pane, the "Range" list with
// its navigator and keys, and the search picture.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "frame/FrameTestSupport.h"
#include "foundation/StatusPane.h"

namespace {

// Drives the global dialog through synthetic Qt events and checks what a user would see: captions,
// current row, colours and focus. SetUp fills a client's form table with 45 names and points the
// shown dialog at it, but leaves the list closed; a test that needs rows clicks bRetrieve itself.
// Key and Click send their events straight to a control, and Row reads back where the list stands.
// The row, the focus and the open list carry over between the steps of a test.
class SelectRangeDlgTest : public FrameOwnWindowTest {
protected:
    void SetUp() override
    {
        FrameOwnWindowTest::SetUp();
        // The names run from NAME00 to NAME44, padded to two digits so that text order equals
        // number order. Forty-five rows give two whole jumps of 20 and a shorter one at the end.
        names.reserve(45);
        for (int i = 0; i < 45; ++i)
            names << QStringLiteral("NAME%1").arg(i, 2, 10, QLatin1Char('0'));
        Module().EnsureFormTable(QString(FormTypeRow(0).TablePrefix), QString());
        Module().EnsureFormTable(QString(FormTypeRow(0).TablePrefix), QStringLiteral("ACME"));
        TTable table(&Module().ZOZEVidiRuroBase);
        table.SetTableName(FormTypeRow(0).TablePrefix + QStringLiteral("ACME"));
        table.Open();
        for (const QString& name : names) {
            table.Append();
            table.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
            table.FieldByName(QStringLiteral("Name1")).SetAsString(name);
            table.Post();
        }
        dialog().setWindowTitle(QStringLiteral("Set \"Print\" Indicators (1099-MISC - ACME)"));
        dialog().SetFormName(QStringLiteral("1099-MISC"));
        dialog().SetTableName(FormTypeRow(0).TablePrefix + QStringLiteral("ACME"));
        dialog().SetKeyField(QStringLiteral("Name1"));
        dialog().show();
        dialog().activateWindow();
        // Showing and activating must be handled before a test starts, because hasFocus() is true
        // only in the active window.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        dialog().reject();
        FrameOwnWindowTest::TearDown();
    }
    static TfmSelectRangeDlg& dialog() { return *fmSelectRangeDlg; }
    static QToolButton* Button(TfmSelectRangeDlg::TNavigatorButton button)
    {
        return dialog().NavigatorButtons[button];
    }
    static void Key(QWidget* control, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &press);
    }
    static void Click(QWidget* control)
    {
        const QPointF at(control->width() / 2.0, control->height() / 2.0);
        // A QToolButton clicks on the release, and only after a press inside it, so both events
        // are sent. The release lists no button as still held, as Qt itself reports it.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, control->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(control, &event);
        }
    }
    static int Row() { return dialog().CurrentRow(); }

    QStringList names;
};

} // namespace

TEST_F(SelectRangeDlgTest, TheWindowsCaptionsHintsAndPicture)
{
    EXPECT_EQ(dialog().paneSelectFilter->text(), "Select Filter");
    EXPECT_EQ(dialog().paneSelectFilter->toolTip(), "Available filters");
    EXPECT_EQ(dialog().paneSelectFilter->statusTip(), "Available filters");
    EXPECT_EQ(dialog().RzStatusPane1->text(), "Range");
    EXPECT_EQ(dialog().imIncrementalSearch->toolTip(), "Incremental Search Utility");
    EXPECT_FALSE(dialog().imIncrementalSearch->pixmap().isNull());
    QStringList hints;
    // The hints are gathered in array order, so the list below also fixes the order of
    // NavigatorButtons, which TNavigatorButton indexes.
    for (const QToolButton* button : dialog().NavigatorButtons) {
        hints << button->toolTip();
        EXPECT_EQ(button->statusTip(), button->toolTip());
        EXPECT_FALSE(button->isEnabled()); // no list yet
    }
    EXPECT_EQ(hints, (QStringList{"Move to first record", "Move back 20 records", "Move to prior record",
                                  "Move to next record", "Move forward 20 records", "Move to last record"}));
    EXPECT_EQ(dialog().Grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(dialog().Grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(SelectRangeDlgTest, TheNavigatorAndTheWindowsKeysMoveThroughTheList)
{
    dialog().bRetrieve->click();
    ASSERT_EQ(dialog().Grid->rowCount(), 45);
    ASSERT_TRUE(dialog().wwIncrementalSearch1->isEnabled());
    EXPECT_EQ(Row(), 1);
    EXPECT_FALSE(Button(TfmSelectRangeDlg::nbFirst)->isEnabled());
    EXPECT_TRUE(Button(TfmSelectRangeDlg::nbLast)->isEnabled());

    // The keys reach the navigator before the search edit sees them.
    QLineEdit* search = dialog().wwIncrementalSearch1;
    // Each step starts from the row the one before left. Page Down goes 1, 21, 41 and then stops
    // at 45 instead of 61; Page Up from row 2 stops at 1. The last step leaves row 45, which the
    // button checks after the loop rely on.
    const struct {
        int Key;
        int Row;
    } keys[] = {{Qt::Key_PageDown, 21}, {Qt::Key_PageDown, 41}, {Qt::Key_PageDown, 45}, {Qt::Key_Up, 44},
                {Qt::Key_Home, 1},      {Qt::Key_Down, 2},      {Qt::Key_PageUp, 1},   {Qt::Key_End, 45}};
    for (const auto& step : keys) {
        Key(search, step.Key);
        EXPECT_EQ(Row(), step.Row) << step.Key;
    }
    EXPECT_FALSE(Button(TfmSelectRangeDlg::nbNext)->isEnabled());
    EXPECT_TRUE(Button(TfmSelectRangeDlg::nbPrior)->isEnabled());

    // The steps chain again, starting from row 45. A disabled button ignores the mouse, so a new
    // step must use a button that is enabled on the row it starts from.
    const struct {
        TfmSelectRangeDlg::TNavigatorButton Button;
        int Row;
    } clicks[] = {{TfmSelectRangeDlg::nbFirst, 1},     {TfmSelectRangeDlg::nbNextPage, 21},
                  {TfmSelectRangeDlg::nbNext, 22},     {TfmSelectRangeDlg::nbPriorPage, 2},
                  {TfmSelectRangeDlg::nbPrior, 1},     {TfmSelectRangeDlg::nbLast, 45}};
    for (const auto& step : clicks) {
        Click(Button(step.Button));
        EXPECT_EQ(Row(), step.Row) << step.Button;
    }

    // Typed in lower case, searched and shown in upper case.
    search->setFocus();
    // Key code 0 with a text lets the edit insert the letter without matching a navigation key.
    // The search starts on row 45 and must come back to NAME30, the first of the ten names that
    // begin with NAME3.
    for (const QChar c : QStringLiteral("name3")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(search, &press);
    }
    EXPECT_EQ(search->text(), "NAME3");
    EXPECT_EQ(dialog().ValueAt(Row()), "NAME30");

    // A new key field closes the list: the navigator rests.
    dialog().cbFilters->setCurrentIndex(0);
    for (const QToolButton* button : dialog().NavigatorButtons)
        EXPECT_FALSE(button->isEnabled());
}

TEST_F(SelectRangeDlgTest, TheFilterPaneLightsUnderTheMouseAndDropsTheKeyFieldsDown)
{
    TStatusPane* pane = dialog().paneSelectFilter;
    // The expected colours are read from the dialog, not from the pane, whose own Window colour is
    // what changes.
    const QColor highlight = dialog().palette().color(QPalette::Highlight);
    const QColor shadow = dialog().palette().color(QPalette::Dark);
    EXPECT_EQ(pane->palette().color(QPalette::Window), shadow);
    const QPointF at(5, 5);
    QEnterEvent enter(at, at, pane->mapToGlobal(at));
    QCoreApplication::sendEvent(pane, &enter);
    EXPECT_EQ(pane->palette().color(QPalette::Window), highlight);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(pane, &leave);
    EXPECT_EQ(pane->palette().color(QPalette::Window), shadow);

    Click(pane);
    EXPECT_TRUE(dialog().cbFilters->view()->isVisible());
    EXPECT_EQ(dialog().cbFilters->maxVisibleItems(), dialog().cbFilters->count()); // all at once
    dialog().cbFilters->hidePopup();
}

TEST_F(SelectRangeDlgTest, ThePictureFocusesTheSearchOnlyWhileAListIsOpen)
{
    dialog().cbFilters->setFocus();
    Click(dialog().imIncrementalSearch);
    EXPECT_FALSE(dialog().wwIncrementalSearch1->hasFocus());
    dialog().bRetrieve->click();
    // Focus is parked on the filter list again and the assertion proves it, so that the last check
    // can pass only through the click on the picture.
    dialog().cbFilters->setFocus();
    ASSERT_FALSE(dialog().wwIncrementalSearch1->hasFocus());
    Click(dialog().imIncrementalSearch);
    EXPECT_TRUE(dialog().wwIncrementalSearch1->hasFocus());
}
