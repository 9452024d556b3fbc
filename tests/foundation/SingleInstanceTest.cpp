// Starts the real program several times, as a preparer would, and checks that
// only one copy keeps running.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

constexpr int kStartLimitMs = 60000; // only a safety net for a hung start

// Every test gets a fresh home and runtime folder, shared by all copies it starts. The copies of
// one test therefore find each other, but not those of another test or of a normal session.
class SingleInstance : public ::testing::Test {
protected:
    // GoogleTest calls this even after a failed ASSERT has left the test early, so a copy that is
    // still running does not outlive its test.
    void TearDown() override
    {
        for (auto& process : processes_) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kStartLimitMs);
            }
        }
    }

    // The returned reference stays valid when later starts make the vector grow, because the
    // vector moves only the owning pointers and not the QProcess objects.
    QProcess& Start()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("FW2012_HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(qEnvironmentVariable("FW_TEST_BIN_DIR", QStringLiteral(".")) + QStringLiteral("/FW2012"),
                       {});
        // This is EXPECT because ASSERT can be used only in functions that return void.
        EXPECT_TRUE(process->waitForStarted(kStartLimitMs));
        processes_.push_back(std::move(process));
        return *processes_.back();
    }

    // The socket through which the running copy is asked to come forward.
    QString SocketPath() const
    {
        // Sockets are listed under QDir::System; regular files are left out by this filter.
        const QStringList sockets = QDir(runtime_.path()).entryList(QDir::System | QDir::NoDotAndDotDot);
        return sockets.isEmpty() ? QString() : runtime_.filePath(sockets.front());
    }

    // True once a live copy answers on the socket; false when `copy` ends first.
    bool WaitUntilListening(QProcess& copy)
    {
        const QDeadlineTimer limit(kStartLimitMs);
        while (!limit.hasExpired()) {
            if (copy.state() == QProcess::NotRunning)
                return false;
            // A socket file alone proves nothing, since a killed copy leaves one behind. Only a
            // successful connection counts as listening.
            if (!SocketPath().isEmpty()) {
                QLocalSocket probe;
                probe.connectToServer(SocketPath());
                if (probe.waitForConnected(1000)) {
                    probe.disconnectFromServer();
                    return true;
                }
            }
            // This is both the pause between tries and the step that lets QProcess notice an exit;
            // with no event loop running, state() would not change by itself.
            copy.waitForFinished(50);
        }
        return false;
    }

    // A failed ASSERT leaves only this helper, so the caller carries on with its next check.
    void ExpectEndsAtOnceWithSuccess(QProcess& copy)
    {
        ASSERT_TRUE(copy.waitForFinished(kStartLimitMs));
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0);
    }

    QTemporaryDir home_;
    QTemporaryDir runtime_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace

TEST_F(SingleInstance, SecondCopyEndsWhileTheFirstKeepsRunning)
{
    QProcess& first = Start();
    // Without this wait the two copies would race, and either could end up as the one that stays.
    ASSERT_TRUE(WaitUntilListening(first));
    QProcess& second = Start();
    ExpectEndsAtOnceWithSuccess(second);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SingleInstance, KilledCopyDoesNotBlockTheNextStart)
{
    QProcess& first = Start();
    ASSERT_TRUE(WaitUntilListening(first));
    first.kill(); // SIGKILL: the copy leaves its socket and lock behind
    ASSERT_TRUE(first.waitForFinished(kStartLimitMs));
    // Confirms that a stale socket really is there, so that the next start has something to
    // overcome.
    ASSERT_FALSE(SocketPath().isEmpty());

    QProcess& next = Start();
    ASSERT_TRUE(WaitUntilListening(next));
    // One more start shows that the new copy has fully taken over: it turns later copies away just
    // as the first one did.
    QProcess& another = Start();
    ExpectEndsAtOnceWithSuccess(another);
    EXPECT_EQ(next.state(), QProcess::Running);
}
