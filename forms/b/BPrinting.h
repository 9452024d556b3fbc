#pragma once
// How the 1099-B prints from form images and on preprinted copy A: two to a
// page, the legal-size mailer, its tokens, its copy-A items and the copies the
// dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting BPrinting();
