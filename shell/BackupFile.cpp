/*
 * Packs chosen files of one folder into a zip archive, checks such an archive, lists its contents,
 * and puts its files back where they came from. Backup stores the source folder as each entry's
 * comment, and the reading side joins that comment and the entry's name to find the target path.
 * Restore passes through three stages: a plan with checks that write nothing, new files staged
 * beside their targets under a temporary ending, and a final step that puts them in place. A
 * record on disk is written before staging and again before placing, so the order of these steps
 * must not change. Failures are reported through OnError and a false result, and cancelling works
 * because the long loops let waiting events run.
 */
#include "shell/BackupFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "foundation/ProgramSettings.h"
#include "platform/DbStorage.h"
#include "platform/GroupFiles.h"
#include "shell/RestoreRecord.h"

namespace {

// Discarding closes an archive without writing pending changes, so a path that returns early never
// produces a half-built archive. A successful zip_close frees the handle itself, and the pointer
// must then be released, not destroyed.
struct TBackupFileZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TBackupFileZip = std::unique_ptr<zip_t, TBackupFileZipCloser>;

// What an archive entry says of itself.
struct TBackupFileEntry {
    QString Name;
    QString Folder;
    qint64 Size = 0;
    bool Link = false;
    bool PlainFile = true;
    // For a file in the root folder this gives two slashes, "//a.txt", so PlanRestore cleans the
    // result before it compares or uses it as a path.
    QString Stored() const { return Folder + u'/' + Name; }
};

QByteArray BackupFilePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString BackupFileZipError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// When zip_open fails there is no archive to ask for an error text, only this code. The text
// belongs to the error object, so it is copied before zip_error_fini releases it.
QString BackupFileZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Returns an empty pointer on failure. The error text is written only then, so a caller's string
// keeps its old content after a successful open.
TBackupFileZip BackupFileOpen(const QString& path, int flags, QString* error = nullptr)
{
    int code = 0;
    TBackupFileZip archive(zip_open(BackupFilePath(path).constData(), flags, &code));
    if (!archive && error)
        *error = BackupFileZipErrorText(code);
    return archive;
}

QString BackupFileKb(qint64 bytes)
{
    return QString::number(bytes / 1024) + QStringLiteral(" kb");
}

// Why the elements of a path would let it leave the folder it belongs to;
// empty when they are plain names.
QString BackupFileUnsafeElements(const QString& path, bool absolute)
{
    if (path.contains(QChar(0)))
        return QStringLiteral("a NUL character");
    if (path.contains(u'\\'))
        return QStringLiteral("a backslash");
    // One test serves both kinds of path: an entry name must not start with a slash, a stored
    // folder must.
    if (path.startsWith(u'/') != absolute)
        return absolute ? QStringLiteral("no leading \"/\"") : QStringLiteral("a leading \"/\"");
    const QStringList parts = path.split(u'/');
    // An absolute path splits into an empty first part, which is skipped: "/srv/data" gives "",
    // "srv", "data".
    for (qsizetype i = absolute ? 1 : 0; i < parts.size(); ++i) {
        if (parts[i] == u"." || parts[i] == u"..")
            return QStringLiteral("a \"") + parts[i] + QStringLiteral("\" element");
        // The one empty part allowed is the root itself: "/" splits into exactly two empty parts.
        // "/srv/" splits into three and is refused, as is "a//b".
        if (parts[i].isEmpty() && !(absolute && parts.size() == 2))
            return QStringLiteral("an empty element");
    }
    return QString();
}

// A relative path of plain names: no absolute path, no "..", no "." and no
// backslash, so it cannot leave the folder it is restored into.
bool BackupFileSafeName(const QString& name)
{
    return !name.isEmpty() && BackupFileUnsafeElements(name, false).isEmpty();
}

// An entry whose data cannot be read keeps an empty name, which BackupFileEntryProblem refuses. A
// missing size counts as 0, so ReadEntry then refuses the entry as soon as it yields a byte.
TBackupFileEntry BackupFileReadEntry(zip_t* archive, zip_uint64_t index)
{
    TBackupFileEntry entry;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) == 0) {
        entry.Name = QString::fromUtf8(stat.name);
        entry.Size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
    }
    zip_uint32_t length = 0;
    const char* comment = zip_file_get_comment(archive, index, &length, ZIP_FL_ENC_GUESS);
    entry.Folder = comment ? QString::fromUtf8(comment, qsizetype(length)) : QString();
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
        // Archives made on Unix keep the file mode in the upper 16 bits. A mode of octal 120777
        // masks to the link type and 100644 to a regular file. Type 0 means the archive states
        // none, and it passes as a plain file.
        const mode_t type = mode_t(attributes >> 16) & S_IFMT;
        entry.Link = type == S_IFLNK;
        entry.PlainFile = type == 0 || type == S_IFREG;
    }
    return entry;
}

