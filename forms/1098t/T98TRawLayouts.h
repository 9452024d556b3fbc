#pragma once
// Where the raw engines print the 1098-T's items: the dot-matrix and laser
// layouts, its transmittal boxes and its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& T98TRawLayouts();
