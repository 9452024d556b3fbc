#pragma once
// The 1099-MISC form: its boxes and rules as a description, opened by the
// template itself.
#include "frame/FormDescription.h"

const TFormDescription& MiscDescription();
