/*
 * Runs the data module through whole starts and stops on a database file, then checks the tables,
 * the session row in ActiveUsers, the global FWDM and the prompts that were raised. In each test
 * the prompter is declared before the fixture, so it is in place before Start and outlives the
 * fixture. Start gives back the running module and Stop ends it; a further Start in the same test
 * works on the file the earlier run left behind. Leftovers of a crash, other users and other
 * stations are played by closing the module's ActiveUsers early or by writing through a second
 * TDatabase on the same path.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

#include "support/DataModuleFixture.h"
#include "support/ScriptedPrompter.h"
#include "foundation/FWDMod.h"
#include "platform/Abort.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

namespace {

struct TSessionRow {
    QString User;
    QString Guid;
    QDateTime Logon;
};

// Reads through a table of its own, so it also works while the module's ActiveUsers is closed and
// does not move that table's cursor. An empty table gives an empty vector.
std::vector<TSessionRow> SessionRows(TDatabase& db)
{
    TTable table(&db);
    table.SetTableName(QStringLiteral("ActiveUsers"));
    table.Open();
    std::vector<TSessionRow> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back({table.FieldByName("UserID").AsString(), table.FieldByName("MyGuid").AsString(),
                        table.FieldByName("LogonDate").AsDateTime()});
    return rows;
}

TEST(DataModuleTest, FirstStartSeedsTheConstantTablesAndRegistersTheSession)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM& dm = fixture.Start();
    ASSERT_FALSE(dm.ConnectFailed());
    TDatabase& db = dm.ZOZEVidiRuroBase;
    EXPECT_EQ(RowCount(db, "Country"), 265);
    EXPECT_EQ(RowCount(db, "States"), 62);
    EXPECT_EQ(RowCount(db, "CFSPPS"), 32);
    EXPECT_EQ(RowCount(db, "Indicia"), 1);
    EXPECT_EQ(RowCount(db, "Transmitter"), 1);
    // Constant tables arrive filled, and Indicia and Transmitter with one row each, but the tables
    // for the user's own entries start empty.
    EXPECT_EQ(RowCount(db, "Recipient"), 0);
    EXPECT_EQ(RowCount(db, "Employee"), 0);
    const auto rows = SessionRows(db);
    // Fatal on a mismatch, because rows[0] below must exist.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].User, "preparer");
    EXPECT_EQ(rows[0].Guid, "{SESSION-1}");
    EXPECT_EQ(fixture.SavedSessions, 1);
    EXPECT_TRUE(dm.SessionRegistered());
    EXPECT_EQ(dm.Transmitter.FieldByName("PreferredMethod").AsString(), "2");
    EXPECT_EQ(dm.Transmitter.FieldByName("PreparerCode").AsString(), "S");
    EXPECT_EQ(prompter.Count(), 0);
    EXPECT_EQ(FWDM, &dm);

    fixture.Stop();
    EXPECT_EQ(FWDM, nullptr);
    // The file is opened again by its path, since dm belongs to the run that Stop has just ended.
    TDatabase check(fixture.ThisYearPath());
    check.open();
    EXPECT_TRUE(SessionRows(check).empty()); // a normal exit removes the row
}

TEST(DataModuleTest, SecondStartSeedsNothingAgain)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    fixture.Start();
    fixture.Module().Country.First();
    fixture.Module().Country.Delete(); // the user's change is kept
    fixture.Stop();
    // The first GUID is the one this run registers under; the second is the one the run before it
    // used.
    TFWDM& dm = fixture.Start(fixture.Setup(QStringLiteral("{SESSION-2}"), QStringLiteral("{SESSION-1}")));
    // 265 seeded rows less the one deleted above. Seeding the table again on this start would
    // bring rows back and break the count.
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Country"), 264);
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Indicia"), 1);
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Transmitter"), 1);
}

TEST(DataModuleTest, RestartAfterACrashReusesTheLeftoverRow)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    fixture.Start();
    // Another user's row, and this user's row of a crashed run.
    {
        TDatabase db(fixture.ThisYearPath());
        db.open();
        TTable users(&db);
        users.SetTableName(QStringLiteral("ActiveUsers"));
        users.Open();
        users.Append();
        users.FieldByName("UserID").SetAsString("other");
        users.FieldByName("MyGuid").SetAsString("{OTHER}");
        users.Post();
    }
    // The row added above sets no LogonDate, so the comparison needs the preparer's row, which was
    // written first.
    const QDateTime before = SessionRows(fixture.Module().ZOZEVidiRuroBase)[0].Logon;
    fixture.Module().ActiveUsers.Close(); // the crash: the row is not removed
    fixture.Stop();
    QThread::msleep(1100); // a later logon second

    TFWDM& dm = fixture.Start(fixture.Setup(QStringLiteral("{SESSION-2}"), QStringLiteral("{SESSION-1}")));
    const auto rows = SessionRows(dm.ZOZEVidiRuroBase);
    // Two rows, not three: the preparer's leftover row is taken over with the new GUID and logon
    // time, and the other user's row stays.
    ASSERT_EQ(rows.size(), 2u);
    const auto mine = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.User == "preparer"; });
    ASSERT_NE(mine, rows.end());
    EXPECT_EQ(mine->Guid, "{SESSION-2}");
    EXPECT_GT(mine->Logon, before);
    EXPECT_EQ(dm.CountLoggedUsers(), 2);
}

// The passwords are written as plain text behind the module's back, between two runs. The next
// start has to replace them with a form that ClientPasswordMatches still accepts for the same
// typed text.
TEST(DataModuleTest, AnEarlierFilesClearClientPasswordsAreSealedWhenItOpens)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    fixture.Start();
    fixture.Stop();
    {
        // The inner scope closes this connection before the module opens the file again.
        TDatabase db(fixture.ThisYearPath());
        db.open();
        TTable client(&db);
        client.SetTableName(QStringLiteral("Client"));
        client.Open();
        client.Append();
        client.FieldByName("Id").SetAsString("OLD1");
        client.FieldByName("Password").SetAsString("master");
        client.FieldByName("PasswordW2").SetAsString("w2 key");
        client.Post();
    }
    TFWDM& dm = fixture.Start(fixture.Setup(QStringLiteral("{SESSION-2}"), QStringLiteral("{SESSION-1}")));
    TTable stored(&dm.ZOZEVidiRuroBase);
    stored.SetTableName(QStringLiteral("Client"));
    stored.Open();
    ASSERT_EQ(stored.RecordCount(), 1);
    EXPECT_TRUE(ClientPasswordMatches(stored.FieldByName("Password").AsString(), QStringLiteral("master")));
    EXPECT_TRUE(ClientPasswordMatches(stored.FieldByName("PasswordW2").AsString(), QStringLiteral("w2 key")));
    // A password that was never set must stay empty; sealing the empty text would make the form
    // look protected.
    EXPECT_TRUE(stored.FieldByName("PasswordA").AsString().isEmpty());
    EXPECT_FALSE(HasClearClientPasswords(stored));
}

// The previous GUID matches the leftover row here, but the user name does not. The row of
// "preparer" therefore stays and "someone" gets a new one, which makes two.
TEST(DataModuleTest, AnotherUsersLeftoverRowIsNotReused)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    fixture.Start();
    fixture.Module().ActiveUsers.Close();
    fixture.Stop();
    TFWDM& dm = fixture.Start(fixture.Setup(QStringLiteral("{SESSION-2}"), QStringLiteral("{SESSION-1}"),
                                            QStringLiteral("someone")));
    EXPECT_EQ(SessionRows(dm.ZOZEVidiRuroBase).size(), 2u);
}

TEST(DataModuleTest, BlankUserRowsAreNotCounted)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM& dm = fixture.Start();
    dm.ActiveUsers.Append();
    // A name of blanks only counts as no user: the table now holds two rows, yet the count is 1.
    dm.ActiveUsers.FieldByName("UserID").SetAsString("   ");
    dm.ActiveUsers.FieldByName("MyGuid").SetAsString("{BLANK}");
    dm.ActiveUsers.Post();
    EXPECT_EQ(dm.CountLoggedUsers(), 1);
    dm.ActiveUsers.Close();
    // With the table closed the count is 0 instead of an error, although the file still holds
    // rows.
    EXPECT_EQ(dm.CountLoggedUsers(), 0);
}

TEST(DataModuleTest, UnregisteringRemovesTheRowAndTheNextOpenWritesItAgain)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM& dm = fixture.Start();
    // Start has already registered the session, so this repeated call must not add a second row.
    dm.SetSessionRegistered(true);
    EXPECT_EQ(SessionRows(dm.ZOZEVidiRuroBase).size(), 1u);
    dm.SetSessionRegistered(false);
    EXPECT_TRUE(SessionRows(dm.ZOZEVidiRuroBase).empty());
    dm.SetSessionRegistered(false); // also when already false
    // The session is unregistered at this point, so the row found after OpenDatabase can only have
    // been written by that call.
    dm.DisconnectDatabases();
    dm.OpenDatabase();
    EXPECT_EQ(SessionRows(dm.ZOZEVidiRuroBase).size(), 1u);
    EXPECT_TRUE(dm.SessionRegistered());
}

TEST(DataModuleTest, TransactionsOneAtATime)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM& dm = fixture.Start();
    // With no transaction open, commit and rollback must pass without an exception.
    dm.CommitTransaction();
    dm.RollbackTransaction();
    dm.StartTransaction();
    // The refused second start leaves the first transaction open: the rollback below still undoes
    // the Recipient row posted after it.
    EXPECT_THROW(dm.StartTransaction(), EDatabaseError);
    dm.Recipient.Append();
    dm.Recipient.FieldByName("TIN").SetAsString("111223333");
    dm.Recipient.Post();
    dm.RollbackTransaction();
    EXPECT_EQ(RowCount(dm.ZOZEVidiRuroBase, "Recipient"), 0);
}

TEST(DataModuleTest, AFileThatCannotBeOpenedIsReportedAndStartGoesOn)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    QTimer timer;
    TDataModuleSetup setup = fixture.Setup();
    // The path runs through folders that do not exist, so the file can be neither opened nor
    // created there.
    setup.DatabasePath = fixture.ThisYearPath() + QStringLiteral("/no/such/folder/FW2012.abs");
    setup.MainTimer = &timer;
    TFWDM& dm = fixture.Start(setup);
    EXPECT_TRUE(dm.ConnectFailed());
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, "FW2012 Database Connection Error");
    // Only the start and the end of the message are compared; the text between them is left open.
    EXPECT_TRUE(prompter.Last().Text.startsWith("Failed to connect to " + setup.DatabasePath + "\r\n\r\n"));
    EXPECT_TRUE(prompter.Last().Text.endsWith(
        "\r\n\r\nContact PELM technical support at (800) 555-0100 for further assistance."));
    EXPECT_EQ(prompter.Last().Icon, TPromptIcon::Stop);
    EXPECT_FALSE(dm.Client.Active());
    EXPECT_FALSE(dm.ActiveUsers.Active());
    // The main timer is started even though the connection failed, and counting users gives 0
    // without an open table.
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(dm.CountLoggedUsers(), 0);
}

TEST(DataModuleTest, AReadOnlyFileEndsTheProgram)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    // The first run creates the file, since permissions can only be taken from a file that exists.
    fixture.Start();
    fixture.Stop();
    QFile::setPermissions(fixture.ThisYearPath(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_THROW(fixture.Start(), EAbort);
    ASSERT_EQ(prompter.Count(), 1);
    EXPECT_EQ(prompter.Last().Caption, "DATABASE IS READ ONLY");
    EXPECT_EQ(prompter.Last().Text,
              "You must have administrative rights to database\r\n\r\n" + fixture.ThisYearPath());
    // A start that ends in EAbort must not leave the global pointing at a module that never came
    // up.
    EXPECT_EQ(FWDM, nullptr);
}

// A post that hits a row another station holds: Retry until the lock goes.
TEST(DataModuleTest, LockedClientRowOffersRetry)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM& dm = fixture.Start();
    dm.Client.Append();
    dm.Client.FieldByName("Id").SetAsString("ACME");
    dm.Client.Post();
    // A second connection to the same file plays the other station; its Edit below holds the lock
    // on the ACME row.
    TDatabase other(fixture.ThisYearPath());
    other.open();
    TTable client(&other);
    client.SetTableName(QStringLiteral("Client"));
    client.Open();
    client.Edit();
    // Count already includes the prompt being answered. At the first prompt it is 1, the lock
    // stays and Retry fails again; at the second it is 2, the lock is released and Retry succeeds.
    // That gives the two prompts expected below.
    prompter.SetResponder([&](const TPromptRequest& request) {
        if (prompter.Count() == 2)
            client.Cancel(); // the other station lets go
        EXPECT_EQ(request.Text, "Record is locked by another user!");
        return idRetry;
    });
    dm.Client.First();
    dm.Client.Edit();
    EXPECT_EQ(prompter.Count(), 2);
    EXPECT_EQ(dm.Client.State(), TDataSetState::Edit);
    dm.Client.Cancel();
    client.Edit();
    // Takes the responder off, so that the scripted Cancel answers the next prompt. Cancel gives
    // up the edit with EAbort.
    prompter.SetResponder({});
    prompter.Answer(idCancel);
    EXPECT_THROW(dm.Client.Edit(), EAbort);
    EXPECT_EQ(prompter.Last().Caption, "Information");
}

TEST(DataModuleTest, PostErrorHandlerCanBeTakenOff)
{
    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TFWDM& dm = fixture.Start();
    for (int i = 0; i < 2; ++i) {
        dm.Client.Append();
        dm.Client.FieldByName("Id").SetAsString(i == 0 ? "ACME" : "BETA");
        dm.Client.Post();
    }
    // The name is given in lower case here and as "Client" further down; both must reach the same
    // table.
    dm.DisablePostErrorHandler("client");
    dm.Client.Edit();
    // The loop leaves the cursor on BETA. Renaming it to ACME repeats a value of the unique Id
    // index, so the post must fail.
    dm.Client.FieldByName("Id").SetAsString("ACME");
    // Without the handler the engine's own exception reaches the caller and no prompt appears.
    EXPECT_THROW(dm.Client.Post(), EEngineError);
    EXPECT_EQ(prompter.Count(), 0);
    dm.EnablePostErrorHandler("Client");
    // The failed post left the record in edit with the duplicate Id, so posting again meets the
    // same error. This time the handler shows the message and raises EAbort.
    EXPECT_THROW(dm.Client.Post(), EAbort);
    EXPECT_TRUE(prompter.Last().Text.endsWith(". Modify the record and try again."));
}

} // namespace
