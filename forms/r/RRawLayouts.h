#pragma once
// Where the raw engines print the 1099-R's items: the dot-matrix and laser
// layouts two a page, the laser four-up page, its transmittal boxes and its
// alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& RRawLayouts();
