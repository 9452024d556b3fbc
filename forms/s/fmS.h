#pragma once
// The 1099-S form (proceeds from real estate transactions): its description,
// opened by the template itself. The date of closing carries over from the
// last posted return into every new one.
#include "frame/FormDescription.h"

const TFormDescription& SDescription();
