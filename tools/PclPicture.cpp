// Pictures of a laser print job for a person to look at, one PNG a page
// (letter at 150 dpi), drawn as the printer would print it with the
// program's soft fonts downloaded.
//
//   fw-pcl-picture <job file> <png prefix>
//
// The job is what a file port captured (the overlay's bytes inline) or a
// stored overlay (".OVR"). Pages go to <prefix>-1.png, <prefix>-2.png ...
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "printing/PelmPrt.h"
#include "tools/PclPainter.h"
#include "tools/PclReader.h"

namespace {

// A stored overlay has every byte but CR and LF shifted, so its PCL does not
// start with ESC while its unshifted bytes do.
QByteArray PclPictureJob(const QByteArray& bytes)
{
    if (!bytes.startsWith('\x1b')) {
        const QByteArray pcl = UnscrambleOverlay(bytes);
        if (pcl.startsWith('\x1b'))
            return pcl;
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fw-pcl-picture <job file> <png prefix>\n");
        return 2;
    }
    QFile job(QString::fromLocal8Bit(argv[1]));
    if (!job.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fw-pcl-picture: cannot read %s: %s\n", argv[1], qPrintable(job.errorString()));
        return 1;
    }
    QFile fonts(SoftFontResource());
    if (!fonts.open(QIODevice::ReadOnly))
        std::fprintf(stderr, "fw-pcl-picture: the soft fonts are missing; their text is not drawn\n");
    QStringList warnings;
    const QList<TPclPage> pages = ReadPclPages(PclPictureJob(job.readAll()), fonts.readAll(), &warnings);
    for (const QString& warning : warnings)
        std::fprintf(stderr, "fw-pcl-picture: %s\n", qPrintable(warning));
    if (pages.isEmpty()) {
        std::fprintf(stderr, "fw-pcl-picture: %s prints no page\n", argv[1]);
        return 1;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    for (int page = 0; page < pages.size(); ++page) {
        const QString file = QStringLiteral("%1-%2.png").arg(prefix).arg(page + 1);
        if (!PaintPclPage(pages[page]).save(file, "PNG")) {
            std::fprintf(stderr, "fw-pcl-picture: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
