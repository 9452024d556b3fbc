/*
 * Keeps a total, a completed count and a percentage in step, and paints them as a bar with text.
 * Changes to the total or the count pass through SetCompleted, which limits the count before the
 * percentage is derived; SetPercent works the other way round. Painting takes the bar's length
 * from the count but its text from the percentage or caption. The border and bevel are drawn
 * first, and the bar gets the area they leave.
 */
#include "printing/Feedback.h"

#include <QPainter>
#include <QPalette>
#include <QRegion>

TMeterBase::TMeterBase(QWidget* parent) : QWidget(parent) {}

// The count of -1 can't equal a limited value, so SetCompleted doesn't return early and the
// percentage is recomputed. With 50 completed, a new total of 200 gives 25%; a total of 40 cuts
// the count to 40 and gives 100%.
void TMeterBase::SetTotal(int value)
{
    FTotal = value == 0 ? 1 : value;
    const int completed = FCompleted;
    FCompleted = -1;
    SetCompleted(completed);
}

void TMeterBase::SetCompleted(int value)
{
    value = std::clamp(value, 0, std::max(FTotal, 0));
    if (value == FCompleted)
        return;
    FCompleted = value;
    UpdatePercent();
}

// The count is rounded down while the percentage stays as given: 50% of a total of 3 stores a
// count of 1 and still shows 50%.
void TMeterBase::SetPercent(int value)
{
    FPercent = std::clamp(value, 0, 100);
    FCompleted = int(qint64(FPercent) * FTotal / 100);
    update();
}

// The product is taken in 64 bits because a count of 30,000,000 times 100 exceeds an int. A
// repaint is requested only when the whole percentage changes: with a total of 1000, counts 0 to 9
// all stay at 0%.
void TMeterBase::UpdatePercent()
{
    const int percent = int(qint64(FCompleted) * 100 / FTotal);
    if (percent == FPercent)
        return;
    FPercent = percent;
    update();
}

QString TMeterBase::Text() const
{
    if (!Caption.isEmpty())
        return Caption;
    return ShowPercent ? QString::number(FPercent) + u'%' : QString();
}

TNeatoMeter::TNeatoMeter(QWidget* parent) : TMeterBase(parent)
{
    resize(180, 25);
}

void TNeatoMeter::SetBitmap(const QPixmap& bitmap)
{
    FBitmap = bitmap;
    update();
}

// QRect's right() and bottom() are the last pixel inside, hence the + 1. For a bar at left 1, 178
// wide and half done, the length is 89 and RightToLeft starts at 178 + 1 - 89 = 90.
QRect TNeatoMeter::FilledRect(const QRect& bar) const
{
    const bool vertical = Direction == TDirection::TopToBottom || Direction == TDirection::BottomToTop;
    const int length = int(qint64(vertical ? bar.height() : bar.width()) * Completed() / Total());
    switch (Direction) {
    case TDirection::LeftToRight: return {bar.left(), bar.top(), length, bar.height()};
    case TDirection::RightToLeft: return {bar.right() + 1 - length, bar.top(), length, bar.height()};
    case TDirection::TopToBottom: return {bar.left(), bar.top(), bar.width(), length};
    case TDirection::BottomToTop: return {bar.left(), bar.bottom() + 1 - length, bar.width(), length};
    }
    return {};
}

void TNeatoMeter::paintEvent(QPaintEvent*)
{
    // Drawn off screen first, so the bar never flickers.
    QPixmap canvas(size());
    canvas.fill(BackColor);
    QPainter painter(&canvas);
    QRect area = rect();
    if (BorderStyle == TBorderStyle::Single) {
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen draws a rectangle's right and bottom edges one pixel outside it, so the
        // size is reduced to keep them on the canvas.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        area.adjust(1, 1, -1, -1);
    }
    PaintBevel(painter, area);
    PaintBar(painter, area);
    painter.end();
    QPainter(this).drawPixmap(0, 0, canvas);
}

// Shrinks `area` by one pixel on each side per level, so the caller's bar fits inside. Stopping at
// a width or height of 2 leaves at least one pixel for the bar.
void TNeatoMeter::PaintBevel(QPainter& painter, QRect& area) const
{
    if (BevelType == TBevelType::None)
        return;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const bool inset = BevelType == TBevelType::Inset;
    for (int i = 0; i < BevelDepth && area.width() > 2 && area.height() > 2; ++i) {
        painter.setPen(inset ? shadow : light);
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(inset ? light : shadow);
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
        area.adjust(1, 1, -1, -1);
    }
}

void TNeatoMeter::PaintBar(QPainter& painter, const QRect& bar) const
{
    const QRect filled = FilledRect(bar);
    const QString text = Text();
    const QColor fontColor = palette().color(QPalette::WindowText);
    if (!FBitmap.isNull()) {
        if (BitmapDrawStyle == TDrawStyle::Stretch)
            painter.drawPixmap(filled, FBitmap);
        else
            painter.drawTiledPixmap(filled, FBitmap);
        // XOR with white inverts the background of the unfilled part. The normal mode must be
        // restored before the text is drawn, or the text would be combined with the pixels beneath
        // it.
        if (BitmapDrawStyle == TDrawStyle::TileInverted) {
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            for (const QRect& part : QRegion(bar).subtracted(filled))
                painter.fillRect(part, Qt::white);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        painter.setPen(fontColor);
        painter.drawText(bar, Qt::AlignCenter, text);
        return;
    }
    // The text changes colour where the bar ends.
    painter.fillRect(filled, ForeColor);
    // The same text is drawn twice at the same place, clipped first to the filled part and then to
    // the rest, so a letter crossing the bar's end is split between two colours.
    painter.save();
    painter.setClipRect(filled);
    painter.setPen(UseFontColor ? fontColor : BackColor);
    painter.drawText(bar, Qt::AlignCenter, text);
    painter.restore();
    painter.save();
    painter.setClipRegion(QRegion(bar).subtracted(filled));
    painter.setPen(UseFontColor ? fontColor : ForeColor);
    painter.drawText(bar, Qt::AlignCenter, text);
    painter.restore();
}

#include "moc_Feedback.cpp"
