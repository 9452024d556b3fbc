#pragma once
// Check controls of our own; the LED check box is a check box drawn as a small LED.
#include <QColor>
#include <QWidget>

// A clickable control with a caption that toggles on a click, on the space
// bar or on its accelerator key; it tracks a pressed state while the mouse
// button or the space bar is held.
class TTogglerBase : public QWidget {
    Q_OBJECT
public:
    explicit TTogglerBase(QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    bool Pressed() const { return FPressed; }

    virtual void Toggle() = 0;

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetPressed(bool value);

    QString FCaption;
    bool FPressed = false;
    int FShortcutId = 0;
};

class TRadioCheckBase : public TTogglerBase {
    Q_OBJECT
public:
    using TTogglerBase::TTogglerBase;

    virtual bool GetChecked() const = 0;
    virtual void SetChecked(bool value) = 0;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBoxBase : public TRadioCheckBase {
    Q_OBJECT
public:
    using TRadioCheckBase::TRadioCheckBase;

    TCheckBoxState State() const { return FState; }
    // Every change, also one made in code, repaints and fires clicked().
    void SetState(TCheckBoxState value);
    bool Checked() const { return GetChecked(); }

    bool GetChecked() const override { return FState == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    void Toggle() override { SetChecked(!GetChecked()); }

private:
    TCheckBoxState FState = cbUnchecked;
};

enum TLEDShape { shCircle, shSquare };

class TLEDCheckBox : public TCheckBoxBase {
    Q_OBJECT
public:
    explicit TLEDCheckBox(QWidget* parent = nullptr);

    QColor LitColor() const { return FLitColor; }
    void SetLitColor(const QColor& value);
    QColor UnlitColor() const { return FUnlitColor; }
    void SetUnlitColor(const QColor& value);
    TLEDShape Shape() const { return FShape; }
    void SetShape(TLEDShape value);
    bool IgnoreEnabled() const { return FIgnoreEnabled; }
    void SetIgnoreEnabled(bool value);

    // The body colour of the LED for the current state.
    QColor LedColor() const;
    // The 13-by-13 LED at the left, centred vertically.
    QRect LedRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCaption(QPainter& painter);
    void DrawLed(QPainter& painter);

    QColor FLitColor = Qt::red;
    QColor FUnlitColor = QColor(0x80, 0, 0);
    TLEDShape FShape = shSquare;
    bool FIgnoreEnabled = false;
};
