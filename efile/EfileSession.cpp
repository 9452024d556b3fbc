#include "efile/EfileSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "efile/EfileDirectWrite.h"
#include "foundation/PelmMessages.h"
#include "platform/GroupFiles.h"

namespace {

constexpr qint64 kSessionChunkRecords = 4096;
// Records are gathered and written a mebibyte at a time: one write call per
// record costs more than building it.
constexpr qsizetype kSessionWriteBytes = 1 << 20;
// The disk is started on the written file a few tens of mebibytes at a time:
// a start per mebibyte cost more calls and smaller writes for the same wait.
constexpr qint64 kSessionStartBytes = qint64(32) << 20;
const QByteArray kSessionUndoMark = QByteArrayLiteral("FWUNDO1 ");
constexpr int kSessionSizeDigits = 20;

// The files beside the file live under hidden names: the commit of a new
// file replaces the file itself, so a lock on the file would not outlive the
// rename.
QString SessionSidecar(const QString& fileName, const char* suffix)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(suffix);
}
QString SessionLockName(const QString& fileName) { return SessionSidecar(fileName, ".lock"); }
QString SessionUndoName(const QString& fileName) { return SessionSidecar(fileName, ".undo"); }

int SessionTakeLock(const QString& fileName)
{
    // The stations of the group take the same lock.
    const int handle = OpenGroupFile(SessionLockName(fileName), O_RDWR);
    if (handle < 0)
        return -1;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

void SessionReleaseLock(int handle)
{
    ::flock(handle, LOCK_UN);
    ::close(handle);
}

// A renamed or removed name is kept only once its folder is on the disk.
bool SessionSyncFolder(const QString& fileName)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    return synced;
}

