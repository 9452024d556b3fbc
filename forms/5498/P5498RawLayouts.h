#pragma once
// Where the raw engines print Form 5498's items: the dot-matrix and laser
// layouts, two forms a page, its transmittal box and its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& P5498RawLayouts();
