/*
 * Records a laid-out page as fills, texts and paint callbacks measured in inches, and replays them
 * on a painter. Items are drawn in the order they were added, so later ones cover earlier ones.
 * Drawing leaves the list unchanged, so one page can be drawn again at another zoom or on another
 * device.
 */
#include "platform/ReportPage.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

void TReportPage::AddFill(const QRectF& rect, const QColor& color)
{
    FItems.push_back({TReportPageItem::Kind::Fill, rect, color, {}, 0, {}, {}});
}

void TReportPage::AddText(const QRectF& rect, const QFont& font, int flags,
                          const QString& text)
{
    FItems.push_back({TReportPageItem::Kind::Text, rect, {}, font, flags, text, {}});
}

void TReportPage::AddPaint(const QRectF& rect, const QFont& font, const QString& text, TReportPaint paint)
{
    FItems.push_back({TReportPageItem::Kind::Paint, rect, {}, font, 0, text, std::move(paint)});
}

QStringList TReportPage::Texts() const
{
    QStringList texts;
    for (const auto& item : FItems)
        if (item.ItemKind == TReportPageItem::Kind::Text)
            texts << item.Text;
    return texts;
}

void TReportPage::Draw(QPainter& painter, qreal zoom) const
{
    // Rectangles are scaled by hand rather than through the painter's
    // transform, so that fonts keep their point sizes on every device.
    const QPaintDevice* device = painter.device();
    // At 96 dpi and zoom 1.5 an inch is 144 units, so a 2-inch label spans 288.
    const qreal sx = device->logicalDpiX() * zoom;
    const qreal sy = device->logicalDpiY() * zoom;
    const auto toDevice = [&](const QRectF& r) {
        return QRectF(r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy);
    };
    painter.save();
    for (const auto& item : FItems) {
        if (item.ItemKind == TReportPageItem::Kind::Fill) {
            painter.fillRect(toDevice(item.Rect), item.Color);
            continue;
        }
        if (item.ItemKind == TReportPageItem::Kind::Paint) {
            if (item.Paint) {
                // Keeps a pen, font or transform set by the callback from reaching the items after
                // it.
                painter.save();
                item.Paint(painter, toDevice(item.Rect), item.Text);
                painter.restore();
            }
            continue;
        }
        QFont font = item.Font;
        // The device's resolution already scales point sizes, so only the zoom is applied: 10
        // points at 1.5 become 15.
        font.setPointSizeF(font.pointSizeF() * zoom);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(toDevice(item.Rect), item.Flags, item.Text);
    }
    painter.restore();
}
