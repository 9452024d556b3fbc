// Conflicts between stations, form passwords, the master password and locks.
#include <QGroupBox>

#include "frame/FrameTestSupport.h"
#include "foundation/ToolButton.h"
#include "platform/Abort.h"
#include "platform/Database.h"
#include "platform/SecretHash.h"

namespace {

// Checks how a frame reacts when its record, its form password or its lock flags get in the way of
// editing. A second TDatabase on the same year path plays another station, so row locks and
// changes really come from a separate connection. Passwords and lock flags are kept in fields of
// the client record, and the tests read them back from there as well as from the window's state.
// As elsewhere, dialog answers are queued before the call that opens the dialog.
class FrameSecurityTest : public FrameOwnWindowTest {
protected:
    TFrameTestWindow* OpenMisc(std::vector<std::initializer_list<std::pair<const char*, QVariant>>> records = {})
    {
        AddReturns(0, QStringLiteral("ACME"), std::move(records));
        return OpenFrame(0);
    }
    // The two edits are found by object name and get the same text, so the dialog's verification
    // passes. The handler waits in the queue until the password dialog opens.
    void TypeNewPassword(const QString& text)
    {
        prompter.OnDialog([text](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("Password"))->setText(text);
            dialog.findChild<QLineEdit*>(QStringLiteral("Verify"))->setText(text);
            return int(QDialog::Accepted);
        });
    }
};

// ---- Conflicts ----------------------------------------------------------------------------------

TEST_F(FrameSecurityTest, ARecordLockedAtAnotherStationOffersRetry)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}}});
    TDatabase station(data.ThisYearPath());
    station.open();
    TTable other(&station);
    other.SetTableName(QStringLiteral("T00AACME"));
    other.Open();
    other.Edit(); // the other station's row lock

    prompter.Clear();
    prompter.Answer({idRetry, idCancel});
    EXPECT_THROW(w->Returns().Edit(), EAbort);
    ASSERT_EQ(prompter.Count(), 2);
    EXPECT_EQ(prompter.Last().Text, "Record is locked by another user!");
    EXPECT_EQ(prompter.Last().Caption, "1099-MISC - ACME");
    EXPECT_EQ(prompter.Last().Buttons, TPromptButtons::RetryCancel);
    other.Cancel();
    // Retry once the lock is gone.
    w->Returns().Edit();
    EXPECT_EQ(w->Returns().State(), TDataSetState::Edit);
    w->Returns().Cancel();
}

// The other station deletes the row that the window still shows. The edit must fail, and the
// refresh has to leave the table browsing with no rows, not holding the stale one.
TEST_F(FrameSecurityTest, ARecordChangedAtAnotherStationIsRefreshed)
{
    TFrameTestWindow* w = OpenMisc({{{"Name1", "A"}}});
    {
        TDatabase station(data.ThisYearPath());
        station.open();
        TTable other(&station);
        other.SetTableName(QStringLiteral("T00AACME"));
        other.Open();
        other.Delete();
    }
    prompter.Clear();
    EXPECT_THROW(w->Returns().Edit(), EAbort);
    EXPECT_EQ(prompter.Last().Text,
              "Record was deleted by another user.\r\nForm 1099-MISC will now be refreshed!");
    EXPECT_EQ(w->Returns().State(), TDataSetState::Browse);
    EXPECT_EQ(w->Returns().RecordCount(), 0);
}

TEST_F(FrameSecurityTest, OtherErrorsShowTheirOwnMessage)
{
    TFrameTestWindow* w = OpenMisc();
    prompter.Clear();
    // The handler is called directly with a made-up error, as a general engine failure is hard to
    // bring about on a real table.
    const TDataAction action = w->DataSetEditError(w->Returns(), EEngineError(ecGeneral, QStringLiteral("Disk I/O")));
    EXPECT_EQ(action, TDataAction::Abort);
    EXPECT_EQ(prompter.Last().Text, "Disk I/O");
    // -4 behaves as -5.
    w->DataSetEditError(w->Returns(), EEngineError(ecRecordChanged, QStringLiteral("changed")));
    EXPECT_EQ(prompter.Last().Text, "This 1099-MISC was modified by another user and will be refreshed!");
}

// ---- Form passwords -----------------------------------------------------------------------------

