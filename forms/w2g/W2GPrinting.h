#pragma once
// What the W-2G prints on blank paper: its copies, page layouts and tokens.
#include "frame/FormDescription.h"

TFormPrinting W2GPrinting();
