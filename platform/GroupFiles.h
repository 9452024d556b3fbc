#pragma once
// Files that hold returns or their copies (data files, backups, e-files,
// PDFs, exports) are read and written by their owner and the owner's group,
// the stations of one office, and by no other user of the machine. The
// modes are set, not left to the umask, which may give others more.
#include <QString>

class QFileDevice;

inline constexpr unsigned GroupFileMode = 0660;
inline constexpr unsigned GroupFolderMode = 0770;

// Opens the file with flags (O_RDWR, O_WRONLY, O_TRUNC ...), creating it
// with the group mode when it is missing; -1 with errno set on failure.
int OpenGroupFile(const QString& path, int flags);
// Creates an empty file with the group mode unless one exists; false when it cannot.
bool CreateGroupFile(const QString& path);
// Gives an open file (or the temporary file of a QSaveFile) the group mode;
// a device keeps its own.
bool SetGroupMode(QFileDevice& file);
bool SetGroupMode(int handle);
// Gives the named file the group mode.
bool SetGroupFileMode(const QString& path);
// Makes the folder and its missing parents; each folder made here gets the group folder mode.
bool MakeGroupFolder(const QString& path);