TEST_F(FrameSecurityTest, SetPasswordStoresADigestUnderTheClientsSalt)
{
    TFrameTestWindow* w = OpenMisc();
    TypeNewPassword(QStringLiteral(" Secret "));
    w->SetFormPassword();
    EXPECT_EQ(fmPasswordDlg->windowTitle(), "Security for Form 1099-MISC");
    EXPECT_EQ(prompter.Last().Text, "Password has been successfully recorded.");
    const QString stored = ClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA"));
    EXPECT_TRUE(IsHashedSecret(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret")));
    EXPECT_TRUE(ClientPasswordMatches(stored, QStringLiteral("Secret")));
    EXPECT_TRUE(w->State().PasswordProtected);

    // The same password on another form keeps the same stored text.
    main->AcceptedFormPasswords().clear();
    TFrameTestWindow* interest = OpenFrame(2);
    ASSERT_NE(interest, nullptr);
    TypeNewPassword(QStringLiteral("Secret"));
    interest->SetFormPassword();
    EXPECT_EQ(ClientField(QStringLiteral("ACME"), QStringLiteral("Password6")), stored);
}

TEST_F(FrameSecurityTest, ClearPasswordWithoutAMasterPasswordAsksOnlyTheQuestion)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA"), StoreClientPassword(QStringLiteral("Secret")));
    // The form is already protected, so opening it asks for the password, and the answer must be
    // queued before OpenMisc.
    TypePassword(QStringLiteral("Secret"));
    TFrameTestWindow* w = OpenMisc();
    ASSERT_NE(w, nullptr);
    // Forgets the dialog shown on opening, so the check for no dialogs at the end covers the two
    // clear commands alone.
    prompter.Clear();
    prompter.Answer(idNo);
    w->ClearFormPassword();
    EXPECT_EQ(prompter.Last().Text, "Okay to clear this client's 1099-MISC password?");
    EXPECT_FALSE(ClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA")).isEmpty());
    prompter.Answer(idYes);
    w->ClearFormPassword();
    EXPECT_EQ(prompter.Last().Text, "Password has been successfully cleared.");
    EXPECT_TRUE(ClientField(QStringLiteral("ACME"), QStringLiteral("PasswordA")).isEmpty());
    EXPECT_FALSE(w->State().PasswordProtected);
    EXPECT_TRUE(prompter.Dialogs().isEmpty()); // no master password: no prompt
}

// The field Password holds the client's master password, apart from those of its forms. Blanks
// around the typed text are ignored but case counts, so "  Master " is accepted and "master" is
// refused. Cancelling the prompt counts as a refusal too.
TEST_F(FrameSecurityTest, MasterPasswordTitlesBlanksAndRefusal)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("Password"), StoreClientPassword(QStringLiteral("Master")));
    TFrameTestWindow* w = OpenMisc();
    const struct {
        const char* Kind;
        const char* Title;
    } kinds[] = {{"C", "1099-MISC: Clear Password"}, {"U", "Unlock Form 1099-MISC"}, {"L", "Lock Form 1099-MISC"}};
    for (const auto& k : kinds) {
        TypePassword(QStringLiteral("  Master "));
        EXPECT_TRUE(w->ConfirmMasterPassword(QLatin1String(k.Kind)));
        EXPECT_EQ(fmGetPasswordDlg->windowTitle(), QLatin1String(k.Title));
        EXPECT_EQ(fmGetPasswordDlg->GroupBox1->title(), " ACME: Master Password Required ");
    }
    prompter.Clear();
    TypePassword(QStringLiteral("master"));
    EXPECT_FALSE(w->ConfirmMasterPassword(QStringLiteral("L")));
    EXPECT_EQ(prompter.Last().Text, "Access denied!");
    EXPECT_EQ(prompter.Last().Caption, "Incorrect Master Password");
    CancelDialog();
    EXPECT_FALSE(w->ConfirmMasterPassword(QStringLiteral("L")));
}

// ---- Locks --------------------------------------------------------------------------------------

TEST_F(FrameSecurityTest, LockingPadsAShortTextAndTheTableReopensReadOnly)
{
    SetClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"), QStringLiteral("0"));
    TFrameTestWindow* w = OpenFrame(2); // row 2: 1099-INT
    ASSERT_NE(w, nullptr);
    main->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    // Lets the pending window activation be handled before the lock is toggled.
    QCoreApplication::processEvents();
    w->sbLockClick();
    const QString flags = ClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms"));
    EXPECT_EQ(flags, QStringLiteral("001") + QString(61, u'0'));
    EXPECT_TRUE(w->Returns().ReadOnly());
    EXPECT_TRUE(w->IsFormLocked(QStringLiteral("1099-INT")));
    EXPECT_FALSE(w->IsFormLocked(QStringLiteral("1099-MISC")));
    EXPECT_FALSE(w->IsFormLocked(QStringLiteral("NOPE")));
    w->FormActivate();
    EXPECT_FALSE(main->Button(TFormButton::New)->isEnabled());
    // The same button removes the lock again. The text keeps its padded length of 64 and does not
    // shrink back to "0".
    w->sbLockClick();
    EXPECT_FALSE(w->Returns().ReadOnly());
    EXPECT_EQ(ClientField(QStringLiteral("ACME"), QStringLiteral("LockedForms")), QString(64, u'0'));
}

// Changing the lock reopens the table, which would lose a row still being entered, so the command
// refuses while an insert is open.
TEST_F(FrameSecurityTest, LockingOutsideBrowseIsRefused)
{
    TFrameTestWindow* w = OpenMisc();
    w->Returns().Insert();
    EXPECT_THROW(w->sbLockClick(), EAbort);
    EXPECT_EQ(prompter.Last().Text, "You must be in \"Browse\" mode to set/reset lock status.");
    w->Returns().Cancel();
}

// The first character stands for 1099-MISC, the form in row 0. A lock set elsewhere does not
// affect a table that is already open; after the client record is refreshed, closing and opening
// the returns makes them read-only.
TEST_F(FrameSecurityTest, ALockFromAnotherStationWaitsForTheTableToReopen)
{
    TFrameTestWindow* w = OpenMisc();
    {
        TDatabase station(data.ThisYearPath());
        station.open();
        TTable client(&station);
        client.SetTableName(QStringLiteral("Client"));
        client.Open();
        client.Edit();
        client.FieldByName(QStringLiteral("LockedForms")).SetAsString(QStringLiteral("1") + QString(63, u'0'));
        client.Post();
    }
    EXPECT_FALSE(w->Returns().ReadOnly());
    Module().Client.Refresh();
    w->Returns().Close();
    w->Returns().Open();
    EXPECT_TRUE(w->Returns().ReadOnly());
}

} // namespace
