#pragma once
// The 1099-A form (acquisition or abandonment of secured property): its
// description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& ADescription();
