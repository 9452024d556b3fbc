/*
 * Prints a 1096 in one of two ways, picked by a flag shared by the whole process. With the flag
 * off, the figures are placed at fixed row and column positions to land on a pre-printed form.
 * With it on, a form image is loaded and played, and each of its texts that starts with "~" is
 * replaced by a value. Both ways draw on the same filer, figures and request and share the helpers
 * for the tax id and the city line. The flag must be set before printing and keeps its value until
 * it is set again.
 */
#include "frame/Form1096.h"

#include "foundation/FormImages.h"
#include "foundation/FormTypeTable.h"
#include "foundation/Pelm.h"
#include "frame/GridPrinter.h"
#include "platform/FormImagePlayer.h"

#include <QPainter>
#include <QRect>
#include <QSet>
#include <cmath>

namespace {

bool gForm1096InfoCopy = false;

// The type boxes of the image, named by the type-of-return code they tick.
const QSet<QString> kForm1096TypeBoxes{
    "W", "BT", "3", "X", "2", "8", "4", "B", "5", "P", "1", "F", "J", "6", "MC", "T",
    "A", "D", "7", "Q", "9", "S", "M", "N", "Z", "L", "V", "K"};

QString Form1096FilerTin(const T1096Filer& filer, bool suppressDashes)
{
    return FormatTaxpayerId(filer.TinType, filer.Tin, suppressDashes);
}

// An unticked box gets a character of its own, not an empty text.
QString Form1096Mark(bool on) { return on ? QStringLiteral("+") : QStringLiteral(","); }

QString Form1096CityLine(const T1096Filer& filer)
{
    // A foreign filer's third street line takes the place of the city line, so city, state and zip
    // are not read for it.
    return filer.Foreign ? filer.Street3 : FormatCityStateZip40(filer.City, filer.State, filer.Zip, filer.ZipExt);
}

void Form1096PrintData(TGridPrinter& grid, const T1096Filer& filer, const T1096Figures& figures,
                       const T1096Request& request)
{
    grid.SetPrinterFont(10);
    grid.SetFormSlot(0);
    struct TLine {
        double Row, Column;
        QString Text;
    };
    // Only the column depends on the id type: an SSN starts at 22, any other type at 8, on the
    // same row.
    const bool ssn = filer.TinType == u"SSN";
    const std::vector<TLine> lines{
        {9, 10, filer.Name1},
        {10, 10, filer.Name2},
        {12, 10, filer.Street1},
        {13, 10, filer.Street2},
        {14.9, 10, Form1096CityLine(filer)},
        {16.9, 10, filer.ContactForQuestions},
        {16.9, 35, TrimText(filer.TelephoneForQuestions)},
        {18.9, 8, filer.EMail},
        {18.9, 35, TrimText(filer.Fax)},
        {20.9, ssn ? 22.0 : 8.0, Form1096FilerTin(filer, request.SuppressDashes)},
        {20.9, 38, QString::number(figures.FormCount)},
        {21.9, 75.5, filer.FinalReturn ? QStringLiteral("X") : QString()},
        {Form1096TypeBoxRow(request.FormName), request.TypeBoxColumn, QStringLiteral("X")},
    };
    for (const TLine& line : lines)
        grid.PrintTextAt(line.Text, {line.Row, line.Column});
    // Zero totals stay blank on the pre-printed form whatever the zero setting.
    grid.PrintAmountAtShowZero(k1096AmountMask, false, {20.9, 47}, figures.FederalTotal);
    grid.PrintAmountAtShowZero(k1096TotalMask, false, {20.9, 64}, figures.AmountTotal);
}

} // namespace

bool Info1096Copy() { return gForm1096InfoCopy; }
void SetInfo1096Copy(bool on) { gForm1096InfoCopy = on; }

double Form1096TypeBoxRow(const QString& formName)
{
    return FormTypeHasFact(formName, FormType1096LowerRow) ? 29.25 : 25.5;
}

