/*
 * Keeps a bounded whole number and lets the mouse turn it on a dial. The three setters all pass
 * through Normalize, the one place that changes the value, updates the linked control and emits
 * changed. A drag goes from point to angle to position and ends in SetPosition; paintEvent goes
 * the other way, from position to angle to the red dot. Both directions share a sweep of 290
 * degrees starting 35 degrees past straight down, so the constants must change together.
 */
#include "printing/MMGadget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cmath>

TRangeControl::TRangeControl(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void TRangeControl::SetMin(int value) { Normalize(value, FMax, FPosition); }
void TRangeControl::SetMax(int value) { Normalize(FMin, value, FPosition); }
void TRangeControl::SetPosition(int value) { Normalize(FMin, FMax, value); }

void TRangeControl::SetControl(QWidget* control)
{
    FControl = control;
    if (FControl)
        FControl->setProperty("text", QString::number(FPosition));
}

void TRangeControl::Normalize(int min, int max, int position)
{
    // The minimum gives way: SetMin(12) with a maximum of 10 leaves 9 to 10.
    if (min >= max)
        min = max - 1;
    FMin = min;
    FMax = max;
    position = std::clamp(position, FMin, FMax);
    // A limit change that pushes the position also lands here. The control's text is set before
    // the signal, so slots see both up to date.
    if (position != FPosition) {
        FPosition = position;
        if (FControl)
            FControl->setProperty("text", QString::number(FPosition));
        emit changed(FPosition);
    }
    update();
}

TRotaryKnob::TRotaryKnob(QWidget* parent) : TRangeControl(parent)
{
    resize(30, 30);
}

int TRotaryKnob::AngleOf(QPoint offset)
{
    // 57.3 is about 180/pi. Screen y grows downwards, so a point at (-10, 0) gives atan2(10, 0),
    // which is 90, the left side.
    int degrees = int(std::atan2(-double(offset.x()), double(offset.y())) * 57.3);
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

int TRotaryKnob::PositionOfAngle(int degrees) const
{
    // Multiplying first keeps the fraction: for 0 to 10, 180 degrees gives 10 * 145 / 290 = 5.
    // Angles in the gap at the bottom clamp to the nearer end.
    const int position = Min() + (Max() - Min()) * (degrees - 35) / 290;
    return std::clamp(position, Min(), Max());
}

QPoint TRotaryKnob::Centre() const
{
    const int side = std::min(width(), height()) - 3; // room for the shadow
    return {side / 2, side / 2};
}

int TRotaryKnob::Radius() const
{
    return (std::min(width(), height()) - 3) / 2;
}

void TRotaryKnob::TrackPointer(QPoint point)
{
    SetPosition(PositionOfAngle(AngleOf(point - Centre())));
}

void TRotaryKnob::mousePressEvent(QMouseEvent* event)
{
    const QPoint offset = event->position().toPoint() - Centre();
    // Compares squared distances, so clicks in the corners outside the dial do nothing.
    if (event->button() != Qt::LeftButton
        || offset.x() * offset.x() + offset.y() * offset.y() > Radius() * Radius())
        return;
    FTracking = true;
    grabMouse();
    TrackPointer(event->position().toPoint());
}

void TRotaryKnob::mouseMoveEvent(QMouseEvent* event)
{
    if (FTracking)
        TrackPointer(event->position().toPoint());
}

void TRotaryKnob::mouseReleaseEvent(QMouseEvent*)
{
    if (!FTracking)
        return;
    FTracking = false;
    releaseMouse();
}

void TRotaryKnob::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int radius = Radius();
    const QPoint centre = Centre();
    const QRect dial(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Shadow));
    painter.drawEllipse(dial.translated(3, 3));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawEllipse(dial);

    // Quarter slices of shade and light; their edge moves on every repaint.
    FShine += FShineStep;
    // Starting at 0, the offset runs 2, 4, 6, 8, 10 and then back down to 0.
    if (FShine <= 0 || FShine >= 9)
        FShineStep = -FShineStep;
    for (int quarter = 0; quarter < 4; ++quarter) {
        painter.setBrush(palette().color(quarter % 2 ? QPalette::Light : QPalette::Mid));
        // QPainter counts angles in sixteenths of a degree.
        painter.drawPie(dial, (45 + FShine + quarter * 90) * 16, 45 * 16);
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(dial);

    const double share = Max() > Min() ? double(Position() - Min()) / (Max() - Min()) : 0;
    const double angle = (35 + share * 290) / 57.3; // clockwise from straight down
    // Inverse of AngleOf: the middle position gives 180 degrees and puts the dot straight up.
    const QPointF dot(centre.x() - std::sin(angle) * radius * 0.7, centre.y() + std::cos(angle) * radius * 0.7);
    const double dotRadius = std::max(1.0, radius / 6.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(IndicatorColor);
    painter.drawEllipse(dot, dotRadius, dotRadius);
}

#include "moc_MMGadget.cpp"
