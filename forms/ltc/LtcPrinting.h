#pragma once
// How the 1099-LTC prints from form images and on preprinted copy A: its slots,
// the mailer of either addressee, its tokens, the insured's block, its copy-A
// items and the copies the dialogs offer.
#include "frame/FormDescription.h"

TFormPrinting LtcPrinting();
