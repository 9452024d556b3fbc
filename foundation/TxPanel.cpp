/*
 * Paints a panel as nested frames from the outside in, then fills what is left with a hatch or
 * with the panel colour and a caption. The frame functions shrink one shared rectangle as they go,
 * so each begins where the last one ended. InsideFrames repeats the same steps without painting,
 * and FitCaption uses its width to choose font size and text; a change to the frames in paintEvent
 * therefore has to be made there too. The size found can be passed on to the labels on the panel.
 */
#include "foundation/TxPanel.h"

#include <QLabel>
#include <QPainter>

namespace {

const int MinimumCaptionPoints = 7;
const QString CaptionCut = QStringLiteral("... ");

// Moves the chosen sides alone; a side without a frame keeps its place, and the room there goes to
// the contents.
void StepInside(QRect& rect, Qt::Edges sides)
{
    rect.adjust(sides & Qt::LeftEdge ? 1 : 0, sides & Qt::TopEdge ? 1 : 0, sides & Qt::RightEdge ? -1 : 0,
                sides & Qt::BottomEdge ? -1 : 0);
}

// Nested one-pixel frames on the chosen sides, each one pixel inside the
// previous; `rect` ends up inside them.
void Frame(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight,
           int width, Qt::Edges sides)
{
    // Stops as soon as nothing is left, so a width larger than the panel does no harm. Right and
    // bottom are painted last and take the corners they share with topLeft.
    for (int i = 0; i < width && !rect.isEmpty(); ++i) {
        if (sides & Qt::LeftEdge)
            painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
        if (sides & Qt::TopEdge)
            painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
        if (sides & Qt::RightEdge)
            painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
        if (sides & Qt::BottomEdge)
            painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
        StepInside(rect, sides);
    }
}

// Where Frame leaves `rect` without painting.
void Inset(QRect& rect, int width, Qt::Edges sides)
{
    // Ends on an empty rectangle just as Frame does, so measuring and painting agree on small
    // panels too.
    for (int i = 0; i < width && !rect.isEmpty(); ++i)
        StepInside(rect, sides);
}

int Advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// The caption as a label shows it: the panel gives no key to its box, so a
// "&" marks nothing and "&&" is one ampersand.
QString ShownCaption(const QString& caption)
{
    QString shown;
    shown.reserve(caption.size());
    // Skipping the mark and copying the character after it turns "&Tax" into "Tax" and "R&&D" into
    // "R&D". An ampersand before a blank or at the end stays, as in "A & B".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size() && !caption[i + 1].isSpace())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace

TTaxPanel::TTaxPanel(QWidget* parent)
    : QWidget(parent)
{
    resize(185, 45);
    QFont captionFont(QStringLiteral("Arial"), 8);
    setFont(captionFont);
    QPalette colours = palette();
    // DrawCaption takes its pen from WindowText, so this makes the caption red until the palette
    // is changed.
    colours.setColor(QPalette::WindowText, Qt::red);
    setPalette(colours);
}

// Common body of the plain setters: an equal value returns early and costs no repaint.
template <typename T>
void TTaxPanel::Change(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    update();
}

void TTaxPanel::SetCaption(const QString& value) { Change(FCaption, value); }
void TTaxPanel::SetAlignment(Qt::Alignment value) { Change(FAlignment, value); }
void TTaxPanel::SetColor(const QColor& value) { Change(FColor, value); }
void TTaxPanel::SetBevelInner(TPanelBevel value) { Change(FBevelInner, value); }
void TTaxPanel::SetBevelOuter(TPanelBevel value) { Change(FBevelOuter, value); }
void TTaxPanel::SetBevelWidth(int value) { Change(FBevelWidth, value); }
void TTaxPanel::SetBorderWidth(int value) { Change(FBorderWidth, value); }
void TTaxPanel::SetBevelSides(Qt::Edges value) { Change(FBevelSides, value); }
void TTaxPanel::SetBorderColor(const QColor& value) { Change(FBorderColor, value); }
void TTaxPanel::SetFillMethod(TFillMethod value) { Change(FFillMethod, value); }
void TTaxPanel::SetFillStyle(Qt::BrushStyle value) { Change(FFillStyle, value); }
void TTaxPanel::SetVerticalAlignment(TVerticalAlignment value) { Change(FVerticalAlignment, value); }
void TTaxPanel::SetHorzTextOffset(int value) { Change(FHorzTextOffset, value); }
void TTaxPanel::SetVertTextOffset(int value) { Change(FVertTextOffset, value); }
void TTaxPanel::SetBroadcastFontSize(bool value) { Change(FBroadcastFontSize, value); }

void TTaxPanel::SetBorderSides(Qt::Edges value)
{
    // Does not go through Change because the margins for child controls have to follow the sides
    // as well.
    if (FBorderSides == value)
        return;
    FBorderSides = value;
    ApplyBorderMargins();
    update();
}

// Child controls stay inside the black outer lines.
void TTaxPanel::ApplyBorderMargins()
{
    setContentsMargins(FBorderSides & Qt::LeftEdge ? 1 : 0, FBorderSides & Qt::TopEdge ? 1 : 0,
                       FBorderSides & Qt::RightEdge ? 1 : 0, FBorderSides & Qt::BottomEdge ? 1 : 0);
}

QRect TTaxPanel::InsideFrames() const
{
    // Same order and sides as in paintEvent; the border width counts on the bevel sides, not on
    // the border sides. With all sides on, both bevels 1 wide and a border of 2, a width of 185
    // loses 2 + 2 + 4 + 2 and leaves 175.
    QRect inside = rect();
    Inset(inside, 1, FBorderSides);
    if (FBevelOuter != bvNone)
        Inset(inside, FBevelWidth, FBevelSides);
    Inset(inside, FBorderWidth, FBevelSides);
    if (FBevelInner != bvNone)
        Inset(inside, FBevelWidth, FBevelSides);
    return inside;
}

int TTaxPanel::CaptionRoom() const
{
    // Can be zero or negative on a narrow panel or with a large offset; FitCaption then neither
    // finds a fit nor adds the dots.
    return InsideFrames().width() - FHorzTextOffset;
}

// Measured against the room the caption is drawn in: one measured against the
// whole panel lost its last pixels under the frame.
TCaptionFit TTaxPanel::FitCaption() const
{
    // Starts from the panel's own font each time and works on a copy, so the caption grows back
    // when the panel gets wider.
    TCaptionFit fit{font(), ShownCaption(FCaption)};
    const int limit = CaptionRoom();
    if (Advance(fit.Font, fit.Text) < limit)
        return fit;
    // One point less per turn, down to 7. A font set in pixels reports a point size of -1, so this
    // loop ends at once and leaves the fitting to the cut below.
    while (Advance(fit.Font, fit.Text) >= limit && fit.Font.pointSize() > MinimumCaptionPoints)
        fit.Font.setPointSize(fit.Font.pointSize() - 1);
    // Characters go from the end until the rest fits together with the dots. If not even the dots
    // fit, the text stays whole.
    if (Advance(fit.Font, fit.Text) >= limit && Advance(fit.Font, CaptionCut) < limit) {
        while (!fit.Text.isEmpty() && Advance(fit.Font, fit.Text + CaptionCut) >= limit)
            fit.Text.chop(1);
        fit.Text += CaptionCut;
    }
    return fit;
}

void TTaxPanel::DrawBevel(QPainter& painter, QRect& rect, TPanelBevel bevel) const
{
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    switch (bevel) {
    case bvNone:
        return;
    case bvLowered:
        // A dark upper left with a light lower right looks sunken; the raised case swaps the two
        // colours.
        Frame(painter, rect, shadow, highlight, FBevelWidth, FBevelSides);
        return;
    case bvRaised:
        Frame(painter, rect, highlight, shadow, FBevelWidth, FBevelSides);
        return;
    case bvSpace: {
        const QColor window = palette().color(QPalette::Base);
        Frame(painter, rect, window, window, FBevelWidth, FBevelSides);
        return;
    }
    }
}

void TTaxPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Each call below takes this rectangle by reference and leaves it inside its own frame, so
    // their order decides the nesting.
    QRect rect = this->rect();
    Frame(painter, rect, Qt::black, Qt::black, 1, FBorderSides);
    DrawBevel(painter, rect, FBevelOuter);
    Frame(painter, rect, FBorderColor, FBorderColor, FBorderWidth, FBevelSides);
    DrawBevel(painter, rect, FBevelInner);
    if (FFillMethod == fmPattern)
        DrawPattern(painter, rect);
    else
        DrawCaption(painter, rect);
}

void TTaxPanel::DrawPattern(QPainter& painter, const QRect& rect) const
{
    // Masking the panel colour turns white into a near-black hatch.
    const QBrush hatch(QColor::fromRgb(FColor.rgb() & 0x111111), FFillStyle);
    painter.fillRect(rect, hatch);
    painter.fillRect(this->rect(), hatch);
}

void TTaxPanel::DrawCaption(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, FColor);
    const TCaptionFit fit = FitCaption();
    const int height = QFontMetrics(fit.Font).height();
    // For rows 5 to 39 and a text height of 14, the centre gives (5 + 40 - 14) / 2 = 15, and the
    // bottom gives 25, which leaves one free row below the text.
    int top = rect.top();
    if (FVerticalAlignment == vaCenter)
        top = (rect.top() + rect.bottom() + 1 - height) / 2;
    else if (FVerticalAlignment == vaBottom)
        top = rect.bottom() + 1 - height - 1;
    // Both corner points are inclusive, hence the - 1. The width equals CaptionRoom, the limit
    // FitCaption has measured against.
    const QRect textRect(QPoint(rect.left() + FHorzTextOffset, top + FVertTextOffset),
                         QPoint(rect.right(), top + FVertTextOffset + height - 1));
    painter.setFont(fit.Font);
    painter.setPen(palette().color(QPalette::WindowText));
    // Only the horizontal part of the alignment is passed on, since top already holds the vertical
    // placing.
    painter.drawText(textRect, Qt::TextSingleLine | Qt::AlignTop | (FAlignment & Qt::AlignHorizontal_Mask),
                     fit.Text);
    if (FBroadcastFontSize)
        BroadcastCaptionSize(fit.Font.pointSize());
}

void TTaxPanel::BroadcastCaptionSize(int pointSize)
{
    // A font sized in pixels has no point size to hand on.
    if (pointSize <= 0)
        return;
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Labels that already have the size are left alone; as this runs during painting, setting
        // the font each time would cause needless updates.
        if (label->font().pointSize() == pointSize)
            continue;
        QFont labelFont = label->font();
        labelFont.setPointSize(pointSize);
        label->setFont(labelFont);
    }
}

#include "moc_TxPanel.cpp"
