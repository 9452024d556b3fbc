// Two workstations on one data file: this test process and a second process
// (this same program, started as DbPeer.Serve) that takes commands line by
// line. Row locks, changes and deletes by the other process, a killed
// process's locks, exclusive table opens and a busy file.
#include "platform/Abort.h"
#include "platform/Database.h"
#include "platform/DbStorage.h"
#include "platform/EngineError.h"
#include "platform/Query.h"
#include "platform/Table.h"

#include "support/PayeesFixture.h"
#include "support/TempDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Set only in the environment of the started process. Without it DbPeer.Serve skips itself, so an
// ordinary run of all tests does not sit waiting on standard input.
const char PeerVariable[] = "FW_DB_PEER";
// Marks the replies, since the test framework prints its own lines to the same standard output.
const char Reply[] = "PEER ";

// ---------------------------------------------------------------------------
// The second process

class TPeerServer {
public:
    // Answers each command with one line until "quit" comes or the input closes, so the process
    // also ends when the other end of the pipe is gone.
    void Run()
    {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString command = QString::fromStdString(line).trimmed();
            if (command == QLatin1String("quit"))
                break;
            // std::endl flushes. Output to a pipe is buffered, and an unflushed reply would leave
            // the other side waiting until its time ran out.
            std::cout << Reply << Execute(command).toStdString() << std::endl;
        }
    }

private:
    // Turns the outcome into text, so that an error of the database reaches the other process as a
    // reply instead of ending this one.
    QString Execute(const QString& command)
    {
        const QString verb = command.section(QLatin1Char(' '), 0, 0);
        // Keeps everything after the first blank, further blanks included: "set Amount 25.5" gives
        // the verb "set" and the rest "Amount 25.5".
        const QString rest = command.section(QLatin1Char(' '), 1);
        try {
            return QStringLiteral("ok ") + Perform(verb, rest);
        } catch (const EEngineError& error) {
            // The engine's error has to be caught ahead of the general one, whose handler would
            // otherwise take it and report the code as 0.
            return QStringLiteral("error %1 %2").arg(error.NativeError()).arg(error.Message());
        } catch (const EDatabaseError& error) {
            return QStringLiteral("error 0 ") + error.Message();
        }
    }

    // The caller keeps the order: "open" before the commands that use the database, and "table"
    // before those that use the table, as the pointers are used without a check. A command with no
    // result gives an empty text, one with a result its number.
    QString Perform(const QString& verb, const QString& rest)
    {
        if (verb == QLatin1String("open")) {
            FDatabase = std::make_unique<TDatabase>(rest);
            // Kept short, so that a busy file is reported long before the caller stops waiting for
            // the reply.
            FDatabase->setBusyTimeout(200);
            FDatabase->open();
        } else if (verb == QLatin1String("table")) {
            FTable = std::make_unique<TTable>(FDatabase.get());
            FTable->SetTableName(QStringLiteral("Payees"));
            FTable->SetIndexName(QStringLiteral("IX_NAME"));
            // Any other rest, an empty one too, opens the table shared.
            FTable->SetExclusive(rest == QLatin1String("exclusive"));
            FTable->Open();
        } else if (verb == QLatin1String("close")) {
            FTable->Close();
        } else if (verb == QLatin1String("find")) {
            return FTable->FindKey({rest}) ? QStringLiteral("1") : QStringLiteral("0");
        } else if (verb == QLatin1String("edit")) {
            FTable->Edit();
        } else if (verb == QLatin1String("set")) {
            // The rest is split once more at its first blank, so a value may hold blanks but a
            // field name may not.
            FTable->FieldByName(rest.section(QLatin1Char(' '), 0, 0)).SetAsString(rest.section(QLatin1Char(' '), 1));
        } else if (verb == QLatin1String("post")) {
            FTable->Post();
        } else if (verb == QLatin1String("cancel")) {
            FTable->Cancel();
        } else if (verb == QLatin1String("delete")) {
            FTable->Delete();
        } else if (verb == QLatin1String("sql")) {
            TQuery query(FDatabase.get());
            query.SetSQL(rest);
            return QString::number(query.ExecSQL());
        } else if (verb == QLatin1String("begin")) {
            FDatabase->startTransaction();
        } else if (verb == QLatin1String("commit")) {
            FDatabase->commit();
        } else {
            throw EDatabaseError(QStringLiteral("unknown command ") + verb);
        }
        return QString();
    }

    // Declared before FTable, and so destroyed after it: the table works on a plain pointer to
    // this database.
    std::unique_ptr<TDatabase> FDatabase;
    std::unique_ptr<TTable> FTable;
};

