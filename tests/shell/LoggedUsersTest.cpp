// The logged users window: this session's row, and the purge, which needs
// every other running copy gone and then removes only the rows they left.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include "foundation/FWDMod.h"
#include "platform/Database.h"
#include "platform/Abort.h"
#include "shell/uLoggedUsers.h"
#include "support/DataModuleFixture.h"
#include "support/RunningCopy.h"
#include "support/ScriptedPrompter.h"

namespace {

// Runs the logged users window against a real session table, first alone and then beside a second
// program process that shares the data file. The second test waits until the other copy has
// registered its row, opens its own data module on the same file and runs the verify command
// twice. While the copy lives the command must abort and leave both rows; after the kill it must
// remove the other row and keep this one, whose GUID is the constant below.
const QString kMine = QStringLiteral("{MINE-0000}");

// Refreshes first, so rows written by the other process are seen, and sorts, so comparisons do not
// depend on table order. The table's cursor is left at the end.
QStringList Guids(TFWDM& module)
{
    QStringList guids;
    TTable& users = module.ActiveUsers;
    users.Refresh();
    for (users.First(); !users.Eof(); users.Next())
        guids << users.FieldByName(QStringLiteral("MyGuid")).AsString().trimmed();
    guids.sort();
    return guids;
}

TEST(LoggedUsersTest, AloneTheLegendIsHiddenAndMyRowIsAqua)
{
    TDataModuleFixture fixture;
    TFWDM& module = fixture.Start(fixture.Setup(kMine));
    TfmLoggedUsers window(module, kMine);
    window.show();
    ASSERT_EQ(window.wwDBGrid1->rowCount(), 1);
    EXPECT_FALSE(window.Legend->isVisible());
    EXPECT_EQ(window.wwDBGrid1->item(0, 0)->background().color(), QColor(Qt::cyan));
    EXPECT_EQ(window.wwDBGrid1->horizontalHeaderItem(3)->text(), "Session ID");
}

TEST(LoggedUsersTest, VerifyIsDeniedWhileAnotherCopyRunsAndRemovesOnlyItsRowOnceKilled)
{
    const QString program = TRunningCopy::ProgramFile();
    if (program.isEmpty())
        GTEST_SKIP() << "no program file";
    QTemporaryDir home;
    QTemporaryDir runtime;
    TRunningCopy copy(program, home.path(), runtime.path());
    const QString dataFile = home.filePath(QStringLiteral("2012DATA/FW2012.abs"));

    // The other copy's session row first, read while it starts.
    const QDeadlineTimer limit(60000);
    bool registered = false;
    // The loop also stops when the copy exits, so a failed start is reported without waiting out
    // the 60 seconds.
    while (!registered && !limit.hasExpired() && copy.Running()) {
        // The file may be absent or half made while the copy starts, so an exception just means
        // another try 100 ms later. The connection is local to the try block and does not outlive
        // the attempt.
        try {
            TDatabase db(dataFile);
            db.open();
            // Its data module has made the last fixed table ready.
            registered = db.tableExists(QStringLiteral("Employee")) && RowCount(db, QStringLiteral("ActiveUsers")) == 1;
        } catch (const std::exception&) {
        }
        if (!registered)
            QThread::msleep(100);
    }
    ASSERT_TRUE(registered && copy.Running()) << copy.Errors();

    TScopedScriptedPrompter prompter;
    TDataModuleFixture fixture;
    TDataModuleSetup setup = fixture.Setup(kMine);
    setup.DatabasePath = dataFile;
    auto module = std::make_unique<TFWDM>(setup);
    ASSERT_FALSE(module->ConnectFailed()) << prompter.Texts().join(u'|').toStdString();
    ASSERT_EQ(Guids(*module).size(), 2);

    TfmLoggedUsers window(*module, kMine);
    window.show();
    EXPECT_TRUE(window.Legend->isVisible());
    prompter.Answer(idYes);
    EXPECT_THROW(window.bVerifyClick(), EAbort);
    EXPECT_EQ(prompter.Last().Text,
              "Exclusive access denied!\r\n\r\nMake sure all users are logged off and try again.");
    EXPECT_EQ(Guids(*module).size(), 2);
    // The denied attempt must leave the table open and shared again, or the session could not go
    // on using it.
    EXPECT_TRUE(module->ActiveUsers.Active());
    EXPECT_FALSE(module->ActiveUsers.Exclusive());

    copy.Kill();
    prompter.Answer(idYes);
    window.bVerifyClick();
    EXPECT_EQ(prompter.Last().Text, "Completed successfully!");
    EXPECT_EQ(Guids(*module), QStringList{kMine});
    EXPECT_FALSE(module->ActiveUsers.Exclusive());
}

} // namespace
