// Stores a plain PCL page as a laser overlay (".OVR").
//
//   fw-pack-overlay <source.pcl> <target.OVR>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

#include "printing/PelmPrt.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fw-pack-overlay <source.pcl> <target.OVR>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fw-pack-overlay: cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const QByteArray stored = PackOverlay(source.readAll(), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "fw-pack-overlay: %s\n", qPrintable(error));
        return 1;
    }
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly) || target.write(stored) != stored.size() || !target.commit()) {
        std::fprintf(stderr, "fw-pack-overlay: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
