// A second workstation holds a client row in edit: this station can neither
// make that client active nor delete it.
#include <QCoreApplication>
#include <iostream>
#include <string>

#include "ClientFixture.h"
#include "foundation/FWDMod.h"
#include "foundation/ProgramSettings.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/PeerProcess.h"

namespace {

// Carries the database path to the other process. Its presence also turns Serve from a skipped
// test into the second workstation.
const char ClientPeerFile[] = "FW_CLIENT_PEER_FILE";

// The other station: opens the file, puts the named client in edit, says so
// and holds it until told to quit.
class TClientPeer {
public:
    TClientPeer(const QString& file, const QString& clientId)
        : FPeer(QStringLiteral("ClientPeer.Serve"),
                {{QLatin1String(ClientPeerFile), file}, {QStringLiteral("FW_CLIENT_PEER_ID"), clientId}}, "PEER locked")
    {
        // Ready depends on the text "PEER locked", which must stay the same as the line Serve
        // prints.
        EXPECT_TRUE(FPeer.Ready()) << "the other station did not lock the client";
    }

private:
    TPeerProcess FPeer;
};

} // namespace

TEST(ClientPeer, Serve)
{
    if (!qEnvironmentVariableIsSet(ClientPeerFile))
        GTEST_SKIP() << "runs as the second workstation of the client lock tests";
    TDatabase db(qEnvironmentVariable(ClientPeerFile));
    db.open();
    TTable client(&db);
    client.SetTableName(QStringLiteral("Client"));
    client.Open();
    ASSERT_TRUE(client.FindKey({qEnvironmentVariable("FW_CLIENT_PEER_ID")}));
    // The row must be in edit before the line below is printed, or the waiting test could go on
    // before the lock is held.
    client.Edit();
    // endl flushes; without it the line could stay in the pipe's buffer while the other process
    // waits for it.
    std::cout << "PEER locked" << std::endl;
    std::string line;
    // Also ends when the input is closed, so the peer does not hang on after its parent has gone.
    while (std::getline(std::cin, line) && line != "quit") {
    }
    client.Cancel();
}

using ClientLock = ClientFixture;

TEST_F(ClientLock, ClientInEditElsewhereCannotBeSelectedOrDeleted)
{
    AddClient(QStringLiteral("AAA"));
    AddClient(QStringLiteral("LOCK"));
    auto reg = MakeRegister();
    reg->LocateClient(QStringLiteral("AAA"));
    reg->bSelectClick();
    ASSERT_EQ(SessionClient(), QStringLiteral("AAA"));
    // Started only after AAA was selected, so the first selection runs with no lock in the file.
    TClientPeer peer(FData.ThisYearPath(), QStringLiteral("LOCK"));

    reg->LocateClient(QStringLiteral("LOCK"));
    // Cancel declines another try at the locked row; the delete below asks again and needs its own
    // answer.
    FPrompter.Answer(idCancel);
    EXPECT_THROW(reg->bSelectClick(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Record is locked by another user!"));
    // The failed switch also gives up AAA: neither client is active, and the session row stays
    // with an empty ClientID.
    EXPECT_EQ(SessionState().ActiveClientId, QString());
    EXPECT_EQ(SessionClient(), QString());

    FPrompter.Answer(idCancel);
    EXPECT_THROW(reg->ActionDeleteClientExecute(), EAbort);
    EXPECT_EQ(FPrompter.Last().Text, QStringLiteral("Record is locked by another user!"));
    EXPECT_TRUE(ClientExists(QStringLiteral("LOCK")));
}