QString Form1096TokenValue(const QString& token, const T1096Filer& filer, const T1096Figures& figures,
                           const T1096Request& request, const TGridPrinter& grid)
{
    // Only the comparison ignores case; a token that matches nothing goes back as it came.
    const QString key = token.toUpper();
    for (int line = 1; line <= 5; ++line)
        if (key == QStringLiteral("~F.%1").arg(line))
            return filer.AddressLines[line - 1];
    // The values are functions so that only the matching one is worked out.
    const std::vector<std::pair<QString, std::function<QString()>>> values{
        {"~CONTACT", [&] { return filer.ContactForQuestions; }},
        {"~PHONE", [&] { return filer.TelephoneForQuestions; }},
        {"~EMAIL", [&] { return filer.EMail; }},
        {"~FAX", [&] { return filer.Fax; }},
        {"~EIN", [&] { return filer.TinType == u"EIN" ? Form1096FilerTin(filer, request.SuppressDashes) : QString(); }},
        {"~SSN", [&] { return filer.TinType == u"SSN" ? Form1096FilerTin(filer, request.SuppressDashes) : QString(); }},
        {"~FORMS", [&] { return QString::number(figures.FormCount); }},
        {"~FEDERAL", [&] { return grid.FormatAmount(k1096AmountMask, figures.FederalTotal); }},
        {"~TOTAL", [&] { return grid.FormatAmount(k1096AmountMask, figures.AmountTotal); }},
        {"~7F", [&] { return Form1096Mark(filer.FinalReturn); }},
    };
    for (const auto& [name, value] : values)
        if (key == name)
            return value();
    // Reached only after the named tokens. With form code "3", "~3" gives "+" and "~X" gives ",".
    if (key.startsWith(u'~') && kForm1096TypeBoxes.contains(key.mid(1)))
        return Form1096Mark(request.FormCode.toUpper() == key.mid(1));
    return token;
}

QRect FormImagePlace(const TGridPrinter& grid, double left, double top, double width, double height)
{
    const auto pixels = [](int resolution, double inches) { return int(std::lround(resolution * inches)); };
    // Places are in inches from the paper's edge, so the printer offset is taken off the position
    // but not off the size. At 300 pixels per inch and no offset, a left of 0.625 is 187.5 and
    // rounds to 188.
    QRect rect(int(std::lround(grid.PixelsPerInchX() * left - grid.PrinterOffsetX())),
               int(std::lround(grid.PixelsPerInchY() * top - grid.PrinterOffsetY())),
               pixels(grid.PixelsPerInchX(), width), pixels(grid.PixelsPerInchY(), height));
    // Only the right and bottom edges are pulled in: the corner stays and the rectangle gets
    // smaller.
    const QRect& clip = grid.ClipRect();
    if (rect.right() > clip.right())
        rect.setRight(clip.right());
    if (rect.bottom() > clip.bottom())
        rect.setBottom(clip.bottom());
    return rect;
}

QRect Form1096ImageRect(const TGridPrinter& grid)
{
    return FormImagePlace(grid, 0.625, 0.25, 7.3437, 10.2429);
}

void Print1096(TGridPrinter& grid, const T1096Filer& filer, const T1096Figures& figures,
               const T1096Request& request, const std::function<void(TFormImage&)>& loadImage)
{
    if (!Info1096Copy()) {
        Form1096PrintData(grid, filer, figures, request);
        return;
    }
    TFormImage image;
    if (loadImage)
        loadImage(image);
    // Without an image or a painter nothing is printed; there is no fall back to the pre-printed
    // layout.
    if (image.IsEmpty() || !grid.Painter())
        return;
    PlayFormImage(image.Svg(), *grid.Painter(), Form1096ImageRect(grid),
                  [&](const TFormImageText& element, QPainter&) -> std::optional<QString> {
                      // Fixed wording of the image passes through unchanged; only "~" texts are
                      // looked up.
                      if (!element.Text.startsWith(u'~'))
                          return element.Text;
                      return Form1096TokenValue(element.Text, filer, figures, request, grid);
                  });
}
