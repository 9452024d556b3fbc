/*
 * Turns a record's name into a file path and writes the PDF printer's values for the next job.
 * Both setters return at once when the request is off; otherwise they read the current values,
 * change some and write all of them back.
 */
#include "frame/PdfOutput.h"

#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "platform/PdfPrinter.h"

namespace {

bool PdfOutputIsPlainName(const QString& name)
{
    if (name == u"." || name == u".." || !IsValidFileName(name))
        return false;
    // A separator would let a name from record data lead out of the folder.
    for (QChar c : name)
        if (c.unicode() < 32 || c == u'/' || c == u'\\' || c.unicode() == 127)
            return false;
    return true;
}

} // namespace

QString PdfOutputFile(const QString& folder, const QString& name, bool& unusable)
{
    QString trimmed = TrimText(name);
    unusable = !PdfOutputIsPlainName(trimmed);
    if (unusable)
        trimmed = QStringLiteral("UNKNOWN");
    return AddTrailingBackslash(TrimText(folder)) + trimmed + QStringLiteral(".pdf");
}

void SetPdfOutput(const TPdfOutputRequest& request, TPdfJobControl* job)
{
    if (!request.On)
        return;
    TPdfPrinterValues values = ReadPdfPrinterValues();
    bool bypass = false;
    bool unusable = false;
    QString outputFile;
    if (request.PerRecord) {
        outputFile = PdfOutputFile(request.Folder, request.Name, unusable);
        bypass = true; // a blank name is unusable too, so there is always a file
    }
    // The running job ends before the values change, because a job reads them when it starts.
    if (bypass && job && job->Printing())
        job->EndJob();
    values.BypassSaveAs = bypass;
    values.OutputFile = outputFile;
    // An unusable name adds one: Combine with a blank name gives 2, a blank name alone gives 1.
    values.CombinePDFs = (request.Combine ? 1 : 0) + (unusable ? 1 : 0);
    WritePdfPrinterValues(values);
    if (bypass && job)
        job->BeginJob();
}

void SetSecuredPdfOutput(const TSecuredPdfOutputRequest& request)
{
    if (!request.On)
        return;
    TPdfPrinterValues values = ReadPdfPrinterValues();
    bool unusable = false;
    values.BypassSaveAs = true;
    values.OutputFile = PdfOutputFile(request.Folder, request.Name, unusable);
    values.AddSecurity = true;
    values.Level = QStringLiteral("1");
    values.CombinePDFs = 0;
    WritePdfPrinterValues(values);
    SetPdfPrinterUserPassword(request.Password);
}

