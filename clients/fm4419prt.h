#pragma once
// Form 4419, the application for a Transmitter Control Code, and its general
// instructions, printed on blank paper from their form images and filled
// from the transmitter row.
#include <QString>
#include <stdexcept>

#include "printing/GDIBase.h"

class QLabel;
class QLineEdit;
class QPrinter;
class QSpinBox;

// What the form is filled with, as stored (the printing upper-cases).
struct TForm4419Values {
    QString Name1, Name2, Address, City, State, ZipCode;
    QString Contact, Title, Email, Telephone;
    QString Tin; // formatted as an EIN, or raw with the dashes suppressed
    QString Year;
    bool IncludeTransmitter = true;
};

// The text printed for a text of the image that starts with "~".
QString Form4419TokenText(const QString& token, const TForm4419Values& values);

class Tfm4419Options : public TGDIBaseDlg {
    Q_OBJECT
public:
    explicit Tfm4419Options(QWidget* parent = nullptr);

    void chFormClick() override;

    QSpinBox* spReportingYear = nullptr;
    QLineEdit* edTitle = nullptr;
    QLabel* RzPanel1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool GeneralCheckEnabled() const override;
};

// Plays the chosen images to the printer: the form at 0.5 inch from the
// paper's corner, 7.5 x 9.5 inches, the instructions on a page of their own.
// Raises EPrint4419Error when the job cannot be printed.
void PrintForm4419Pages(QPrinter& printer, bool form, bool instructions, const TForm4419Values& values);

class EPrint4419Error : public std::runtime_error {
public:
    explicit EPrint4419Error(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};
