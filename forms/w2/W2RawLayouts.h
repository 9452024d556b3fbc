#pragma once
// Where the raw engines print the W-2: on continuous forms 33 lines high, one
// or two forms across, with its alignment test; on laser paper two forms a
// page (6 lines an inch, the bottom form 33 rows lower) and the four-up copy
// (8 lines an inch, the same return in four quadrants 44 rows and 41.9
// columns apart); the W-3 on both, in place of the 1096.
#include "frame/RawLayout.h"

const TRawLayouts& W2RawLayouts();
