/*
 * Keeps a label placed, shown and coloured in step with the control it belongs to. TLabelKeeper
 * filters the control's events and moves, hides or greys the label; in the other direction a
 * TEnhLabel reports its own moves, resizes and font changes through OnChange, and the keeper
 * places it again. Two flags stop these paths from feeding themselves: FGuard while the keeper
 * moves the label, FPainting while the label changes its own palette. The label is held by
 * QPointer, so it may be deleted elsewhere first.
 */
#include "shell/Ef_Edit.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPalette>
#include <typeinfo>

ELabeledControl::ELabeledControl(int code, const QString& name)
    : std::runtime_error([&] {
          switch (code) {
          case 1:
              return "Cannot set label position. Label parent is different from " + name + " parent.";
          case 2:
              return "Cannot attach label to " + name + ". Label and control must be on the same form!";
          default:
              return QStringLiteral("Undefined exception (?)");
          }
      }()
                             .toStdString())
{
}

// ---- TEnhLabel ------------------------------------------------------------------

TEnhLabel::TEnhLabel(QWidget* parent)
    : QLabel(parent), FDisabledColor(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)),
      FRememberedColor(palette().color(QPalette::WindowText))
{
}

// setPalette calls changeEvent before it returns; FPainting tells that handler the colour is not a
// new one set from outside.
void TEnhLabel::Paint(const QColor& color)
{
    FPainting = true;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
    FPainting = false;
    update();
}

void TEnhLabel::SetDisabledColor(const QColor& color)
{
    FDisabledColor = color;
    if (FDisabledLook)
        Paint(color);
}

void TEnhLabel::SetDisabledLook(bool on)
{
    // Without this return a second switch-on would remember the disabled colour as the label's
    // own, and the real one would be lost.
    if (on == FDisabledLook)
        return;
    if (on)
        FRememberedColor = palette().color(QPalette::WindowText);
    FDisabledLook = on;
    Paint(on ? FDisabledColor : FRememberedColor);
}

QColor TEnhLabel::FontColor() const
{
    return FDisabledLook ? FRememberedColor : palette().color(QPalette::WindowText);
}

void TEnhLabel::SetFontColor(const QColor& color)
{
    FRememberedColor = color;
    if (!FDisabledLook)
        Paint(color);
}

void TEnhLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A palette change from outside becomes the colour to restore, but not during the disabled
    // look, when the palette holds the disabled colour.
    if (event->type() == QEvent::PaletteChange && !FPainting && !FDisabledLook)
        FRememberedColor = palette().color(QPalette::WindowText);
    if (event->type() == QEvent::FontChange)
        Notify();
}

void TEnhLabel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    Notify();
}

void TEnhLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Notify();
}

void TEnhLabel::Notify()
{
    if (OnChange)
        OnChange(this);
}

void TEnhLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Returning before the base class means the click neither moves the focus nor reaches QLabel's
    // own handling.
    if (FDisabledLook)
        return;
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && buddy())
        buddy()->setFocus(Qt::MouseFocusReason);
}

// ---- Placement ---------------------------------------------------------------------

QPoint LabelPlace(TLabelPos pos, const QRect& control, const QSize& labelSize, int margin)
{
    // With a control at (100, 50) sized 120 by 20, a label of 40 by 16 and margin 8: top gives
    // (100, 26), left (52, 53), bottom (100, 78) and right (228, 53).
    switch (pos) {
    case TLabelPos::lpTop:
        return {control.left(), control.top() - labelSize.height() - margin};
    case TLabelPos::lpLeft:
        return {control.left() - labelSize.width() - margin, control.top() + 3};
    case TLabelPos::lpBottom:
        // Top plus height is used because QRect::bottom() lies one pixel higher.
        return {control.left(), control.top() + control.height() + margin};
    case TLabelPos::lpRight:
        return {control.left() + control.width() + margin, control.top() + 3};
    case TLabelPos::lpCustom:
        break;
    }
    return {};
}

// ---- TLabelKeeper --------------------------------------------------------------------

namespace {

const QString kEfEditLabelPrefix = QStringLiteral("el_");

} // namespace

// The name is kept because the rename signal brings only the new one, and ControlRenamed needs the
// old one to recognise its label.
TLabelKeeper::TLabelKeeper(QWidget* control) : FControl(control), FName(control->objectName())
{
    FControl->installEventFilter(this);
    connect(FControl, &QObject::objectNameChanged, this, &TLabelKeeper::ControlRenamed);
}

TLabelKeeper::~TLabelKeeper()
{
    // The keeper is a member of the control's class, so it is destroyed before the widget base and
    // FControl is still usable here.
    FControl->removeEventFilter(this);
    delete FLabel.data();
}

void TLabelKeeper::Bind(QLabel* label)
{
    FLabel = label;
    label->setBuddy(FControl);
    if (auto* enhanced = qobject_cast<TEnhLabel*>(label))
        enhanced->OnChange = [this](TEnhLabel*) { LabelChanged(); };
    // Done at once, so that a label bound to an already disabled control looks disabled from the
    // start.
    FollowEnabled();
}

