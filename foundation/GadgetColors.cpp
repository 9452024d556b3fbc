/*
 * Computes shaded and blended colours one channel at a time, tiles a bitmap over a rectangle and
 * supplies one shared font.
 */
#include "foundation/GadgetColors.h"

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <cmath>
#include <cstdlib>

namespace {

int TowardTarget(int component, int percent)
{
    const int target = percent > 0 ? 255 : 0;
    // Integer division truncates: 100 at 50 percent gives 100 + 77 = 177. Percentages from -100 to
    // 100 keep the result within 0 to 255.
    return component + std::abs(percent) * (target - component) / 100;
}

int Blend(int first, int second, int steps, int position)
{
    // Dividing by steps - 1 makes the last position land on the second colour, so steps must
    // exceed 1, which MixColors ensures.
    return static_cast<int>(std::lround(first + double(position) * (second - first) / (steps - 1)));
}

} // namespace

QColor AdjustColorBrightness(const QColor& color, int percent)
{
    return QColor(TowardTarget(color.red(), percent), TowardTarget(color.green(), percent),
                  TowardTarget(color.blue(), percent));
}

QColor MixColors(const QColor& first, const QColor& second, int steps, int position)
{
    // A blend of a single step has nowhere to go but its start.
    if (steps <= 1)
        return QColor(first.rgb());
    return QColor(Blend(first.red(), second.red(), steps, position),
                  Blend(first.green(), second.green(), steps, position),
                  Blend(first.blue(), second.blue(), steps, position));
}

void TileBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& rect)
{
    // A null pixmap has zero width and height, so the loops below would never advance.
    if (bitmap.isNull() || rect.isEmpty())
        return;
    painter.save();
    // Intersecting keeps the caller's own clip in force.
    painter.setClipRect(rect, Qt::IntersectClip);
    for (int y = rect.top(); y <= rect.bottom(); y += bitmap.height())
        for (int x = rect.left(); x <= rect.right(); x += bitmap.width())
            painter.drawPixmap(x, y, bitmap);
    painter.restore();
}

const QFont& GadgetFont()
{
    static const QFont font(QStringLiteral("MS Sans Serif"), 8);
    return font;
}
