#pragma once

#include "TBitmap.h"

// The bitmap scaled to width x height, in its own pixel format. Each target pixel is the average
// of the source pixels it covers, a partly covered one weighed by its share: smooth at any ratio,
// and the same on every system, whatever its graphics library does with a stretch.
TBitmap ScaledBitmap(const TBitmap& source, int width, int height);
