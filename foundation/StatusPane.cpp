#include "foundation/StatusPane.h"

#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>

QPixmap MenuImage(int index)
{
    const QString path = QStringLiteral(":/images/menu/%1.png").arg(index);
    return index >= 0 && QFile::exists(path) ? QPixmap(path) : QPixmap();
}

TStatusPane::TStatusPane(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void TStatusPane::SetHint(const QString& hint)
{
    FHint = hint;
    setToolTip(hint.section(u'|', 0, 0));
    setStatusTip(hint.section(u'|', 1));
}

void TStatusPane::SetGlyphIndex(int index)
{
    FGlyphIndex = index;
    ShowGlyph();
}

void TStatusPane::SetGlyphVisible(bool visible)
{
    FGlyphVisible = visible;
    ShowGlyph();
}

void TStatusPane::ShowGlyph()
{
    // A pane with a caption keeps it; only pure glyph panes show pictures.
    if (!text().isEmpty())
        return;
    setPixmap(FGlyphVisible ? MenuImage(FGlyphIndex) : QPixmap());
}

bool TStatusPane::event(QEvent* event)
{
    // Before the base class sends the status tip, so the long hint shown is
    // the one the handler has just set.
    if (event->type() == QEvent::Enter && OnMouseEnter)
        OnMouseEnter();
    return QLabel::event(event);
}

void TStatusPane::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && isEnabled() && OnClick)
        OnClick();
}
