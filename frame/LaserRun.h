#pragma once
// Printing on a PCL laser printer: the transmittal on a preprinted form, or
// the checked copies one job each, copy A on preprinted paper and the other
// copies on blank paper under their overlays, every item placed by absolute
// cursor moves in rows and tenth-of-an-inch columns.
#include "frame/RawFormRuns.h"

// The transmittal page, after the window's Totals in 1096 mode.
void PrintLaser1096(TFormTemplate& form);
// The current return in `slot` of the current page.
void PrintLaserForm(TFormTemplate& form, int slot);
