// The duplicate-TIN question sees a return that another workstation posted
// after this window opened its table.
#include <QProcess>
#include <iostream>
#include <string>

#include "FormsTestSupport.h"
#include "platform/Abort.h"
#include "platform/Database.h"

namespace {

const char DuplicatePeerFile[] = "FW_DUPLICATE_PEER_FILE";

// The other station: posts one return with the TIN and says so.
class TDuplicatePeer {
public:
    explicit TDuplicatePeer(const QString& file)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(DuplicatePeerFile), file);
        FProcess.setProcessEnvironment(environment);
        FProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DuplicatePeer.Serve")});
        EXPECT_TRUE(FProcess.waitForStarted(20000));
        bool posted = false;
        while (FProcess.state() == QProcess::Running && !posted) {
            if (!FProcess.canReadLine() && !FProcess.waitForReadyRead(20000))
                break;
            while (FProcess.canReadLine())
                posted = posted || FProcess.readLine().trimmed() == "PEER posted";
        }
        EXPECT_TRUE(posted) << "the other station did not post";
    }
    ~TDuplicatePeer()
    {
        FProcess.write("quit\n");
        if (!FProcess.waitForFinished(20000))
            FProcess.kill();
        FProcess.waitForFinished(20000);
    }

private:
    QProcess FProcess;
};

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
    window->txForm.First();
    TDuplicatePeer peer(data.ThisYearPath());
    window->muMainFileNewClick();
    FillRequired(window->txForm, QStringLiteral("555443333"));
    prompter.Clear();
    prompter.Answer(idNo);
    EXPECT_THROW(window->muMainFileSaveChangesClick(), EAbort);
    ASSERT_GE(prompter.Count(), 1);
    EXPECT_TRUE(prompter.Requests().front().Text.startsWith("Taxpayer ID \"555443333\" is already on file!"))
        << prompter.Requests().front().Text.toStdString();
    EXPECT_EQ(window->txForm.State(), TDataSetState::Insert);
    EXPECT_EQ(Rows(0), 2);
}
