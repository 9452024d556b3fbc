#pragma once
// Where a form image lands on the page of the forms printer: its size and
// place in inches made pixels by cutting the fraction, less the printer's
// physical offsets, its right and bottom edges cut back to the printable
// area (the image is then squeezed into what is left, never cropped).
#include <QRect>

#include "frame/FormDescription.h"

class TGridPrinter;

// `top` is the inch the place's Top is measured from (its slot's top); `fit`
// (TImageFit) says which edges are cut back or kept at 0.
QRect FormImageRect(const TGridPrinter& grid, const TImagePlace& place, double top,
                    unsigned fit = TImageFit::Cut);
// The place's height below `above`, with its left and right edges.
QRect FormImageRectBelow(const TGridPrinter& grid, const TImagePlace& place, const QRect& above, unsigned fit);
// The pixel row of an inch from the page's top.
int FormImageRow(const TGridPrinter& grid, double inches);
// An image of a page layout: below the one before (`previous`) when it says
// so, moved by the pressure-seal offsets (inches) when it says so.
QRect FormLayoutRect(const TGridPrinter& grid, const TImagePlacement& placement, double top, const QRect& previous,
                     double sealLeft = 0, double sealRight = 0);
