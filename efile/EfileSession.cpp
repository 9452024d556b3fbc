#include "efile/EfileSession.h"

#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "foundation/PelmMessages.h"

namespace {

constexpr qint64 kSessionChunkRecords = 4096;
// Records are gathered and written a mebibyte at a time: one write call per
// record costs more than building it.
constexpr qsizetype kSessionWriteBytes = 1 << 20;

// The lock lives beside the file under a hidden name: the commit replaces
// the file itself, so a lock on the file would not outlive the rename.
QString SessionLockName(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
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
    Discard();
    Unlock();
}

bool TEfileSession::Lock(const QString& fileName)
{
    Unlock();
    FFileName = fileName;
    const QByteArray lockName = QFile::encodeName(SessionLockName(fileName));
    const int handle = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (handle < 0)
        return false;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        ::close(handle);
        return false;
    }
    FLockHandle = handle;
    return true;
}

void TEfileSession::Unlock()
{
    if (FLockHandle < 0)
        return;
    ::flock(FLockHandle, LOCK_UN);
    ::close(FLockHandle);
    FLockHandle = -1;
}

qint64 TEfileSession::ExistingSize(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && info.isFile() ? info.size() : 0;
}

bool TEfileSession::IsSound(const QString& fileName) const
{
    const qint64 size = ExistingSize(fileName);
    if (size < FLayout.MinimumSize || size % FLayout.RecordLength != 0)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(size - FLayout.RecordLength))
        return false;
    char type = 0;
    return file.getChar(&type) && type == FLayout.LastType;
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
        for (qint64 at = 0; at + length <= chunk.size(); at += length)
            each(QByteArray::fromRawData(chunk.constData() + at, length));
    }
}

void TEfileSession::Begin(bool append)
{
    Discard();
    const TDeviceFactory& factory = DeviceFactory();
    FDevice = factory ? factory(FFileName) : std::make_unique<QSaveFile>(FFileName);
    if (!FDevice->open(QIODevice::WriteOnly))
        WriteFailed();
    if (!append)
        return;
    QFile old(FFileName);
    if (!old.open(QIODevice::ReadOnly))
        WriteFailed();
    qint64 left = old.size() - FLayout.RecordLength; // the trailer is replaced
    while (left > 0) {
        const QByteArray chunk = old.read(qMin<qint64>(left, FLayout.RecordLength * kSessionChunkRecords));
        if (chunk.isEmpty() || FDevice->write(chunk) != chunk.size())
            WriteFailed();
        left -= chunk.size();
    }
}

void TEfileSession::Write(const QByteArray& record)
{
    if (!FDevice)
        return;
    FPending.append(record);
    if (FPending.size() >= kSessionWriteBytes)
        Flush();
}

void TEfileSession::Flush()
{
    if (FPending.isEmpty())
        return;
    if (FDevice->write(FPending.constData(), FPending.size()) != FPending.size())
        WriteFailed();
    FPending.resize(0); // keeps its capacity
}

void TEfileSession::Rewrite(qint64 recordIndex, const QByteArray& record)
{
    if (!FDevice)
        return;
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
    Flush();
    const bool committed = FDevice->commit();
    FDevice.reset();
    if (!committed)
        ErrorAbort(QStringLiteral("Failed to write to ") + FFileName);
}

void TEfileSession::Discard()
{
    FPending.clear();
    if (!FDevice)
        return;
    FDevice->cancelWriting();
    FDevice.reset(); // removes the temporary file
}

void TEfileSession::WriteFailed()
{
    Discard();
    ErrorAbort(QStringLiteral("Failed to write to ") + FFileName);
}
