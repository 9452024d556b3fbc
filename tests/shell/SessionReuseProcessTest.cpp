// The program file killed and started again by the same user: the session
// row the killed copy left behind is taken over, not doubled.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>

#include "platform/Database.h"
#include "platform/Table.h"
#include "support/RunningCopy.h"

namespace {

struct TSession {
    QString Guid;
    QDateTime Logon;
};

std::vector<TSession> Sessions(const QString& dataFile)
{
    TDatabase db(dataFile);
    db.open();
    TTable users(&db);
    users.SetTableName(QStringLiteral("ActiveUsers"));
    users.Open();
    std::vector<TSession> rows;
    for (users.First(); !users.Eof(); users.Next())
        rows.push_back({users.FieldByName("MyGuid").AsString(), users.FieldByName("LogonDate").AsDateTime()});
    return rows;
}

// The session rows once `done` accepts them, read while the copy runs: the
// file may not hold the table yet, or be busy for a moment, while it starts.
template <typename Done>
std::vector<TSession> WaitForSessions(TRunningCopy& copy, const QString& dataFile, Done done)
{
    std::vector<TSession> rows;
    const QDeadlineTimer limit(60000);
    while (!limit.hasExpired() && copy.Running()) {
        try {
            rows = Sessions(dataFile);
            if (done(rows))
                break;
        } catch (const std::exception&) {
            rows.clear();
        }
        QThread::msleep(50);
    }
    return rows;
}

// The copy records its session id in the user's settings just after posting
// its row; a kill in between leaves nothing to take over next time.
bool SettingsHold(const QString& home, const QString& text)
{
    QFile file(home + QStringLiteral("/config/FORMWELL/FORMWELL.conf"));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8());
}

TEST(SessionReuseProcessTest, RestartAfterSigkillTakesOverTheLeftoverRow)
{
    const QString program = qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + QStringLiteral("/FW2012");
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "no program file at " << program.toStdString();
    QTemporaryDir home;
    QTemporaryDir runtime;
    const QString dataFile = home.filePath(QStringLiteral("2012DATA/FW2012.abs"));

    std::vector<TSession> first;
    {
        TRunningCopy copy(program, home.path(), runtime.path());
        first = WaitForSessions(copy, dataFile, [&](const auto& rows) {
            return !rows.empty() && SettingsHold(home.path(), rows[0].Guid);
        });
        ASSERT_TRUE(copy.Running()) << copy.Errors();
        ASSERT_EQ(first.size(), 1u);
        copy.Kill();
    }
    EXPECT_EQ(Sessions(dataFile).size(), 1u) << "a killed copy leaves its row";
    QThread::msleep(1100); // a later logon second

    // The new copy's own session id in the file tells that its data module
    // has registered it.
    TRunningCopy copy(program, home.path(), runtime.path());
    const std::vector<TSession> second = WaitForSessions(copy, dataFile, [&](const auto& rows) {
        return std::any_of(rows.begin(), rows.end(), [&](auto& s) { return s.Guid != first[0].Guid; });
    });
    ASSERT_TRUE(copy.Running()) << copy.Errors();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].Guid, first[0].Guid);
    EXPECT_GT(second[0].Logon, first[0].Logon);
    copy.Kill();
}

} // namespace
