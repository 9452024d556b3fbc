#pragma once
// How the W-2 prints through the system printer: its copies and their page
// layouts, the tokens of the W-2 and W-3 images, and copy A and the W-3 as
// text on preprinted sheets.
#include "frame/FormDescription.h"

// The W-2 description's printing row.
TFormPrinting W2Printing();
