#include "platform/DbWriteQueue.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <unistd.h>

namespace {

using TWriteQueueClock = std::chrono::steady_clock;

// The side file's first bytes: the next ticket, then the ticket whose turn it is.
constexpr off_t WriteQueueServingOffset = 8;
// Lock slots of the queue, far above the sessions' and the tables' slots.
constexpr qint64 WriteQueueCounterSlot = qint64(1) << 46;
constexpr qint64 WriteQueueSlotCount = 65536;
// Held shared by every reader kept out by a commit until it has its lock.
constexpr qint64 WriteQueueReaderSlot = WriteQueueCounterSlot - 1;
// How long a writer whose turn came lets waiting readers go first at most: a
// reader takes its lock within a poll once no commit is running.
constexpr auto WriteQueueReaderGrace = std::chrono::milliseconds(20);

qint64 writeQueueTicketSlot(quint64 ticket)
{
    return WriteQueueCounterSlot + 1 + qint64(ticket % quint64(WriteQueueSlotCount));
}

struct flock writeQueueRange(short type, qint64 slot)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(slot);
    lock.l_len = 1;
    return lock;
}

enum class TWriteQueueTry { Locked, Held, Failed };

TWriteQueueTry writeQueueTryLock(int file, qint64 slot)
{
    struct flock lock = writeQueueRange(F_WRLCK, slot);
    if (fcntl(file, F_OFD_SETLK, &lock) == 0)
        return TWriteQueueTry::Locked;
    return errno == EAGAIN || errno == EACCES ? TWriteQueueTry::Held : TWriteQueueTry::Failed;
}

void writeQueueUnlock(int file, qint64 slot)
{
    struct flock lock = writeQueueRange(F_UNLCK, slot);
    fcntl(file, F_OFD_SETLK, &lock);
}

