// The Forms menu's openers: the active client, the form tables, the form
// passwords, the limit of five windows and the centring of a new window.
#include <QAction>

#include "frame/FrameTestSupport.h"
#include "foundation/PelmMessages.h"
#include "foundation/ProgramSettings.h"
#include "platform/Abort.h"

namespace {

using FormOpenersTest = FrameOwnWindowTest;

TEST_F(FormOpenersTest, OpensTheWindowOnTheClientsTableAndMakesBothTables)
{
    TFrameTestWindow* window = OpenFrame(0);
    ASSERT_NE(window, nullptr);
    // The client's table name is the form's table name followed by the client ID: T00A and ACME
    // give T00AACME.
    EXPECT_TRUE(Module().ZOZEVidiRuroBase.tableExists(QStringLiteral("T00A")));
    EXPECT_TRUE(Module().ZOZEVidiRuroBase.tableExists(QStringLiteral("T00AACME")));
    EXPECT_EQ(window->windowTitle(), "1099-MISC - ACME");
    EXPECT_EQ(window->property(FormWindowTagProperty).toInt(), 0);
    EXPECT_EQ(window->Returns().TableName(), "T00AACME");
    EXPECT_EQ(window->FFormCode, "A");
    EXPECT_EQ(window->FRecipientNoun, "recipient");
    EXPECT_EQ(window->FClientId, "ACME");
    EXPECT_TRUE(window->State().TinMatchingApplies);
    EXPECT_FALSE(window->State().Creating);
    EXPECT_EQ(window->FWarningLog->windowTitle(), "1099-MISC - ACME Warning Log");
    EXPECT_EQ(main->FormWindowCount(), 1);
    // An empty table of a client that is not a correction client: the reminder.
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, "IMPORTANT - PLEASE READ");
    EXPECT_TRUE(prompter.Last().Text.startsWith("Selected Client ID - ACME\r\n"));
}

TEST_F(FormOpenersTest, ASecondRequestBringsTheOpenWindowForwardWithoutAPrompt)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA"), StoreClientPassword(QStringLiteral("Secret")));
    TypePassword(QStringLiteral("Secret"));
    TFrameTestWindow* first = OpenFrame(0);
    ASSERT_NE(first, nullptr);
    // With the accepted passwords forgotten, a password check would have to prompt again. The
    // unchanged number of dialogs shows that the open window is found before any password is
    // asked.
    main->AcceptedFormPasswords().clear();
    const int dialogs = int(prompter.Dialogs().size());
    EXPECT_EQ(Open(0), first);
    EXPECT_EQ(int(prompter.Dialogs().size()), dialogs);
    EXPECT_EQ(main->FormWindowCount(), 1);
}

TEST_F(FormOpenersTest, NoActiveClientOpensNothing)
{
    SessionState().ActiveClientId.clear();
    // Without an active client the call returns quietly, with no exception and no message, unlike
    // a client ID that cannot be found.
    main->OpenFormWindow(0);
    EXPECT_EQ(main->FormWindowCount(), 0);
    EXPECT_EQ(prompter.Count(), 0);
}

