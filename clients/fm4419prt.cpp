/*
 * Prints Form 4419 and its instructions from stored form images, and holds the dialog with the
 * print options. PrintForm4419Pages starts the job, works out where each image goes on the paper
 * and has it played; while an image plays, each of its texts that starts with a tilde is replaced
 * through Form4419TokenText by a value of the transmitter. Failures are raised as EPrint4419Error
 * after the painter has been ended. The dialog adds a year, a title and its own rule for the
 * transmitter box to the base dialog.
 */
#include "clients/fm4419prt.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>

#include "foundation/FWDMod.h"
#include "foundation/PelmSystem.h"
#include "platform/FormImagePlayer.h"
#include "platform/PdfPrinter.h"

namespace {

// The first year offered; the year box runs from here to five years later, 2012 to 2017.
constexpr int kForm4419FirstYear = 2012;

// Inches to whole printer pixels, as the job measures every size and place.
int Form4419Pixels(double inches, int dpi)
{
    // The fraction is cut off, not rounded: 0.49265 inch at 600 dpi is 295.59 and becomes 295.
    return int(inches * dpi);
}

// The image's rectangle on the painter, whose origin is the printable area's
// corner: placed from the paper's corner, limited to the printable area.
QRect Form4419Place(double left, double top, double width, double height, int dpi, const QPoint& offset,
                    const QSize& printable)
{
    // At 600 dpi with a printable area that starts 150 pixels in from the paper's edge, a left of
    // 0.5 inch becomes 300 - 150 = 150. The result is negative when the unprintable edge is wider
    // than the distance asked for.
    QRect place(Form4419Pixels(left, dpi) - offset.x(), Form4419Pixels(top, dpi) - offset.y(),
                Form4419Pixels(width, dpi), Form4419Pixels(height, dpi));
    // The right and bottom of a QRect are the last pixels inside it, hence the - 1. Moving them
    // shrinks the rectangle and leaves its top left corner where it is.
    place.setRight(std::min(place.right(), printable.width() - 1));
    place.setBottom(std::min(place.bottom(), printable.height() - 1));
    return place;
}

void Form4419Play(QPainter& painter, const QString& formId, const QRect& place, const TForm4419Values& values)
{
    TFormImage image;
    FWDM->LoadFormImage(formId, image);
    if (image.IsEmpty())
        throw EPrint4419Error(QStringLiteral("Form image ") + formId + QStringLiteral(" is not available."));
    const bool played = PlayFormImage(image.Svg(), painter, place,
                                      [&values](const TFormImageText& element, QPainter&) -> std::optional<QString> {
                                          // Only texts that start with a tilde are looked up; the
                                          // printed wording of the form goes through unchanged.
                                          if (element.Text.startsWith(u'~'))
                                              return Form4419TokenText(element.Text, values);
                                          return element.Text;
                                      });
    if (!played)
        throw EPrint4419Error(QStringLiteral("Form image ") + formId + QStringLiteral(" cannot be read."));
}

} // namespace

QString Form4419TokenText(const QString& token, const TForm4419Values& values)
{
    // Without the transmitter every token prints as nothing, the year included, which gives a
    // blank form to fill in by hand.
    if (!values.IncludeTransmitter)
        return QString();
    // Only the lookup key is trimmed and upper-cased, so "~1.a " still finds Name1.
    const QString key = token.trimmed().toUpper();
    // The email is answered before the table because everything found there is printed in
    // capitals, while an address keeps its case as stored.
    if (key == u"~2.C")
        return values.Email;
    const std::pair<const char*, const QString*> fields[] = {
        {"~1.A", &values.Name1},   {"~1.B", &values.Name2},     {"~1.C", &values.Address}, {"~1.D", &values.City},
        {"~1.E", &values.State},   {"~1.F", &values.ZipCode},   {"~2.A", &values.Contact}, {"~2.B", &values.Title},
        {"~2.D", &values.Telephone}, {"~3", &values.Tin},       {"~5", &values.Year},
    };
    for (const auto& [name, value] : fields)
        if (key == QLatin1StringView(name))
            return value->toUpper();
    // An unknown token prints as itself in capitals, so it shows up on the paper.
    return token.toUpper();
}

