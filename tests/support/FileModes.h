#pragma once
// The mode bits of a file as the system keeps them, and a umask that lets
// every right through for the length of a test, so that a file made with
// the default rights would show them.
#include <QFile>
#include <QString>

#include <sys/stat.h>

inline unsigned FileModeOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 07777; // none such
    return unsigned(status.st_mode) & 07777;
}

class TScopedUmask {
public:
    explicit TScopedUmask(mode_t mask = 0) : FOld(::umask(mask)) {}
    ~TScopedUmask() { ::umask(FOld); }
    TScopedUmask(const TScopedUmask&) = delete;
    TScopedUmask& operator=(const TScopedUmask&) = delete;

private:
    mode_t FOld;
};
