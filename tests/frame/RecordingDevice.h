#pragma once
// A paint device of known resolution that records the texts drawn on it, with
// the point each was drawn at and its font, so print geometry is checked in
// pixels.
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <functional>
#include <vector>

struct TRecordedText {
    QString Text;
    QPointF At; // baseline start, device pixels
    QFont Font;
};

class TRecordingEngine : public QPaintEngine {
public:
    TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Rects.push_back(painter()->transform().mapRect(rects[i]));
    }
    // Shapes are not recorded; the defaults would call each other without end.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        if (BeforeText)
            BeforeText(item.text());
        Texts.push_back({item.text(), painter()->transform().map(p), item.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<TRecordedText> Texts;
    std::vector<QRectF> Rects;
    // Sees each text before it is recorded; a test throws from it to fail a
    // print at that text.
    std::function<void(const QString& text)> BeforeText;
};

class TRecordingDevice : public QPaintDevice {
public:
    TRecordingDevice(int dpi, int widthPixels, int heightPixels)
        : FDpi(dpi), FWidth(widthPixels), FHeight(heightPixels) {}
    QPaintEngine* paintEngine() const override { return &FEngine; }
    TRecordingEngine& Engine() const { return FEngine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return FWidth;
        case PdmHeight: return FHeight;
        case PdmWidthMM: return FWidth * 254 / (FDpi * 10);
        case PdmHeightMM: return FHeight * 254 / (FDpi * 10);
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return FDpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int FDpi, FWidth, FHeight;
    mutable TRecordingEngine FEngine;
};
