#pragma once
// "Print Setup": the printer of the next job, chosen from the printers the
// program offers (the print system's and the PDF printer), so a print run can
// go to a PDF file on any machine.
#include <QDialog>

class QComboBox;
class QPrinter;
class TPdfPrintJob;
class QPushButton;

class TPrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPrinterSetupDialog(QWidget* parent = nullptr);

    // The printer shown first: the program printer's, else the default one.
    void SelectPrinter(const QString& printerName);
    QString SelectedPrinter() const;

    QComboBox* cbPrinter;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Runs the dialog; on OK the chosen printer becomes the program printer.
// False when it was cancelled.
bool RunPrinterSetup(QWidget* parent = nullptr);
// The print dialog on a printer, titled with the caption, run through the
// prompter; false when cancelled, else the printer is set up as chosen.
bool AskPrintSetup(QPrinter& printer, const QString& caption);
// The PDF printer's question for the file of a job, when its settings leave
// the name to the user; false when the user cancelled. It opens in the PDF
// output folder of the settings.
bool AskPdfOutputFile(QString& fileName, QWidget* owner = nullptr);
// The PDF output folder, pointed at by the settings owner (nullptr: none).
extern const QString* PdfOutputFolderSetting;
// Begins a job on the PDF printer, asking for the file as the settings say
// (the question belongs to `owner` when given): false when the user
// cancelled; a file that cannot be written ends the command with the reason.
bool BeginPdfJob(TPdfPrintJob& job, QPrinter& printer, QWidget* owner = nullptr);
