#pragma once
// One generated page of a report: what to draw, in inches from the paper's
// top-left corner. A page is drawn at any scale on any painter (the preview at
// its zoom, a printer or a PDF at their resolution).
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

// Draws a Paint item's text into its rectangle in device units.
using TReportPaint = std::function<void(QPainter& painter, const QRectF& rect, const QString& text)>;

struct TReportPageItem {
    enum class Kind { Fill, Text, Paint } ItemKind;
    QRectF Rect;         // inches
    QColor Color;        // Fill
    QFont Font;          // Text, Paint
    int Flags = 0;       // Text: Qt::Alignment and Qt::TextDontClip
    QString Text;        // Text, Paint
    TReportPaint Paint = {};
};

class TReportPage {
public:
    explicit TReportPage(const QSizeF& paperInches = QSizeF(8.5, 11)) : FPaper(paperInches) {}

    const QSizeF& PaperSize() const { return FPaper; }
    void AddFill(const QRectF& rect, const QColor& color);
    void AddText(const QRectF& rect, const QFont& font, int flags, const QString& text);
    void AddPaint(const QRectF& rect, const QFont& font, const QString& text, TReportPaint paint);
    const std::vector<TReportPageItem>& Items() const { return FItems; }
    // All texts of the page in drawing order, for searches and checks.
    QStringList Texts() const;

    // Draws the page with its top-left corner at the painter's origin, `zoom`
    // times its real size on the painter's device.
    void Draw(QPainter& painter, qreal zoom = 1.0) const;

private:
    QSizeF FPaper;
    std::vector<TReportPageItem> FItems;
};
