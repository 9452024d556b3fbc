#pragma once
// Balloon hints: the program's tool tips shown as a speech balloon with a
// pointer, a shadow and a rounded outline.
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

enum TBalloonBehavior {
    bbNoShowMouseDown = 0x1, // no balloon while a mouse button is down
    bbUseRegions = 0x2,      // the window takes the exact outline as its shape
    bbHideOnPaint = 0x4,     // a rectangular balloon goes when a window repaints under it
};
Q_DECLARE_FLAGS(TBalloonBehaviors, TBalloonBehavior)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBalloonBehaviors)

enum TBalloonPosition { bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight };
enum TBalloonShadowStyle { ssShaded, ssSolid };
enum TBalloonShape { bsRoundRect, bsRectangle };
enum THintStyle { hsDefault, hsCustom, hsSystem };

struct TStatusFontAndColors {
    QFont Font;
    QColor Background;
    QColor Text;
};

// The desktop's tool-tip font and colours.
TStatusFontAndColors GetStatusFontAndColors();

// The width within which the hint text wraps: the smaller of the width limit
// (MaxWidth, or the screen width divided by -MaxWidth when it is negative) and
// the wider side of the pointer less the shadow and the balloon's margins.
int BalloonTextWidthLimit(const QRect& screen, const QPoint& pointer, int maxWidth, int shadowDepth);

// The window size for a text of `textSize`.
QSize BalloonWindowSize(const QSize& textSize, int shadowDepth);

struct TBalloonPlacement {
    QRect Rect;
    TBalloonPosition Position; // after any flip
};

// Puts the balloon's corner at the mouse pointer, on the side `position` asks
// for unless the balloon would leave the screen there.
TBalloonPlacement PlaceBalloon(const QRect& screen, const QPoint& pointer, const QSize& size,
                               TBalloonPosition position);

// The outline of the body and its pointer in window coordinates (without the shadow).
QPainterPath BalloonOutline(const QSize& size, int shadowDepth, TBalloonPosition position,
                            TBalloonShape shape);

// Where the text goes: inside the body, 9 pixels from its edges.
QRect BalloonTextRect(const QSize& size, int shadowDepth, TBalloonPosition position);

// The settings of a balloon.
class TBalloonBase : public QObject {
    Q_OBJECT
public:
    explicit TBalloonBase(QObject* parent = nullptr);

    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& value) { FBorderColor = value; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value) { FColor = value; }
    QFont Font() const { return FFont; }
    void SetFont(const QFont& value) { FFont = value; }
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& value) { FFontColor = value; }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value) { FMaxWidth = value; }
    TBalloonBehaviors Behavior() const { return FBehavior; }
    void SetBehavior(TBalloonBehaviors value) { FBehavior = value; }
    TBalloonPosition Position() const { return FPosition; }
    void SetPosition(TBalloonPosition value) { FPosition = value; }
    int ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(int value) { FShadowDepth = value; }
    TBalloonShadowStyle ShadowStyle() const { return FShadowStyle; }
    void SetShadowStyle(TBalloonShadowStyle value) { FShadowStyle = value; }
    TBalloonShape Shape() const { return FShape; }
    void SetShape(TBalloonShape value) { FShape = value; }
    THintStyle Style() const { return FStyle; }
    void SetStyle(THintStyle value) { FStyle = value; }

private:
    QColor FBorderColor = Qt::black;
    QColor FColor;
    QFont FFont;
    QColor FFontColor;
    int FMaxWidth = -4;
    TBalloonBehaviors FBehavior = bbNoShowMouseDown | bbUseRegions | bbHideOnPaint;
    TBalloonPosition FPosition = bpAboveRight;
    int FShadowDepth = 8;
    TBalloonShadowStyle FShadowStyle = ssShaded;
    TBalloonShape FShape = bsRoundRect;
    THintStyle FStyle = hsDefault;
};

// The balloon itself: a top-most window that does not take the focus.
class TBalloonWindow : public QWidget {
    Q_OBJECT
public:
    explicit TBalloonWindow(const TBalloonBase* settings = nullptr);

    // Sizes, places and shows the balloon for `text` at the global `pointer`.
    void ActivateHint(const QPoint& pointer, const QString& text);

    QString Text() const { return FText; }
    TBalloonPosition ShownPosition() const { return FPosition; }

protected:
    virtual const TBalloonBase* Settings() const { return FSettings; }
    void paintEvent(QPaintEvent* event) override;

private:
    struct TLook {
        QFont Font;
        QColor Background;
        QColor Text;
        QColor Edge;
    };
    TLook Look(const TBalloonBase& settings) const;

    QPointer<const TBalloonBase> FSettings;
    QString FText;
    TLook FLook;
    TBalloonPosition FPosition = bpAboveRight;
};

// The balloon of the program's hints; its settings come from the current TBalloonHint.
class TBalloonHintWindow : public TBalloonWindow {
    Q_OBJECT
public:
    TBalloonHintWindow() = default;

protected:
    const TBalloonBase* Settings() const override;
};

// What the owner may change before a hint shows.
struct THintInfo {
    QWidget* HintControl = nullptr;
    QPoint CursorPos;
    QString HintStr;     // the short part of the control's hint
    int HideTimeout = 0; // milliseconds; 0 keeps the balloon until the pointer leaves
    bool CanShow = true;
};

// Shows the application's tool tips as balloons while Active.
class TBalloonHint : public TBalloonBase {
    Q_OBJECT
public:
    // Becomes the settings source of the balloon windows and activates itself.
    explicit TBalloonHint(QObject* parent = nullptr);
    ~TBalloonHint() override;

    static TBalloonHint* SettingsSource();

    bool Active() const { return FActive; }
    void SetActive(bool value);

    int HidePause() const { return FHidePause; }
    void SetHidePause(int milliseconds) { FHidePause = milliseconds; }

    std::function<void(THintInfo&)> OnShowHint;

    TBalloonHintWindow* HintWindow() const { return FWindow.get(); }
    void CancelHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ShowHintFor(QWidget* control, const QPoint& globalPos);
    bool PaintsUnderBalloon(QObject* watched) const;

    bool FActive = false;
    int FHidePause = 2500;
    std::unique_ptr<TBalloonHintWindow> FWindow;
    QPointer<QWidget> FHintControl;
    QTimer FHideTimer;
};
