#pragma once
// The record of a restore in progress, kept in the program folder. A restore
// writes every file beside its target first ("staging"), then records that it
// is putting them in place ("placing") and renames each over its target. The
// next start reads a record left by a killed restore: a staging one is undone
// (the old files were never touched), a placing one is finished. So a restore
// cut off at any moment leaves the whole old set or the whole new set.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TRestoreStep {
    QString Target; // the file restored
    QString Staged; // its new contents, beside it
};

enum class TRestoreStage { Staging, Placing };

struct TRestoreRecord {
    TRestoreStage Stage = TRestoreStage::Staging;
    QString Archive;
    QString Folder; // the folder of the last file, shown when done
    QList<TRestoreStep> Steps;
    QStringList CreatedFolders; // made for the restore, parents first
};

QString RestoreRecordPath(const QString& programDir);

// Writes the record whole, flushed to the disk; false with the reason.
bool WriteRestoreRecord(const QString& path, const TRestoreRecord& record, QString& error);
bool ReadRestoreRecord(const QString& path, TRestoreRecord& record, QString& error);
// Removes the record once its restore is done or undone.
bool RemoveRestoreRecord(const QString& path, QString& error);

// Renames each staged file over its target; a step done before is passed
// over. A data file's stale journal goes first: the engine would otherwise
// roll the old file's pages into the new one.
bool PlaceRestoredFiles(const TRestoreRecord& record, QString& error);
// Removes the staged files and the folders made for them.
void UndoRestoreStaging(const TRestoreRecord& record);

// Held for as long as a restore runs, so that a start elsewhere leaves its
// record alone. A lock of the system on the file RESTORE.LCK, which is
// removed when the lock is let go: a killed process holds it no more.
class TRestoreLock {
public:
    TRestoreLock() = default;
    ~TRestoreLock();
    TRestoreLock(const TRestoreLock&) = delete;
    TRestoreLock& operator=(const TRestoreLock&) = delete;

    // False when another process holds it or the lock file cannot be made.
    bool TryLock(const QString& programDir);

private:
    QByteArray FPath;
    int FHandle = -1;
};

// Run at start, before the data file is opened: finishes or undoes a restore
// that was cut off. Returns what the user is told (empty when there was none,
// or when another process is restoring now); throws EFwError when the
// restore can be neither finished nor undone.
QString FinishInterruptedRestore(const QString& programDir);
