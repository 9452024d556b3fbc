/*
 * Stores the progress of a restore as a JSON file and uses it at the next start to finish or undo
 * what was cut off. FinishInterruptedRestore drives the rest: it takes the lock, reads the record,
 * then either undoes the staging or places the files, and removes the record last. That order lets
 * a second interruption be handled like the first, since the steps can be repeated for as long as
 * the record stands. Helpers report failure through a bool and an error text, which become an
 * EFwError only at the top.
 */
#include "shell/RestoreRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/Errors.h"
#include "platform/GroupFiles.h"

namespace {

// Reads errno, so it must be called before anything else that could change it after the failed
// call.
QString RestoreRecordSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A rename or a removal lasts only once its folder is on the disk too.
void RestoreRecordSyncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    ::fsync(handle);
    ::close(handle);
}

// These words are both written to the file and compared on reading, so changing one makes records
// already on disk unreadable.
QString RestoreRecordStageName(TRestoreStage stage)
{
    return stage == TRestoreStage::Placing ? QStringLiteral("placing") : QStringLiteral("staging");
}

QByteArray RestoreRecordJson(const TRestoreRecord& record)
{
    QJsonArray steps;
    for (const TRestoreStep& step : record.Steps)
        steps.append(QJsonObject{{QStringLiteral("target"), step.Target}, {QStringLiteral("staged"), step.Staged}});
    const QJsonObject root{
        {QStringLiteral("stage"), RestoreRecordStageName(record.Stage)},
        {QStringLiteral("archive"), record.Archive},
        {QStringLiteral("folder"), record.Folder},
        {QStringLiteral("steps"), steps},
        {QStringLiteral("createdFolders"), QJsonArray::fromStringList(record.CreatedFolders)},
    };
    return QJsonDocument(root).toJson();
}

// The record is reset only after the stage is accepted and filled as reading goes on. When a later
// step is bad, the result is false but the archive name is already there for the failure message.
bool RestoreRecordFromJson(const QByteArray& bytes, TRestoreRecord& record)
{
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    const QString stage = root.value(QStringLiteral("stage")).toString();
    // An unknown stage is refused, not taken as a default: one stage deletes the staged files and
    // the other moves them over the old ones, so a wrong guess could lose data.
    if (stage != RestoreRecordStageName(TRestoreStage::Staging) && stage != RestoreRecordStageName(TRestoreStage::Placing))
        return false;
    record = {};
    record.Stage = stage == RestoreRecordStageName(TRestoreStage::Placing) ? TRestoreStage::Placing : TRestoreStage::Staging;
    record.Archive = root.value(QStringLiteral("archive")).toString();
    record.Folder = root.value(QStringLiteral("folder")).toString();
    for (const QJsonValue& value : root.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject step = value.toObject();
        const QString target = step.value(QStringLiteral("target")).toString();
        const QString staged = step.value(QStringLiteral("staged")).toString();
        // Both paths are needed, as the later steps unlink and rename by them.
        if (target.isEmpty() || staged.isEmpty())
            return false;
        record.Steps.append({target, staged});
    }
    for (const QJsonValue& value : root.value(QStringLiteral("createdFolders")).toArray())
        record.CreatedFolders << value.toString();
    return true;
}

// Goes on until every byte is written, since write may take fewer than asked: if 300 of 500 bytes
// go out, the next call sends 200 from offset 300. An interrupted call is repeated; a result of 0
// counts as failure, which keeps the loop from running forever.
bool RestoreRecordWriteAll(int handle, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The record may be blank here when it could not be read, so the archive is named only if known.
QString RestoreRecordFailure(const TRestoreRecord& record, const QString& path, const QString& reason)
{
    const QString restore = record.Archive.isEmpty()
        ? QStringLiteral("A restore")
        : QStringLiteral("The restore of the archive\r\n") + record.Archive + QStringLiteral("\r\n");
    return restore + QStringLiteral("was interrupted and cannot be completed: ") + reason
        + QStringLiteral("\r\n\r\nFormwell ends now and tries again at its next start. The restore record is ") + path
        + u'.';
}

} // namespace

