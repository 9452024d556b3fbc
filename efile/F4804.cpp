/*
 * Turns the T and B records of an IRSTAX file into a printed Form 4804. Records are handed in one
 * at a time and gathered in two globals, the form's data and a payee count, and the dialog reads
 * both when it prints. The file's serial number comes from its name, so it has to be set
 * separately before printing. At the print click the chosen file type is stored first, then the
 * form image is drawn with each token replaced by its value.
 */
#include "efile/F4804.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/FWDMod.h"
#include "foundation/FormImages.h"
#include "foundation/Pelm.h"
#include "foundation/PelmSystem.h"
#include "foundation/ProgramSettings.h"
#include "foundation/WaitCursor.h"
#include "platform/FormImagePlayer.h"
#include "platform/PdfPrinter.h"

// A T record overwrites every member but FileSerial, which SetFileName alone sets here.
TOptions Form4804Data;
// Only counted up here: a caller that starts on another file has to zero it first.
int Form4804PayeeCount = 0;
Tfrm4804Opts* frm4804Opts = nullptr;

namespace {

// Positions count from 1 as in the record layout: position 30 with width 40 takes bytes 29 to 68.
// A record that ends early gives a shorter or empty text.
QString F4804Field(const QByteArray& record, int position, int width)
{
    return QString::fromLatin1(record.mid(position - 1, width)).trimmed();
}

// The fraction of a pixel is dropped: 0.5 inch at 300 dpi is 150, at 203 dpi 101.
int F4804Pixels(double inches, int dpi) { return int(inches * dpi); }

} // namespace

void Collect4804Data(const QByteArray& record)
{
    if (record.startsWith('B')) {
        ++Form4804PayeeCount;
        return;
    }
    if (!record.startsWith('T'))
        return;
    TOptions& data = Form4804Data;
    data.TransmitterName = F4804Field(record, 30, 40);
    data.TransmitterName2 = F4804Field(record, 70, 40);
    data.PaymentYear = F4804Field(record, 2, 4);
    data.Tcc = F4804Field(record, 16, 5);
    // Needs Tcc from the line before: with the code "EFILE" the form shows no TIN.
    data.TransmitterTin = data.Tcc == u"EFILE" ? QString() : F4804Field(record, 7, 9);
    data.ContactPhone = FormatPhoneNumber(F4804Field(record, 344, 15));
    data.CompanyName = F4804Field(record, 110, 40);
    data.CompanyName2 = F4804Field(record, 150, 40);
    data.CompanyAddress = F4804Field(record, 190, 40);
    data.CompanyCity = F4804Field(record, 230, 40);
    data.CompanyState = F4804Field(record, 270, 2);
    const QString extension = F4804Field(record, 277, 4);
    // The hyphen appears only with an extension: "12345" and "6789" give "12345-6789", "12345"
    // alone stays as it is.
    data.CompanyZip = F4804Field(record, 272, 5) + (extension.isEmpty() ? QString() : u'-' + extension);
    data.ContactName = F4804Field(record, 304, 40);
    // Counted from 0, so this is positions 359 to 393, and blanks at the end are kept.
    data.ContactEmail = QString::fromLatin1(record.mid(358, 35));
    data.FileType = 0;
    // Text in either field marks a replacement. The test mark is looked at afterwards and wins
    // when both are present. Type 3 is never derived from a record; it can only be chosen in the
    // dialog.
    if (!F4804Field(record, 21, 2).isEmpty() || !F4804Field(record, 396, 15).isEmpty())
        data.FileType = 2;
    if (record.size() >= 28 && record.at(27) == 'T')
        data.FileType = 1;
}

QString Form4804TokenText(const QString& token, const TOptions& data, int payees, bool realTimeMode)
{
    const QString key = token.toUpper();
    // For a FileType from 0 to 3 exactly one of the four boxes gets "+", the others ",".
    const auto box = [&data](int type) { return data.FileType == type ? QStringLiteral("+") : QStringLiteral(","); };
    if (key == u"~SN" || key == u"~9")
        return realTimeMode ? QString() : data.FileSerial.toUpper();
    if (key == u"~TIN")
        return realTimeMode ? QString() : data.TransmitterTin.toUpper();
    if (key == u"~1O")
        return box(0);
    if (key == u"~1T")
        return box(1);
    if (key == u"~1R")
        return box(2);
    if (key == u"~1C")
        return box(3);
    if (key == u"~5.8")
        return data.ContactEmail; // drawn as it stands
    if (key == u"~6")
        return QString::number(payees);
    const std::pair<const char*, const QString*> fields[] = {
        {"~2", &data.PaymentYear},        {"~3", &data.Tcc},           {"~4.1", &data.TransmitterName},
        {"~4.2", &data.TransmitterName2}, {"~5.0", &data.CompanyName}, {"~5.1", &data.CompanyName2},
        {"~5.2", &data.CompanyAddress},   {"~5.3", &data.CompanyCity}, {"~5.4", &data.CompanyState},
        {"~5.5", &data.CompanyZip},       {"~5.6", &data.ContactName}, {"~5.7", &data.ContactPhone},
    };
    for (const auto& [name, value] : fields)
        if (key == QLatin1String(name))
            return value->toUpper();
    // An unknown token is drawn as its own text in upper case.
    return token.toUpper();
}

