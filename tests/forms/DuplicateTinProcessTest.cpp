// The duplicate-TIN question sees a return that another workstation posted
// after this window opened its table.
#include <iostream>
#include <string>

#include "FormsTestSupport.h"
#include "platform/Abort.h"
#include "platform/Database.h"
#include "support/PeerProcess.h"

namespace {

const char DuplicatePeerFile[] = "FW_DUPLICATE_PEER_FILE";

} // namespace

TEST(DuplicatePeer, Serve)
{
    if (!qEnvironmentVariableIsSet(DuplicatePeerFile))
        GTEST_SKIP() << "runs as the second workstation of the duplicate TIN test";
    TDatabase db(qEnvironmentVariable(DuplicatePeerFile));
    db.open();
    TTable returns(&db);
    returns.SetTableName(QStringLiteral("T00AACME"));
    returns.Open();
    returns.Append();
    returns.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("ACME"));
    returns.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("555443333"));
    returns.Post();
    std::cout << "PEER posted" << std::endl;
    std::string line;
    while (std::getline(std::cin, line) && line != "quit") {
    }
}

using DuplicateTinProcess = FormWindowTest;

TEST_F(DuplicateTinProcess, AReturnPostedElsewhereIsAlreadyOnFile)
{
    AddReturns(0, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
    TFormTemplate* window = OpenForm(0);
    ASSERT_NE(window, nullptr);
    window->Returns().First();
    // The other station posts one return with the TIN.
    const TPeerProcess peer(QStringLiteral("DuplicatePeer.Serve"),
                            {{QLatin1String(DuplicatePeerFile), data.ThisYearPath()}}, "PEER posted");
    ASSERT_TRUE(peer.Ready()) << "the other station did not post";
    Trigger(window, QStringLiteral("muMainFileNew"));
    FillRequired(window->Returns(), QStringLiteral("555443333"));
    prompter.Clear();
    prompter.Answer(idNo);
    EXPECT_THROW(window->muMainFileSaveChangesClick(), EAbort);
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Requests().front().Text.startsWith("Taxpayer ID \"555443333\" is already on file!"))
        << prompter.Requests().front().Text.toStdString();
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(Rows(0), 2);
}
