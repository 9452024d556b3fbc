#include "foundation/ToolButton.h"

#include <QEvent>
#include <QFile>
#include <QIcon>

TToolButton::TToolButton(const QString& name, QWidget* parent) : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] {
        // Copied first: the handler may unbind the button while it runs.
        if (const std::function<void()> handler = OnClick)
            handler();
    });
}

void TToolButton::SetHint(const QString& hint)
{
    FHint = hint;
    setToolTip(hint.section(u'|', 0, 0));
    setStatusTip(hint.section(u'|', 1));
}

void TToolButton::SetGlyphId(int id)
{
    FGlyphId = id;
    const QString path = QStringLiteral(":/images/bitmaps/%1.png").arg(id);
    if (QFile::exists(path))
        setIcon(QIcon(path));
}

bool TToolButton::event(QEvent* event)
{
    // Before the base class sends the status tip, so the long hint shown is
    // the one the handler has just set.
    if (event->type() == QEvent::Enter && OnMouseEnter)
        OnMouseEnter();
    return QToolButton::event(event);
}
