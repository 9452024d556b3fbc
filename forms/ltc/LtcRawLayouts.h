#pragma once
// Where the raw engines print the 1099-LTC's items: the dot-matrix and laser
// layouts with the insured's block, its transmittal boxes and its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& LtcRawLayouts();
