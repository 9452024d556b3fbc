#pragma once
// The 3921 on preprinted continuous forms and on laser pages over its overlays.
#include "frame/RawLayout.h"

const TRawLayouts& P3921RawLayouts();
