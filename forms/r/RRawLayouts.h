#pragma once
// Where the raw engines print the 1099-R's items: the dot-matrix and laser
// layouts two a page, the laser four-up page, its transmittal boxes and its
// alignment test.
#include <span>

#include "frame/RawLayout.h"
#include "printing/PrintedCopies.h"

const TRawLayouts& RRawLayouts();
// The copies of the laser dialog over their overlays; no instructions page.
std::span<const TOverlayCopy> ROverlayCopies();
