#pragma once
// A letter typed with Alt belongs to the menus: a letter of the menu bar opens
// its menu whatever control has the focus, also where a control's caption
// underlines the same letter, and a letter that nothing takes is never typed
// into an edit.
#include <QObject>

class TMenuLetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
