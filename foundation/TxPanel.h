#pragma once
// The box of a form field: a panel with a thin coloured frame and a small
// caption at its top left, like the boxes of the paper form.
#include <QColor>
#include <QWidget>

enum TFillMethod { fmNormal, fmPattern };
enum TVerticalAlignment { vaTop, vaCenter, vaBottom };
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// The caption as it is drawn: the font after shrinking and the text after cutting.
struct TCaptionFit {
    QFont Font;
    QString Text;
};

class TTaxPanel : public QWidget {
    Q_OBJECT
public:
    explicit TTaxPanel(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);

    Qt::Edges BevelSides() const { return FBevelSides; }
    void SetBevelSides(Qt::Edges value);
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& value);
    Qt::Edges BorderSides() const { return FBorderSides; }
    void SetBorderSides(Qt::Edges value);
    TFillMethod FillMethod() const { return FFillMethod; }
    void SetFillMethod(TFillMethod value);
    Qt::BrushStyle FillStyle() const { return FFillStyle; }
    void SetFillStyle(Qt::BrushStyle value);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment value);
    int HorzTextOffset() const { return FHorzTextOffset; }
    void SetHorzTextOffset(int value);
    int VertTextOffset() const { return FVertTextOffset; }
    void SetVertTextOffset(int value);
    bool BroadcastFontSize() const { return FBroadcastFontSize; }
    void SetBroadcastFontSize(bool value);

    // The width the caption is drawn in: inside the black sides, bevels and
    // frame, after the text offset.
    int CaptionRoom() const;
    // The caption shrunk toward 7 points and then cut with "... " until it
    // is narrower than its room.
    TCaptionFit FitCaption() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <typename T>
    void Change(T& field, const T& value);
    void ApplyBorderMargins();
    QRect InsideFrames() const;
    void DrawBevel(QPainter& painter, QRect& rect, TPanelBevel bevel) const;
    void DrawPattern(QPainter& painter, const QRect& rect) const;
    void DrawCaption(QPainter& painter, const QRect& rect);
    void BroadcastCaptionSize(int pointSize);

    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    QColor FColor = Qt::white;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 1;
    Qt::Edges FBevelSides = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    QColor FBorderColor = Qt::red;
    Qt::Edges FBorderSides;
    TFillMethod FFillMethod = fmNormal;
    Qt::BrushStyle FFillStyle = Qt::BDiagPattern;
    TVerticalAlignment FVerticalAlignment = vaTop;
    int FHorzTextOffset = 1;
    int FVertTextOffset = 1;
    bool FBroadcastFontSize = true;
};
