#pragma once
// How the 1098-T prints from form images and on preprinted copy A: three a
// page, the instructions page with the filer's own lines and the letter
// mailer, its tokens, its copy-A items and the copies the dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting T98TPrinting();
