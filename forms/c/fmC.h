#pragma once
// The 1099-C form (cancellation of debt): its description, opened by the
// template itself.
#include "frame/FormDescription.h"

const TFormDescription& CDescription();