// Why an entry can never be restored; empty when it can.
QString BackupFileEntryProblem(const TBackupFileEntry& entry)
{
    // The checks run in order and only the first problem is told. The name comes before the
    // folder, because the later messages quote the name or the joined path.
    const QString name = entry.Name.isEmpty() ? QStringLiteral("an entry without a name") : entry.Name;
    QString reason = BackupFileUnsafeElements(entry.Name, false);
    if (!reason.isEmpty() || entry.Name.isEmpty() || entry.Name.endsWith(u'/'))
        return entry.Stored() + QStringLiteral(" is refused: its name has ")
            + (reason.isEmpty() ? QStringLiteral("no file name") : reason);
    reason = BackupFileUnsafeElements(entry.Folder, true);
    if (!reason.isEmpty())
        return name + QStringLiteral(" is refused: its stored folder \"") + entry.Folder + QStringLiteral("\" has ") + reason;
    if (entry.Link)
        return entry.Stored() + QStringLiteral(" is refused: it is a link, not a file");
    if (!entry.PlainFile)
        return entry.Stored() + QStringLiteral(" is refused: it is not a plain file");
    return QString();
}

// The folder of `folders` that holds the path, or an empty text.
QString BackupFileHoldingFolder(const QString& path, const QStringList& folders)
{
    // The slash added to the folder stops a mere common beginning from matching: "/srv/app2/x"
    // does not lie in "/srv/app". The path must already be clean, since this compares text only.
    for (const QString& folder : folders)
        if (folder == u"/" || path.startsWith(folder + u'/'))
            return folder;
    return QString();
}

// Climbs one folder at a time until something exists: "/srv/a/b/x.db" gives "/srv" when "a" is not
// there yet. The root ends the climb, so the loop finishes even if nothing else exists.
QString BackupFileExistingAncestor(QString path)
{
    while (!QFileInfo::exists(path) && path != u"/" && !path.isEmpty())
        path = QFileInfo(path).absolutePath();
    return path;
}

// Called by libzip while zip_close is writing. Running the waiting events gives the user's cancel
// a chance to arrive, and a nonzero result makes zip_close stop and fail.
int BackupFileProgressCancel(zip_t*, void* state)
{
    QCoreApplication::processEvents();
    return static_cast<TBackupFile*>(state)->Cancelled() ? 1 : 0;
}

