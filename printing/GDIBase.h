#pragma once
// The options dialog of printing a form image on the system's printing: two
// designated forms, the target printer, a message line, Print, Cancel and
// Help, and the printing and abort flags of the print routine. Dialogs of a
// form derive from it and add their own choices.
#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class TGDIBaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGDIBaseDlg(QWidget* parent = nullptr);

    // Shows the printer's name, server, location and port.
    void SetPrinterName(const QString& printerName);
    const QString& PrinterName() const { return FPrinterName; }
    void ShowMessage(const QString& text);
    void ClearMessage();
    void UpdatePrintButton();
    void SetPrinting(bool printing);
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }

    // A click on either designated form.
    virtual void chFormClick();
    void bCancelClick();

    QGroupBox* gbPrinterInformation = nullptr;
    QLabel* lbPrinter = nullptr;
    QLabel* lbServer = nullptr;
    QLabel* lbPort = nullptr;
    QLabel* lbLocation = nullptr;
    QGroupBox* gbClientInformation = nullptr;
    QLabel* lbClientID = nullptr;
    QLabel* lbClientName = nullptr;
    QLabel* lbContact = nullptr;
    QLabel* lbTelephone = nullptr;
    QGroupBox* gbFormInfo = nullptr;
    QCheckBox* chForm = nullptr;
    QCheckBox* chInstructions = nullptr;
    QCheckBox* chGeneral = nullptr;
    QLabel* lbMessage = nullptr;
    QPushButton* bPrint = nullptr;
    QPushButton* bCancel = nullptr;
    QPushButton* bHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // Where a deriving dialog adds its own controls, above the messages.
    QWidget* ExtraArea() const { return FExtra; }
    // Whether "General Checkmark area" may be used; never in this dialog.
    virtual bool GeneralCheckEnabled() const { return false; }

private:
    bool FAborted = false;
    bool FPrinting = false;
    QString FPrinterName;
    QWidget* FExtra = nullptr;
};
