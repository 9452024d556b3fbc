#pragma once
// Form 4804, the transmittal that goes with an IRSTAX file: the data the
// viewer collects from the file's records, the token values of the form
// image, and the options dialog that prints it.
#include <QByteArray>
#include <QDialog>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QPainter;
class QPrinter;
class QPushButton;
class QRectF;

struct TOptions {
    QString TransmitterName, TransmitterName2, PaymentYear, TransmitterTin, Tcc, ContactPhone;
    QString CompanyName, CompanyName2, CompanyAddress, CompanyCity, CompanyState, CompanyZip;
    QString ContactName, ContactEmail, FileSerial;
    int FileType = 0; // 0 original, 1 test, 2 replacement, 3 correction
};

extern TOptions Form4804Data;
extern int Form4804PayeeCount;

// One record of the file: a T record fills the form's data, a B record counts.
void Collect4804Data(const QByteArray& record);
// The text of a token of the form image ("~2", "~TIN" ...); other texts stay.
QString Form4804TokenText(const QString& token, const TOptions& data, int payees, bool realTimeMode);
// Plays the form image "F4804" (an SVG document) into the rectangle with the
// tokens filled; false when the image cannot be read.
bool PlayForm4804(const QByteArray& svg, QPainter& painter, const QRectF& place, const TOptions& data, int payees,
                  bool realTimeMode);

class Tfrm4804Opts : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm4804Opts(QPrinter& printer, QWidget* parent = nullptr);
    ~Tfrm4804Opts() override;

    // The serial number from the file's name: 13 characters from its first "999".
    void SetFileName(const QString& fileName);
    void FormShow();
    // Prints on the printer chosen in the viewer, then closes.
    void btnPrintClick();

    QGroupBox* rgpType;
    QPushButton* btnPrint;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* FTypes;
    QPrinter& FPrinter;
};

extern Tfrm4804Opts* frm4804Opts;
