#pragma once
// The backup archive: one zip file (deflate, fastest) holding the chosen files
// of a source folder under their paths relative to it, with the backup's title
// as the archive comment and the source folder as every entry's comment.
// Verify reads every entry and checks its CRC; restore verifies first and
// writes each file beside its target before renaming it over the target.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct TBackupEntry {
    QString Name; // relative to the source folder
    qint64 Size = 0;
};

struct TBackupArchiveInfo {
    QString Title;        // empty: no archive of ours (or unreadable)
    QString SourceFolder; // as recorded
    int FileCount = 0;
    qint64 TotalSize = 0; // uncompressed
    QList<TBackupEntry> Entries;
};

// Data-file side files: never backed up by default, never restored.
bool IsDataSideFile(const QString& fileName);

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

    bool Backup(const QStringList& files, const QString& sourceFolder, const QString& archive, const QString& title);
    bool Restore(const QString& archive);
    bool Verify(const QString& archive);
    static TBackupArchiveInfo ReadInfo(const QString& archive);

    bool Busy() const { return FBusy; }
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }
    int FilesHandled() const { return FHandled; }

private:
    bool CheckEntries(const QString& archive, bool write);
    void Error(const QString& text);

    bool FBusy = false;
    bool FCancelled = false;
    int FHandled = 0;
};
