#pragma once
// Where the raw engines print the W-2: on continuous forms 33 lines high, one
// or two forms across, with its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& W2RawLayouts();
