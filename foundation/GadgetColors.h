#pragma once
// Colour routines and the shared font of the gadget controls (LED check box,
// shadow button, balloon hint).
#include <QColor>
#include <QFont>

class QPainter;
class QPixmap;
class QRect;

// Moves red, green and blue `percent` of the way toward white (percent > 0)
// or toward black (otherwise).
QColor AdjustColorBrightness(const QColor& color, int percent);

// Step `position` of a blend in `steps` steps from `first` to `second`.
QColor MixColors(const QColor& first, const QColor& second, int steps, int position);

// Fills `rect` row by row with copies of `bitmap`; the last column and row are clipped.
void TileBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& rect);

// "MS Sans Serif" 8 point, the font of the balloon's default style.
const QFont& GadgetFont();