TEST_F(FormOpenersTest, AClientThatIsGoneIsReported)
{
    SessionState().ActiveClientId = QStringLiteral("NOPE");
    EXPECT_THROW(main->OpenFormWindow(0), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Unexpected error locating client NOPE\r\nPlease try again.");
    EXPECT_EQ(main->FormWindowCount(), 0);
    // The client is looked up before any table is made, so a failed lookup leaves no table under
    // its name.
    EXPECT_FALSE(Module().ZOZEVidiRuroBase.tableExists(QStringLiteral("T00ANOPE")));
}

TEST_F(FormOpenersTest, BlankPasswordOpensWithoutAPrompt)
{
    // A password field of nothing but blanks counts as no password.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA"), QStringLiteral("   "));
    ASSERT_NE(Open(0), nullptr);
    EXPECT_TRUE(prompter.Dialogs().isEmpty());
}

TEST_F(FormOpenersTest, PasswordPromptTitleBlanksCaseAndCancel)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA"), StoreClientPassword(QStringLiteral("Secret")));

    CancelDialog();
    EXPECT_THROW(main->OpenFormWindow(0), EAbort);
    // The dialog object outlives its closing, so its title can still be read after the cancel.
    EXPECT_EQ(fmGetPasswordDlg->windowTitle(), "Client ACME: 1099-MISC");
    EXPECT_EQ(main->FormWindowCount(), 0);
    EXPECT_EQ(prompter.Count(), 0); // cancel is silent

    // The case of the letters matters: secret does not open what Secret guards.
    TypePassword(QStringLiteral("secret"));
    EXPECT_THROW(main->OpenFormWindow(0), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Access denied!");
    EXPECT_EQ(main->FormWindowCount(), 0);

    // Blanks around the typed password are dropped before it is compared, so this one is accepted.
    // The list then holds a single entry, as neither the cancel nor the wrong password added one.
    TypePassword(QStringLiteral("  Secret  "));
    ASSERT_NE(Open(0), nullptr);
    EXPECT_EQ(main->AcceptedFormPasswords().size(), 1);
}

TEST_F(FormOpenersTest, OneAcceptedPasswordOpensTheOtherFormsItGuards)
{
    // One password set on two forms keeps one stored text.
    const QString stored = StoreClientPassword(QStringLiteral("Secret"));
    // The stored text is made once and put in both fields. The second form opens without a dialog
    // because its text equals the one already accepted; nothing here says that two separate calls
    // would give equal texts.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA"), stored);
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Password6"), stored);
    TypePassword(QStringLiteral("Secret"));
    ASSERT_NE(Open(0), nullptr);
    ASSERT_NE(Open(2), nullptr);
    EXPECT_EQ(prompter.Dialogs().size(), 1);
}

TEST_F(FormOpenersTest, AStoredValueThatIsNoHashIsNeverComparedInClear)
{
    // Earlier files are sealed when they open; a clear value met later opens nothing.
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA"), QStringLiteral("Plain "));
    // Without their blanks the typed and the stored value would be the same word, so a comparison
    // in clear would succeed. The refusal shows that none is made.
    TypePassword(QStringLiteral(" Plain"));
    EXPECT_THROW(main->OpenFormWindow(0), EAbort);
    EXPECT_EQ(prompter.Last().Text, "Access denied!");
    EXPECT_EQ(main->FormWindowCount(), 0);
}

TEST_F(FormOpenersTest, W2cAsksItsOwnPasswordThenTheW2s)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordW2C"), StoreClientPassword(QStringLiteral("Corr")));
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordW2"), StoreClientPassword(QStringLiteral("Wage")));
    QStringList titles;
    // The handlers answer the dialogs in the order they were added: the first types the W-2C
    // password and accepts, the second cancels the W-2 prompt. They run inside OpenFormWindow,
    // while titles is still in scope.
    prompter.OnDialog([&](QDialog& dialog) {
        titles << dialog.windowTitle();
        dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(QStringLiteral("Corr"));
        return int(QDialog::Accepted);
    });
    prompter.OnDialog([&](QDialog& dialog) {
        titles << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    EXPECT_THROW(main->OpenFormWindow(FormTypeW2C), EAbort);
    EXPECT_EQ(titles, QStringList({"Client ACME: W-2C", "Client ACME: W-2"}));
    EXPECT_EQ(main->FormWindowCount(), 0);
    // The first stays accepted: the next try asks only the W-2's.
    TypePassword(QStringLiteral("Wage"));
    ASSERT_NE(Open(FormTypeW2C), nullptr);
    // Two dialogs came from the cancelled try and one from the second, which did not ask for the
    // W-2C password again.
    EXPECT_EQ(prompter.Dialogs().size(), 3);
}

TEST_F(FormOpenersTest, CentringRoundsTowardZeroAndKeepsWideWindowsAtTheLeft)
{
    // The window is shown and its events are processed first, so that the viewport has its
    // laid-out size when it is measured.
    main->show();
    QCoreApplication::processEvents();
    const QSize area = main->MdiArea()->viewport()->size();
    auto* wide = new QWidget;
    // The child is 200 wider than the area, so half the difference would be negative, and the left
    // edge is held at 0 instead.
    wide->setFixedSize(area.width() + 200, 50);
    main->CenterChildWindow(wide);
    // CenterChildWindow wraps the widget in a subwindow, which becomes its parent and thus its
    // owner, so the test deletes neither widget.
    auto* sub = qobject_cast<QMdiSubWindow*>(wide->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->x(), 0);
    EXPECT_EQ(sub->y(), (area.height() - sub->height()) / 2);

    auto* small = new QWidget;
    // Odd sizes make a remainder likely when the free space is halved. Integer division drops it:
    // 7 free pixels would put the window at 3.
    small->setFixedSize(301, 101);
    main->CenterChildWindow(small);
    auto* smallSub = qobject_cast<QMdiSubWindow*>(small->parentWidget());
    EXPECT_EQ(smallSub->x(), (area.width() - smallSub->width()) / 2);
    EXPECT_EQ(smallSub->y(), (area.height() - smallSub->height()) / 2);
}

} // namespace
