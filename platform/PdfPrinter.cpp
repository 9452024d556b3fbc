#include "platform/PdfPrinter.h"

#include "platform/GroupFiles.h"
#include "platform/RegSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QSet>

#include <stdexcept>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

QString gPdfPrinterPassword;
QSet<QString> gPdfPrinterRunFiles; // written in this run, in absolute form

QString PdfPrinterFlag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A password for changing the file that nobody needs to know: readers only open it.
std::string PdfPrinterOwnerPassword()
{
    QByteArray bytes(24, '\0');
    for (char& c : bytes)
        c = char('A' + QRandomGenerator::system()->bounded(26));
    return bytes.toStdString();
}

} // namespace

TPdfPrinterValues ReadPdfPrinterValues()
{
    const RegSettings driver{PdfPrinterName};
    const QString root;
    TPdfPrinterValues values;
    values.BypassSaveAs = driver.ReadString(root, QStringLiteral("BypassSaveAs"), "0") == u"1";
    values.OutputFile = driver.ReadString(root, QStringLiteral("OutputFile"), QString());
    values.CombinePDFs = driver.ReadInteger(root, QStringLiteral("CombinePDFs"), 0);
    values.AddSecurity = driver.ReadString(root, QStringLiteral("AddSecurity"), "0") == u"1";
    values.Level = driver.ReadString(root, QStringLiteral("Level"), QStringLiteral("1"));
    return values;
}

void WritePdfPrinterValues(const TPdfPrinterValues& values)
{
    RegSettings driver{PdfPrinterName};
    const QString root;
    driver.WriteString(root, QStringLiteral("BypassSaveAs"), PdfPrinterFlag(values.BypassSaveAs));
    driver.WriteString(root, QStringLiteral("OutputFile"), values.OutputFile);
    driver.WriteInteger(root, QStringLiteral("CombinePDFs"), values.CombinePDFs);
    driver.WriteString(root, QStringLiteral("AddSecurity"), PdfPrinterFlag(values.AddSecurity));
    driver.WriteString(root, QStringLiteral("Level"), values.Level);
    driver.WriteString(root, QStringLiteral("UserPassword"), QString());
    driver.Flush();
}

void ResetPdfDriverSettings()
{
    RegSettings driver{PdfPrinterName};
    const QString root;
    driver.WriteString(root, QStringLiteral("BypassSaveAs"), QStringLiteral("0"));
    driver.WriteString(root, QStringLiteral("OutputFile"), QString());
    driver.WriteString(root, QStringLiteral("AddSecurity"), QStringLiteral("0"));
    driver.WriteString(root, QStringLiteral("Level"), QStringLiteral("1"));
    driver.WriteString(root, QStringLiteral("UserPassword"), QString());
    driver.Flush();
}

void SetPdfPrinterUserPassword(const QString& password) { gPdfPrinterPassword = password; }
QString PdfPrinterUserPassword() { return gPdfPrinterPassword; }
void ForgetPdfPrinterRun() { gPdfPrinterRunFiles.clear(); }

bool PrinterCanStart(const QPrinter& printer)
{
    if (printer.printerState() == QPrinter::Active)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty())
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

bool BeginPrinterPainter(QPainter& painter, QPrinter& printer)
{
    return PrinterCanStart(printer) && painter.begin(&printer);
}

bool TPdfPrintJob::Begin(QPrinter& printer, const TPdfFileChooser& chooseFile)
{
    FValues = ReadPdfPrinterValues();
    FError.clear();
    FOutputFile = FValues.BypassSaveAs ? FValues.OutputFile : QString();
    if (!FValues.BypassSaveAs && !(chooseFile && chooseFile(FOutputFile)))
        return false;
    if (FOutputFile.isEmpty())
        return false;
    FOutputFile = QFileInfo(FOutputFile).absoluteFilePath();
    const QString jobFile = FOutputFile + QStringLiteral(".job");
    // A file that cannot be written would fail the job half way: it is tried
    // before the printer is.
    QFile probe(jobFile);
    if (!probe.open(QIODevice::WriteOnly) || !SetGroupMode(probe)) {
        FError = QStringLiteral("The PDF file %1 cannot be written: %2")
                     .arg(QDir::toNativeSeparators(FOutputFile), probe.errorString());
        return false;
    }
    probe.close();
    FJobFile = jobFile;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(FJobFile);
    if (printer.outputFileName() != FJobFile) {
        FError = QStringLiteral("The PDF printer is still busy with an earlier job");
        Discard();
        return false;
    }
    return true;
}

bool TPdfPrintJob::Finish()
{
    if (FJobFile.isEmpty())
        return false;
    const bool combine = FValues.CombinePDFs != 0 && gPdfPrinterRunFiles.contains(FOutputFile)
        && QFile::exists(FOutputFile);
    const QString password = FValues.AddSecurity ? gPdfPrinterPassword : QString();
    const bool ok = WritePdfPages(combine ? FOutputFile : QString(), FJobFile, FOutputFile, password, FError);
    QFile::remove(FJobFile);
    FJobFile.clear();
    if (ok)
        gPdfPrinterRunFiles.insert(FOutputFile);
    return ok;
}

void TPdfPrintJob::Discard()
{
    if (!FJobFile.isEmpty())
        QFile::remove(FJobFile);
    FJobFile.clear();
}

bool WritePdfPages(const QString& base, const QString& addition, const QString& target,
                   const QString& userPassword, QString& error)
{
    const QString temporary = target + QStringLiteral(".tmp");
    try {
        QPDF addedPdf;
        addedPdf.processFile(QFile::encodeName(addition).constData());
        QPDF basePdf;
        QPDF* result = &addedPdf;
        if (!base.isEmpty()) {
            // An earlier protected file of the run opens with the same password.
            basePdf.processFile(QFile::encodeName(base).constData(), userPassword.toUtf8().constData());
            QPDFPageDocumentHelper pages(basePdf);
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(addedPdf).getAllPages())
                pages.addPage(page, false);
            result = &basePdf;
        }
        // The writer keeps the name's pointer and reads it again when it
        // sets up encryption: the bytes live as long as the writer.
        const QByteArray temporaryName = QFile::encodeName(temporary);
        // Made with the group mode first: the writer truncates it and keeps the mode.
        QFile::remove(temporary);
        if (!CreateGroupFile(temporary))
            throw std::runtime_error(QFile::encodeName(QDir::toNativeSeparators(temporary)).toStdString()
                                     + " could not be created");
        QPDFWriter writer(*result, temporaryName.constData());
        if (!userPassword.isEmpty()) {
            const std::string owner = PdfPrinterOwnerPassword();
            writer.setR6EncryptionParameters(userPassword.toUtf8().constData(), owner.c_str(), true, true,
                                             false, false, true, false, qpdf_r3p_full, true);
        }
        writer.write();
    } catch (const std::exception& e) {
        QFile::remove(temporary);
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        error = QStringLiteral("%1 could not be written").arg(QDir::toNativeSeparators(target));
        return false;
    }
    return true;
}
