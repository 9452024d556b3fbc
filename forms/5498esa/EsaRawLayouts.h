#pragma once
// Where the raw engines print the 5498-ESA's items: the dot-matrix and laser
// layouts and its transmittal boxes.
#include "frame/RawLayout.h"

const TRawLayouts& EsaRawLayouts();
