/*
 * Tests deleting a client from the register: what goes with it, and what stops it. Each test adds
 * clients through the fixture, makes a register, moves it to a client and runs
 * ActionDeleteClientExecute, then looks at the database and the messages. Refusals and a No both
 * end in EAbort, so those tests also check that the client is still stored. Answers and dialog
 * handlers have to be set before the action, which asks while it runs.
 */
#include <QDialog>
#include <QLineEdit>

#include "ClientFixture.h"
#include "foundation/FWDMod.h"
#include "foundation/FixedTables.h"
#include "foundation/fmGetPasswordDlg.h"
#include "platform/Query.h"

using ClientActions = ClientFixture;

namespace {

// Makes an empty table of the given name beside the client data; only its name matters to these
// tests.
void ClientActionsFormTable(const QString& name)
{
    TQuery query(&FWDM->ZOZEVidiRuroBase);
    query.SetSQL(QStringLiteral("CREATE TABLE \"") + name + QStringLiteral("\" (Id INTEGER)"));
    query.ExecSQL();
}

// Another station has the client active: a session row of its own.
void ClientActionsActiveElsewhere(const QString& user, const QString& session, const QString& clientId)
{
    TTable& users = FWDM->ActiveUsers;
    users.Append();
    users.FieldByName(QStringLiteral("UserID")).SetAsString(user);
    users.FieldByName(QStringLiteral("MyGuid")).SetAsString(session);
    users.FieldByName(QStringLiteral("ClientID")).SetAsString(clientId);
    users.Post();
}

} // namespace

TEST_F(ClientActions, DeleteRemovesTheClientsDataAndNothingOfAnother)
{
    // AB begins ABC, and likewise T00AAB begins T00AABC, so a deletion that matched by the start
    // of a name would take ABC's table as well.
    AddClient(QStringLiteral("AB"));
    AddClient(QStringLiteral("ABC"));
    AddStateId(QStringLiteral("AB"), QStringLiteral("NY"), QStringLiteral("1"));
    AddStateId(QStringLiteral("ABC"), QStringLiteral("NY"), QStringLiteral("2"));
    ClientActionsFormTable(QStringLiteral("T00AAB"));
    ClientActionsFormTable(QStringLiteral("T0W2AB"));
    ClientActionsFormTable(QStringLiteral("T00AABC"));
    auto reg = MakeRegister();
    reg->LocateClient(QStringLiteral("AB"));
    FPrompter.Answer(idYes);
    reg->ActionDeleteClientExecute();
    TDatabase& db = FWDM->ZOZEVidiRuroBase;
    EXPECT_FALSE(ClientExists(QStringLiteral("AB")));
    EXPECT_TRUE(ClientExists(QStringLiteral("ABC")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("T00AAB")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("T0W2AB")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("T00AABC")));
    EXPECT_EQ(StateIdCount(QStringLiteral("AB")), 0);
    EXPECT_EQ(StateIdCount(QStringLiteral("ABC")), 1);
    const QStringList texts = FPrompter.Texts();
    // The size is asserted because the next lines index the list: the question, then the report.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Okay to delete\r\nClient AB: Acme Supply?"));
    EXPECT_EQ(texts[1], QStringLiteral("Client AB: Acme Supply\r\nhas been successfully deleted!"));
    // With AB gone the register stands on the remaining client.
    EXPECT_EQ(reg->Client.FieldByName(QStringLiteral("Id")).AsString(), QStringLiteral("ABC"));
}

