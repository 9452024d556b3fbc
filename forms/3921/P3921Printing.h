#pragma once
// How the 3921 prints from form images and on preprinted copy A: its tokens,
// its copy-A boxes and the copies the dialogs offer, on what the stock option
// forms share.
#include "frame/FormDescription.h"

TFormPrinting P3921Printing();
