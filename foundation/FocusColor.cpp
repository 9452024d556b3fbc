/*
 * Gives the edit with the input focus its own colours and puts the old ones back when the focus
 * moves on. SetActive connects the application's focus signal; each change restores the last edit
 * before Colour marks the next. One slot of saved state serves all edits, so at most one is
 * coloured at a time.
 */
#include "foundation/FocusColor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace {

// Edits are coloured; combo boxes (and the edits inside them) are not.
bool IsColouredKind(const QWidget* widget)
{
    if (qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QComboBox*>(widget->parentWidget()))
        return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget);
}

} // namespace

TFocusColor::TFocusColor(QObject* parent) : QObject(parent)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TFocusColor::ActiveFormChanged);
}

TFocusColor::~TFocusColor()
{
    Restore();
}

void TFocusColor::SetActive(bool active)
{
    if (active == FActive)
        return;
    FActive = active;
    if (active) {
        FFocusConnection = connect(qApp, &QApplication::focusChanged, this, &TFocusColor::FocusChanged);
    } else {
        disconnect(FFocusConnection);
        Restore();
    }
}

void TFocusColor::FocusChanged(QWidget* previous, QWidget* current)
{
    Q_UNUSED(previous);
    // A null current means no widget has the focus now; ActiveFormChanged undoes the colour when
    // the window changes.
    if (QCoreApplication::closingDown() || !current || !current->window())
        return;
    // Restoring must come first: refocusing the same edit would otherwise save the highlight as
    // its original palette.
    Restore();
    if (IsColouredKind(current))
        Colour(current);
}

void TFocusColor::ActiveFormChanged()
{
    if (FActive && !QCoreApplication::closingDown())
        Restore();
}

void TFocusColor::Colour(QWidget* edit)
{
    FEdit = edit;
    // Read before setPalette below, which sets this very attribute.
    FHadOwnPalette = edit->testAttribute(Qt::WA_SetPalette);
    FSavedPalette = edit->palette();
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, BackgroundColor);
    palette.setColor(QPalette::Text, ForegroundColor);
    edit->setPalette(palette);
}

void TFocusColor::Restore()
{
    if (!FEdit)
        return;
    // An edit that had no palette of its own follows its window's again.
    FEdit->setPalette(FHadOwnPalette ? FSavedPalette : QPalette());
    FEdit = nullptr;
}

#include "moc_FocusColor.cpp"