QString RestoreRecordPath(const QString& programDir)
{
    return programDir + QStringLiteral("/RESTORE.REC");
}

bool WriteRestoreRecord(const QString& path, const TRestoreRecord& record, QString& error)
{
    // A new version is written whole beside the record and renamed over it:
    // a kill on the way leaves the previous version standing.
    const QString next = path + QStringLiteral(".new");
    const QByteArray nextName = QFile::encodeName(next);
    // O_TRUNC clears what an earlier attempt left, and O_NOFOLLOW refuses a symbolic link under
    // this name.
    const int handle = OpenGroupFile(next, O_WRONLY | O_TRUNC | O_NOFOLLOW);
    if (handle < 0) {
        error = next + QStringLiteral(": ") + RestoreRecordSystemError();
        return false;
    }
    // The contents must reach the disk before the rename; otherwise a power cut could leave the
    // record's name on incomplete data.
    const bool written = RestoreRecordWriteAll(handle, RestoreRecordJson(record)) && ::fsync(handle) == 0;
    // The reason is taken before close, which may overwrite errno.
    if (!written)
        error = next + QStringLiteral(": ") + RestoreRecordSystemError();
    ::close(handle);
    if (!written || std::rename(nextName.constData(), QFile::encodeName(path).constData()) != 0) {
        // Only a failed rename is described here; a write error has already set its own text.
        if (written)
            error = path + QStringLiteral(": ") + RestoreRecordSystemError();
        ::unlink(nextName.constData());
        return false;
    }
    RestoreRecordSyncFolder(QFileInfo(path).absolutePath());
    return true;
}

bool ReadRestoreRecord(const QString& path, TRestoreRecord& record, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (!RestoreRecordFromJson(file.readAll(), record)) {
        error = path + QStringLiteral(" is not a restore record");
        return false;
    }
    return true;
}

// A record already gone counts as removed, so the call can be repeated.
bool RemoveRestoreRecord(const QString& path, QString& error)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        error = path + QStringLiteral(": ") + RestoreRecordSystemError();
        return false;
    }
    RestoreRecordSyncFolder(QFileInfo(path).absolutePath());
    return true;
}

// Can be run again after a cut at any step, because the staged file itself tells what is left to
// do. If three files were due and the first was placed, its staged file is gone and its target
// exists, so it is skipped and the other two are renamed. When both are absent the data is lost
// and the run stops with an error.
bool PlaceRestoredFiles(const TRestoreRecord& record, QString& error)
{
    QStringList folders;
    for (const TRestoreStep& step : record.Steps) {
        const QByteArray staged = QFile::encodeName(step.Staged);
        if (::access(staged.constData(), F_OK) != 0) {
            // Put in place before the interruption.
            if (QFileInfo::exists(step.Target))
                continue;
            error = step.Staged + QStringLiteral(" is missing");
            return false;
        }
        // Removed before the rename, so the new file never stands beside the old journal. A
        // journal that does not exist is the normal case.
        const QByteArray journal = QFile::encodeName(step.Target + QStringLiteral("-journal"));
        if (::unlink(journal.constData()) != 0 && errno != ENOENT) {
            error = step.Target + QStringLiteral("-journal: ") + RestoreRecordSystemError();
            return false;
        }
        if (std::rename(staged.constData(), QFile::encodeName(step.Target).constData()) != 0) {
            error = step.Target + QStringLiteral(": ") + RestoreRecordSystemError();
            return false;
        }
        folders << QFileInfo(step.Target).absolutePath();
    }
    // Each folder is synced once, after all renames and before the caller removes the record, so
    // the record does not vanish ahead of the work it describes.
    folders.removeDuplicates();
    for (const QString& folder : folders)
        RestoreRecordSyncFolder(folder);
    return true;
}

