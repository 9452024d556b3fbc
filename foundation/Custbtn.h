#pragma once
// Owner-drawn push buttons; the shadow button is a flat face with a drop shadow
// that seems pushed in while pressed.
#include <QPixmap>
#include <QPushButton>

class TButtonBase : public QPushButton {
    Q_OBJECT
public:
    explicit TButtonBase(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void DrawButton(QPainter& painter) = 0;
};

class TShadowButton : public TButtonBase {
    Q_OBJECT
public:
    explicit TShadowButton(QWidget* parent = nullptr);

    QPixmap Bitmap() const { return FBitmap; }
    void SetBitmap(const QPixmap& value);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& value);
    QColor FaceColor() const { return FFaceColor; }
    void SetFaceColor(const QColor& value);
    QColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(const QColor& value);
    int ShadowOffset() const { return FShadowOffset; }
    // A negative offset is stored as 0.
    void SetShadowOffset(int value);
    Qt::Alignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(Qt::Alignment value);

    // Where the face lies: up and left of the shadow, or in its place while pressed.
    QRect FaceRect() const;

protected:
    void DrawButton(QPainter& painter) override;

private:
    QPixmap FBitmap;
    QColor FBorderColor = Qt::black;
    QColor FFaceColor = Qt::white;
    QColor FShadowColor;
    int FShadowOffset = 4;
    Qt::Alignment FTextAlignment = Qt::AlignHCenter;
};
