#pragma once
// Where the raw engines print the W-2G's items: the dot-matrix and laser
// layouts, its transmittal boxes and its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& W2GRawLayouts();
