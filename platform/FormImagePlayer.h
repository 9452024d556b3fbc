#pragma once
// Plays an SVG form image onto a painter as a metafile is played: the drawing
// fills the target rectangle exactly (a rectangle cut back to the printable
// area squeezes the image, never crops it), and every text element is handed,
// in document order, to the caller, who gives the text to draw in its place or
// draws something of its own (bars, boxes) and gives nothing.
//
// Text is placed by its x and y attributes; our images carry no transforms on
// text. A text in the tax font draws "+" as a checked box and "," as an empty
// one, as the tax font's glyphs do.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

// The family name under which the images write their check boxes.
inline const QString FormImageTaxFontFamily = QStringLiteral("FW Tax");

struct TFormImageText {
    QString Text;       // as written in the image
    QPointF Position;   // the baseline's reference point on the painter
    QFont Font;         // sized for the painter's device
    QColor Color;
    QString Anchor;     // "start", "middle" or "end"
    bool TaxFont = false;
};

// nullopt: the handler drew the element itself (or wants nothing drawn).
using TFormImageTextHandler = std::function<std::optional<QString>(const TFormImageText&, QPainter&)>;

// False when the document is not a readable SVG image; nothing is drawn then.
bool PlayFormImage(const QByteArray& svg, QPainter& painter, const QRectF& target,
                   const TFormImageTextHandler& handler);

// Draws one text as the image would: the tax font's box marks or plain text.
void DrawFormImageText(QPainter& painter, const TFormImageText& element, const QString& text);
