#pragma once
// How Form 5498 prints from form images and on preprinted copy A: two a page
// and the legal-paper mailer, its tokens, its copy-A items and the copies the
// dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting P5498Printing();
