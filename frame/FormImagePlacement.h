#pragma once
// Where a form image lands on the page of the forms printer: its size and
// place in inches made pixels by cutting the fraction, less the printer's
// physical offsets, its right and bottom edges cut back to the printable
// area (the image is then squeezed into what is left, never cropped).
#include <QRect>

#include "frame/FormDescription.h"

class TGridPrinter;

// The five-image pressure-seal mailer of legal paper: four quadrant forms
// moved by the PSLOffset/PSROffset settings, their left and top edges never
// below 0, and the mailer's own image across the bottom.
inline constexpr TImagePlacement kFiveImageMailer[] = {
    {0, {3.5625, 4.53125, 0.59375, 0.5}, TImageFit::KeepLeft | TImageFit::KeepTop | TImageFit::SealLeft},
    {1, {3.5625, 4.53125, 4.28125, 0.5}, TImageFit::KeepTop | TImageFit::CutRight | TImageFit::SealRight},
    {2, {3.5625, 4.53125, 0.59375, 5.3125}, TImageFit::KeepLeft | TImageFit::CutBottom | TImageFit::SealLeft},
    {3, {3.5625, 4.53125, 4.28125, 5.3125}, TImageFit::Cut | TImageFit::SealRight},
    {4, {7.3, 3.0, 0.5, 10.75}, TImageFit::Cut},
};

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
