/*
 * Plays an SVG image by taking it apart first. FormImageSplit copies the document without its text
 * elements and collects those texts, each with the style inherited from its groups, along with the
 * view box. PlayFormImage renders the copy over the target, then maps each text from image units
 * to the painter and asks the handler what to draw. The texts come after the whole drawing, so
 * they lie on top of it.
 */
#include "platform/FormImagePlayer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

namespace {

// The text attributes a group hands down to its elements.
struct TFormImageStyle {
    QString Family = QStringLiteral("sans-serif");
    double Size = 12;
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;
    QString Anchor = QStringLiteral("start");
};

struct TFormImageTextRecord {
    QString Text;
    QPointF Position; // in image units
    TFormImageStyle Style;
};

// Cuts letters and percent signs off the end and reads the rest as a plain number, without
// converting units: "12pt" and "12px" both give 12. Empty or unreadable text gives the fallback.
double FormImageLength(const QString& text, double fallback)
{
    bool ok = false;
    QString number = text.trimmed();
    while (!number.isEmpty() && (number.back().isLetter() || number.back() == u'%'))
        number.chop(1);
    const double value = number.toDouble(&ok);
    return ok ? value : fallback;
}

void FormImageApplyStyle(const QXmlStreamAttributes& attributes, TFormImageStyle& style)
{
    if (attributes.hasAttribute(QStringLiteral("font-family")))
        style.Family = attributes.value(QStringLiteral("font-family")).toString();
    if (attributes.hasAttribute(QStringLiteral("font-size")))
        style.Size = FormImageLength(attributes.value(QStringLiteral("font-size")).toString(), style.Size);
    if (attributes.hasAttribute(QStringLiteral("font-weight"))) {
        const QString weight = attributes.value(QStringLiteral("font-weight")).toString();
        // A word gives 0 from toInt, so apart from "bold" only a number counts: "700" is bold,
        // "500" and "normal" are not.
        style.Bold = weight == u"bold" || weight.toInt() >= 600;
    }
    if (attributes.hasAttribute(QStringLiteral("font-style")))
        style.Italic = attributes.value(QStringLiteral("font-style")) == u"italic";
    if (attributes.hasAttribute(QStringLiteral("fill"))) {
        const QColor color(attributes.value(QStringLiteral("fill")).toString());
        if (color.isValid())
            style.Color = color;
    }
    if (attributes.hasAttribute(QStringLiteral("text-anchor")))
        style.Anchor = attributes.value(QStringLiteral("text-anchor")).toString();
}

// The document without its text elements, and the texts in document order.
struct TFormImageParts {
    QByteArray Drawing;
    std::vector<TFormImageTextRecord> Texts;
    QRectF ViewBox;
};

bool FormImageSplit(const QByteArray& svg, TFormImageParts& parts)
{
    QXmlStreamReader reader(svg);
    QBuffer out(&parts.Drawing);
    out.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&out);
    // The stack starts with the defaults; each start element pushes one entry and each end element
    // pops it, text or not, so a size of 2 right after a push means the root element.
    std::vector<TFormImageStyle> styles{TFormImageStyle{}};
    int textDepth = 0;
    TFormImageTextRecord current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            TFormImageStyle style = styles.back();
            FormImageApplyStyle(reader.attributes(), style);
            styles.push_back(style);
            if (reader.name() == u"svg" && styles.size() == 2) {
                // Commas count as blanks: "0,0,600 800" gives four parts. With any other number of
                // parts the width and height attributes stand in, from origin 0,0.
                const QStringList box = reader.attributes().value(QStringLiteral("viewBox")).toString().simplified()
                                            .replace(u',', u' ').split(u' ', Qt::SkipEmptyParts);
                if (box.size() == 4)
                    parts.ViewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                                           box[3].toDouble());
                else
                    parts.ViewBox = QRectF(0, 0, FormImageLength(reader.attributes().value(QStringLiteral("width")).toString(), 0),
                                           FormImageLength(reader.attributes().value(QStringLiteral("height")).toString(), 0));
            }
            // Depth 1 is the text element itself, higher values are elements nested in it. Nested
            // ones add their characters to the same record, while position and style stay those of
            // the outermost.
            if (textDepth > 0 || reader.name() == u"text") {
                if (textDepth++ == 0) {
                    current = {};
                    current.Position = {FormImageLength(reader.attributes().value(QStringLiteral("x")).toString(), 0),
                                        FormImageLength(reader.attributes().value(QStringLiteral("y")).toString(), 0)};
                    current.Style = style;
                }
                continue;
            }
            if (styles.size() == 2) // the root declares the namespace its children use unprefixed
                writer.writeDefaultNamespace(reader.namespaceUri().toString());
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            writer.writeAttributes(reader.attributes());
        } else if (reader.isEndElement()) {
            styles.pop_back();
            if (textDepth > 0) {
                if (--textDepth == 0)
                    parts.Texts.push_back(current);
                // The start tag was not written, so writing an end tag here would close an element
                // of the drawing.
                continue;
            }
            writer.writeEndElement();
        } else if (reader.isCharacters()) {
            if (textDepth > 0)
                current.Text += reader.text().toString();
            else if (!reader.isWhitespace())
                writer.writeCharacters(reader.text().toString());
        }
    }
    writer.writeEndDocument();
    // An empty view box is refused because PlayFormImage divides by its width and height.
    return !reader.hasError() && !parts.ViewBox.isEmpty();
}

