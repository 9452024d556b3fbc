#pragma once
// Paints a page the PCL reader found, as the laser printer would print it,
// for a person to look at: rules as filled rectangles, soft-font text from
// the downloaded bitmaps, the printer's fixed fonts in a monospace face at
// their pitch.
#include <QImage>

#include "tools/PclReader.h"

// Readable on a screen and small enough to mail.
inline constexpr double kPclPictureDotsPerInch = 150;

QImage PaintPclPage(const TPclPage& page, double dotsPerInch = kPclPictureDotsPerInch);
