// Printing speed on blank paper: 1,000 returns of 1099-MISC and of 1099-INT,
// copy B, drawn from the packed form images with every token filled and
// written to a PDF file at 600 dpi; prints pages per second of each.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "forms/int/fmINT.h"
#include "forms/misc/fmMISC.h"
#include "frame/GridPrinter.h"
#include "platform/Table.h"
#include "tools/SampleReturns.h"

namespace {

// Each form is timed on its own: sample returns and the form image are prepared first, then a
// table walk draws every return into one PDF while the clock runs. The slot counter places returns
// down the sheet and decides when a new page starts.
constexpr int kReturns = 1000;
constexpr int kBenchDpi = 600;

void BenchCopyB(const QString& imageFile, const TFormDescription& form, const QString& image, const QString& pdf)
{
    TSampleReturns samples(form, kReturns);
    const QByteArray svg = TSampleReturns::LoadImage(imageFile, image);
    QPdfWriter writer(pdf);
    writer.setResolution(kBenchDpi);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // Zero margins make width() and height() below cover the whole sheet, 5100 by 6600 pixels for
    // Letter at 600 dpi, so the clip rectangle cuts nothing off.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QElapsedTimer timer;
    timer.start();
    QPainter page(&writer);
    TGridPrinter grid;
    grid.SetPixelsPerInchX(kBenchDpi);
    grid.SetPixelsPerInchY(kBenchDpi);
    grid.SetClipRect(QRect(0, 0, writer.width(), writer.height()));
    const int slotCount = form.Printing.SlotsPerPage;
    int slot = 0, pages = 1, printed = 0;
    for (samples.Table().First(); !samples.Table().Eof(); samples.Table().Next(), ++printed) {
        // The writer already starts on a first page, so a break comes only before a return that
        // needs one; this leaves no blank page at either end.
        if (slot == 0 && printed > 0) {
            writer.newPage();
            ++pages;
        }
        // The last argument is the slot's offset down the 11-inch sheet: with two slots, 0 and
        // then 5.5.
        samples.PlayImage(page, grid, svg, form.Printing.First, 11.0 / slotCount * slot);
        slot = (slot + 1) % slotCount;
    }
    // Ending the painter finishes the PDF, so that work is counted in the time.
    page.end();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-10s %d returns, %d pages in %.2f s: %.1f pages/s\n", qPrintable(image), kReturns, pages, seconds,
                pages / seconds);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString imageFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(FW_FORM_IMAGE_FILE);
    QTemporaryDir dir;
    BenchCopyB(imageFile, MiscDescription(), QStringLiteral("MISB"), dir.filePath(QStringLiteral("misb.pdf")));
    BenchCopyB(imageFile, IntDescription(), QStringLiteral("INTB"), dir.filePath(QStringLiteral("intb.pdf")));
    return 0;
}
