#pragma once
// Where the raw engines print the 1099-H's items: the dot-matrix and laser
// layouts and its transmittal boxes.
#include "frame/RawLayout.h"

const TRawLayouts& HRawLayouts();
