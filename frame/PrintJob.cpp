/*
 * Runs one print job at a time through a painter, whose active state is what Printing reports. On
 * the PDF printer a second object decides whether the job may start and finishes or discards its
 * file.
 */
#include "frame/PrintJob.h"

#include "foundation/PelmMessages.h"
#include "foundation/PelmSystem.h"
#include "foundation/PrinterSetupDialog.h"
#include "platform/PdfPrinter.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

TPrintJob::TPrintJob(QPrinter& printer) : FPrinter(printer) {}

TPrintJob::~TPrintJob()
{
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPdfJob.reset();
}

bool TPrintJob::Printing() const { return FPainter && FPainter->isActive(); }

void TPrintJob::BeginJob()
{
    if (Printing())
        return;
    // The PDF job comes before the painter, so a refusal leaves no painter and Printing stays
    // false.
    if (ProgramPrinterIsPdf()) {
        FPdfJob = std::make_unique<TPdfPrintJob>();
        const bool started = BeginPdfJob(*FPdfJob, FPrinter);
        if (!started) {
            FPdfJob.reset();
            return;
        }
    }
    FPainter = std::make_unique<QPainter>();
    if (!BeginPrinterPainter(*FPainter, FPrinter)) {
        FPainter.reset();
        if (FPdfJob)
            FPdfJob->Discard();
        FPdfJob.reset();
        ErrorAbort(QStringLiteral("The printer could not start the job"));
    }
}

void TPrintJob::EndJob()
{
    if (!FPainter)
        return;
    FPainter->end();
    FPainter.reset();
    if (!FPdfJob)
        return;
    // The member is emptied first, so a failed Finish leaves no old PDF job behind.
    const std::unique_ptr<TPdfPrintJob> job = std::move(FPdfJob);
    if (!job->Finish())
        ErrorAbort(job->Error());
}

void TPrintJob::AbortJob()
{
    if (!FPainter)
        return;
    // The abort must precede the painter's end, which would otherwise complete the job.
    if (!FPdfJob)
        FPrinter.abort();
    FPainter->end();
    FPainter.reset();
    if (FPdfJob)
        FPdfJob->Discard();
    FPdfJob.reset();
}

void TPrintJob::NewPage()
{
    if (Printing())
        FPrinter.newPage();
}

QRect TPrintJob::ClipRect() const { return QRect(0, 0, FPrinter.width(), FPrinter.height()); }