bool SessionWriteAll(int handle, const QByteArray& bytes, qint64 offset)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(handle, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The undo record is on the disk, its name too, before the file changes. A
// record cut short can only be one whose writing the file did not wait for.
bool SessionWriteUndo(const QString& fileName, qint64 oldSize, const QByteArray& header, const QByteArray& trailer)
{
    const QString undoName = SessionUndoName(fileName);
    const QByteArray bytes = kSessionUndoMark + QByteArray::number(oldSize).rightJustified(kSessionSizeDigits, '0')
                             + header + trailer;
    const int handle = OpenGroupFile(undoName, O_WRONLY | O_TRUNC);
    if (handle < 0)
        return false;
    const bool written = SessionWriteAll(handle, bytes, 0) && ::fsync(handle) == 0;
    ::close(handle);
    if (!written || !SessionSyncFolder(fileName)) {
        QFile::remove(undoName);
        return false;
    }
    return true;
}

// Puts back the file an unfinished append started from: its header, its old
// trailer and its old size. True when there was nothing to undo or it is undone.
bool SessionUndo(const QString& fileName, const TEfileLayout& layout)
{
    const int recordLength = layout.RecordLength;
    const int trailerLength = layout.Trailer();
    const QString undoName = SessionUndoName(fileName);
    if (!QFileInfo::exists(undoName))
        return true;
    QFile undo(undoName);
    if (!undo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = undo.readAll();
    undo.close();
    const qsizetype head = kSessionUndoMark.size() + kSessionSizeDigits;
    bool ok = bytes.size() == head + recordLength + trailerLength && bytes.startsWith(kSessionUndoMark);
    const qint64 oldSize = ok ? bytes.mid(kSessionUndoMark.size(), kSessionSizeDigits).toLongLong(&ok) : 0;
    if (!ok || oldSize < recordLength + trailerLength)
        return QFile::remove(undoName); // cut short: the file was not touched yet
    const int handle = ::open(QFile::encodeName(fileName).constData(), O_RDWR | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool restored = SessionWriteAll(handle, bytes.mid(head, recordLength), 0)
                          && SessionWriteAll(handle, bytes.mid(head + recordLength, trailerLength), oldSize - trailerLength)
                          && ::ftruncate(handle, off_t(oldSize)) == 0 && ::fsync(handle) == 0;
    ::close(handle);
    return restored && QFile::remove(undoName) && SessionSyncFolder(fileName);
}

} // namespace

TEfileSession::TDeviceFactory& TEfileSession::DeviceFactory()
{
    static TDeviceFactory factory;
    return factory;
}

TEfileSession::TEfileSession(const TEfileLayout& layout) : FLayout(layout) {}

TEfileSession::~TEfileSession()
{
    try {
        Discard();
    } catch (...) {
        // The undo record stays; the next program to open the file undoes the run.
    }
    Unlock();
}

bool TEfileSession::Lock(const QString& fileName)
{
    Unlock();
    FFileName = fileName;
    FLockHandle = SessionTakeLock(fileName);
    if (FLockHandle < 0)
        return false;
    if (!SessionUndo(fileName, FLayout)) {
        Unlock();
        ErrorAbort(QStringLiteral("Failed to write to ") + fileName);
    }
    return true;
}

void TEfileSession::Unlock()
{
    if (FLockHandle < 0)
        return;
    SessionReleaseLock(FLockHandle);
    FLockHandle = -1;
}

bool TEfileSession::Settle(const QString& fileName, const TEfileLayout& layout)
{
    if (!QFileInfo::exists(SessionUndoName(fileName)))
        return true;
    const int handle = SessionTakeLock(fileName);
    if (handle < 0)
        return false;
    const bool undone = SessionUndo(fileName, layout);
    SessionReleaseLock(handle);
    return undone;
}

QString TEfileSession::InUseText(const QString& fileName)
{
    return fileName + QStringLiteral("\r\n\r\nis being written by an e-file run that has not ended."
                                     " Try again when it has ended.");
}

qint64 TEfileSession::ExistingSize(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && info.isFile() ? info.size() : 0;
}

bool TEfileSession::IsSound(const QString& fileName) const
{
    const qint64 size = ExistingSize(fileName);
    const int trailer = FLayout.Trailer();
    if (size < FLayout.MinimumSize || size < trailer || (size - trailer) % FLayout.RecordLength != 0)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const auto begins = [&file](qint64 at, const char* type) {
        const QByteArray wanted(type);
        return file.seek(at) && file.read(wanted.size()) == wanted;
    };
    return begins(size - trailer, FLayout.LastType) && (!FLayout.FirstType || begins(0, FLayout.FirstType));
}

void TEfileSession::ForEachRecord(const QString& fileName,
                                  const std::function<void(const QByteArray& record)>& each) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        ErrorAbort(QStringLiteral("Cannot open ") + fileName);
    const qint64 length = FLayout.RecordLength;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(length * kSessionChunkRecords);
        if (chunk.isEmpty())
            ErrorAbort(QStringLiteral("Cannot read ") + fileName);
        qint64 at = 0;
        for (; at + length <= chunk.size(); at += length)
            each(QByteArray::fromRawData(chunk.constData() + at, length));
        // A trailer without its line end is shorter than a record.
        if (chunk.size() - at == FLayout.Trailer() && file.atEnd())
            each(QByteArray::fromRawData(chunk.constData() + at, chunk.size() - at));
    }
}

void TEfileSession::Begin(bool append)
{
    Discard();
    const TDeviceFactory& factory = DeviceFactory();
    if (factory)
        FDevice = factory(FFileName, append);
    else if (append)
        FDevice = std::make_unique<QFile>(FFileName);
    else
        FDevice = std::make_unique<QSaveFile>(FFileName);
    if (append) {
        BeginAppend();
        return;
    }
    if (!FDevice->open(QIODevice::WriteOnly) || !SetGroupMode(*FDevice))
        WriteFailed();
    FUnstarted = 0;
    // Only the session's own file: a device handed in writes through itself.
    if (!factory)
        FDirect = TEfileDirectWrite::Start(FDevice->handle());
}

