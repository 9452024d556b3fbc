// A new file of the session: records over several of the stretches it writes
// past the page cache, its header written again at the end and a record
// after that, byte for byte; a write refused on the way (the file size limit)
// ends the run with the error box and leaves no file.
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "efile/EfileSession.h"
#include "platform/Abort.h"
#include "support/ScriptedPrompter.h"

namespace {

constexpr int kSessionTestLength = 514;
// About 26 MB: three whole stretches and a rest that fills no aligned block.
constexpr int kSessionTestRecords = 50001;

TEfileLayout SessionTestLayout() { return {kSessionTestLength, 2560, nullptr, "Z", 0}; }

// Every record its own, so that one out of place shows.
QByteArray SessionTestRecord(int i, char fill = 'X')
{
    return QByteArray::number(i).leftJustified(kSessionTestLength - 2, fill) + "\r\n";
}

// In the build folder, on a disk: the tests' own temporary folder may be in
// memory, where no file is written past the page cache.
QString SessionTestFolder() { return QStringLiteral(QT_TESTCASE_BUILDDIR "/efile-session-XXXXXX"); }

QByteArray SessionTestFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The size limit of the process for the scope; a write past it fails rather
// than ending the process.
class TScopedFileSizeLimit {
public:
    explicit TScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST(EfileSessionTest, ANewFileOfManyMebibytesIsWrittenByteForByteWithItsHeaderWrittenAgain)
{
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir(SessionTestFolder());
    const QString file = dir.filePath(QStringLiteral("OUT"));
    QByteArray expected;
    {
        TEfileSession session(SessionTestLayout());
        ASSERT_TRUE(session.Lock(file));
        session.Begin(false);
        for (int i = 0; i < kSessionTestRecords; ++i) {
            const QByteArray record = SessionTestRecord(i);
            session.Write(record);
            expected += record;
        }
        const QByteArray header = SessionTestRecord(0, 'H');
        session.Rewrite(0, header);
        expected.replace(0, header.size(), header);
        const QByteArray trailer = SessionTestRecord(kSessionTestRecords, 'Z');
        session.Write(trailer);
        expected += trailer;
        session.Commit();
    }
    const QByteArray written = SessionTestFile(file);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

TEST(EfileSessionTest, AWriteRefusedOnTheWayEndsTheRunAndLeavesNoFile)
{
    TScopedScriptedPrompter prompter;
    QTemporaryDir dir(SessionTestFolder());
    const QString file = dir.filePath(QStringLiteral("OUT"));
    {
        const TScopedFileSizeLimit limit(rlim_t(12) << 20);
        TEfileSession session(SessionTestLayout());
        ASSERT_TRUE(session.Lock(file));
        session.Begin(false);
        EXPECT_THROW(
            {
                for (int i = 0; i < kSessionTestRecords; ++i)
                    session.Write(SessionTestRecord(i));
                session.Commit();
            },
            EAbort);
    }
    EXPECT_TRUE(prompter.Last().Text.startsWith(QStringLiteral("Failed to write to ") + file))
        << prompter.Last().Text.toStdString();
    EXPECT_FALSE(QFile::exists(file));
}
