#include "frame/FormImagePlacement.h"

#include "frame/GridPrinter.h"

QRect FormImageRect(const TGridPrinter& grid, const TImagePlace& place, double top)
{
    const int width = int(grid.PixelsPerInchX() * place.Width);
    const int height = int(grid.PixelsPerInchY() * place.Height);
    const int left = int(grid.PixelsPerInchX() * place.Left - grid.PrinterOffsetX());
    const int upper = FormImageRow(grid, top + place.Top);
    int right = left + width;
    int bottom = upper + height;
    const QRect& clip = grid.ClipRect();
    if (!clip.isEmpty()) {
        right = qMin(right, clip.x() + clip.width());
        bottom = qMin(bottom, clip.y() + clip.height());
    }
    return QRect(left, upper, right - left, bottom - upper);
}

int FormImageRow(const TGridPrinter& grid, double inches)
{
    return int(grid.PixelsPerInchY() * inches - grid.PrinterOffsetY());
}
