#pragma once
// How the 1099-S prints from form images and on preprinted copy A: its slots,
// the mailer, its tokens, its copy-A items and the copies the dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting SPrinting();
