#pragma once
// How the 1098-E prints from form images and on preprinted copy A: three a
// page and the letter mailer, its tokens, its copy-A items and the copies the
// dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting T98EPrinting();
