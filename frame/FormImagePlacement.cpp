#include "frame/FormImagePlacement.h"

#include "frame/GridPrinter.h"

namespace {

QRect FormImageFitted(const TGridPrinter& grid, int left, int upper, int right, int bottom, unsigned fit)
{
    const QRect& clip = grid.ClipRect();
    if (!clip.isEmpty()) {
        if (fit & TImageFit::CutRight)
            right = qMin(right, clip.x() + clip.width());
        if (fit & TImageFit::CutBottom)
            bottom = qMin(bottom, clip.y() + clip.height());
    }
    if (fit & TImageFit::KeepLeft)
        left = qMax(left, 0);
    if (fit & TImageFit::KeepTop)
        upper = qMax(upper, 0);
    return QRect(left, upper, right - left, bottom - upper);
}

} // namespace

QRect FormImageRect(const TGridPrinter& grid, const TImagePlace& place, double top, unsigned fit)
{
    const int width = int(grid.PixelsPerInchX() * place.Width);
    const int height = int(grid.PixelsPerInchY() * place.Height);
    const int left = int(grid.PixelsPerInchX() * place.Left - grid.PrinterOffsetX());
    const int upper = FormImageRow(grid, top + place.Top);
    return FormImageFitted(grid, left, upper, left + width, upper + height, fit);
}

QRect FormImageRectBelow(const TGridPrinter& grid, const TImagePlace& place, const QRect& above, unsigned fit)
{
    const int upper = above.y() + above.height();
    const int height = int(grid.PixelsPerInchY() * place.Height);
    return FormImageFitted(grid, above.x(), upper, above.x() + above.width(), upper + height, fit);
}

int FormImageRow(const TGridPrinter& grid, double inches)
{
    return int(grid.PixelsPerInchY() * inches - grid.PrinterOffsetY());
}