bool PlayForm4804(const QByteArray& svg, QPainter& painter, const QRectF& place, const TOptions& data, int payees,
                  bool realTimeMode)
{
    return PlayFormImage(svg, painter, place,
                         [&](const TFormImageText& element, QPainter&) -> std::optional<QString> {
                             // Plain texts of the image are returned before the token lookup,
                             // which would upper-case them.
                             if (!element.Text.startsWith(u'~'))
                                 return element.Text;
                             return Form4804TokenText(element.Text, data, payees, realTimeMode);
                         });
}

Tfrm4804Opts::Tfrm4804Opts(QPrinter& printer, QWidget* parent) : QDialog(parent), FPrinter(printer)
{
    setObjectName(QStringLiteral("frm4804Opts"));
    setWindowTitle(QStringLiteral("Form 4804 Options"));
    rgpType = new QGroupBox(QStringLiteral(" &Type of files transmitted "), this);
    rgpType->setObjectName(QStringLiteral("rgpType"));
    FTypes = new QButtonGroup(this);
    auto* grid = new QGridLayout(rgpType);
    const char* const items[] = {"Original", "Test", "Replacement", "Correction"};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(QLatin1String(items[i]), rgpType);
        // The button's id is the FileType value, so the order of the items must follow the
        // numbering of TOptions. Id 2, "Replacement", lands in row 1, column 0.
        FTypes->addButton(item, i);
        grid->addWidget(item, i / 2, i % 2);
    }
    auto* panel = new QLabel(QStringLiteral("4804"), this);
    QFont bold = panel->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() * 2);
    panel->setFont(bold);
    panel->setStyleSheet(QStringLiteral("background: white; padding: 8px"));
    panel->setToolTip(QStringLiteral("IRS Form 4804~Transmittal of Information Returns Reported Magnetically|"));
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnPrint, &QPushButton::clicked, this, &Tfrm4804Opts::btnPrintClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* top = new QHBoxLayout;
    top->addWidget(panel);
    top->addWidget(rgpType, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    frm4804Opts = this;
}

Tfrm4804Opts::~Tfrm4804Opts()
{
    // A dialog made later may have taken over the pointer, and its entry must survive this one's
    // end.
    if (frm4804Opts == this)
        frm4804Opts = nullptr;
}

void Tfrm4804Opts::SetFileName(const QString& fileName)
{
    // Cleared first, so a name without "999" leaves no serial from an earlier file. A short rest
    // is filled with blanks: "9991234" gets six.
    Form4804Data.FileSerial.clear();
    const qsizetype at = fileName.indexOf(QStringLiteral("999"));
    if (at >= 0)
        Form4804Data.FileSerial = fileName.mid(at, 13).leftJustified(13, u' ');
}

void Tfrm4804Opts::FormShow()
{
    raise();
    // A FileType without a button gives null here, and the selection stays as it was.
    if (QAbstractButton* item = FTypes->button(Form4804Data.FileType))
        item->setChecked(true);
}

void Tfrm4804Opts::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at every showing, so a type collected after the dialog was built is still preselected.
    FormShow();
}

void Tfrm4804Opts::btnPrintClick()
{
    // checkedId is -1 when nothing is selected, which becomes 0, original. Cancel never gets here
    // and leaves the collected type alone.
    Form4804Data.FileType = qMax(FTypes->checkedId(), 0);
    TFormImage image;
    if (FWDM)
        FWDM->LoadFormImage(QStringLiteral("F4804"), image);
    if (!image.IsEmpty()) {
        TWaitCursor cursor;
        FPrinter.setDocName(QStringLiteral("Form 4804"));
        // The paper is set before painting begins, and the rectangles below are read from the
        // printer after that.
        SetFormPaper(FPrinter);
        QPainter painter;
        if (BeginPrinterPainter(painter, FPrinter)) {
            const int dpi = FPrinter.resolution();
            const QRect paper = FPrinter.paperRect(QPrinter::DevicePixel).toRect();
            const QRect page = FPrinter.pageRect(QPrinter::DevicePixel).toRect();
            // The painter's origin is the corner of the printable area, while the form is placed
            // from the paper's edge. At 600 dpi with a margin of 100 pixels, the half inch of 300
            // becomes 200.
            const QPoint offset = page.topLeft() - paper.topLeft();
            QRect place(F4804Pixels(0.5, dpi) - offset.x(), F4804Pixels(0.5, dpi) - offset.y(), F4804Pixels(7.5, dpi),
                        F4804Pixels(9.5, dpi));
            // Cuts off what would reach beyond the printable area, such as a negative start when
            // the margin is wider than half an inch.
            place = place.intersected(QRect(QPoint(0, 0), page.size()));
            PlayForm4804(image.Svg(), painter, place, Form4804Data, Form4804PayeeCount, DesktopSettings().RealTimeMode);
            painter.end();
        }
    }
    // Closes as accepted even when no image was found or the printer could not be started.
    accept();
}

#include "moc_F4804.cpp"