// ---------------------------------------------------------------------------
// This process's handle on the second one

class TPeer {
public:
    // Starts this same program with a filter that leaves only DbPeer.Serve, then has it open the
    // file. As Expect waits for the reply, the other process is connected when the constructor
    // returns.
    explicit TPeer(const QString& file)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(PeerVariable), QStringLiteral("1"));
        FProcess.setProcessEnvironment(environment);
        // Keeps standard error out of the stream in which Send looks for replies.
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DbPeer.Serve")});
        EXPECT_TRUE(FProcess.waitForStarted(20000));
        Expect(QStringLiteral("open ") + file);
    }

    // Asks the process to quit, and kills it if it has not ended after 20 seconds. After Kill() it
    // is no longer running, and nothing is left to do.
    ~TPeer()
    {
        if (FProcess.state() == QProcess::NotRunning)
            return;
        FProcess.write("quit\n");
        if (!FProcess.waitForFinished(20000))
            FProcess.kill();
        FProcess.waitForFinished(20000);
    }

    // The reply to one command: "ok ..." or "error <code> <message>".
    QString Send(const QString& command)
    {
        // One command is answered by one reply, so commands and replies stay in step without
        // numbering.
        FProcess.write(command.toUtf8() + '\n');
        for (;;) {
            // Lines already buffered are used up before waiting, because waitForReadyRead waits
            // for new data. Lines without the prefix come from the test framework and are dropped.
            while (FProcess.canReadLine()) {
                const QByteArray line = FProcess.readLine().trimmed();
                // sizeof counts the closing NUL: 6 - 1 = 5 characters are cut off, and "PEER ok 1"
                // becomes "ok 1".
                if (line.startsWith(Reply))
                    return QString::fromUtf8(line.mid(int(sizeof Reply) - 1));
            }
            // Silence for 20 seconds, or a process that has ended, gives a text that equals no
            // expected reply, so the test fails instead of hanging.
            if (!FProcess.waitForReadyRead(20000))
                return QStringLiteral("no reply to ") + command;
        }
    }

    // The whole reply is compared after trimming. The default fits commands without a result;
    // "find" and "sql" add a number, so their callers pass "ok 1".
    void Expect(const QString& command, const QString& reply = QStringLiteral("ok"))
    {
        EXPECT_EQ(Send(command).trimmed().toStdString(), reply.toStdString()) << command.toStdString();
    }

    void Kill()
    {
        FProcess.kill();   // SIGKILL: no cleanup of any kind
        FProcess.waitForFinished(20000);
    }

private:
    QProcess FProcess;
};

// Returns the engine's code, or 0 when the operation went through. Other exceptions pass on and
// fail the test.
int nativeError(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const EEngineError& error) {
        return error.NativeError();
    }
    return 0;
}

class MultiUser : public TPayeesFixture {
protected:
    // The assertion ends only this helper, so a test goes on after a name that was not found.
    void Find(const char* name) { ASSERT_TRUE(FTable.FindKey({QLatin1String(name)})); }
};

} // namespace

// Not a test of its own: the entry point of the second process, which stays in Run for as long as
// commands come.
TEST(DbPeer, Serve)
{
    if (!qEnvironmentVariableIsSet(PeerVariable))
        GTEST_SKIP() << "runs as the second workstation of the MultiUser tests";
    TPeerServer().Run();
}

