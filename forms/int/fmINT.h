#pragma once
// The 1099-INT form: its description, opened by the template itself.
#include "frame/FormDescription.h"

const TFormDescription& IntDescription();