// Keeps what the run rewrites in the undo record, then stands on the old trailer.
void TEfileSession::BeginAppend()
{
    if (!FDevice->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        WriteFailed();
    const qint64 length = FLayout.RecordLength;
    const qint64 trailerLength = FLayout.Trailer();
    const qint64 size = FDevice->size();
    QByteArray header, trailer;
    if (size >= length + trailerLength && FDevice->seek(0))
        header = FDevice->read(length);
    if (size >= length + trailerLength && FDevice->seek(size - trailerLength))
        trailer = FDevice->read(trailerLength);
    if (header.size() != length || trailer.size() != trailerLength
        || !SessionWriteUndo(FFileName, size, header, trailer))
        WriteFailed();
    FAppending = true;
    if (!FDevice->seek(size - trailerLength))
        WriteFailed();
    FUnstarted = size - trailerLength;
}

void TEfileSession::Write(const QByteArray& record)
{
    if (!FDevice)
        return;
    if (FDirect) {
        if (!FDirect->Append(record.constData(), size_t(record.size())))
            WriteFailed();
        return;
    }
    const size_t length = size_t(record.size());
    if (FPending.size() < FPendingSize + length)
        FPending.resize(std::max(FPendingSize + length, size_t(kSessionWriteBytes) + size_t(FLayout.RecordLength)));
    std::memcpy(FPending.data() + FPendingSize, record.constData(), length);
    FPendingSize += length;
    if (FPendingSize >= size_t(kSessionWriteBytes))
        Flush();
}

void TEfileSession::EndDirect()
{
    if (!FDirect)
        return;
    const bool written = FDirect->Finish();
    const qint64 end = FDirect->End();
    FDirect.reset();
    if (!written || !FDevice->seek(end))
        WriteFailed();
}

void TEfileSession::Flush()
{
    if (FPendingSize == 0)
        return;
    if (FDevice->write(FPending.data(), qint64(FPendingSize)) != qint64(FPendingSize) || !FDevice->flush())
        WriteFailed();
    FPendingSize = 0;
    StartDisk();
}

// The disk starts on each stretch while the next is built, so the sync that
// completes the run waits for the last one only. A hint: its failure leaves
// the work to that sync.
void TEfileSession::StartDisk()
{
    const qint64 end = FDevice->pos();
    if (end - FUnstarted < kSessionStartBytes)
        return;
    ::sync_file_range(FDevice->handle(), off_t(FUnstarted), off_t(end - FUnstarted), SYNC_FILE_RANGE_WRITE);
    FUnstarted = end;
}

void TEfileSession::Rewrite(qint64 recordIndex, const QByteArray& record)
{
    if (!FDevice)
        return;
    EndDirect();
    Flush();
    const qint64 end = FDevice->pos();
    if (!FDevice->seek(recordIndex * FLayout.RecordLength) || FDevice->write(record) != record.size()
        || !FDevice->seek(end))
        WriteFailed();
}

void TEfileSession::Commit()
{
    if (!FDevice)
        return;
    EndDirect();
    Flush();
    if (FAppending) {
        // The run is the file once it is on the disk and its undo record is gone.
        if (!FDevice->flush() || ::fsync(FDevice->handle()) != 0)
            WriteFailed();
        FDevice->close();
        FDevice.reset();
        if (!QFile::remove(SessionUndoName(FFileName)))
            WriteFailed();
        FAppending = false;
        return;
    }
    const bool committed = static_cast<QSaveFile&>(*FDevice).commit();
    FDevice.reset();
    if (!committed)
        ErrorAbort(QStringLiteral("Failed to write to ") + FFileName);
}

void TEfileSession::Discard()
{
    FDirect.reset(); // its thread is done with the file before the file goes
    FPendingSize = 0;
    if (!FDevice && !FAppending)
        return;
    if (!FAppending) {
        static_cast<QSaveFile&>(*FDevice).cancelWriting();
        FDevice.reset(); // removes the temporary file
        return;
    }
    if (FDevice)
        FDevice->close();
    FDevice.reset();
    FAppending = false;
    if (!SessionUndo(FFileName, FLayout))
        ErrorAbort(QStringLiteral("Failed to write to ") + FFileName);
}

void TEfileSession::WriteFailed()
{
    Discard();
    ErrorAbort(QStringLiteral("Failed to write to ") + FFileName);
}
