#pragma once
// The backup archive: one zip file (deflate, fastest) holding the chosen files
// of a source folder under their paths relative to it, with the backup's title
// as the archive comment and the source folder as every entry's comment.
// Verify reads every entry and checks its CRC. Restore checks the whole
// archive before it writes anything, then writes every file beside its target
// and puts them all in place under a restore record (RestoreRecord.h).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QFileDevice;
struct zip;

struct TBackupEntry {
    QString Name;   // relative to the source folder
    QString Folder; // the stored source folder
    qint64 Size = 0;
};

struct TBackupArchiveInfo {
    QString Title;        // empty: no archive of ours (or unreadable)
    QString SourceFolder; // as recorded
    int FileCount = 0;
    qint64 TotalSize = 0; // uncompressed
    QList<TBackupEntry> Entries;
    // Why the archive cannot be restored, found while reading it; empty when
    // nothing was found. Where it may be restored to is checked at restore.
    QString Problem;
};

// Data-file side files: never backed up by default, never restored.
bool IsDataSideFile(const QString& fileName);
// The folders of this installation a restore to the stored paths may write:
// the program folder and the data files' folders, with their sub-folders.
QStringList InstallationFolders();

class TBackupFile {
public:
    // 0 to 100 for the file at hand; pending events may run (a cancel).
    std::function<void(int percent)> OnProgress;
    std::function<void(const QString& text)> OnError;
    // Before a file is written: the stored absolute path comes in as the
    // target; the handler may change it or return false to skip the file.
    std::function<bool(QString& target)> OnRestoreFile;
    // During verify, once per file checked.
    std::function<void()> OnVerifyFile;
    // The bytes free in a folder's file system; the system's count when not set.
    std::function<qint64(const QString& folder)> FreeSpace;

    // Where a restore may write: every target lies inside one of these
    // folders with no link below it. Empty: InstallationFolders().
    QStringList RestoreFolders;
    // Where the restore record is kept; the program folder when not set.
    QString RecordFolder;

    bool Backup(const QStringList& files, const QString& sourceFolder, const QString& archive, const QString& title);
    bool Restore(const QString& archive);
    bool Verify(const QString& archive);
    static TBackupArchiveInfo ReadInfo(const QString& archive);

    bool Busy() const { return FBusy; }
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }
    int FilesHandled() const { return FHandled; }
    // The last restore refused a file outside RestoreFolders.
    bool RefusedOutside() const { return FRefusedOutside; }

private:
    struct TPlanned;
    bool PlanRestore(zip* archive, QList<TPlanned>& plan);
    bool CheckTarget(const QString& target, const QStringList& folders);
    bool CheckFreeSpace(const QList<TPlanned>& plan);
    bool CheckPlannedData(zip* archive, const QList<TPlanned>& plan);
    bool StageAndPlace(zip* archive, const QString& archivePath, const QList<TPlanned>& plan);
    bool StageFile(zip* archive, const TPlanned& item, const QString& staged);
    bool ReadEntry(zip* archive, quint64 index, qint64 size, const QString& stored, QFileDevice* output);
    void Error(const QString& text);

    bool FBusy = false;
    bool FCancelled = false;
    bool FRefusedOutside = false;
    int FHandled = 0;
    QString FRecordFolder; // of the restore running

};