void FormImageDrawBox(QPainter& painter, const TFormImageText& element, bool checked)
{
    const QFontMetricsF metrics(element.Font, painter.device());
    const double side = metrics.ascent() * 0.8;
    const QRectF box(element.Position.x(), element.Position.y() - side, side, side);
    painter.save();
    QPen pen(element.Color);
    pen.setWidthF(qMax(1.0, side / 12));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (checked) {
        const QRectF inner = box.adjusted(side / 6, side / 6, -side / 6, -side / 6);
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    }
    painter.restore();
}

} // namespace

void DrawFormImageText(QPainter& painter, const TFormImageText& element, const QString& text)
{
    if (text.isEmpty())
        return;
    if (element.TaxFont && (text == u"+" || text == u",")) {
        FormImageDrawBox(painter, element, text == u"+");
        return;
    }
    painter.save();
    painter.setFont(element.Font);
    painter.setPen(element.Color);
    QPointF at = element.Position;
    // Measured on the painter's device, as the text is drawn there. At x 100 a text 40 wide starts
    // at 80 for "middle", at 60 for "end" and at 100 for anything else.
    const double width = QFontMetricsF(element.Font, painter.device()).horizontalAdvance(text);
    if (element.Anchor == u"middle")
        at.rx() -= width / 2;
    else if (element.Anchor == u"end")
        at.rx() -= width;
    painter.drawText(at, text);
    painter.restore();
}

bool PlayFormImage(const QByteArray& svg, QPainter& painter, const QRectF& target,
                   const TFormImageTextHandler& handler)
{
    TFormImageParts parts;
    if (!FormImageSplit(svg, parts))
        return false;
    QSvgRenderer renderer(parts.Drawing);
    if (!renderer.isValid())
        return false;
    // The drawing must be mapped from the same rectangle as the texts below, also when that came
    // from width and height.
    renderer.setViewBox(parts.ViewBox);
    renderer.render(&painter, target);

    // With a view box 600 wide from 0 and a target 1200 wide from 50, sx is 2 and an x of 100
    // lands at 50 + 200 = 250.
    const double sx = target.width() / parts.ViewBox.width();
    const double sy = target.height() / parts.ViewBox.height();
    for (const TFormImageTextRecord& record : parts.Texts) {
        TFormImageText element;
        element.Text = record.Text;
        element.Position = {target.left() + (record.Position.x() - parts.ViewBox.left()) * sx,
                            target.top() + (record.Position.y() - parts.ViewBox.top()) * sy};
        element.TaxFont = record.Style.Family.split(u',').first().trimmed().remove(u'\'') == FormImageTaxFontFamily;
        QStringList families;
        for (const QString& family : record.Style.Family.split(u','))
            families << family.trimmed().remove(u'\'').remove(u'"');
        element.Font = QFont(families);
        // Only the vertical scale sizes the font, so a target squeezed in width moves texts closer
        // without narrowing their letters. QFont needs a pixel size above 0, hence the minimum of
        // 1.
        element.Font.setPixelSize(qMax(1, qRound(record.Style.Size * sy)));
        element.Font.setBold(record.Style.Bold);
        element.Font.setItalic(record.Style.Italic);
        element.Color = record.Style.Color;
        element.Anchor = record.Style.Anchor;
        const std::optional<QString> text = handler ? handler(element, painter) : std::optional<QString>(record.Text);
        if (text)
            DrawFormImageText(painter, element, *text);
    }
    return true;
}
