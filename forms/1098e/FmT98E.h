#pragma once
// The 1098-E form (student loan interest, from the lender to each borrower):
// its description, opened by the template itself. The borrower certifies the
// TIN on Form W-9S, and the e-mail's domain takes no hyphen.
#include "frame/FormDescription.h"

const TFormDescription& T98EDescription();