// Results are ignored on purpose: a staging cut off early has files that were never written and
// folders never made.
void UndoRestoreStaging(const TRestoreRecord& record)
{
    for (const TRestoreStep& step : record.Steps)
        ::unlink(QFile::encodeName(step.Staged).constData());
    // Parents are listed first, so going backwards empties them: with /a and /a/b, /a/b goes
    // before /a.
    for (auto folder = record.CreatedFolders.crbegin(); folder != record.CreatedFolders.crend(); ++folder)
        ::rmdir(QFile::encodeName(*folder).constData()); // only when empty
}

TRestoreLock::~TRestoreLock()
{
    // An object that did not get the lock must leave the file alone, as it belongs to the holder.
    if (FHandle < 0)
        return;
    // Removed while still held: a process that opened it meanwhile finds
    // its lock on a file no longer there, and tries again.
    ::unlink(FPath.constData());
    ::close(FHandle);
}

// Does not wait: a lock held elsewhere gives false at once. The loop repeats only when the file
// was replaced between opening and locking, at most ten times.
bool TRestoreLock::TryLock(const QString& programDir)
{
    FPath = QFile::encodeName(programDir + QStringLiteral("/RESTORE.LCK"));
    for (int attempt = 0; attempt < 10; ++attempt) {
        FHandle = OpenGroupFile(QFile::decodeName(FPath), O_RDWR | O_NOFOLLOW);
        if (FHandle < 0)
            return false;
        // The zeroed fields matter: a length of 0 covers the whole file, and locks of the F_OFD
        // kind require a process id of 0. Such a lock belongs to the open file, so it ends when
        // the handle closes or the process dies.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (fcntl(FHandle, F_OFD_SETLK, &lock) != 0) {
            ::close(FHandle);
            // Reset so that the destructor does not remove the holder's file.
            FHandle = -1;
            return false;
        }
        // Device and inode show whether the locked file is still the one under the name. If the
        // last holder unlinked it meanwhile, another process could create and lock a new file, and
        // both would believe they hold the lock.
        struct stat held {};
        struct stat named {};
        if (::fstat(FHandle, &held) == 0 && ::stat(FPath.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return true;
        ::close(FHandle);
        FHandle = -1;
    }
    return false;
}

QString FinishInterruptedRestore(const QString& programDir)
{
    const QString path = RestoreRecordPath(programDir);
    // The usual start ends here, without making a lock file.
    if (!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".new"))
        && !QFileInfo::exists(programDir + QStringLiteral("/RESTORE.LCK")))
        return QString();
    // Taken and let go, a lock a killed restore left is removed too.
    TRestoreLock lock;
    if (!lock.TryLock(programDir))
        return QString(); // a restore runs elsewhere and finishes itself
    // An unfinished newer version: the record before it stands.
    ::unlink(QFile::encodeName(path + QStringLiteral(".new")).constData());
    // Looked for again under the lock: a restore running at the first check may have finished
    // since.
    if (!QFileInfo::exists(path))
        return QString();
    TRestoreRecord record;
    QString error;
    if (!ReadRestoreRecord(path, record, error))
        throw EFwError(RestoreRecordFailure(record, path, error));
    if (record.Stage == TRestoreStage::Staging) {
        UndoRestoreStaging(record);
        // The record goes after the staged files; removed first, a cut in between would leave
        // files that nothing lists.
        if (!RemoveRestoreRecord(path, error))
            throw EFwError(RestoreRecordFailure(record, path, error));
        return QStringLiteral("The restore of the archive\r\n") + record.Archive
            + QStringLiteral("\r\nwas interrupted before any file was replaced. The files it had begun to write "
                             "were removed: the data is as it was before that restore.");
    }
    // The record is removed only when every file is placed. On failure it stays, and the next
    // start takes up the remaining steps.
    if (!PlaceRestoredFiles(record, error) || !RemoveRestoreRecord(path, error))
        throw EFwError(RestoreRecordFailure(record, path, error));
    // Counts all steps of the restore, including those placed before the interruption.
    const qsizetype count = record.Steps.size();
    return QStringLiteral("The restore of the archive\r\n") + record.Archive
        + QStringLiteral("\r\nwas interrupted while its files were put in place. It has now been completed: ")
        + QString::number(count) + QStringLiteral(" file") + (count == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" restored to folder\r\n") + record.Folder;
}