TEST_F(MultiUser, ARowInEditElsewhereCannotBeEditedOrDeleted)
{
    TPeer peer(FTemp.FilePath());
    peer.Expect(QStringLiteral("table"));
    peer.Expect(QStringLiteral("find Ann"), QStringLiteral("ok 1"));
    // From here the other process holds the lock on Ann.
    peer.Expect(QStringLiteral("edit"));

    Find("Ann");
    EXPECT_EQ(nativeError([&] { FTable.Edit(); }), ecRecordLocked);
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
    EXPECT_EQ(nativeError([&] { FTable.Delete(); }), ecRecordLocked);
    // The refused delete took nothing away.
    EXPECT_EQ(FTable.RecordCount(), 2);
    // Another row is free.
    Find("Bob");
    FTable.Edit();
    FTable.Cancel();

    // The lock test with Retry, as the error handler of a window offers it:
    // the other station lets go while the box is up.
    Find("Ann");
    int calls = 0;
    // The handler has the peer give up its edit and asks for another try. Edit then succeeds
    // within the same call, so the handler runs once.
    FTable.OnEditError = [&](TDataSet&, const EDatabaseError& error) {
        ++calls;
        // The cast is made on a reference, so an error of another type would throw and not pass
        // unnoticed.
        EXPECT_EQ(dynamic_cast<const EEngineError&>(error).NativeError(), ecRecordLocked);
        peer.Expect(QStringLiteral("cancel"));
        return TDataAction::Retry;
    };
    FTable.Edit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FTable.State(), TDataSetState::Edit);
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("111223333"));
    FTable.Post();
    // Posting released the lock: the other station may edit now, once it
    // has been told that its copy of the row is out of date.
    EXPECT_TRUE(peer.Send(QStringLiteral("edit")).startsWith(QStringLiteral("error -5")));
    // The refused edit brought the peer's copy up to date, so the same command now succeeds.
    peer.Expect(QStringLiteral("edit"));
    peer.Expect(QStringLiteral("cancel"));
}

TEST_F(MultiUser, ARowChangedElsewhereIsReportedAndRefreshed)
{
    TPeer peer(FTemp.FilePath());
    peer.Expect(QStringLiteral("table"));
    Find("Ann");   // this station shows Ann with 1.0000

    peer.Expect(QStringLiteral("find Ann"), QStringLiteral("ok 1"));
    peer.Expect(QStringLiteral("edit"));
    peer.Expect(QStringLiteral("set Amount 25.5"));
    peer.Expect(QStringLiteral("post"));

    // The row is not locked any more, but its values differ from the copy shown here. The refused
    // Edit loads the new ones, which the next lines read without a Refresh.
    EXPECT_EQ(nativeError([&] { FTable.Edit(); }), ecRecordModified);
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
    // Currency values count ten-thousandths: 25.5 becomes 255000.
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Amount")).AsCurrency(), 255000);
    FTable.Edit();   // the fresh values may be edited
    FTable.Cancel();

    // Changed behind the row lock, by a statement: found at post time.
    FTable.Edit();
    // A plain statement does not ask for the row lock, so it goes through while Ann is in edit
    // here.
    peer.Expect(QStringLiteral("sql UPDATE Payees SET TIN = '999887777' WHERE Name = 'Ann'"), QStringLiteral("ok 1"));
    FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(1);
    EXPECT_EQ(nativeError([&] { FTable.Post(); }), ecRecordModified);
    // A failed post keeps the edit pending, so it has to be cancelled before the Refresh.
    EXPECT_EQ(FTable.State(), TDataSetState::Edit);
    FTable.Cancel();
    FTable.Refresh();
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("999887777"));
    // Still the peer's 25.5: the refused post stored nothing.
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Amount")).AsCurrency(), 255000);
}

