/*
 * Turns grid positions into device pixels and draws text and masked amounts there in bold. The
 * amount printers format first and then go through PrintTextAt, which asks GridPixel for the place
 * and deals with text below the clip. Resolution, offsets, clip and font are shared state, so they
 * must be read from the printer or set, and a painter given, before anything is printed.
 */
#include "frame/GridPrinter.h"

#include "foundation/AmountMask.h"
#include "foundation/Pelm.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

QString TGridPrinter::FixedPitchFamily()
{
    // Metric twin of the courier face the pre-printed layouts were measured with.
    return QStringLiteral("Liberation Mono");
}

void TGridPrinter::ReadPrinterGeometry(QPrinter& printer)
{
    // Orientation comes first because the paint rectangle, width and height read below depend on
    // it.
    printer.setPageOrientation(QPageLayout::Portrait);
    SetPrinterFont(12);
    FPixelsPerInchX = printer.logicalDpiX();
    FPixelsPerInchY = printer.logicalDpiY();
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    // The margin is measured at the printer's resolution and rescaled to logical pixels: 150 at
    // 600 dpi becomes 75 when the logical resolution is 300.
    FPrinterOffsetX = int(std::lround(double(paint.left()) * FPixelsPerInchX / printer.resolution()));
    FPrinterOffsetY = int(std::lround(double(paint.top()) * FPixelsPerInchY / printer.resolution()));
    FClipRect = QRect(0, 0, printer.width(), printer.height());
    FHorizontalAdjust = 0;
    FVerticalAdjust = 0;
}

void TGridPrinter::SetPrinterFont(int size)
{
    FFont = QFont(FixedPitchFamily());
    FFont.setStyleHint(QFont::Courier);
    FFont.setFixedPitch(true);
    FFont.setPointSize(size);
    FFont.setBold(false);
    FFont.setItalic(false);
}

int TGridPrinter::FontDescent() const
{
    if (!FPainter || !FPainter->device())
        return 0;
    QFont bold = FFont;
    bold.setBold(true);
    return QFontMetrics(bold, FPainter->device()).descent();
}

QPoint TGridPrinter::GridPixel(TGridPosition at) const
{
    // Adjustments count in lines and characters, while the slot height is in inches and VReg's
    // share grows with the slot. Row 6 in slot 1 of height 5.5 with VReg 10 gives 1 + 5.6 = 6.6
    // inches.
    const double y = (at.Row + FVerticalAdjust) / 6.0 + (FFormSlotHeight + FSettings.VReg / 100.0) * FFormSlot;
    const double x = (at.Column + FHorizontalAdjust - 1) / 10.0;
    return {int(std::lround(FPixelsPerInchX * x)) - FPrinterOffsetX,
            int(std::lround(FPixelsPerInchY * y)) - FPrinterOffsetY};
}

void TGridPrinter::PrintTextAt(const QString& text, TGridPosition at)
{
    // Blankness is tested on the trimmed text, but the untrimmed text is drawn, so leading spaces
    // still hold their columns.
    if (TrimText(text).isEmpty() || !FPainter)
        return;
    const int descent = FontDescent();
    const QPoint pixel = GridPixel(at);
    const int bottom = FClipRect.top() + FClipRect.height();
    int overflow = qMax(0, pixel.y() - bottom);
    if (overflow > descent && FSettings.AdjustClipping)
        overflow = overflow - descent + 1;
    int shift = 0;
    if (overflow > 0) {
        const QString inches = QString::asprintf("%3.3f inch", double(overflow) / FPixelsPerInchY);
        if (FSettings.AdjustClipping)
            shift = overflow;
        if (FMessagePane)
            FMessagePane((FSettings.AdjustClipping ? QStringLiteral("Clip adjustment ")
                                                   : QStringLiteral("Data clipped ")) + inches,
                         QColor(Qt::red));
    }
    FPainter->save();
    QFont bold = FFont;
    bold.setBold(true);
    FPainter->setFont(bold);
    FPainter->setBrush(Qt::NoBrush);
    FPainter->setPen(QColor(Qt::black));
    FPainter->drawText(QPoint(pixel.x(), pixel.y() - shift), text); // on the baseline
    FPainter->restore();
}

void TGridPrinter::PrintAmountAt(const QString& mask, TGridPosition at, TCurrency amount)
{
    PrintAmountAtShowZero(mask, !FSettings.SuppressZero, at, amount);
}

void TGridPrinter::PrintAmountAtShowZero(const QString& mask, bool showZero, TGridPosition at,
                                         TCurrency amount)
{
    if (amount == 0 && !showZero)
        return;
    PrintTextAt(FormatPrintAmount(mask, amount), at);
}

QString TGridPrinter::FormatAmount(const QString& mask, TCurrency amount) const
{
    return FormatAmountShowZero(mask, !FSettings.SuppressZero, amount);
}

QString TGridPrinter::FormatAmountShowZero(const QString& mask, bool showZero, TCurrency amount) const
{
    if (amount == 0 && !showZero)
        return {};
    return FormatPrintAmount(mask, amount);
}

QString TGridPrinter::FormatAmountIfEither(const QString& mask, TCurrency first, TCurrency second) const
{
    // The second amount only decides whether the first is shown: 0 beside 5.00 comes out as a
    // masked zero, whatever SuppressZero says.
    if (first == 0 && second == 0)
        return {};
    return FormatPrintAmount(mask, first);
}
