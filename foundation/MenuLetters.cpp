#include "foundation/MenuLetters.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QWidget>

namespace {

struct TMenuOfLetter {
    QMenuBar* Bar = nullptr;
    QAction* Menu = nullptr;
};

// The enabled menu of the window's own bar whose caption underlines the letter.
TMenuOfLetter MenuOfLetter(QWidget* window, const QKeySequence& keys)
{
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window || !bar->isVisible())
            continue;
        for (QAction* action : bar->actions())
            if (action->menu() && action->isVisible() && action->isEnabled()
                && QKeySequence::mnemonic(action->text()) == keys)
                return {bar, action};
    }
    return {};
}

// A character typed with Alt (and perhaps Shift), which Windows never types.
bool IsAltLetter(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return modifiers == Qt::AltModifier && !key.text().isEmpty() && key.text().front().isPrint();
}

} // namespace

bool TMenuLetterFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::Shortcut && !qobject_cast<QMenuBar*>(widget)) {
        // Qt takes turns between the owners of one letter; the menu's comes first.
        const TMenuOfLetter found = MenuOfLetter(widget->window(), static_cast<QShortcutEvent*>(event)->key());
        if (found.Menu) {
            found.Bar->setActiveAction(found.Menu);
            return true;
        }
    }
    // What no shortcut took reaches the focused control as a key; an edit would type it.
    return event->type() == QEvent::KeyPress && widget->testAttribute(Qt::WA_InputMethodEnabled)
           && IsAltLetter(*static_cast<QKeyEvent*>(event));
}
