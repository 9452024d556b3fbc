/*
 * Creates and opens files and folders and sets the mode of those it makes with a separate chmod
 * call, since the umask can take bits away from the mode given at creation.
 */
#include "platform/GroupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenGroupFile(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL tells a file made here from one already there, whose mode stays as it is.
    const int handle = ::open(name.constData(), flags | O_CREAT | O_EXCL | O_CLOEXEC, GroupFileMode);
    if (handle >= 0) {
        if (::fchmod(handle, GroupFileMode) != 0) {
            // close may change errno, which the caller reads.
            const int cause = errno;
            ::close(handle);
            errno = cause;
            return -1;
        }
        return handle;
    }
    if (errno != EEXIST)
        return -1;
    return ::open(name.constData(), (flags & ~O_EXCL) | O_CLOEXEC);
}

bool CreateGroupFile(const QString& path)
{
    const int handle = OpenGroupFile(path, O_WRONLY);
    if (handle < 0)
        return false;
    ::close(handle);
    return true;
}

// A device or pipe written to keeps its own mode.
bool SetGroupMode(int handle)
{
    struct stat status {};
    if (handle < 0 || ::fstat(handle, &status) != 0)
        return false;
    return !S_ISREG(status.st_mode) || ::fchmod(handle, GroupFileMode) == 0;
}

bool SetGroupMode(QFileDevice& file) { return SetGroupMode(file.handle()); }

bool SetGroupFileMode(const QString& path)
{
    return ::chmod(QFile::encodeName(path).constData(), GroupFileMode) == 0;
}

bool MakeGroupFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).path();
    // The root is its own parent, which ends the recursion.
    if (parent != absolute && !MakeGroupFolder(parent))
        return false;
    const QByteArray name = QFile::encodeName(absolute);
    // Another process may have made the folder since the check above; that counts as success, and
    // its mode is left alone.
    if (::mkdir(name.constData(), GroupFolderMode) != 0)
        return errno == EEXIST && QFileInfo(absolute).isDir();
    return ::chmod(name.constData(), GroupFolderMode) == 0;
}