bool writeQueueHeldByOther(int file, qint64 slot)
{
    struct flock lock = writeQueueRange(F_WRLCK, slot);
    return fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

quint64 writeQueueDecode(const unsigned char* bytes)
{
    quint64 value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

void writeQueueEncode(quint64 value, unsigned char* bytes)
{
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

// A wait for a lock. The kernel's wait on a lock has no time limit, so a
// thread of its own does the waiting, through a descriptor of the wait's own;
// when the time runs out that descriptor is the thread's, which closes it
// (with whatever it holds) once the lock is granted, unless the wait was
// taken back first. Kept, the lock stays with the descriptor; else it is let
// go at once: the wait was for its holder to finish.
struct TDbWriteQueue::TWait {
    std::mutex Mutex;
    std::condition_variable Done;
    bool Granted = false;
    bool Abandoned = false;
};

namespace {

using TWriteQueueWait = TDbWriteQueue::TWait;

enum class TWriteQueueWaited { Granted, TimedOut, Failed };

void writeQueueAwait(const std::shared_ptr<TWriteQueueWait>& wait, int file, short type, qint64 slot, bool keep)
{
    struct flock lock = writeQueueRange(type, slot);
    while (fcntl(file, F_OFD_SETLKW, &lock) != 0 && errno == EINTR) {
    }
    if (!keep)
        writeQueueUnlock(file, slot);
    std::lock_guard guard(wait->Mutex);
    wait->Granted = true;
    if (wait->Abandoned)
        ::close(file);
    wait->Done.notify_all();
}

// Null when no thread can be started.
std::shared_ptr<TWriteQueueWait> writeQueueStartWait(int file, short type, qint64 slot, bool keep)
{
    auto wait = std::make_shared<TWriteQueueWait>();
    try {
        std::thread(writeQueueAwait, wait, file, type, slot, keep).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return wait;
}

// False when the deadline came first: the descriptor is then the thread's.
bool writeQueueAwaitUntil(const std::shared_ptr<TWriteQueueWait>& wait, TWriteQueueClock::time_point deadline)
{
    std::unique_lock guard(wait->Mutex);
    if (wait->Done.wait_until(guard, deadline, [&wait] { return wait->Granted; }))
        return true;
    wait->Abandoned = true;
    return false;
}

// A wait given up takes its descriptor back while the lock is not yet
// granted; once it is, the thread has closed the descriptor.
bool writeQueueTakeBack(const std::shared_ptr<TWriteQueueWait>& wait)
{
    std::lock_guard guard(wait->Mutex);
    if (wait->Granted)
        return false;
    wait->Abandoned = false;
    return true;
}

TWriteQueueWaited writeQueueWait(int file, short type, qint64 slot, bool keep, TWriteQueueClock::time_point deadline)
{
    const std::shared_ptr<TWriteQueueWait> wait = writeQueueStartWait(file, type, slot, keep);
    if (!wait)
        return TWriteQueueWaited::Failed;
    return writeQueueAwaitUntil(wait, deadline) ? TWriteQueueWaited::Granted : TWriteQueueWaited::TimedOut;
}

} // namespace

TDbWriteQueue::TDbWriteQueue(int sideFile, const QByteArray& path) : FSideFile(sideFile), FPath(path) {}

TDbWriteQueue::~TDbWriteQueue()
{
    Leave();
    UnmarkReader();
}

bool TDbWriteQueue::Enter(int timeoutMs)
{
    Leave();
    UnmarkReader();
    const auto deadline = TWriteQueueClock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    if (!TakeTurn(deadline))
        return false;
    if (Holding()) {
        NoteServing();
        LetReadersIn(deadline);
    }
    return true;
}

// Stations that wait for the writer of the moment find its ticket here.
void TDbWriteQueue::NoteServing()
{
    unsigned char bytes[8];
    writeQueueEncode(FTicket, bytes);
    [[maybe_unused]] const ssize_t written = ::pwrite(FSideFile, bytes, sizeof bytes, WriteQueueServingOffset);
}

bool TDbWriteQueue::AwaitWriter(int timeoutMs)
{
    unsigned char bytes[8] = {};
    if (Holding() || ::pread(FSideFile, bytes, sizeof bytes, WriteQueueServingOffset) != ssize_t(sizeof bytes))
        return true;
    const qint64 slot = writeQueueTicketSlot(writeQueueDecode(bytes));
    if (!writeQueueHeldByOther(FSideFile, slot))
        return true;
    const int file = ::open(FPath.constData(), O_RDWR | O_CLOEXEC);
    if (file < 0)
        return true;
    const std::shared_ptr<TWait> wait = writeQueueStartWait(file, F_RDLCK, slot, false);
    if (!wait) {
        ::close(file);
        return true;
    }
    if (!writeQueueAwaitUntil(wait, TWriteQueueClock::now() + std::chrono::milliseconds(std::max(0, timeoutMs))))
        return false;
    ::close(file);
    return true;
}

// Readers wait only for a commit, which is over once this writer has its
// turn: they are let in before its own commit keeps them out again.
void TDbWriteQueue::LetReadersIn(TClock::time_point deadline)
{
    const auto until = std::min(deadline, TWriteQueueClock::now() + WriteQueueReaderGrace);
    while (writeQueueHeldByOther(FSideFile, WriteQueueReaderSlot) && TWriteQueueClock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

void TDbWriteQueue::MarkReader()
{
    if (FReaderMarked)
        return;
    struct flock lock = writeQueueRange(F_RDLCK, WriteQueueReaderSlot);
    FReaderMarked = fcntl(FSideFile, F_OFD_SETLK, &lock) == 0;
}

void TDbWriteQueue::UnmarkReader()
{
    if (!FReaderMarked)
        return;
    writeQueueUnlock(FSideFile, WriteQueueReaderSlot);
    FReaderMarked = false;
}

bool TDbWriteQueue::TakeTurn(TClock::time_point deadline)
{
    bool turn = false;
    if (TakeBackPlace(deadline, turn))
        return turn;
    const int ticketFile = ::open(FPath.constData(), O_RDWR | O_CLOEXEC);
    if (ticketFile < 0)
        return true;
    // The counter is held for a few system calls; a station that finds it
    // taken waits for it on a descriptor of its own.
    int counterFile = FSideFile;
    const TWriteQueueTry counter = writeQueueTryLock(FSideFile, WriteQueueCounterSlot);
    if (counter == TWriteQueueTry::Held) {
        counterFile = ::open(FPath.constData(), O_RDWR | O_CLOEXEC);
        const TWriteQueueWaited waited = counterFile < 0 ? TWriteQueueWaited::Failed
                                                         : writeQueueWait(counterFile, F_WRLCK, WriteQueueCounterSlot, true, deadline);
        if (waited != TWriteQueueWaited::Granted) {
            if (waited == TWriteQueueWaited::Failed && counterFile >= 0)
                ::close(counterFile);
            ::close(ticketFile);
            return waited == TWriteQueueWaited::Failed;
        }
    }
    if (counter == TWriteQueueTry::Failed) {
        ::close(ticketFile);
        return true;
    }
    const quint64 ticket = TakeTicket();
    const qint64 slot = writeQueueTicketSlot(ticket);
    // A slot still held from a full round of tickets ago gives no place.
    const bool placed = writeQueueTryLock(ticketFile, slot) == TWriteQueueTry::Locked;
    if (counterFile == FSideFile)
        writeQueueUnlock(FSideFile, WriteQueueCounterSlot);
    else
        ::close(counterFile);
    if (!placed) {
        ::close(ticketFile);
        return true;
    }
    FTicketFile = ticketFile;
    FTicket = ticket;
    return AwaitPredecessor(ticket, ticketFile, deadline);
}

bool TDbWriteQueue::AwaitPredecessor(quint64 ticket, int ticketFile, TClock::time_point deadline)
{
    const qint64 before = writeQueueTicketSlot(ticket - 1);
    if (ticket == 0 || !writeQueueHeldByOther(FSideFile, before))
        return true;
    const std::shared_ptr<TWait> wait = writeQueueStartWait(ticketFile, F_RDLCK, before, false);
    if (!wait || writeQueueAwaitUntil(wait, deadline))
        return true;
    // Given up, the ticket's descriptor keeps its place until the one before is done.
    FTicketFile = -1;
    FGivenUp = wait;
    FGivenUpFile = ticketFile;
    FGivenUpTicket = ticket;
    return false;
}

// Asked again while the place given up still waits, the station takes it back.
bool TDbWriteQueue::TakeBackPlace(TClock::time_point deadline, bool& turn)
{
    const std::shared_ptr<TWait> wait = std::exchange(FGivenUp, nullptr);
    if (!wait || !writeQueueTakeBack(wait))
        return false;
    FTicketFile = FGivenUpFile;
    FTicket = FGivenUpTicket;
    turn = writeQueueAwaitUntil(wait, deadline);
    if (!turn) {
        FTicketFile = -1;
        FGivenUp = wait;
    }
    return true;
}

void TDbWriteQueue::Leave()
{
    if (FTicketFile < 0)
        return;
    ::close(FTicketFile);
    FTicketFile = -1;
}

// The next ticket, read and advanced under the counter's lock. A file too
// short to hold one starts at 0; a failed write only gives the next writer
// the same ticket, whose slot it then finds taken.
quint64 TDbWriteQueue::TakeTicket()
{
    unsigned char bytes[8] = {};
    quint64 ticket = 0;
    if (::pread(FSideFile, bytes, sizeof bytes, 0) == ssize_t(sizeof bytes))
        ticket = writeQueueDecode(bytes);
    writeQueueEncode(ticket + 1, bytes);
    [[maybe_unused]] const ssize_t written = ::pwrite(FSideFile, bytes, sizeof bytes, 0);
    return ticket;
}