// A killed backup leaves its partial archive (and libzip's temporary beside
// it); the next backup into the folder removes them.
void BackupFileRemovePartials(const QString& folder)
{
    // Matches "a.bck.partial" and "a.bck.partial.x7Kq2Z". Leftovers of every archive in the folder
    // go, not only those of the archive about to be written.
    static const QRegularExpression partial(QStringLiteral("^.+\\.bck\\.partial(\\.[A-Za-z0-9]{6})?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (partial.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

// The ending of the new files beside their targets: one that names no file yet.
QString BackupFileStagedEnding(const QStringList& targets)
{
    for (;;) {
        // The random number is padded to eight hex digits, so 0x1f becomes ".~0000001f". One
        // ending serves all files of a restore, hence it must be free beside every target.
        const QString ending = QStringLiteral(".~")
            + QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0');
        if (std::none_of(targets.begin(), targets.end(), [&](const QString& target) {
                const QFileInfo staged(target + ending);
                // A link whose target is gone does not count as existing, so links are asked for
                // separately.
                return staged.exists() || staged.isSymLink();
            }))
            return ending;
    }
}

} // namespace

// One file that passed the checks. Stored is the path as the archive states it and serves the
// messages; Target is the cleaned path that is written.
struct TBackupFile::TPlanned {
    zip_uint64_t Index = 0;
    QString Stored;
    QString Target;
    qint64 Size = 0;
};

// PlanRestore passes over such files in silence: they neither fail the restore nor overwrite a
// side file standing beside the current data.
bool IsDataSideFile(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral("-lock"), Qt::CaseInsensitive)
        || fileName.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive);
}

// The folders a restore may write into when RestoreFolders is empty: the program folder and those
// of the two databases. Blank paths are left out, since an empty path would resolve to the current
// directory.
QStringList InstallationFolders()
{
    QStringList folders;
    if (!ProgramFolders().ProgramDir.isEmpty())
        folders << QDir::cleanPath(ProgramFolders().ProgramDir);
    for (const QString& file : {SessionState().DatabasePath, SessionState().PriorYearDatabase})
        if (!file.trimmed().isEmpty())
            folders << QDir::cleanPath(QFileInfo(file.trimmed()).absolutePath());
    folders.removeDuplicates();
    return folders;
}

// Without a handler the text is dropped, so the caller's false result must carry the failure on
// its own.
void TBackupFile::Error(const QString& text)
{
    if (OnError)
        OnError(text);
}

