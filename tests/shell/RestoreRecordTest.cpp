// The restore record a killed restore leaves in the program folder: the next
// start undoes one that was still writing its files beside their targets and
// finishes one that was putting them in place (a data file's stale journal
// first); one it can do neither with stops the start; one whose restore still
// runs is left alone. The program itself does this when it starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include "foundation/Errors.h"
#include "shell/RestoreRecord.h"
#include "support/RunningCopy.h"

namespace {

// Makes the parent folder first, so a path under New can be written before that folder exists. A
// failed open records a failure and ends this helper alone; the calling test runs on.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as "<missing>", so an absent file is told apart from an empty
// one and a failed comparison shows which it was.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class RestoreRecordTest : public ::testing::Test {
protected:
    // The data folder as it was before the restore. The journal holds plain text, because the
    // tests look only at whether it is kept or removed, not at what it means to a database.
    void SetUp() override
    {
        FData = FHome.filePath(QStringLiteral("2012DATA"));
        Write(FData + QStringLiteral("/FW2012.abs"), "old data");
        Write(FData + QStringLiteral("/FW2012.abs-journal"), "the old file's hot journal");
        Write(FData + QStringLiteral("/Notes.txt"), "old notes");
    }

    // A record of a restore of FW2012.abs, Notes.txt and New/Added.txt, with
    // every new file written beside its target.
    TRestoreRecord StagedRecord(TRestoreStage stage)
    {
        TRestoreRecord record;
        record.Stage = stage;
        record.Archive = FHome.filePath(QStringLiteral("BACKUP/FW2012FULLSAVE_121512.BCK"));
        // Folder is the one the completion message names at its end, here the subfolder and not
        // FData itself.
        record.Folder = FData + QStringLiteral("/New");
        // Lists what the restore made itself, so that undoing it can take New away again along
        // with the files in it.
        record.CreatedFolders = {FData + QStringLiteral("/New")};
        for (const char* name : {"FW2012.abs", "Notes.txt", "New/Added.txt"}) {
            const QString target = FData + u'/' + QLatin1String(name);
            // The new file waits in its target's own folder under a longer name, for example
            // Notes.txt.~0badcafe beside Notes.txt, so putting it in place takes no more than a
            // rename.
            record.Steps.append({target, target + QStringLiteral(".~0badcafe")});
            Write(target + QStringLiteral(".~0badcafe"), QByteArray("new ") + name);
        }
        return record;
    }

    // Built from the program folder, the same one handed to FinishInterruptedRestore, so the tests
    // and the code under test look at one record file.
    QString Record() const { return RestoreRecordPath(FHome.path()); }

    QTemporaryDir FHome;
    QString FData;
};

TEST_F(RestoreRecordTest, ARestoreCutOffWhileWritingBesideIsUndone)
{
    // At this stage no target has been touched, so removing the staged files is enough to get back
    // to the old state.
    const TRestoreRecord record = StagedRecord(TRestoreStage::Staging);
    QString error;
    ASSERT_TRUE(WriteRestoreRecord(Record(), record, error)) << error.toStdString();
    const QString told = FinishInterruptedRestore(FHome.path());
    EXPECT_EQ(told, QStringLiteral("The restore of the archive\r\n") + record.Archive
                        + QStringLiteral("\r\nwas interrupted before any file was replaced. The files it had begun to "
                                         "write were removed: the data is as it was before that restore."));
    EXPECT_EQ(Read(FData + QStringLiteral("/FW2012.abs")), "old data");
    // The journal has to survive here: the old data file still stands, and the journal belongs to
    // it.
    EXPECT_EQ(Read(FData + QStringLiteral("/FW2012.abs-journal")), "the old file's hot journal");
    EXPECT_EQ(Read(FData + QStringLiteral("/Notes.txt")), "old notes");
    // The whole listing is compared, so a staged file or the New folder left behind would fail the
    // test as surely as a lost old file.
    EXPECT_EQ(QDir(FData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("FW2012.abs"), QStringLiteral("FW2012.abs-journal"), QStringLiteral("Notes.txt")}));
    EXPECT_FALSE(QFileInfo::exists(Record()));
    // The record went with the first call, so a second call finds nothing to do and returns an
    // empty text.
    EXPECT_TRUE(FinishInterruptedRestore(FHome.path()).isEmpty()) << "done once";
}

