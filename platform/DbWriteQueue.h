#pragma once
// The writers of one data file take their turns in the order they asked for
// them, across processes, before they ask the engine for its write lock. The
// engine's own busy wait polls with growing sleeps, so with hundreds of
// stations a writer that just finished wins again and others starve; here
// every writer waits behind the one that came before it.
//
// The queue lives in the side file: a ticket counter in its first bytes,
// taken under a short lock, and one lock slot per ticket, held through a
// descriptor of the ticket's own while that writer waits and writes. A waiter
// sleeps on its predecessor's slot alone, so each release wakes exactly the
// next writer, and a process that dies releases its slot with everything
// else it held. A writer whose time runs out keeps its place until its
// predecessor is done, so those behind it keep their order; asking again
// before then, it takes that place back instead of going to the back, so a
// queue longer than the timeout still serves every station in turn. The
// queue only orders: the engine's lock still keeps writers apart, so a
// program outside the queue costs fairness, never data.
#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <memory>

class TDbWriteQueue {
public:
    // sideFile: the open (read-write) side file; path: its name, for the
    // waiter's own descriptor.
    TDbWriteQueue(int sideFile, const QByteArray& path);
    ~TDbWriteQueue();
    TDbWriteQueue(const TDbWriteQueue&) = delete;
    TDbWriteQueue& operator=(const TDbWriteQueue&) = delete;

    // Waits for this connection's turn for at most timeoutMs. False when the
    // time ran out first; true when the turn came, or when the queue cannot
    // serve (then the engine's lock alone decides).
    bool Enter(int timeoutMs);
    // Gives the turn to the next writer; nothing when not holding one.
    void Leave();
    bool Holding() const { return FTicketFile >= 0; }

    // A reader kept out by writers' commits says so; a writer whose turn
    // comes lets the waiting readers take their read lock first, for a
    // moment at most, so a steady run of writers cannot starve them.
    void MarkReader();
    void UnmarkReader();

    // Waits, for at most timeoutMs and without a turn of its own, until the
    // writer whose turn it is now is done: a read that must not overlap
    // another station's write waits for that one, not for the whole queue.
    bool AwaitWriter(int timeoutMs);

    struct TWait;

private:
    using TClock = std::chrono::steady_clock;
    bool TakeTurn(TClock::time_point deadline);
    bool TakeBackPlace(TClock::time_point deadline, bool& turn);
    bool AwaitPredecessor(quint64 ticket, int ticketFile, TClock::time_point deadline);
    quint64 TakeTicket();
    void NoteServing();
    void LetReadersIn(TClock::time_point deadline);

    int FSideFile;
    QByteArray FPath;
    int FTicketFile = -1;
    quint64 FTicket = 0;
    // The place of a wait that ran out, while it still waits for its predecessor.
    std::shared_ptr<TWait> FGivenUp;
    int FGivenUpFile = -1;
    quint64 FGivenUpTicket = 0;
    bool FReaderMarked = false;
};
