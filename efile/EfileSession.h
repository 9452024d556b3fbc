#pragma once
// One run of an e-file writer on its file. A new file is written to a
// temporary file in the same folder that replaces it when the run commits,
// its records written past the page cache where the file system allows it.
// An append writes in place over the old trailer record, so that it costs
// what it adds: before the first change an undo record beside the file keeps
// the old size and the records the run rewrites (the header and the old
// trailer). A run that fails or is cancelled is undone at once; one that was
// killed is undone by the next program that opens the file (Lock, Settle).
// A lock beside the file keeps a second writer out for the run.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFileDevice;
class TEfileDirectWrite;

struct TEfileLayout {
    int RecordLength = 750;          // with its line end
    int MinimumSize = 3000;          // a smaller existing file is corrupt
    const char* FirstType = nullptr; // the header record's type, when a sound file must begin with it
    const char* LastType = "F";      // the trailer's type; an appended run replaces the trailer
    int TrailerLength = 0;           // the trailer's bytes when it has no line end; 0: RecordLength

    int Trailer() const { return TrailerLength > 0 ? TrailerLength : RecordLength; }
};

class TEfileSession {
public:
    // Makes the device of a run: the temporary file of a new file (a
    // QSaveFile), or the file itself when appending (a QFile). Tests hand in
    // a device that fails.
    using TDeviceFactory = std::function<std::unique_ptr<QFileDevice>(const QString& fileName, bool append)>;
    static TDeviceFactory& DeviceFactory();

    explicit TEfileSession(const TEfileLayout& layout);
    ~TEfileSession(); // discards an uncommitted run and releases the lock
    TEfileSession(const TEfileSession&) = delete;
    TEfileSession& operator=(const TEfileSession&) = delete;

    // Takes the writer's lock of the file and undoes a run that was killed;
    // false when another writer holds it or the lock cannot be made.
    bool Lock(const QString& fileName);
    void Unlock();
    const QString& FileName() const { return FFileName; }
    const TEfileLayout& Layout() const { return FLayout; }

    // For a reader: undoes a run that was killed before the file is read.
    // False while a run of another writer is changing the file.
    static bool Settle(const QString& fileName, const TEfileLayout& layout = {});
    // What a reader says when Settle is false.
    static QString InUseText(const QString& fileName);

    // The size of the existing file; 0 when there is none.
    static qint64 ExistingSize(const QString& fileName);
    // True when the size is a whole number of records and the trailer, at
    // least the minimum, the last record is the trailer and, where the layout
    // names one, the first is the header.
    bool IsSound(const QString& fileName) const;
    // The existing file's records in order, the trailer last; ends the
    // command with an error box when it cannot be read.
    void ForEachRecord(const QString& fileName, const std::function<void(const QByteArray& record)>& each) const;

    // Starts the run: a new file, or the existing one from its trailer on.
    // A write that fails ends the command with "Failed to write to" the file.
    void Begin(bool append);
    bool Active() const { return FDevice != nullptr; }
    void Write(const QByteArray& record);
    // Writes a record again at a record offset of the file (the header).
    void Rewrite(qint64 recordIndex, const QByteArray& record);
    // Makes the run the file.
    void Commit();
    // Drops the run; the file is as it was.
    void Discard();

private:
    void BeginAppend();
    // Leaves direct writes for ordinary ones, the file position at their end.
    void EndDirect();
    void Flush();
    // Starts the disk on what was written since it last started, once that is long enough.
    void StartDisk();
    [[noreturn]] void WriteFailed();

    TEfileLayout FLayout;
    QString FFileName;
    std::unique_ptr<QFileDevice> FDevice;
    bool FAppending = false;
    // Records not yet handed to the device, gathered in a buffer that is
    // allocated once: growing it again after every write cost a copy of it.
    std::vector<char> FPending;
    size_t FPendingSize = 0;
    qint64 FUnstarted = 0; // where the written bytes the disk was not started on begin
    int FLockHandle = -1;
    // A new file's records on their way past the page cache; null for an append.
    std::unique_ptr<TEfileDirectWrite> FDirect;
};
