// The duplicate-TIN question sees a return that another workstation posted
// after this window opened its table: information returns' tables and the
// W-2's, whose rows have no Name1.
#include <iostream>
#include <string>

#include "FormsTestSupport.h"
#include "platform/Abort.h"
#include "platform/Database.h"
#include "support/PeerProcess.h"

namespace {

const char DuplicatePeerFile[] = "FW_DUPLICATE_PEER_FILE";
const char DuplicatePeerTable[] = "FW_DUPLICATE_PEER_TABLE";

} // namespace

TEST(DuplicatePeer, Serve)
{
    if (!qEnvironmentVariableIsSet(DuplicatePeerFile))
        GTEST_SKIP() << "runs as the second workstation of the duplicate TIN test";
    TDatabase db(qEnvironmentVariable(DuplicatePeerFile));
    db.open();
    TTable returns(&db);
    returns.SetTableName(qEnvironmentVariable(DuplicatePeerTable));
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

class DuplicateTinProcess : public FormWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(DuplicateTinProcess, AReturnPostedElsewhereIsAlreadyOnFile)
{
    const int row = GetParam();
    AddReturns(row, QStringLiteral("ACME"), {{{"TIN", "111111111"}}});
    TFormTemplate* window = OpenForm(row);
    ASSERT_NE(window, nullptr);
    window->Returns().First();
    // The other station posts one return with the TIN.
    const TPeerProcess peer(QStringLiteral("DuplicatePeer.Serve"),
                            {{QLatin1String(DuplicatePeerFile), data.ThisYearPath()},
                             {QLatin1String(DuplicatePeerTable), FormTypeRow(row).TablePrefix + QStringLiteral("ACME")}},
                            "PEER posted");
    ASSERT_TRUE(peer.Ready()) << "the other station did not post";
    Trigger(window, QStringLiteral("muMainFileNew"));
    FillRequired(window->Returns(), window->Form());
    window->Returns().FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("555443333"));
    prompter.Clear();
    prompter.Answer(idNo);
    EXPECT_THROW(window->muMainFileSaveChangesClick(), EAbort);
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Requests().front().Text.startsWith("Taxpayer ID \"555443333\" is already on file!"))
        << prompter.Requests().front().Text.toStdString();
    EXPECT_EQ(window->Returns().State(), TDataSetState::Insert);
    EXPECT_EQ(Rows(row), 2);
}

// Row 0 is the 1099-MISC, row 6 the 1099-A (its box 1 date required first), row 26 the W-2.
INSTANTIATE_TEST_SUITE_P(InformationReturnAndW2, DuplicateTinProcess, ::testing::Values(0, 6, 26));
