#pragma once
// The progress meter of the print dialogs: a bar filled in proportion to the
// work done, with the percentage written over it.
#include <QColor>
#include <QPixmap>
#include <QWidget>

class TMeterBase : public QWidget {
    Q_OBJECT
public:
    enum class TBorderStyle { None, Single };

    explicit TMeterBase(QWidget* parent = nullptr);

    int Total() const { return FTotal; }
    int Completed() const { return FCompleted; }
    int Percent() const { return FPercent; }
    // 0 is kept as 1.
    void SetTotal(int value);
    // Kept within 0 and Total.
    void SetCompleted(int value);
    // Kept within 0 and 100; Completed follows.
    void SetPercent(int value);

    bool ShowPercent = true;
    QColor BackColor = Qt::white;
    QColor ForeColor = Qt::blue;
    TBorderStyle BorderStyle = TBorderStyle::None;
    QString Caption; // shown instead of the percentage when not empty

    // What the bar shows: the caption, else "n%" when ShowPercent, else nothing.
    QString Text() const;

private:
    void UpdatePercent();

    int FTotal = 100;
    int FCompleted = 50;
    int FPercent = 50;
};

class TNeatoMeter : public TMeterBase {
    Q_OBJECT
public:
    enum class TBevelType { Inset, Raised, None };
    enum class TDrawStyle { Stretch, Tile, TileInverted };
    enum class TDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

    explicit TNeatoMeter(QWidget* parent = nullptr);

    int BevelDepth = 1;
    TBevelType BevelType = TBevelType::Inset;
    TDrawStyle BitmapDrawStyle = TDrawStyle::Stretch;
    TDirection Direction = TDirection::LeftToRight;
    bool UseFontColor = false;
    void SetBitmap(const QPixmap& bitmap);
    const QPixmap& Bitmap() const { return FBitmap; }

    // The filled part of a bar of that size.
    QRect FilledRect(const QRect& bar) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBevel(QPainter& painter, QRect& area) const;
    void PaintBar(QPainter& painter, const QRect& bar) const;

    QPixmap FBitmap;
};