bool TBackupFile::Backup(const QStringList& files, const QString& sourceFolder, const QString& archivePath,
                         const QString& title)
{
    FBusy = true;
    FCancelled = false;
    FHandled = 0;
    const auto done = [this](bool result) {
        FBusy = false;
        return result;
    };
    const QDir source(sourceFolder);
    // All files are looked at before the backup gives up, so one run names each refused file. A
    // single refusal stops the whole backup and leaves the disk untouched.
    bool refused = false;
    for (const QString& file : files) {
        // A file outside the source folder gets a relative path that climbs: "/other/a" seen from
        // "/srv/data" is "../../other/a", and the ".." makes the name unsafe.
        const QString relative = source.relativeFilePath(file);
        if (!BackupFileSafeName(relative)) {
            Error(file + QStringLiteral(" is not in the source folder"));
            refused = true;
        } else if (TDbStorage::FileInUse(file)) {
            Error(file + QStringLiteral(" is in use and was not backed up"));
            refused = true;
        }
    }
    if (refused)
        return done(false);

    BackupFileRemovePartials(QFileInfo(archivePath).absolutePath());
    // Written under a name of its own, renamed over the archive at the end: a
    // failure, a cancel or a kill leaves the previous archive as it was.
    const QString partial = archivePath + QStringLiteral(".partial");
    QFile::remove(partial);
    CreateGroupFile(partial); // the archive keeps the mode of the file it replaces
    QString openError;
    // ZIP_TRUNCATE makes libzip ignore what the file holds, which matters because an empty file
    // has just been created there.
    TBackupFileZip archive = BackupFileOpen(partial, ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) {
        Error(archivePath + QStringLiteral(": ") + openError);
        return done(false);
    }
    // Becomes the comment of each entry. With the folder "/srv/data" and the name "sub/a.db", a
    // restore rebuilds "/srv/data/sub/a.db".
    const QByteArray folderText = QDir::cleanPath(source.absolutePath()).toUtf8();
    for (const QString& file : files) {
        // Only names the file to read, from offset 0 to its end; the contents are read during
        // zip_close. The files must therefore stay in place until then.
        zip_source_t* data = zip_source_file(archive.get(), BackupFilePath(file).constData(), 0, -1);
        const QByteArray name = source.relativeFilePath(file).toUtf8();
        const zip_int64_t index = data ? zip_file_add(archive.get(), name.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A successful zip_file_add takes over the source. Only when the add fails does it
            // still belong to this code and need freeing.
            if (data)
                zip_source_free(data);
            Error(file + QStringLiteral(": ") + BackupFileZipError(archive.get()));
            return done(false);
        }
        // Level 1 is the fastest deflate setting and gives up some compression for speed.
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
        zip_file_set_comment(archive.get(), zip_uint64_t(index), folderText.constData(), zip_uint16_t(folderText.size()),
                             ZIP_FL_ENC_UTF_8);
    }
    const QByteArray titleText = title.toUtf8();
    zip_set_archive_comment(archive.get(), titleText.constData(), zip_uint16_t(titleText.size()));
    // libzip reports a fraction from 0 to 1, about once per hundredth, so 0.5 reaches OnProgress
    // as 50.
    zip_register_progress_callback_with_state(
        archive.get(), 0.01,
        [](zip_t*, double progress, void* state) {
            auto* self = static_cast<TBackupFile*>(state);
            if (self->OnProgress)
                self->OnProgress(int(progress * 100));
        },
        nullptr, this);
    zip_register_cancel_callback_with_state(archive.get(), BackupFileProgressCancel, nullptr, this);
    // The real work happens here: files are read, compressed and written, and both callbacks run.
    // If it fails, the archive stays open and its owner discards it on return.
    if (zip_close(archive.get()) != 0) {
        Error(FCancelled ? QStringLiteral("Backup cancelled") : archivePath + QStringLiteral(": ") + BackupFileZipError(archive.get()));
        return done(false);
    }
    // zip_close has freed the handle, so the owner must let go of it or it would be freed twice.
    archive.release();
    // Done while the file still has its partial name, so the archive does not appear under its
    // final name before the mode has been set.
    SetGroupFileMode(partial);
    // Both names are in the same folder, so the rename swaps the new archive in as one step.
    if (std::rename(BackupFilePath(partial).constData(), BackupFilePath(archivePath).constData()) != 0) {
        Error(archivePath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(partial);
        return done(false);
    }
    FHandled = int(files.size());
    return done(true);
}

// Reads each entry to its end without writing anything, which also makes libzip compare the
// checksums. A bad entry does not stop the run, so all problems are reported; a cancel does.
bool TBackupFile::Verify(const QString& archivePath)
{
    FBusy = true;
    FCancelled = false;
    FHandled = 0;
    // Clears the busy mark on every way out, including the early returns.
    const auto idle = qScopeGuard([this] { FBusy = false; });
    QString openError;
    TBackupFileZip archive = BackupFileOpen(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, &openError);
    if (!archive) {
        Error(archivePath + QStringLiteral(" is not a readable backup archive: ") + openError);
        return false;
    }
    bool sound = true;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const TBackupFileEntry entry = BackupFileReadEntry(archive.get(), zip_uint64_t(index));
        const QString problem = BackupFileEntryProblem(entry);
        if (!problem.isEmpty()) {
            Error(problem);
            sound = false;
            continue;
        }
        if (!ReadEntry(archive.get(), zip_uint64_t(index), entry.Size, entry.Stored(), nullptr)) {
            if (FCancelled)
                return false;
            sound = false;
            continue;
        }
        ++FHandled;
        if (OnVerifyFile)
            OnVerifyFile();
        if (OnProgress)
            OnProgress(int((index + 1) * 100 / count));
    }
    return sound;
}

