#pragma once
// The 1099-DIV form: its description with the four box limits, opened by the
// template itself.
#include "frame/FormDescription.h"

const TFormDescription& DivDescription();
