/*
 * Draws push buttons entirely by hand. The base class turns a paint event into a call of
 * DrawButton with a painter ready on the widget; the shadow button paints background, shadow,
 * border, face, bitmap, focus frame and text in that order, each over the last. Setters repaint,
 * and FaceRect() decides from the pressed state where the face lies.
 */
#include "foundation/Custbtn.h"

#include "foundation/GadgetColors.h"

#include <QPainter>

TButtonBase::TButtonBase(QWidget* parent)
    : QPushButton(parent)
{
}

// The inherited painting is not called, so DrawButton has to fill the whole widget.
void TButtonBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawButton(painter);
}

TShadowButton::TShadowButton(QWidget* parent)
    : TButtonBase(parent)
    , FShadowColor(palette().color(QPalette::Dark))
{
}

void TShadowButton::SetBitmap(const QPixmap& value)
{
    FBitmap = value;
    update();
}

void TShadowButton::SetBorderColor(const QColor& value)
{
    if (FBorderColor != value) {
        FBorderColor = value;
        update();
    }
}

void TShadowButton::SetFaceColor(const QColor& value)
{
    if (FFaceColor != value) {
        FFaceColor = value;
        update();
    }
}

void TShadowButton::SetShadowColor(const QColor& value)
{
    if (FShadowColor != value) {
        FShadowColor = value;
        update();
    }
}

void TShadowButton::SetShadowOffset(int value)
{
    // Limited before the comparison, so -3 on an offset of 0 causes no repaint.
    value = qMax(0, value);
    if (FShadowOffset != value) {
        FShadowOffset = value;
        update();
    }
}

void TShadowButton::SetTextAlignment(Qt::Alignment value)
{
    if (FTextAlignment != value) {
        FTextAlignment = value;
        update();
    }
}

// The face keeps its size and only moves: a 100 by 30 button with offset 4 has a 96 by 26 face at
// (0, 0), or at (4, 4) while pressed.
QRect TShadowButton::FaceRect() const
{
    const QRect whole = rect();
    if (isDown())
        return whole.adjusted(FShadowOffset, FShadowOffset, 0, 0);
    return whole.adjusted(0, 0, -FShadowOffset, -FShadowOffset);
}

void TShadowButton::DrawButton(QPainter& painter)
{
    // The parent's background makes the two corners that neither face nor shadow covers blend in
    // with the surroundings.
    const QWidget* surface = parentWidget() ? parentWidget() : this;
    painter.fillRect(rect(), surface->palette().color(surface->backgroundRole()));
    // While pressed, the face covers exactly the shadow's place.
    if (!isDown() && FShadowOffset > 0)
        painter.fillRect(rect().adjusted(FShadowOffset, FShadowOffset, 0, 0), FShadowColor);

    const bool dim = !isEnabled();
    const QColor border = dim ? AdjustColorBrightness(FBorderColor, 50) : FBorderColor;
    const QColor face = dim ? AdjustColorBrightness(FFaceColor, 50) : FFaceColor;
    QColor text = palette().color(QPalette::ButtonText);
    if (dim)
        text = AdjustColorBrightness(text, 50);

    QRect inside = FaceRect();
    const int edges = isDefault() ? 2 : 1;
    for (int i = 0; i < edges; ++i) {
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, hence the -1.
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
        inside.adjust(1, 1, -1, -1);
    }
    painter.fillRect(inside, face);
    TileBitmap(painter, FBitmap, inside);
    if (hasFocus()) {
        painter.setPen(QPen(text, 1, Qt::DotLine));
        painter.drawRect(inside.adjusted(2, 2, -3, -3));
    }
    painter.setFont(font());
    painter.setPen(text);
    // Only the horizontal part of the alignment is used; the text stays vertically centred.
    painter.drawText(inside, Qt::TextWordWrap | Qt::AlignVCenter | Qt::TextShowMnemonic
                                 | (FTextAlignment & Qt::AlignHorizontal_Mask),
                     this->text());
}

#include "moc_Custbtn.cpp"
