#pragma once
// Where the raw engines print the 5498-SA's items: the dot-matrix and laser
// layouts, its transmittal boxes and its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& MsaContribRawLayouts();
