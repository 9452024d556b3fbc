#pragma once
// The 1099-CAP on the laser and dot-matrix engines, with its transmittal.
#include "frame/RawLayout.h"

const TRawLayouts& CapRawLayouts();