void PrintForm4419Pages(QPrinter& printer, bool form, bool instructions, const TForm4419Values& values)
{
    printer.setDocName(QStringLiteral("Form 4419 Application for TCC"));
    // The paper is set before the painter begins, and the resolution and rectangles are read after
    // that, so that they describe the job being printed.
    SetFormPaper(printer);
    QPainter painter;
    if (!BeginPrinterPainter(painter, printer))
        throw EPrint4419Error(QStringLiteral("The printer could not start the job."));
    const int dpi = printer.resolution();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    const QPoint offset = page.topLeft() - paper.topLeft();
    painter.setClipRect(QRect(QPoint(0, 0), page.size()));
    try {
        if (form)
            Form4419Play(painter, QStringLiteral("F4419"), Form4419Place(0.5, 0.5, 7.5, 9.5, dpi, offset, page.size()),
                         values);
        if (instructions) {
            // A new page is needed only after the form; instructions printed alone use the job's
            // first page.
            if (form && !printer.newPage())
                throw EPrint4419Error(QStringLiteral("The printer could not start a new page."));
            Form4419Play(painter, QStringLiteral("F4419I"),
                         Form4419Place(0.49265, 0.401, 7.5598, 10.1866, dpi, offset, page.size()), values);
        }
    } catch (...) {
        // The painter is ended here without checking the result, so the first error is the one
        // that reaches the caller.
        painter.end();
        throw;
    }
    if (!painter.end())
        throw EPrint4419Error(QStringLiteral("The printer could not finish the job."));
}

// ---- The options dialog ---------------------------------------------------------------------------

Tfm4419Options::Tfm4419Options(QWidget* parent) : TGDIBaseDlg(parent)
{
    setObjectName(QStringLiteral("fm4419Options"));
    setWindowTitle(QStringLiteral("Form 4419 Print Options"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    gbFormInfo->setTitle(QStringLiteral(" Designated Forms, etc.  "));
    chForm->setText(QStringLiteral("&Form 4419"));
    chForm->setProperty("helpTopic", 603);
    chInstructions->setText(QStringLiteral("&General Instructions"));
    chInstructions->setProperty("helpTopic", 604);
    chGeneral->setText(QStringLiteral("&Include Transmitter Information"));
    chGeneral->setProperty("helpTopic", 605);
    chGeneral->setChecked(true);

    auto* form = new QFormLayout(ExtraArea());
    spReportingYear = new QSpinBox(ExtraArea());
    spReportingYear->setObjectName(QStringLiteral("spReportingYear"));
    spReportingYear->setRange(kForm4419FirstYear, kForm4419FirstYear + 5);
    spReportingYear->setValue(kForm4419FirstYear);
    spReportingYear->setToolTip(QStringLiteral("Valid range: %1 - %2").arg(kForm4419FirstYear).arg(kForm4419FirstYear + 5));
    spReportingYear->setProperty("helpTopic", 607);
    edTitle = new QLineEdit(ExtraArea());
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setMaxLength(30);
    // textEdited fires only for the user's own edits, so the setText inside does not call this
    // again. setText moves the cursor to the end, so its position is saved and put back; otherwise
    // typing in the middle of a title would jump.
    connect(edTitle, &QLineEdit::textEdited, edTitle, [this](const QString& text) {
        const int at = edTitle->cursorPosition();
        edTitle->setText(text.toUpper());
        edTitle->setCursorPosition(at);
    });
    edTitle->installEventFilter(this);
    RzPanel1 = new QLabel(QStringLiteral("4419"), ExtraArea());
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setToolTip(
        QStringLiteral("IRS Form 4419\nApplication for Filing Information Returns Electronically/Magnetically"));
    form->addRow(QStringLiteral("Tax &year to begin filing:"), spReportingYear);
    form->addRow(QStringLiteral("&Title:"), edTitle);
    form->addRow(RzPanel1);
    // Needed here as well, because a base class constructor cannot reach this class's
    // GeneralCheckEnabled.
    chGeneral->setEnabled(GeneralCheckEnabled());
}

bool Tfm4419Options::GeneralCheckEnabled() const
{
    return chForm->isChecked();
}

void Tfm4419Options::chFormClick()
{
    TGDIBaseDlg::chFormClick();
    // The transmitter box can be used only while the form is ticked and no printing is under way.
    // It is set after the base handler, so this rule has the last word.
    chGeneral->setEnabled(GeneralCheckEnabled() && !Printing());
}

void Tfm4419Options::showEvent(QShowEvent* event)
{
    TGDIBaseDlg::showEvent(event);
    // Done when the window is shown, because the top position depends on the height that the
    // layout has settled by then.
    move(LowerLeftDialogLeft(), LowerLeftDialogTop(height()));
    raise();
}

bool Tfm4419Options::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edTitle && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return and keypad Enter move on to the next control. Returning true ends the key
            // press here, so it does not reach the dialog.
            focusNextChild();
            return true;
        }
    }
    return TGDIBaseDlg::eventFilter(watched, event);
}

#include "moc_fm4419prt.cpp"
