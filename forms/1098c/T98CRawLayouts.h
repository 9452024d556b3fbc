#pragma once
// Where the raw engines print the 1098-C's items: the dot-matrix page of one
// form, the laser layouts over an overlay and on preprinted paper, its
// transmittal boxes and its alignment test.
#include "frame/RawLayout.h"

const TRawLayouts& T98CRawLayouts();
