#pragma once
// The 1099-Q form (payments from qualified education programs): its
// description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& QDescription();
