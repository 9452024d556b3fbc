// The writers' queue of a data file: turns in the order they were asked for,
// a wait that ends at its time limit, a turn passed on when its holder goes
// however it goes; and through the layer, a write that waits behind another
// station's within the busy timeout gets in, one past it is told why not.
#include "platform/Database.h"
#include "platform/DbWriteQueue.h"
#include "platform/EngineError.h"
#include "platform/Table.h"

#include "support/TempDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One station's side file: a descriptor of its own, as each connection has.
class TWriteQueueStation {
public:
    explicit TWriteQueueStation(const QByteArray& path)
        : FFile(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)), FQueue(std::make_unique<TDbWriteQueue>(FFile, path))
    {
    }
    ~TWriteQueueStation()
    {
        FQueue.reset();
        ::close(FFile);
    }
    TWriteQueueStation(const TWriteQueueStation&) = delete;
    TWriteQueueStation& operator=(const TWriteQueueStation&) = delete;
    TDbWriteQueue& Queue() { return *FQueue; }

private:
    int FFile;
    std::unique_ptr<TDbWriteQueue> FQueue;
};

class WriteQueueTest : public ::testing::Test {
protected:
    QByteArray SidePath() const { return QFile::encodeName(FDir.path() + QStringLiteral("/data.abs-lock")); }
    // Starts a station's wait for its turn; its name is noted when it comes.
    void Wait(TWriteQueueStation& station, const char* name, int timeoutMs = 5000)
    {
        FWaiters.emplace_back([this, &station, name, timeoutMs] {
            const bool turn = station.Queue().Enter(timeoutMs);
            {
                std::lock_guard guard(FMutex);
                FOrder << QString::fromLatin1(turn ? name : "timed out");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            station.Queue().Leave();
        });
        // Long enough for it to have taken its ticket.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    QStringList Finish()
    {
        for (std::thread& waiter : FWaiters)
            waiter.join();
        FWaiters.clear();
        return FOrder;
    }

    QTemporaryDir FDir;
    std::mutex FMutex;
    QStringList FOrder;
    std::vector<std::thread> FWaiters;
};

} // namespace

TEST_F(WriteQueueTest, TurnsComeInTheOrderTheyWereAskedFor)
{
    TWriteQueueStation first(SidePath());
    ASSERT_TRUE(first.Queue().Enter(1000));
    EXPECT_TRUE(first.Queue().Holding());
    std::vector<std::unique_ptr<TWriteQueueStation>> stations;
    const char* names[] = {"b", "c", "d", "e"};
    for (const char* name : names) {
        stations.push_back(std::make_unique<TWriteQueueStation>(SidePath()));
        Wait(*stations.back(), name);
    }
    {
        std::lock_guard guard(FMutex);
        EXPECT_TRUE(FOrder.isEmpty()) << "a turn came while the first writer held it";
    }
    first.Queue().Leave();
    EXPECT_EQ(Finish(), QStringList({"b", "c", "d", "e"}));
    // After the last writer the queue is free at once.
    QElapsedTimer entering;
    entering.start();
    EXPECT_TRUE(first.Queue().Enter(1000));
    EXPECT_LT(entering.elapsed(), 500);
}

TEST_F(WriteQueueTest, AWaitEndsAtItsTimeLimitAndLeavesTheQueueMoving)
{
    TWriteQueueStation holder(SidePath());
    ASSERT_TRUE(holder.Queue().Enter(1000));
    TWriteQueueStation impatient(SidePath());
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(impatient.Queue().Enter(150));
    EXPECT_GE(waited.elapsed(), 140);
    EXPECT_LT(waited.elapsed(), 2000);
    EXPECT_FALSE(impatient.Queue().Holding());
    // The writer behind the one that gave up keeps its place: after the
    // holder, not before, and not held up by the one that left.
    TWriteQueueStation next(SidePath());
    Wait(next, "next");
    {
        std::lock_guard guard(FMutex);
        EXPECT_TRUE(FOrder.isEmpty()) << "a turn came while the first writer held it";
    }
    holder.Queue().Leave();
    EXPECT_EQ(Finish(), QStringList({"next"}));
}

// A station that gave up and asks again before its place came up takes that
// place back: with more stations queued than the timeout covers, each still
// comes to its turn instead of going to the back every time.
TEST_F(WriteQueueTest, AStationThatAsksAgainTakesBackThePlaceItGaveUp)
{
    TWriteQueueStation holder(SidePath());
    ASSERT_TRUE(holder.Queue().Enter(1000));
    TWriteQueueStation impatient(SidePath());
    EXPECT_FALSE(impatient.Queue().Enter(100));
    TWriteQueueStation later(SidePath());
    Wait(later, "later");
    Wait(impatient, "impatient");
    holder.Queue().Leave();
    EXPECT_EQ(Finish(), QStringList({"impatient", "later"}));
    // Its place used, it queues at the back like anyone.
    EXPECT_TRUE(impatient.Queue().Enter(1000));
    impatient.Queue().Leave();
}

// A read that must not overlap a write waits for the writer whose turn it is,
// within its time limit, and not for the writers queued behind it.
TEST_F(WriteQueueTest, AReaderWaitsForTheWriterOfTheMomentOnly)
{
    TWriteQueueStation holder(SidePath());
    TWriteQueueStation reader(SidePath());
    EXPECT_TRUE(reader.Queue().AwaitWriter(100));   // nobody writes
    ASSERT_TRUE(holder.Queue().Enter(1000));
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(reader.Queue().AwaitWriter(100));
    EXPECT_GE(waited.elapsed(), 90);
    // One more writer queued, which holds its turn long once it comes: until
    // the reader is through, 4 s at most.
    TWriteQueueStation queued(SidePath());
    std::promise<void> readerThrough;
    std::thread second([&queued, through = readerThrough.get_future()] {
        if (queued.Queue().Enter(5000))
            through.wait_for(std::chrono::milliseconds(4000));
        queued.Queue().Leave();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::thread finisher([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.Queue().Leave();
    });
    waited.restart();
    EXPECT_TRUE(reader.Queue().AwaitWriter(10000));
    const qint64 readerWaited = waited.elapsed();
    readerThrough.set_value();
    EXPECT_GE(readerWaited, 150);
    EXPECT_LT(readerWaited, 3000) << "waited for the writer queued behind";
    finisher.join();
    second.join();
}

// A reader kept out by commits says so; the next writer whose turn comes lets
// it go first, for a moment at most, and never loses its turn by it.
TEST_F(WriteQueueTest, AWriterLetsAWaitingReaderGoFirstForAMomentAtMost)
{
    TWriteQueueStation reader(SidePath());
    TWriteQueueStation writer(SidePath());
    reader.Queue().MarkReader();
    QElapsedTimer entering;
    entering.start();
    EXPECT_TRUE(writer.Queue().Enter(5000));
    EXPECT_GE(entering.elapsed(), 15);
    EXPECT_LT(entering.elapsed(), 2000);
    writer.Queue().Leave();
    // Even with less time left than the moment, the turn is the writer's.
    EXPECT_TRUE(writer.Queue().Enter(5));
    EXPECT_TRUE(writer.Queue().Holding());
    writer.Queue().Leave();
    // A reader that has its lock no longer holds anyone up; nor does a
    // writer its own mark.
    reader.Queue().UnmarkReader();
    writer.Queue().MarkReader();
    qint64 quickest = 1000;   // the best of a few: a busy machine may stall one
    for (int i = 0; i < 3; ++i) {
        entering.restart();
        EXPECT_TRUE(writer.Queue().Enter(5000));
        quickest = std::min(quickest, entering.elapsed());
        writer.Queue().Leave();
    }
    EXPECT_LT(quickest, 15);
}

TEST_F(WriteQueueTest, TheTurnOfAStationThatDiesPassesOn)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t dying = fork();
    ASSERT_GE(dying, 0);
    if (dying == 0) {
        TWriteQueueStation station(SidePath());
        const char turn = station.Queue().Enter(1000) ? 'y' : 'n';
        [[maybe_unused]] const ssize_t told = write(ready[1], &turn, 1);
        for (;;)
            pause();
    }
    char turn = 0;
    ASSERT_EQ(read(ready[0], &turn, 1), 1);
    EXPECT_EQ(turn, 'y');
    TWriteQueueStation next(SidePath());
    Wait(next, "next");
    {
        std::lock_guard guard(FMutex);
        EXPECT_TRUE(FOrder.isEmpty()) << "a turn came while the other process held it";
    }
    kill(dying, SIGKILL);
    waitpid(dying, nullptr, 0);
    EXPECT_EQ(Finish(), QStringList({"next"}));
    close(ready[0]);
    close(ready[1]);
}

TEST(WriteQueue, AWriteBehindAnotherStationsWaitsForItWithinTheTimeout)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    std::unique_ptr<TDatabase> other = temp.Connect();
    other->startTransaction();
    std::thread finisher([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->commit();
    });
    temp.Db().setBusyTimeout(5000);
    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Payees"));
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Kim"));
    EXPECT_NO_THROW(table.Post());
    finisher.join();
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST(WriteQueue, AWritePastTheTimeoutIsRefusedAndSaysHowLongItWaited)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    std::unique_ptr<TDatabase> other = temp.Connect();
    other->startTransaction();
    temp.Db().setBusyTimeout(200);
    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Payees"));
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Kim"));
    try {
        table.Post();
        FAIL() << "posted while another station held the file";
    } catch (const EEngineError& error) {
        EXPECT_EQ(error.NativeError(), ecTableLocked);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("busy for"))) << qPrintable(error.Message());
    }
    EXPECT_EQ(table.State(), TDataSetState::Insert);
    other->rollback();
    table.Post();
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST(WriteQueue, AnEditAndItsCancelStoreNothing)
{
    TTempDatabase temp;
    temp.Db().createTable(PayeesTable());
    TTable table(&temp.Db());
    table.SetTableName(QStringLiteral("Payees"));
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Kim"));
    table.Post();
    // The engine's count of changes committed by other connections.
    sqlite3* watcher = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(temp.FilePath()).constData(), &watcher, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto dataVersion = [watcher] {
        sqlite3_stmt* version = nullptr;
        sqlite3_prepare_v2(watcher, "PRAGMA data_version", -1, &version, nullptr);
        sqlite3_step(version);
        const qint64 value = sqlite3_column_int64(version, 0);
        sqlite3_finalize(version);
        return value;
    };
    const qint64 before = dataVersion();
    table.Edit();
    std::unique_ptr<TDatabase> other = temp.Connect();
    TTable elsewhere(other.get());
    elsewhere.SetTableName(QStringLiteral("Payees"));
    elsewhere.Open();
    EXPECT_THROW(elsewhere.Edit(), EEngineError);   // locked all the same
    table.Cancel();
    EXPECT_EQ(dataVersion(), before);
    elsewhere.Edit();
    elsewhere.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("123456789"));
    elsewhere.Post();
    EXPECT_NE(dataVersion(), before);
    sqlite3_close(watcher);
}
