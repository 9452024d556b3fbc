#pragma once
// How the W-2c prints: its copies of three stacked images a page, the tokens
// of the W-2c images and those of the W-3c.
#include "frame/FormDescription.h"

// The W-2c description's printing row.
TFormPrinting W2CPrinting();
// The description's printing and totals rows.
void SetW2CPrintOutputs(TFormDescription& form);
