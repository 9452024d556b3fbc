#pragma once
// An edit box and a drop-down list that keep their caption label beside
// them: the label follows the control when it moves, hides and shows with it
// and looks disabled while the control is.
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <stdexcept>

// Misuse of a labelled control: 1 a position with the label on another
// parent, 2 a label of another window, anything else an undefined case.
class ELabeledControl : public std::runtime_error {
public:
    ELabeledControl(int code, const QString& controlName);
    QString Message() const { return QString::fromUtf8(what()); }
};

// A label that can look disabled without being disabled, so that a click on
// it can still be refused on purpose and its own colour comes back.
class TEnhLabel : public QLabel {
    Q_OBJECT
public:
    explicit TEnhLabel(QWidget* parent = nullptr);

    QColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(const QColor& color);
    bool DisabledLook() const { return FDisabledLook; }
    void SetDisabledLook(bool on);
    // The text colour; while the disabled look is on it is the one restored.
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    // Called with the label when its bounds or its font change.
    std::function<void(TEnhLabel*)> OnChange;

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Paint(const QColor& color);
    void Notify();

    QColor FDisabledColor;
    QColor FRememberedColor;
    bool FDisabledLook = false;
    bool FPainting = false;
};

enum class TLabelPos { lpCustom, lpTop, lpLeft, lpBottom, lpRight };

// Where a label of `labelSize` goes beside a control with `control` bounds.
QPoint LabelPlace(TLabelPos pos, const QRect& control, const QSize& labelSize, int margin);

// What TLblEdit and TLblComboBox share: the label, its place and its text.
class TLabelKeeper : public QObject {
    Q_OBJECT
public:
    explicit TLabelKeeper(QWidget* control);
    ~TLabelKeeper() override;

    QLabel* LabelComponent() const { return FLabel; }
    // Binds an existing label; raises ELabeledControl when it lies on another window.
    void SetLabelComponent(QLabel* label);
    TLabelPos LabelPos() const { return FPos; }
    void SetLabelPos(TLabelPos pos);
    int LabelMargin() const { return FMargin; }
    void SetLabelMargin(int margin);
    bool LabelColon() const { return FColon; }
    void SetLabelColon(bool colon);
    QString LabelText() const;
    void SetLabelText(const QString& text);
    // Puts the label at its place beside the control.
    void PlaceLabel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind(QLabel* label);
    void LabelChanged();
    void ControlRenamed(const QString& name);
    void FollowEnabled();

    QWidget* FControl;
    QPointer<QLabel> FLabel;
    bool FOwnLabel = false;
    TLabelPos FPos = TLabelPos::lpLeft;
    int FMargin = 8;
    bool FColon = true;
    bool FGuard = true; // off while the label is being moved
    QString FName;      // the control's name, for renaming its label
};

// A control with a kept label; TBase is the edit or the combo box.
template <class TBase>
class TLabeled : public TBase {
public:
    explicit TLabeled(QWidget* parent = nullptr) : TBase(parent), FKeeper(this) {}

    QLabel* LabelComponent() const { return FKeeper.LabelComponent(); }
    void SetLabelComponent(QLabel* label) { FKeeper.SetLabelComponent(label); }
    TLabelPos LabelPos() const { return FKeeper.LabelPos(); }
    void SetLabelPos(TLabelPos pos) { FKeeper.SetLabelPos(pos); }
    int LabelMargin() const { return FKeeper.LabelMargin(); }
    void SetLabelMargin(int margin) { FKeeper.SetLabelMargin(margin); }
    bool LabelColon() const { return FKeeper.LabelColon(); }
    void SetLabelColon(bool colon) { FKeeper.SetLabelColon(colon); }
    QString LabelText() const { return FKeeper.LabelText(); }
    void SetLabelText(const QString& text) { FKeeper.SetLabelText(text); }

private:
    TLabelKeeper FKeeper;
};

class TLblEdit : public TLabeled<QLineEdit> {
public:
    using TLabeled::TLabeled;
};

class TLblComboBox : public TLabeled<QComboBox> {
public:
    using TLabeled::TLabeled;
};
