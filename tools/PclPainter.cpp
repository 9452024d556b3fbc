/*
 * Draws a parsed PCL page into an image of any resolution. PaintPclPage scales a painter so that
 * everything after it works in the page's own 300 dpi dots, then passes first the rules and then
 * the texts to one TPclPagePainter. Text in a downloaded font is drawn from that font's bitmaps,
 * and other text with a Liberation face fitted to the printer's pitch. Glyph images are kept for
 * the length of one page.
 */
#include "tools/PclPainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace {

QImage PclPainterGlyphImage(const TPclGlyph& glyph)
{
    // At least one dot each way, as an image without size would be null and could not be filled.
    QImage image(std::max(1, glyph.Width), std::max(1, glyph.Height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int rowBytes = (glyph.Width + 7) / 8;
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x) {
            const qsizetype at = qsizetype(y) * rowBytes + x / 8;
            // Unset bits stay transparent, so what lies beneath shows through. If Rows is shorter
            // than the size promises, the rest counts as unset.
            if (at < glyph.Rows.size() && (quint8(glyph.Rows[at]) & (0x80 >> (x % 8))))
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    return image;
}

QChar PclPainterChar(char byte)
{
    // Cast to unsigned first, since a plain char above 127 may be negative.
    return QChar(quint8(byte)); // ASCII, and Latin-1 above it
}

class TPclPagePainter {
public:
    explicit TPclPagePainter(QPainter& painter) : FPainter(painter) {}

    void Rule(const TPclRule& rule)
    {
        // Black unless the fill says otherwise. Shade counts as percent of black, so 100 is black
        // and 0 is white.
        QColor color(Qt::black);
        if (rule.Fill == TPclFill::White)
            color = Qt::white;
        else if (rule.Fill == TPclFill::Shade)
            color = QColor::fromRgbF(1 - rule.Shade / 100, 1 - rule.Shade / 100, 1 - rule.Shade / 100);
        FPainter.fillRect(rule.Dots, color);
    }

    void Text(const TPclText& text)
    {
        if (text.Font.Soft)
            SoftText(text);
        else
            PrinterText(text);
    }

private:
    void SoftText(const TPclText& text)
    {
        const TPclSoftFont& font = *text.Font.Soft;
        // The pen position along the baseline. A code without a glyph is skipped and moves
        // nothing; one with an empty bitmap still advances.
        double x = text.X;
        for (const char byte : text.Text) {
            const auto glyph = font.Glyphs.constFind(quint8(byte));
            if (glyph == font.Glyphs.cend())
                continue;
            if (glyph->Width > 0 && glyph->Height > 0)
                FPainter.drawImage(QRectF(x + glyph->Left, text.Y - glyph->Top, glyph->Width, glyph->Height),
                                   Glyph(font, quint8(byte), *glyph));
            x += glyph->Advance;
        }
    }

    // Each character in its own cell, so the columns stand where the
    // printer's fixed pitch puts them whatever the face's own width.
    void PrinterText(const TPclText& text)
    {
        QFont face(text.Font.Proportional ? QStringLiteral("Liberation Sans") : QStringLiteral("Liberation Mono"));
        face.setStyleHint(text.Font.Proportional ? QFont::SansSerif : QFont::TypeWriter);
        face.setFixedPitch(!text.Font.Proportional);
        // For a fixed pitch the face is measured at 100 pixels and scaled to the cell: a cell of
        // 30 dots and an M of 60 pixels give size 50. A proportional font goes by its points, 12
        // points also giving 50.
        const double cell = PclAdvance(text.Font, 'M');
        face.setPixelSize(100);
        const double width = QFontMetricsF(face).horizontalAdvance(QLatin1Char('M'));
        const double fitted = text.Font.Proportional || width <= 0 ? text.Font.Points * 300 / 72 : cell / width * 100;
        face.setPixelSize(std::max(1, int(std::lround(fitted))));
        FPainter.setFont(face);
        FPainter.setPen(Qt::black);
        double x = text.X;
        for (const char byte : text.Text) {
            FPainter.drawText(QPointF(x, text.Y), QString(PclPainterChar(byte)));
            x += PclAdvance(text.Font, quint8(byte));
        }
    }

    // Builds each bitmap once per font and code. The reference points into the hash, so use it
    // before the next call, which may insert and move entries.
    const QImage& Glyph(const TPclSoftFont& font, int code, const TPclGlyph& glyph)
    {
        const auto key = qMakePair(quintptr(&font), code);
        auto it = FGlyphs.find(key);
        if (it == FGlyphs.end())
            it = FGlyphs.insert(key, PclPainterGlyphImage(glyph));
        return *it;
    }

    QPainter& FPainter;
    // Keyed by the font's address, so the fonts must stay in place while this painter lives.
    QHash<QPair<quintptr, int>, QImage> FGlyphs;
};

} // namespace

QImage PaintPclPage(const TPclPage& page, double dotsPerInch)
{
    // At 150 dpi the scale is 0.5, and a sheet of 2550 by 3300 dots becomes 1275 by 1650 pixels.
    const double scale = dotsPerInch / 300;
    QImage image(int(std::ceil(page.Sheet.width() * scale)), int(std::ceil(page.Sheet.height() * scale)),
                 QImage::Format_RGB32);
    // Qt keeps resolution in dots per metre: 300 dpi is 11811.
    image.setDotsPerMeterX(int(std::lround(dotsPerInch / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dotsPerInch / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // Comes after scale(), so the origin is in 300 dpi dots like all other positions.
    painter.translate(page.Origin);
    TPclPagePainter pagePainter(painter);
    // Rules go first, so that text stays visible on shaded or white areas.
    for (const TPclRule& rule : page.Rules)
        pagePainter.Rule(rule);
    for (const TPclText& text : page.Texts)
        pagePainter.Text(text);
    return image;
}
