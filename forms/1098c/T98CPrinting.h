#pragma once
// How the 1098-C prints from form images and on preprinted copy A: two a page
// and the legal mailer, its tokens, its copy-A items and the copies the
// dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting T98CPrinting();