TEST_F(RestoreRecordTest, ARestoreCutOffWhilePuttingFilesInPlaceIsFinishedJournalFirst)
{
    TRestoreRecord record = StagedRecord(TRestoreStage::Placing);
    // The first file was in place before the kill, its journal gone first.
    ASSERT_TRUE(QFile::remove(FData + QStringLiteral("/FW2012.abs-journal")));
    // QFile::rename does not overwrite, so the old file must go before the new one can take its
    // name. After this, step 0 has no staged file but has its target, which must count as done.
    ASSERT_TRUE(QFile::remove(record.Steps[0].Target));
    ASSERT_TRUE(QFile::rename(record.Steps[0].Staged, record.Steps[0].Target));
    // This journal belongs to the old Notes.txt. If it stayed beside the new file it would
    // describe contents that are no longer there.
    Write(FData + QStringLiteral("/Notes.txt-journal"), "a journal beside the old notes");
    QString error;
    ASSERT_TRUE(WriteRestoreRecord(Record(), record, error));
    const QString told = FinishInterruptedRestore(FHome.path());
    // The count covers the whole record: two files placed now and one placed before the kill make
    // 3.
    EXPECT_TRUE(told.endsWith(QStringLiteral("was interrupted while its files were put in place. It has now been "
                                             "completed: 3 files restored to folder\r\n")
                              + FData + QStringLiteral("/New")))
        << told.toStdString();
    EXPECT_EQ(Read(FData + QStringLiteral("/FW2012.abs")), "new FW2012.abs");
    EXPECT_EQ(Read(FData + QStringLiteral("/Notes.txt")), "new Notes.txt");
    EXPECT_EQ(Read(FData + QStringLiteral("/New/Added.txt")), "new New/Added.txt");
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral("/Notes.txt-journal")));
    // Only files are listed, so New does not appear; a leftover staged name or journal would.
    EXPECT_EQ(QDir(FData).entryList(QDir::Files), (QStringList{QStringLiteral("FW2012.abs"), QStringLiteral("Notes.txt")}));
    EXPECT_FALSE(QFileInfo::exists(Record()));
}

TEST_F(RestoreRecordTest, ARestoreThatCanBeNeitherFinishedNorUndoneStopsTheStart)
{
    TRestoreRecord record = StagedRecord(TRestoreStage::Placing);
    // Added.txt now has neither a staged file nor a target. In the test above step 0 also lacked
    // its staged file, but its target was there, so that restore could be finished and this one
    // cannot.
    QFile::remove(record.Steps[2].Staged);
    QString error;
    ASSERT_TRUE(WriteRestoreRecord(Record(), record, error));
    try {
        FinishInterruptedRestore(FHome.path());
        FAIL() << "a start went on with a half-restored data folder";
    } catch (const EFwError& failure) {
        // The message must name both the file that is gone and the record, so the user can tell
        // what stopped the start.
        EXPECT_TRUE(failure.Message().contains(record.Steps[2].Staged + QStringLiteral(" is missing")));
        EXPECT_TRUE(failure.Message().contains(Record()));
    }
    EXPECT_TRUE(QFileInfo::exists(Record())) << "kept for the next start";

    // Replaces the kept record with text that cannot be read as one. That must stop the start too,
    // as nothing then tells how far the restore had come.
    Write(Record(), "{ not a record");
    EXPECT_THROW(FinishInterruptedRestore(FHome.path()), EFwError);
}

TEST_F(RestoreRecordTest, ARestoreStillRunningIsLeftAlone)
{
    const TRestoreRecord record = StagedRecord(TRestoreStage::Staging);
    QString error;
    ASSERT_TRUE(WriteRestoreRecord(Record(), record, error));
    // Holding the lock plays the part of a restore at work. The record alone would have its staged
    // files removed, as the first test shows, so it is the lock that protects them.
    TRestoreLock running;
    ASSERT_TRUE(running.TryLock(FHome.path()));
    EXPECT_TRUE(FinishInterruptedRestore(FHome.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(record.Steps[0].Staged));
    EXPECT_TRUE(QFileInfo::exists(Record()));
}

TEST_F(RestoreRecordTest, TheProgramFinishesARestoreAsItStarts)
{
    const QString program = TRunningCopy::ProgramFile();
    if (program.isEmpty())
        GTEST_SKIP() << "no program file";
    const TRestoreRecord record = StagedRecord(TRestoreStage::Placing);
    QString error;
    // The record must be on disk before the copy is launched, since the copy looks for it as it
    // starts.
    ASSERT_TRUE(WriteRestoreRecord(Record(), record, error));
    QTemporaryDir runtime;
    TRunningCopy copy(program, FHome.path(), runtime.path());
    const QDeadlineTimer limit(60000);
    // Ends when the record is gone, the copy has ended or a minute has passed; the check after the
    // loop tells the first case from the other two.
    while (QFileInfo::exists(Record()) && copy.Running() && !limit.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(QFileInfo::exists(Record())) << copy.Errors();
    EXPECT_EQ(Read(FData + QStringLiteral("/Notes.txt")), "new Notes.txt");
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral("/FW2012.abs-journal")));
    // The headless program writes the box it would show to its error output.
    std::string errors;
    // The record can vanish before the message has reached this process, so the text gets a wait
    // of its own, up to 20 seconds.
    for (const QDeadlineTimer told(20000); !told.hasExpired() && errors.find("has now been completed") == std::string::npos;) {
        QCoreApplication::processEvents(); // the copy's output is read in events
        copy.Running();
        errors = copy.Errors();
        QThread::msleep(50);
    }
    EXPECT_NE(errors.find("Formwell Backup/Restore Utility - The restore of the archive"), std::string::npos) << errors;
}

} // namespace
