#pragma once
// The rotary knob: a round dial that sets a whole number between a minimum
// and a maximum by dragging; turning it clockwise raises the value.
#include <QColor>
#include <QPointer>
#include <QWidget>

class TRangeControl : public QWidget {
    Q_OBJECT
public:
    explicit TRangeControl(QWidget* parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    // Min stays below Max (Min := Max - 1) and Position within them.
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    // A control whose "text" shows the position.
    void SetControl(QWidget* control);

signals:
    void changed(int position);

private:
    void Normalize(int min, int max, int position);

    int FMin = 0;
    int FMax = 10;
    int FPosition = 5;
    QPointer<QWidget> FControl;
};

class TRotaryKnob : public TRangeControl {
    Q_OBJECT
public:
    explicit TRotaryKnob(QWidget* parent = nullptr);

    QColor IndicatorColor = Qt::red;

    // Whole degrees clockwise from straight down (down 0, left 90, up 180,
    // right 270) of a point around the dial's centre.
    static int AngleOf(QPoint offsetFromCentre);
    // The position the dial gives for that angle.
    int PositionOfAngle(int degrees) const;
    QPoint Centre() const;
    int Radius() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void TrackPointer(QPoint point);

    bool FTracking = false;
    int FShine = 0;     // moves the dividing angle of the slices a little
    int FShineStep = 2;
};
