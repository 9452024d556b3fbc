#pragma once
// The 5498-ESA form (Coverdell ESA contributions, one return per
// beneficiary): its description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& EsaDescription();
