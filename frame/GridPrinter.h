#pragma once
// Text and amounts on a forms printer at 10 characters per inch and 6 lines
// per inch, for data printed onto pre-printed forms: rows count from 0 at the
// top of the form's slot on the page, columns from 1. The user's alignment
// adjustments move the grid; text that would fall below the printable area is
// raised into it (or left, and reported) as the clipping setting says.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

#include "foundation/Money.h"

class QPainter;
class QPrinter;

// A place on the grid.
struct TGridPosition {
    double Row = 0;
    double Column = 1;
};

// The per-user settings the grid reads.
struct TGridSettings {
    bool SuppressZero = false;
    bool AdjustClipping = true;
    int VReg = 0; // hundredths of an inch added to every slot height
};

// Where the clip notices go: the main window's message pane, in red.
using TMessagePaneSink = std::function<void(const QString& text, const QColor& color)>;

class TGridPrinter {
public:
    // The courier face of the forms, fixed pitch so masked amounts line up.
    static QString FixedPitchFamily();

    void SetSettings(const TGridSettings& settings) { FSettings = settings; }
    const TGridSettings& Settings() const { return FSettings; }
    void SetMessagePane(TMessagePaneSink sink) { FMessagePane = std::move(sink); }

    // The painter of the print job; the clip is the printable area in the
    // painter's coordinates (origin at the printable area's top-left corner).
    void SetPainter(QPainter* painter) { FPainter = painter; }
    void SetClipRect(const QRect& clip) { FClipRect = clip; }
    QPainter* Painter() const { return FPainter; }

    // Resolution and physical offsets from the printer's page layout; both
    // adjustments back to 0; portrait, the font at 12 points.
    void ReadPrinterGeometry(QPrinter& printer);

    void SetPrinterFont(int size);
    const QFont& PrinterFont() const { return FFont; }

    void PrintTextAt(const QString& text, TGridPosition at);
    void PrintAmountAt(const QString& mask, TGridPosition at, TCurrency amount);
    void PrintAmountAtShowZero(const QString& mask, bool showZero, TGridPosition at, TCurrency amount);

    // Amount texts for form images; empty for zero as the rule says.
    QString FormatAmount(const QString& mask, TCurrency amount) const;
    QString FormatAmountShowZero(const QString& mask, bool showZero, TCurrency amount) const;
    // Both amounts of a pair print as soon as either is not zero.
    QString FormatAmountIfEither(const QString& mask, TCurrency first, TCurrency second) const;

    // The pixel of a grid position on the device, before any clip adjustment.
    QPoint GridPixel(TGridPosition at) const;

    void SetFormSlot(double value) { FFormSlot = value; }
    void SetFormSlotHeight(double value) { FFormSlotHeight = value; }
    void SetHorizontalAdjust(double value) { FHorizontalAdjust = value; }
    void SetVerticalAdjust(double value) { FVerticalAdjust = value; }
    void SetPixelsPerInchX(int value) { FPixelsPerInchX = value; }
    void SetPixelsPerInchY(int value) { FPixelsPerInchY = value; }
    void SetPrinterOffsetX(int value) { FPrinterOffsetX = value; }
    void SetPrinterOffsetY(int value) { FPrinterOffsetY = value; }

    int PixelsPerInchX() const { return FPixelsPerInchX; }
    int PixelsPerInchY() const { return FPixelsPerInchY; }
    int PrinterOffsetX() const { return FPrinterOffsetX; }
    int PrinterOffsetY() const { return FPrinterOffsetY; }
    const QRect& ClipRect() const { return FClipRect; }

private:
    int FontDescent() const;

    TGridSettings FSettings;
    TMessagePaneSink FMessagePane;
    QPainter* FPainter = nullptr;
    QRect FClipRect;
    QFont FFont;
    int FPixelsPerInchX = 0;
    int FPixelsPerInchY = 0;
    int FPrinterOffsetX = 0;
    int FPrinterOffsetY = 0;
    double FHorizontalAdjust = 0;
    double FVerticalAdjust = 0;
    double FFormSlot = 0;
    double FFormSlotHeight = 0;
};
