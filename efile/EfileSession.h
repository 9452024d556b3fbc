#pragma once
// One run of an e-file writer on its file. The file is never changed in
// place: the run goes to a temporary file in the same folder (the old file up
// to its trailer record, then the new records) that replaces the file only
// when the run commits. A run that fails or is cancelled leaves the file as
// it was. A lock beside the file keeps a second writer out for the run.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;

struct TEfileLayout {
    int RecordLength = 750;
    int MinimumSize = 3000;  // a smaller existing file is corrupt
    char FirstType = 'T';    // the file's header record
    char LastType = 'F';     // its trailer, replaced by an appended run
};

class TEfileSession {
public:
    // Makes the temporary file of a run; tests hand in a device that fails.
    using TDeviceFactory = std::function<std::unique_ptr<QSaveFile>(const QString& fileName)>;
    static TDeviceFactory& DeviceFactory();

    explicit TEfileSession(const TEfileLayout& layout);
    ~TEfileSession(); // discards an uncommitted run and releases the lock
    TEfileSession(const TEfileSession&) = delete;
    TEfileSession& operator=(const TEfileSession&) = delete;

    // Takes the writer's lock of the file; false when another writer holds
    // it or the lock cannot be made.
    bool Lock(const QString& fileName);
    void Unlock();
    const QString& FileName() const { return FFileName; }

    // The size of the existing file; 0 when there is none.
    static qint64 ExistingSize(const QString& fileName);
    // True when the size is a whole number of records, at least the minimum,
    // and the last record is the trailer.
    bool IsSound(const QString& fileName) const;
    // The existing file's records in order; ends the command with an error box when it cannot be read.
    void ForEachRecord(const QString& fileName, const std::function<void(const QByteArray& record)>& each) const;

    // Starts the run: a new file, or the existing one without its trailer.
    // A write that fails ends the command with "Failed to write to" the file.
    void Begin(bool append);
    bool Active() const { return FDevice != nullptr; }
    void Write(const QByteArray& record);
    // Writes a record again at a record offset of the new file (the header).
    void Rewrite(qint64 recordIndex, const QByteArray& record);
    // Replaces the file with the run.
    void Commit();
    // Drops the run; the file stays as it was.
    void Discard();

private:
    void Flush();
    [[noreturn]] void WriteFailed();

    TEfileLayout FLayout;
    QString FFileName;
    std::unique_ptr<QSaveFile> FDevice;
    QByteArray FPending; // records not yet handed to the device
    int FLockHandle = -1;
};
