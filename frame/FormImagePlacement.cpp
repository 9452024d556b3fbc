/*
 * Turns an image's place in inches into a pixel rectangle for the forms printer. FormLayoutRect
 * first shifts the place by the seal offsets, then takes one of two routes: under the previous
 * image, or at the place's own Left and Top. Both routes work out the unclipped edges and hand
 * them to FormImageFitted, which then moves single edges. Nothing is kept between calls.
 */
#include "frame/FormImagePlacement.h"

#include <cmath>

#include "frame/GridPrinter.h"

namespace {

// At 300 pixels per inch a width of 3.5625 inches is 1068.75 pixels, which gives 1068, or 1069
// with Rounded.
int FormImagePixels(double pixels, unsigned fit)
{
    return fit & TImageFit::Rounded ? int(std::lround(pixels)) : int(pixels);
}

QRect FormImageFitted(const TGridPrinter& grid, int left, int upper, int right, int bottom, unsigned fit)
{
    const QRect& clip = grid.ClipRect();
    if (!clip.isEmpty()) {
        if (fit & TImageFit::CutRight)
            right = qMin(right, clip.x() + clip.width());
        if (fit & TImageFit::CutBottom)
            bottom = qMin(bottom, clip.y() + clip.height());
    }
    // The right edge was worked out from the unraised left, so raising a left of -10 to 0 narrows
    // the image by 10 pixels instead of moving it.
    if (fit & TImageFit::KeepLeft)
        left = qMax(left, 0);
    if (fit & TImageFit::KeepTop)
        upper = qMax(upper, 0);
    return QRect(left, upper, right - left, bottom - upper);
}

} // namespace

QRect FormImageRect(const TGridPrinter& grid, const TImagePlace& place, double top, unsigned fit)
{
    const int width = FormImagePixels(grid.PixelsPerInchX() * place.Width, fit);
    const int height = FormImagePixels(grid.PixelsPerInchY() * place.Height, fit);
    const int left = FormImagePixels(grid.PixelsPerInchX() * place.Left - grid.PrinterOffsetX(), fit);
    const int upper = FormImagePixels(grid.PixelsPerInchY() * (top + place.Top) - grid.PrinterOffsetY(), fit);
    return FormImageFitted(grid, left, upper, left + width, upper + height, fit);
}

QRect FormImageRectBelow(const TGridPrinter& grid, const TImagePlace& place, const QRect& above, unsigned fit)
{
    const int upper = above.y() + above.height();
    const int height = FormImagePixels(grid.PixelsPerInchY() * place.Height, fit);
    return FormImageFitted(grid, above.x(), upper, above.x() + above.width(), upper + height, fit);
}

int FormImageRow(const TGridPrinter& grid, double inches)
{
    return int(grid.PixelsPerInchY() * inches - grid.PrinterOffsetY());
}

QRect FormLayoutRect(const TGridPrinter& grid, const TImagePlacement& placement, double top, const QRect& previous,
                     double sealLeft, double sealRight)
{
    TImagePlace place = placement.Place;
    if (placement.Fit & TImageFit::SealLeft)
        place.Left -= sealLeft;
    if (placement.Fit & TImageFit::SealRight)
        place.Left += sealRight;
    // A null previous rectangle means there is nothing to hang below, so the image falls back to
    // its own place.
    if ((placement.Fit & TImageFit::Below) && !previous.isNull())
        return FormImageRectBelow(grid, place, previous, placement.Fit);
    return FormImageRect(grid, place, top, placement.Fit);
}
