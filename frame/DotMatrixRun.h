#pragma once
// Printing on continuous preprinted forms in a character printer: the
// transmittal, an alignment test or the returns, as text, blanks and CR LF
// only, at the lines and columns of the form's layout. The printer's own
// pitch and its 66-line top of form are relied upon.
#include "frame/RawFormRuns.h"

class TDataSet;

// One transmittal page; the alignment page shows 9999 forms and 9,999,999.99
// in both amount boxes and totals nothing.
void PrintDotMatrix1096(TFormTemplate& form, bool alignment);
// The return `row` as one form of LinesPerForm lines, from the current line.
void PrintDotMatrixForm(TFormTemplate& form, TDataSet& row);
// The form's own summary page (the W-3) on a 66-line page, its totals or,
// with `alignment`, its alignment figures.
void PrintDotMatrixOwnSummary(TFormTemplate& form, bool alignment);