bool TBackupFile::Restore(const QString& archivePath)
{
    FBusy = true;
    FCancelled = false;
    FHandled = 0;
    // Tells whether this run met a target outside the permitted folders, so an earlier run's
    // answer must not linger.
    FRefusedOutside = false;
    const auto idle = qScopeGuard([this] { FBusy = false; });
    FRecordFolder = RecordFolder.isEmpty() ? ProgramFolders().ProgramDir : RecordFolder;
    // Checked before the archive is opened: without a folder for the record, an interrupted
    // restore could not be followed up.
    if (FRecordFolder.isEmpty() || !QFileInfo(FRecordFolder).isDir()) {
        Error(QStringLiteral("There is no program folder to keep the restore record in: nothing was restored"));
        return false;
    }
    QString openError;
    TBackupFileZip archive = BackupFileOpen(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, &openError);
    if (!archive) {
        Error(archivePath + QStringLiteral(" is not a readable backup archive: ") + openError);
        return false;
    }
    // Everything is checked before the first byte is written.
    QList<TPlanned> plan;
    // The checks run from cheap to costly and stop at the first that fails. The last one reads the
    // whole archive, so it is worth starting only once the targets and the space are known to fit.
    if (!PlanRestore(archive.get(), plan) || !CheckFreeSpace(plan) || !CheckPlannedData(archive.get(), plan)) {
        Error(QStringLiteral("The archive was not restored: nothing was changed."));
        return false;
    }
    return StageAndPlace(archive.get(), archivePath, plan);
}

// Builds the list of files to write and goes on after a refusal, so one run reports all bad
// entries. A single refusal makes the result false, and Restore then writes none of the others.
bool TBackupFile::PlanRestore(zip_t* archive, QList<TPlanned>& plan)
{
    QStringList folders = RestoreFolders.isEmpty() ? InstallationFolders() : RestoreFolders;
    for (QString& folder : folders)
        folder = QDir::cleanPath(folder);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count <= 0) {
        Error(QStringLiteral("The archive holds no files"));
        return false;
    }
    bool sound = true;
    QSet<QString> targets;
    for (zip_int64_t index = 0; index < count; ++index) {
        const TBackupFileEntry entry = BackupFileReadEntry(archive, zip_uint64_t(index));
        const QString problem = BackupFileEntryProblem(entry);
        if (!problem.isEmpty()) {
            Error(problem);
            sound = false;
            continue;
        }
        if (IsDataSideFile(entry.Name))
            continue;
        QString target = entry.Stored();
        if (OnRestoreFile && !OnRestoreFile(target))
            continue;
        // Cleaning folds different spellings of one path together, so "//a" and "/a" are caught as
        // duplicates below. Entries turned down by OnRestoreFile do not reach that check.
        target = QDir::cleanPath(target);
        if (targets.contains(target)) {
            Error(entry.Stored() + QStringLiteral(" is refused: the archive holds it twice"));
            sound = false;
            continue;
        }
        targets.insert(target);
        if (CheckTarget(target, folders))
            plan.append({zip_uint64_t(index), entry.Stored(), target, entry.Size});
        else
            sound = false;
    }
    return sound;
}

