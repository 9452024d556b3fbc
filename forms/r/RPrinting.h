#pragma once
// How the 1099-R prints from form images and on preprinted copy A: two a
// page, the four-up page and the legal-paper mailer, its tokens, its copy-A
// items and the copies the dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting RPrinting();
