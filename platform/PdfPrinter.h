#pragma once
// The PDF printer: one entry of the printer list that writes each print job
// to a PDF file, steered by the values under its own settings key as the
// PDF printer driver of the print runs was: where the file goes, whether it
// asks, whether jobs of the run add up in one file, and whether the file is
// protected. The open password is only ever held in memory.
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

// Its name in the printer list and its settings key.
inline const QString PdfPrinterName = QStringLiteral("DAZOVIR");

struct TPdfPrinterValues {
    bool BypassSaveAs = false; // "1": write OutputFile without asking
    QString OutputFile;
    int CombinePDFs = 0;       // not 0: add the job to the file of that name written earlier in the run
    bool AddSecurity = false;  // "1": protect the file with the user password
    QString Level = QStringLiteral("1");
};

TPdfPrinterValues ReadPdfPrinterValues();
// "UserPassword" is written empty whatever was there: the password never rests on disk.
void WritePdfPrinterValues(const TPdfPrinterValues& values);
// The values back to their defaults when the program ends; CombinePDFs stays as it is.
void ResetPdfDriverSettings();
void SetPdfPrinterUserPassword(const QString& password);
QString PdfPrinterUserPassword();
// Forgets the files written in this run, so none is added to any more.
void ForgetPdfPrinterRun();

// Whether a job can start on the printer: a file, or a queue the print system
// has. A job begun on a queue it has not leaves the printer active for good,
// refusing every later job and every change of its file, the PDF printer's too.
bool PrinterCanStart(const QPrinter& printer);
// The one way a print job begins its painter on a printer: false, and the
// printer as usable as before, when the job cannot start.
bool BeginPrinterPainter(QPainter& painter, QPrinter& printer);

// Asks for the file when the values do not bypass the question; false: cancelled.
using TPdfFileChooser = std::function<bool(QString& fileName)>;

// One job on the PDF printer: the pages go to a file of their own first and
// reach the output file, combined or protected as the values say, when the
// job finishes.
class TPdfPrintJob {
public:
    // Reads the values and points the printer at the job's file; false when
    // the user cancelled the file question, or (Error() says why) when the
    // file cannot be written. Nothing is written then.
    bool Begin(QPrinter& printer, const TPdfFileChooser& chooseFile);
    // After the painter ended: false (Error() says why) when the file could not be made.
    bool Finish();
    // After the painter ended: the job's pages are thrown away, no file is made.
    void Discard();
    const QString& OutputFile() const { return FOutputFile; }
    const QString& Error() const { return FError; }

private:
    TPdfPrinterValues FValues;
    QString FOutputFile;
    QString FJobFile;
    QString FError;
};

// Pages of `addition` after those of `base`, written to `target`; an open
// password protects the result when one is given. False with the reason in error.
bool WritePdfPages(const QString& base, const QString& addition, const QString& target,
                   const QString& userPassword, QString& error);