// The tests go from text to disk: the path must lie in a permitted folder, must not touch the
// restore's own files, must pass through no link, and must not be in use. The folder to write into
// need not exist yet, but the permitted folder above it must.
bool TBackupFile::CheckTarget(const QString& target, const QStringList& folders)
{
    const QString folder = BackupFileHoldingFolder(target, folders);
    if (folder.isEmpty()) {
        FRefusedOutside = true;
        Error(QFileInfo(target).absolutePath() + QStringLiteral(" is not a folder of this installation: ") + target
              + QStringLiteral(" is refused"));
        return false;
    }
    const QString record = RestoreRecordPath(FRecordFolder);
    // The record is compared by its beginning, so names that merely extend the record's path are
    // refused too.
    if (target.startsWith(record) || target == FRecordFolder + QStringLiteral("/RESTORE.LCK")) {
        Error(target + QStringLiteral(" is refused: the restore keeps its record there"));
        return false;
    }
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty()) {
        Error(folder + QStringLiteral(" does not exist: ") + target + QStringLiteral(" is refused"));
        return false;
    }
    // No link below the folder: with plain names and no link the target
    // cannot lie anywhere else.
    QString path = folder == u"/" ? QString() : folder;
    // Leaves the part below the folder: for "/srv/app" and "/srv/app/data/x.db" that is "data" and
    // "x.db". The root counts as an empty prefix, so that its own slash is the one skipped.
    const QStringList parts = target.mid(path.size() + 1).split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += u'/' + parts[i];
        const QFileInfo info(path);
        // Must come before the test for existence: a link that points nowhere does not exist for
        // Qt, and the loop would end without refusing it.
        if (info.isSymLink()) {
            Error(path + QStringLiteral(" is a link: ") + target + QStringLiteral(" is not written through it"));
            return false;
        }
        // Nothing can stand below a missing element, so the rest of the path needs no look.
        if (!info.exists())
            break;
        const bool last = i == parts.size() - 1;
        if (last ? !info.isFile() : !info.isDir()) {
            Error(path + (last ? QStringLiteral(" is not a plain file") : QStringLiteral(" is not a folder"))
                  + QStringLiteral(": ") + target + QStringLiteral(" is refused"));
            return false;
        }
    }
    // A second test with links resolved, made on the nearest existing ancestor because a new
    // target has no canonical path. The root is exempt: everything lies below it, and adding a
    // slash to it would match nothing.
    const QString canonical = QFileInfo(BackupFileExistingAncestor(target)).canonicalFilePath();
    if (canonicalFolder != u"/" && canonical != canonicalFolder && !canonical.startsWith(canonicalFolder + u'/')) {
        Error(target + QStringLiteral(" lies outside ") + folder + QStringLiteral(" and is refused"));
        return false;
    }
    if (TDbStorage::FileInUse(target)) {
        Error(target + QStringLiteral(" not restored.  Access denied."));
        return false;
    }
    return true;
}

// Adds up the sizes per volume, since targets may lie on different disks. Files about to be
// replaced are not deducted, as old and new stand side by side for a while.
bool TBackupFile::CheckFreeSpace(const QList<TPlanned>& plan)
{
    // Each new file stands beside the old one until all are put in place.
    struct TVolume {
        QString Folder;
        qint64 Needed = 0;
    };
    std::map<QString, TVolume> volumes;
    for (const TPlanned& item : plan) {
        // The target's folder may still have to be made, so the volume is looked up from the
        // nearest folder that exists.
        const QString existing = BackupFileExistingAncestor(QFileInfo(item.Target).absolutePath());
        TVolume& volume = volumes[QStorageInfo(existing).rootPath()];
        if (volume.Folder.isEmpty())
            volume.Folder = existing;
        volume.Needed += item.Size;
    }
    bool sound = true;
    for (const auto& [root, volume] : volumes) {
        const qint64 free = FreeSpace ? FreeSpace(volume.Folder) : QStorageInfo(volume.Folder).bytesAvailable();
        // A negative figure means the free space is unknown, and the restore is then not held
        // back.
        if (free >= 0 && volume.Needed > free) {
            Error(QStringLiteral("Not enough free space on ") + root + QStringLiteral(": the restore needs ")
                  + BackupFileKb(volume.Needed) + QStringLiteral(", ") + BackupFileKb(free) + QStringLiteral(" are free"));
            sound = false;
        }
    }
    return sound;
}

// A trial read of every planned entry, so damaged data is found before any file is created. It
// fills the first half of the progress: with four files it reports 12, 25, 37 and 50.
bool TBackupFile::CheckPlannedData(zip_t* archive, const QList<TPlanned>& plan)
{
    bool sound = true;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        if (!ReadEntry(archive, plan[i].Index, plan[i].Size, plan[i].Stored, nullptr)) {
            if (FCancelled)
                return false;
            sound = false;
        }
        if (OnProgress)
            OnProgress(int((i + 1) * 50 / plan.size()));
    }
    return sound;
}

