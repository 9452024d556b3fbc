// The form windows' host on an MDI area and a menu bar of its own: one window
// per row, the form passwords, the active window's menus and the exit's close.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "FrameTestSupport.h"
#include "foundation/PelmMessages.h"
#include "frame/FormWindowHost.h"
#include "frame/FormWindows.h"
#include "platform/Abort.h"

namespace {

// The password test sets the client field of this name to lock this row; kOtherRow is the second
// row for tests that need two.
constexpr int kStudentLoanRow = 19; // "Password2"
constexpr int kOtherRow = 20;

// The two rows open the frame's own window: this program links no form of its own.
void RegisterPlainWindows()
{
    const TFormWindowType rows[] = {
        {kStudentLoanRow, QLatin1StringView("TfwT98E"), QLatin1StringView("2"), {}, 523, 2, {}},
        {kOtherRow, QLatin1StringView("TfwT98T"), QLatin1StringView("8"), {}, 541, 3, {}},
    };
    // The factory builds the plain base window for both rows, so these tests exercise the host and
    // not any form's own behaviour.
    for (const TFormWindowType& type : rows)
        RegisterFormWindowClass(type, [] { return new TTaxChild; });
}

// A form window that is never created: its menu, activations and close answer.
class TMenuWindow : public TTaxChild {
public:
    // The menu is a child of the window and is deleted with it, so a menu taken from a closed
    // window must not be used.
    explicit TMenuWindow(const QString& title) : menu(new QMenu(title, this)) {}
    QList<QMenu*> WindowMenus() const override { return {menu}; }
    void FormActivate() override { ++activations; }
    void FormCloseQuery(bool& canClose) override { canClose = mayClose; }
    QMenu* menu;
    int activations = 0;
    bool mayClose = true;
};

class FormWindowHostTest : public FrameWindowTest {
protected:
    // The base SetUp has to run first, because main comes from it. The frame takes ownership of
    // the area as its central widget.
    void SetUp() override
    {
        FrameWindowTest::SetUp();
        RegisterPlainWindows();
        // The fixture's main window holds none of these windows: closing the last opens nothing.
        main->SetClosing(true);
        area = new QMdiArea;
        frame.setCentralWidget(area);
        // The mark for the menu tests: the host is given this action and puts a window's menus in
        // front of it.
        before = frame.menuBar()->addMenu(QStringLiteral("&Module"))->menuAction();
        frame.resize(800, 600);
        frame.show();
        TFormWindowHostCallbacks callbacks;
        // The callbacks write into lists of the fixture through this, so the order and number of
        // calls can be compared afterwards.
        callbacks.ShowCapsLockNotice = [this] { notices << QStringLiteral("caps"); };
        callbacks.EndCapsLockNotice = [this] { notices << QStringLiteral("end"); };
        callbacks.ClientLocated = [this](const QString& id) { located << id; };
        host = std::make_unique<TFormWindowHost>(*area, *frame.menuBar(), *before, callbacks);
    }
    void TearDown() override
    {
        // The host goes first, so it is no longer there to react while the windows are deleted.
        // subWindowList returns a list of its own, which the deletions do not disturb.
        host.reset();
        for (QMdiSubWindow* sub : area->subWindowList())
            delete sub;
        FrameWindowTest::TearDown();
    }

