#pragma once
// One print job on the program printer, with the painter the grid printer,
// Form 1096 and the form images draw with. On the PDF printer the job's file
// is chosen when it begins and made (combined, protected) when it ends.
#include <QRect>
#include <memory>

#include "frame/PdfOutput.h"

class QPainter;
class QPrinter;
class TPdfPrintJob;

class TPrintJob : public TPdfJobControl {
public:
    explicit TPrintJob(QPrinter& printer);
    ~TPrintJob() override;

    bool Printing() const override;
    // Cancelled file question on the PDF printer: no job, nothing written.
    void BeginJob() override;
    // A PDF file that cannot be made ends the command with the reason.
    void EndJob() override;
    void NewPage();
    // Ends the job keeping nothing of it: no PDF file; the print system is
    // asked to drop what it was sent.
    void AbortJob();

    QPainter* Painter() const { return FPainter.get(); }
    // The printable area in the painter's coordinates.
    QRect ClipRect() const;
    QPrinter& Printer() const { return FPrinter; }

private:
    QPrinter& FPrinter;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TPdfPrintJob> FPdfJob;
};
