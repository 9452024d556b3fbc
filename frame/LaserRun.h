#pragma once
// Printing on a PCL laser printer: the transmittal on a preprinted form, or
// the checked copies one job each, copy A on preprinted paper and the other
// copies on blank paper under their overlays, every item placed by absolute
// cursor moves in rows and tenth-of-an-inch columns.
#include "frame/RawFormRuns.h"

// The transmittal page, after the window's Totals in 1096 mode.
void PrintLaser1096(TFormTemplate& form);
// The form's own summary page (the W-3) after its totals.
void PrintLaserOwnSummary(TFormTemplate& form);
// The current return in `slot` of the current page of `page`'s layout; a
// page of quadrants prints it in each.
void PrintLaserForm(TFormTemplate& form, const TRawPageLayout& page, int slot);