    // Events are processed so that activation queued by the open is done before a test looks.
    // Returns null when the row has no window.
    TTaxChild* OpenRow(int row)
    {
        host->OpenFormWindow(row);
        QCoreApplication::processEvents();
        return host->FormWindowOfRow(row);
    }
    // Hands the host a window made by the test, bypassing the rows and passwords. The host wraps
    // it, so its parent is then the MDI subwindow.
    QMdiSubWindow* Add(TTaxChild* window)
    {
        host->CenterChildWindow(window);
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }
    QStringList BarTitles() const
    {
        QStringList titles;
        for (QAction* action : frame.menuBar()->actions())
            titles << action->text();
        return titles;
    }
    void Close(TTaxChild* window)
    {
        window->parentWidget()->close();
        // processEvents does not deliver deferred deletes here, so they are sent by hand;
        // otherwise the closed window would still exist when the test goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    QMainWindow frame;
    QMdiArea* area = nullptr;
    QAction* before = nullptr;
    QStringList notices;
    QStringList located;
    std::unique_ptr<TFormWindowHost> host;
};

TEST_F(FormWindowHostTest, ASecondOpenOfARowBringsItsWindowForward)
{
    TTaxChild* first = OpenRow(kStudentLoanRow);
    ASSERT_NE(first, nullptr);
    // The three steps up are the subwindow, the area's viewport and the area itself.
    EXPECT_EQ(first->parentWidget()->parentWidget()->parentWidget(), area);
    EXPECT_EQ(located, QStringList{"ACME"});
    ASSERT_NE(OpenRow(kOtherRow), nullptr);
    EXPECT_NE(area->activeSubWindow()->widget(), first);

    // The same pointer and a count still at 2 show that the window was raised, not built anew.
    EXPECT_EQ(OpenRow(kStudentLoanRow), first);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(area->activeSubWindow()->widget(), first);
}

TEST_F(FormWindowHostTest, AClosedOrForgottenWindowLeavesItsRow)
{
    TTaxChild* window = OpenRow(kStudentLoanRow);
    ASSERT_NE(window, nullptr);
    // Forgetting only clears the row's entry; the window itself stays in the area until TearDown
    // deletes it.
    host->ForgetFormWindow(window);
    EXPECT_EQ(host->FormWindowOfRow(kStudentLoanRow), nullptr);

    TTaxChild* again = OpenRow(kOtherRow);
    ASSERT_NE(again, nullptr);
    Close(again);
    EXPECT_EQ(host->FormWindowOfRow(kOtherRow), nullptr);
    // One below the first row and one past the last: both must answer null and not reach outside
    // the rows.
    EXPECT_EQ(host->FormWindowOfRow(-1), nullptr);
    EXPECT_EQ(host->FormWindowOfRow(FormTypeWithTableCount), nullptr);
}

TEST_F(FormWindowHostTest, APasswordIsAskedUntilAcceptedAndTheNoticeEndsEveryTime)
{
    // Only the password row's field is filled, in the stored form that StoreClientPassword
    // produces.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Password2"), StoreClientPassword(QStringLiteral("Secret")));

    // The answer is set up before the open, because the dialog runs inside that call.
    CancelDialog();
    EXPECT_THROW(host->OpenFormWindow(kStudentLoanRow), EAbort);
    EXPECT_EQ(prompter.Count(), 0); // cancel is silent
    EXPECT_EQ(fmGetPasswordDlg->windowTitle(), "Client ACME: 1098-E");

    TypePassword(QStringLiteral("Wrong"));
    EXPECT_THROW(host->OpenFormWindow(kStudentLoanRow), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Access denied!");
    EXPECT_EQ(host->FormWindowOfRow(kStudentLoanRow), nullptr);
    // A refused password must not be remembered, or the next open would go through without asking.
    EXPECT_TRUE(host->AcceptedFormPasswords().isEmpty());

    TypePassword(QStringLiteral("Secret"));
    TTaxChild* window = OpenRow(kStudentLoanRow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(host->AcceptedFormPasswords().size(), 1);
    // Three attempts give three pairs. The first two ended in EAbort, so the notice has to be
    // ended on the way out of an exception too.
    EXPECT_EQ(notices, QStringList({"caps", "end", "caps", "end", "caps", "end"}));

    // Accepted once, it opens the window again without a prompt.
    Close(window);
    // Accepting outlives the window: after the close, neither the dialog count nor the six notices
    // may grow.
    const int dialogs = int(prompter.Dialogs().size());
    ASSERT_NE(OpenRow(kStudentLoanRow), nullptr);
    EXPECT_EQ(int(prompter.Dialogs().size()), dialogs);
    EXPECT_EQ(notices.size(), 6);
}

TEST_F(FormWindowHostTest, TheActiveWindowsMenusStandBeforeTheGivenMenu)
{
    auto* first = new TMenuWindow(QStringLiteral("&Edit"));
    auto* second = new TMenuWindow(QStringLiteral("&Tools"));
    QMdiSubWindow* firstSub = Add(first);
    QMdiSubWindow* secondSub = Add(second);

    // Activation is called directly, so the result does not depend on which window has the focus.
    // One activation each also shows that adding the windows did not count as activating them.
    host->FormWindowActivated(firstSub);
    EXPECT_EQ(BarTitles(), QStringList({"&Edit", "&Module"}));
    EXPECT_EQ(first->activations, 1);
    host->FormWindowActivated(secondSub);
    EXPECT_EQ(BarTitles(), QStringList({"&Tools", "&Module"}));
    EXPECT_EQ(second->activations, 1);
    // With no active window the last one's menu has to go, leaving only the fixed menu.
    host->FormWindowActivated(nullptr);
    EXPECT_EQ(BarTitles(), QStringList{"&Module"});
}

TEST_F(FormWindowHostTest, TheExitAsksEveryWindowBeforeItClosesThemAll)
{
    auto* first = new TMenuWindow(QStringLiteral("&Edit"));
    auto* second = new TMenuWindow(QStringLiteral("&Tools"));
    Add(first);
    Add(second);
    // The first window agrees and the second refuses. Both must remain, so nothing may be closed
    // until each has been asked.
    second->mayClose = false;
    EXPECT_FALSE(host->CloseFormWindowsQuery());
    EXPECT_EQ(area->subWindowList().size(), 2);

    second->mayClose = true;
    // Even a full yes closes nothing: the query only asks, and CloseFormWindows is the separate
    // second step.
    EXPECT_TRUE(host->CloseFormWindowsQuery());
    EXPECT_EQ(area->subWindowList().size(), 2);
    host->CloseFormWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(FormWindowHostTest, AClientThatIsGoneEndsTheOpen)
{
    // The session names a client that cannot be found. The open must stop before ClientLocated is
    // called and before a window is made.
    SessionState().ActiveClientId = QStringLiteral("NOPE");
    EXPECT_THROW(host->OpenFormWindow(kStudentLoanRow), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Unexpected error locating client NOPE\r\nPlease try again.");
    EXPECT_TRUE(located.isEmpty());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

} // namespace