bool TBackupFile::StageAndPlace(zip_t* archive, const QString& archivePath, const QList<TPlanned>& plan)
{
    TRestoreLock lock;
    if (!lock.TryLock(FRecordFolder)) {
        Error(QStringLiteral("Another restore is running for ") + FRecordFolder + QStringLiteral(": nothing was restored"));
        return false;
    }
    TRestoreRecord record;
    record.Archive = QDir::cleanPath(QFileInfo(archivePath).absoluteFilePath());
    record.Folder = QFileInfo(plan.last().Target).absolutePath();
    QStringList targets;
    for (const TPlanned& item : plan)
        targets << item.Target;
    const QString ending = BackupFileStagedEnding(targets);
    for (const TPlanned& item : plan) {
        // Steps keeps the order of the plan; the staging loop below pairs the two by position.
        record.Steps.append({item.Target, item.Target + ending});
        // Notes each missing folder above the target. If only "/srv/app" exists,
        // "/srv/app/a/b/x.db" adds "/srv/app/a/b" and then "/srv/app/a".
        for (QString folder = QFileInfo(item.Target).absolutePath(); !QFileInfo::exists(folder);
             folder = QFileInfo(folder).absolutePath())
            record.CreatedFolders << folder;
    }
    record.CreatedFolders.removeDuplicates();
    // A parent's path is shorter than its child's, so sorting by length makes sure parents are
    // created first.
    std::sort(record.CreatedFolders.begin(), record.CreatedFolders.end(),
              [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const QString recordPath = RestoreRecordPath(FRecordFolder);
    QString error;
    // Written before the first folder or file is made, so a run that is killed leaves behind a
    // list of what it was going to create.
    if (!WriteRestoreRecord(recordPath, record, error)) {
        Error(error + QStringLiteral(": nothing was restored"));
        return false;
    }
    // Valid only while no target has been replaced. It returns false so that callers can leave
    // with it in one statement, and it ignores a failure to remove the record.
    const auto undo = [&] {
        UndoRestoreStaging(record);
        QString ignored;
        RemoveRestoreRecord(recordPath, ignored);
        Error(QStringLiteral("The archive was not restored: nothing was changed."));
        return false;
    };
    for (const QString& folder : record.CreatedFolders)
        if (!MakeGroupFolder(folder)) {
            Error(folder + QStringLiteral(" could not be made"));
            return undo();
        }
    for (qsizetype i = 0; i < plan.size(); ++i) {
        if (!StageFile(archive, plan[i], record.Steps[i].Staged))
            return undo();
        if (OnProgress)
            OnProgress(50 + int((i + 1) * 50 / plan.size()));
    }
    // The turning point: every new file is complete and synced to disk beside its target. If the
    // record cannot be rewritten, the old files are still untouched and undoing is possible.
    record.Stage = TRestoreStage::Placing;
    if (!WriteRestoreRecord(recordPath, record, error)) {
        Error(error);
        return undo();
    }
    // From here the restore is finished, by this run or by the next start.
    if (!PlaceRestoredFiles(record, error) || !RemoveRestoreRecord(recordPath, error)) {
        // There is no undo here, because some targets may already hold their new contents.
        Error(error + QStringLiteral(": the next start of Formwell puts the remaining files in place"));
        return false;
    }
    FHandled = int(plan.size());
    return true;
}

// A failure can leave a partly written staged file; StageAndPlace clears up through its undo.
bool TBackupFile::StageFile(zip_t* archive, const TPlanned& item, const QString& staged)
{
    QFile output(staged);
    // A new file only: nothing standing at that name is followed or reused.
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !SetGroupMode(output)) {
        Error(item.Target + QStringLiteral(" not restored.  ") + output.errorString());
        return false;
    }
    if (!ReadEntry(archive, item.Index, item.Size, item.Stored, &output))
        return false;
    // flush hands Qt's own buffer to the system and fsync then forces it to disk; the other way
    // round, buffered bytes would be missed. The record may say Placing only once this has
    // succeeded for each file.
    if (!output.flush() || ::fsync(output.handle()) != 0) {
        Error(item.Target + QStringLiteral(" not restored.  ") + output.errorString());
        return false;
    }
    return true;
}

// Serves checking and writing alike: without an output the bytes are read and dropped. The entry
// must hold exactly the stated size, neither more nor less.
bool TBackupFile::ReadEntry(zip_t* archive, quint64 index, qint64 size, const QString& stored, QFileDevice* output)
{
    // Done once per entry, so a cancel is noticed even among many files too small to reach the
    // check inside the loop.
    QCoreApplication::processEvents();
    if (FCancelled) {
        Error(QStringLiteral("Cancelled"));
        return false;
    }
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) {
        Error(stored + QStringLiteral(": ") + BackupFileZipError(archive));
        return false;
    }
    const auto close = qScopeGuard([entry] { zip_fclose(entry); });
    char buffer[65536];
    qint64 total = 0;
    zip_int64_t read = 0;
    while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        // Counted before writing, so a block that goes past the stated size is not written at all.
        total += read;
        // The stated size is what the free space was checked against.
        if (total > size) {
            Error(stored + QStringLiteral(" holds more than its stated size of ") + QString::number(size)
                  + QStringLiteral(" bytes"));
            return false;
        }
        if (output && output->write(buffer, read) != read) {
            Error(output->fileName() + QStringLiteral(": ") + output->errorString());
            return false;
        }
        // True when the last block reached or crossed a multiple of 1 MiB: at a total of 1048576
        // the masked rest is 0, less than the 65536 just read. Events therefore run about once per
        // MiB, not for each block.
        if ((total & 0xFFFFF) < read) {
            QCoreApplication::processEvents();
            if (FCancelled) {
                Error(QStringLiteral("Cancelled"));
                return false;
            }
        }
    }
    // zip_fread gives 0 at the end and a negative value on failure, which includes a checksum that
    // does not match.
    if (read < 0) {
        Error(stored + QStringLiteral(": ") + QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(entry))));
        return false;
    }
    if (total != size) {
        Error(stored + QStringLiteral(" is shorter than its stated size of ") + QString::number(size) + QStringLiteral(" bytes"));
        return false;
    }
    return true;
}