TEST_F(MultiUser, ARowDeletedElsewhereIsReported)
{
    TPeer peer(FTemp.FilePath());
    peer.Expect(QStringLiteral("table"));
    Find("Bob");
    peer.Expect(QStringLiteral("find Bob"), QStringLiteral("ok 1"));
    peer.Expect(QStringLiteral("delete"));
    // The cursor still stands on Bob, and each call finds for itself that the row is gone.
    EXPECT_EQ(nativeError([&] { FTable.Edit(); }), ecRecordDeleted);
    EXPECT_EQ(nativeError([&] { FTable.Delete(); }), ecRecordDeleted);

    // A handler that refreshes, as the data module's does.
    FTable.OnEditError = [](TDataSet& dataSet, const EDatabaseError&) {
        dataSet.Refresh();
        return TDataAction::Abort;
    };
    // The handler's Abort makes Edit throw EAbort in place of the engine's error. Its Refresh has
    // already dropped Bob, which leaves Ann as the current row.
    EXPECT_THROW(FTable.Edit(), EAbort);
    EXPECT_EQ(FTable.RecordCount(), 1);
    EXPECT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Ann"));
    FTable.OnEditError = nullptr;

    // Deleted behind the row lock: found at post time.
    FTable.Edit();
    peer.Expect(QStringLiteral("sql DELETE FROM Payees WHERE Name = 'Ann'"), QStringLiteral("ok 1"));
    FTable.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("123"));
    // No post handler is set yet, so the engine's error comes through and the edit stays pending
    // for the second Post below.
    EXPECT_EQ(nativeError([&] { FTable.Post(); }), ecRecordDeleted);
    // A post error handler that refreshes gives the pending edit up.
    FTable.OnPostError = [](TDataSet& dataSet, const EDatabaseError&) {
        dataSet.Refresh();
        return TDataAction::Abort;
    };
    EXPECT_THROW(FTable.Post(), EAbort);
    EXPECT_EQ(FTable.State(), TDataSetState::Browse);
    // Bob was deleted by the peer's table and Ann by its statement, so no row is left after the
    // Refresh.
    EXPECT_TRUE(FTable.IsEmpty());
}

TEST_F(MultiUser, TheLocksOfAKilledProcessAreCleared)
{
    auto peer = std::make_unique<TPeer>(FTemp.FilePath());
    peer->Expect(QStringLiteral("table"));
    peer->Expect(QStringLiteral("find Ann"), QStringLiteral("ok 1"));
    peer->Expect(QStringLiteral("edit"));
    Find("Ann");
    // Shows that the lock is really held; without this the Edit after the kill would prove
    // nothing.
    EXPECT_EQ(nativeError([&] { FTable.Edit(); }), ecRecordLocked);
    // Kill waits for the process to end, so the next Edit meets a lock whose owner is gone.
    peer->Kill();
    FTable.Edit();
    EXPECT_EQ(FTable.State(), TDataSetState::Edit);
    FTable.Cancel();
    // A table it held open is free for an exclusive open too.
    FTable.Close();
    // Set between Close and Open, as it is the opening that has to win the table for itself.
    FTable.SetExclusive(true);
    FTable.Open();
    EXPECT_TRUE(FTable.Active());
}

TEST_F(MultiUser, AnExclusiveOpenNeedsTheTableClosedEverywhereElse)
{
    // The fixture's own table is closed first, so that the peer's is the only one in the way.
    FTable.Close();
    TPeer peer(FTemp.FilePath());
    peer.Expect(QStringLiteral("table"));
    TTable exclusive(&FTemp.Db());
    exclusive.SetTableName(QStringLiteral("Payees"));
    exclusive.SetExclusive(true);
    // A shared open elsewhere is enough to refuse the exclusive one, and the table stays closed.
    EXPECT_EQ(nativeError([&] { exclusive.Open(); }), ecTableLocked);
    EXPECT_FALSE(exclusive.Active());
    peer.Expect(QStringLiteral("close"));
    // The same object can be opened again after the refusal, once the peer has closed its table.
    exclusive.Open();
    EXPECT_TRUE(exclusive.Active());
    // The other way round: while the table is held exclusively here, even a shared open by the
    // peer is refused.
    EXPECT_TRUE(peer.Send(QStringLiteral("table")).startsWith(QStringLiteral("error -13")));
    exclusive.Close();
    peer.Expect(QStringLiteral("table"));
}

