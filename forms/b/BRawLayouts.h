#pragma once
// Where the raw engines print the 1099-B's items: the dot-matrix and laser
// layouts two to a page, its transmittal boxes and its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& BRawLayouts();
