// Stores a plain PCL page as a laser overlay (".OVR").
//
//   fw-pack-overlay <source.pcl> <target.OVR> [<source.pcl> <target.OVR>]...
#include <QFile>
#include <QSaveFile>

#include <cstdio>

#include "printing/PelmPrt.h"

namespace {

// Packs one file and returns the exit status for main: 0 when stored, 1 after a message.
int PackOverlayFile(const char* sourcePath, const char* targetPath)
{
    QFile source(QString::fromLocal8Bit(sourcePath));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fw-pack-overlay: cannot read %s\n", sourcePath);
        return 1;
    }
    // Failure is told by this text, not by the returned bytes, so it is checked before the target
    // is opened.
    QString error;
    const QByteArray stored = PackOverlay(source.readAll(), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "fw-pack-overlay: %s: %s\n", sourcePath, qPrintable(error));
        return 1;
    }
    QSaveFile target(QString::fromLocal8Bit(targetPath));
    if (!target.open(QIODevice::WriteOnly) || target.write(stored) != stored.size() || !target.commit()) {
        std::fprintf(stderr, "fw-pack-overlay: cannot write %s\n", targetPath);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The program name plus whole pairs makes argc odd: 5 means two pairs.
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: fw-pack-overlay <source.pcl> <target.OVR> [<source.pcl> <target.OVR>]...\n");
        return 2;
    }
    // Stops at the first pair that fails; targets of earlier pairs are already written and stay.
    for (int i = 1; i < argc; i += 2) {
        const int status = PackOverlayFile(argv[i], argv[i + 1]);
        if (status != 0)
            return status;
    }
    return 0;
}
