#pragma once
// The 1099-CAP form (changes in corporate control and capital structure): its
// description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& CapDescription();