TEST_F(ClientActions, DeleteIsRefusedForAClientInUse)
{
    struct TCase {
        const char* Users;
        const char* Message;
    };
    // An empty Users means this station itself has the client active. The name ending in S takes a
    // bare apostrophe, JAMES', the other takes 's, and two stations are listed together.
    const TCase cases[] = {
        {"", "Client \"ABC\" is currently active on THIS station."},
        {"JAMES", "Client \"ABC\" is currently active on JAMES' station."},
        {"JSMITH", "Client \"ABC\" is currently active on JSMITH's station."},
        {"ANN,BOB", "Client \"ABC\" is currently active on the following stations:\r\rANN,BOB."},
    };
    AddClient(QStringLiteral("ABC"));
    // Counts on over the cases, so the session rows get {OTHER-1} to {OTHER-4} and none repeats.
    int session = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Users);
        auto reg = MakeRegister();
        const QStringList users = QString::fromLatin1(c.Users).split(u',', Qt::SkipEmptyParts);
        if (users.isEmpty()) {
            reg->LocateClient(QStringLiteral("ABC"));
            reg->bSelectClick();
        }
        for (const QString& user : users)
            ClientActionsActiveElsewhere(user, QStringLiteral("{OTHER-%1}").arg(++session), QStringLiteral("ABC"));
        reg->LocateClient(QStringLiteral("ABC"));
        // Drops earlier messages so that Last() below can only be this deletion's.
        FPrompter.Clear();
        EXPECT_THROW(reg->ActionDeleteClientExecute(), EAbort);
        EXPECT_EQ(FPrompter.Last().Text, QLatin1String(c.Message));
        EXPECT_TRUE(ClientExists(QStringLiteral("ABC")));
        reg->ClearSessionClient();
        TQuery clear(&FWDM->ZOZEVidiRuroBase);
        // Removes the other stations' rows, which would otherwise add their names to the next
        // case's message; the table is then refreshed because the SQL went past it.
        clear.SetSQL(QStringLiteral("DELETE FROM ActiveUsers WHERE MyGuid <> :Own"));
        clear.ParamByName(QStringLiteral("Own")).SetAsString(FServices.SessionId);
        clear.ExecSQL();
        FWDM->ActiveUsers.Refresh();
    }
}

TEST_F(ClientActions, ProtectedClientAsksThePasswordBeforeTheConfirmation)
{
    AddClient(TClientRow{QStringLiteral("SAFE"), QStringLiteral("Safe Co"), QStringLiteral("2012"), false,
                         QStringLiteral("Secret1")});
    auto reg = MakeRegister();
    reg->LocateClient(QStringLiteral("SAFE"));
    // The case differs from Secret1, so this password is refused. No answer to a question is
    // queued, as the deletion must stop before it asks one.
    FPrompter.OnDialog([](QDialog& dialog) {
        static_cast<TfmGetPasswordDlg&>(dialog).Password->setText(QStringLiteral("secret1"));
        return int(QDialog::Accepted);
    });
    EXPECT_THROW(reg->ActionDeleteClientExecute(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Access denied!"));
    EXPECT_TRUE(ClientExists(QStringLiteral("SAFE")));
    EXPECT_EQ(reg->Client.State(), TDataSetState::Browse);

    FPrompter.OnDialog([](QDialog& dialog) {
        // Surrounding blanks are ignored, unlike case.
        static_cast<TfmGetPasswordDlg&>(dialog).Password->setText(QStringLiteral(" Secret1 "));
        return int(QDialog::Accepted);
    });
    FPrompter.Answer(idYes);
    reg->ActionDeleteClientExecute();
    EXPECT_FALSE(ClientExists(QStringLiteral("SAFE")));
}

TEST_F(ClientActions, DeleteAnsweredNoKeepsEverything)
{
    AddClient(QStringLiteral("KEEP"));
    AddStateId(QStringLiteral("KEEP"), QStringLiteral("CA"), QStringLiteral("9"));
    auto reg = MakeRegister();
    reg->LocateClient(QStringLiteral("KEEP"));
    FPrompter.Answer(idNo);
    // A No ends the same way as a refusal, by EAbort.
    EXPECT_THROW(reg->ActionDeleteClientExecute(), EAbort);
    EXPECT_TRUE(ClientExists(QStringLiteral("KEEP")));
    EXPECT_EQ(StateIdCount(QStringLiteral("KEEP")), 1);
    EXPECT_EQ(reg->Client.State(), TDataSetState::Browse);
}