void TLabelKeeper::SetLabelComponent(QLabel* label)
{
    if (label == FLabel)
        return;
    // Null detaches: a label made by SetLabelText is deleted, while an attached one stays and only
    // loses its callback.
    if (!label) {
        if (auto* enhanced = qobject_cast<TEnhLabel*>(FLabel.data()))
            enhanced->OnChange = nullptr;
        if (FOwnLabel)
            delete FLabel.data();
        FLabel = nullptr;
        FOwnLabel = false;
        return;
    }
    // typeid compares the run-time classes, so a label can be taken over from a combo box by an
    // edit box, but not from another edit box.
    QWidget* other = label->buddy();
    if (other && other != FControl && typeid(*other) == typeid(*FControl))
        return; // the label already names a control of this kind
    // Checked before anything is changed, so the keeper still has its old label after the
    // exception.
    if (label->window() != FControl->window())
        throw ELabeledControl(2, FControl->objectName());
    if (FOwnLabel)
        delete FLabel.data();
    FOwnLabel = false;
    // An attached label stays where it was laid out until a position is set.
    FPos = TLabelPos::lpCustom;
    if (label->objectName().isEmpty())
        label->setObjectName(kEfEditLabelPrefix + FControl->objectName());
    Bind(label);
    // The colon setting follows the text found, so LabelText cuts off a real colon and never the
    // last letter.
    FColon = label->text().endsWith(u':');
}

void TLabelKeeper::SetLabelPos(TLabelPos pos)
{
    // Places are in the parent's coordinates and mean nothing for a label on another parent. The
    // test comes first, so it raises even when the position is unchanged.
    if (FLabel && FLabel->parentWidget() != FControl->parentWidget())
        throw ELabeledControl(1, FControl->objectName());
    if (pos == FPos)
        return;
    FPos = pos;
    PlaceLabel();
}

void TLabelKeeper::SetLabelMargin(int margin)
{
    FMargin = margin;
    PlaceLabel();
}

QString TLabelKeeper::LabelText() const
{
    if (!FLabel || FLabel->text().isEmpty())
        return QString();
    const QString text = FLabel->text();
    return FColon ? text.chopped(1) : text;
}

void TLabelKeeper::SetLabelText(const QString& text)
{
    if (!FLabel) {
        auto* label = new TEnhLabel(FControl->parentWidget());
        label->setObjectName(kEfEditLabelPrefix + FControl->objectName());
        // Hidden until PlaceLabel below has placed it and decided whether it shows.
        label->hide();
        FOwnLabel = true;
        Bind(label);
    }
    QString caption = text;
    // "Name" and "Name:" both end as "Name:".
    if (FColon && !caption.endsWith(u':'))
        caption += u':';
    FLabel->setText(caption);
    // Must precede PlaceLabel, since the top and left places depend on the label's size.
    FLabel->adjustSize();
    PlaceLabel();
}

void TLabelKeeper::SetLabelColon(bool colon)
{
    // Read under the old setting: with "Name:" it gives "Name", which is then stored with or
    // without the colon. After the switch the colon would be taken for text.
    const QString text = LabelText();
    FColon = colon;
    if (FLabel)
        SetLabelText(text);
}

void TLabelKeeper::PlaceLabel()
{
    if (!FLabel)
        return;
    if (FPos != TLabelPos::lpCustom) {
        FGuard = false;
        FLabel->move(LabelPlace(FPos, FControl->geometry(), FLabel->size(), FMargin));
        FGuard = true;
    }
    // isVisibleTo also answers true for a control whose window is not shown yet, where isVisible
    // would hide the label.
    FLabel->setVisible(FControl->isVisibleTo(FControl->parentWidget()));
}

void TLabelKeeper::LabelChanged()
{
    if (!FGuard || FPos == TLabelPos::lpCustom)
        return;
    PlaceLabel();
}

void TLabelKeeper::ControlRenamed(const QString& name)
{
    // A label that no longer carries the derived name was named by someone else and keeps that
    // name.
    if (FLabel && FLabel->objectName() == kEfEditLabelPrefix + FName)
        FLabel->setObjectName(kEfEditLabelPrefix + name);
    FName = name;
}

void TLabelKeeper::FollowEnabled()
{
    if (!FLabel)
        return;
    if (auto* enhanced = qobject_cast<TEnhLabel*>(FLabel.data()))
        enhanced->SetDisabledLook(!FControl->isEnabled());
    else
        FLabel->setEnabled(FControl->isEnabled());
}

bool TLabelKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FControl && FLabel) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            PlaceLabel();
            break;
        case QEvent::Hide:
            // A hide event also comes when a parent is hidden; then the label keeps its own state
            // and can return with the parent.
            if (FControl->isHidden())
                FLabel->hide();
            break;
        case QEvent::EnabledChange:
            FollowEnabled();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_Ef_Edit.cpp"
