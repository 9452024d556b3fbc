#pragma once
// The 1099-PATR form (taxable distributions received from cooperatives): its
// description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& PatrDescription();