// Describes an archive without changing it. Problems are collected, one per line, instead of
// ending the work, so a faulty archive can still be listed; only one that cannot be opened returns
// without entries.
TBackupArchiveInfo TBackupFile::ReadInfo(const QString& archivePath)
{
    TBackupArchiveInfo info;
    QString openError;
    // Opened without the consistency check, so that a damaged archive can still show its title and
    // files. The stricter opening further down serves only to report the damage.
    TBackupFileZip archive = BackupFileOpen(archivePath, ZIP_RDONLY, &openError);
    if (!archive) {
        info.Problem = QFileInfo(archivePath).fileName() + QStringLiteral(" cannot be read: ") + openError;
        return info;
    }
    int length = 0;
    const char* comment = zip_get_archive_comment(archive.get(), &length, ZIP_FL_ENC_GUESS);
    info.Title = comment ? QString::fromUtf8(comment, length) : QString();
    QStringList problems;
    if (info.Title.isEmpty())
        problems << QStringLiteral("The archive has no title.");
    if (!BackupFileOpen(archivePath, ZIP_RDONLY | ZIP_CHECKCONS, &openError))
        problems << QStringLiteral("The archive is damaged: ") + openError;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count <= 0)
        problems << QStringLiteral("The archive holds no files.");
    for (zip_int64_t index = 0; index < count; ++index) {
        const TBackupFileEntry entry = BackupFileReadEntry(archive.get(), zip_uint64_t(index));
        // Entries that a restore would refuse are listed and counted as well; their problem is
        // added to the text below.
        info.Entries.append({entry.Name, entry.Folder, entry.Size});
        info.TotalSize += entry.Size;
        // The first entry's folder stands for the whole archive, which fits archives made by
        // Backup, where all entries share one folder.
        if (index == 0)
            info.SourceFolder = entry.Folder;
        const QString problem = BackupFileEntryProblem(entry);
        if (!problem.isEmpty())
            problems << problem;
    }
    info.FileCount = int(info.Entries.size());
    info.Problem = problems.join(u'\n');
    return info;
}
