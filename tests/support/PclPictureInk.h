#pragma once
// Ink in a picture of a PCL page: the dark pixels in a rectangle given in
// dots of the PCL logical page, which starts a quarter inch in from the
// sheet's left edge.
#include <QImage>
#include <QRectF>

#include "tools/PclPainter.h"

struct TPclPictureInk {
    int Dark = 0;
    int Pixels = 0;
    double Share() const { return Pixels ? double(Dark) / Pixels : 0; }
};

inline TPclPictureInk PclPictureInk(const QImage& image, const QRectF& dots,
                                    double dotsPerInch = kPclPictureDotsPerInch)
{
    const double scale = dotsPerInch / 300;
    const QRect pixels =
        QRectF((dots.left() + 75) * scale, dots.top() * scale, dots.width() * scale, dots.height() * scale)
            .toAlignedRect()
            .intersected(image.rect());
    TPclPictureInk ink;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            ++ink.Pixels;
            ink.Dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    return ink;
}