TEST_F(MultiUser, AFileBusyWithAnotherWriterIsATableLock)
{
    TPeer peer(FTemp.FilePath());
    // A short wait, so that the refusal comes soon: the peer keeps its transaction open until it
    // is told to commit.
    FTemp.Db().setBusyTimeout(100);
    Find("Ann");
    peer.Expect(QStringLiteral("begin"));
    peer.Expect(QStringLiteral("sql INSERT INTO Payees (Name) VALUES ('Cy')"), QStringLiteral("ok 1"));
    // Nobody has Ann in edit. The peer's uncommitted insert blocks the file as a whole, so the
    // error is a table lock and not a record lock.
    EXPECT_EQ(nativeError([&] { FTable.Edit(); }), ecTableLocked);
    peer.Expect(QStringLiteral("commit"));
    FTable.Edit();
    FTable.Cancel();
    FTable.Refresh();
    // The two rows of the fixture and the committed Cy.
    EXPECT_EQ(FTable.RecordCount(), 3);
}

TEST_F(MultiUser, RowsTheCursorHoldsAheadAreCheckedAtEditAndPost)
{
    // Adds a third row, so that the cursor has one to read ahead when it stands on Bob.
    FTable.Append();
    FTable.FieldByName(QStringLiteral("Name")).SetAsString(QStringLiteral("Cy"));
    FTable.Post();
    TPeer peer(FTemp.FilePath());
    FTable.First();
    FTable.Next();   // Bob, with Cy read ahead in the same go
    ASSERT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Bob"));

    peer.Expect(QStringLiteral("sql DELETE FROM Payees WHERE Name = 'Bob'"), QStringLiteral("ok 1"));
    peer.Expect(QStringLiteral("sql UPDATE Payees SET TIN = '123456789' WHERE Name = 'Cy'"), QStringLiteral("ok 1"));
    EXPECT_EQ(nativeError([&] { FTable.Edit(); }), ecRecordDeleted);
    FTable.Next();
    ASSERT_EQ(FTable.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("Cy"));
    // Whether Cy was read ahead or only now is left open. An empty TIN means the old copy, and
    // then the first Edit has to report the change; either way the Edit after this block must
    // succeed.
    if (FTable.FieldByName(QStringLiteral("TIN")).AsString().isEmpty()) {
        // Still the copy read ahead: the edit finds the change.
        EXPECT_EQ(nativeError([&] { FTable.Edit(); }), ecRecordModified);
    }
    FTable.Edit();
    // Deleted by a statement while Cy is in edit here, so only the post can find out.
    peer.Expect(QStringLiteral("sql DELETE FROM Payees WHERE Name = 'Cy'"), QStringLiteral("ok 1"));
    FTable.FieldByName(QStringLiteral("Amount")).SetAsCurrency(1);
    EXPECT_EQ(nativeError([&] { FTable.Post(); }), ecRecordDeleted);
    FTable.Cancel();
}

TEST_F(MultiUser, AConnectionElsewhereShowsTheFileInUseUntilItsProcessEnds)
{
    // Table and connection of this process are both closed, so that only the peer's connection can
    // make the file count as in use.
    FTable.Close();
    FTemp.Db().close();
    EXPECT_FALSE(TDbStorage::FileInUse(FTemp.FilePath()));
    // A file that does not exist is reported as not in use.
    EXPECT_FALSE(TDbStorage::FileInUse(FTemp.FilePath() + QStringLiteral(".none")));
    TPeer peer(FTemp.FilePath());
    EXPECT_TRUE(TDbStorage::FileInUse(FTemp.FilePath()));
    peer.Kill();
    // The killed process closed nothing itself; its end alone has to free the file.
    EXPECT_FALSE(TDbStorage::FileInUse(FTemp.FilePath()));
}
