// Keeping a window on the part of its screen that panels and docks leave free.
#pragma once

#include "TControl.h"

// Where a window's outer rectangle goes to stay on workArea, both in the screen's pixels and the
// frame included: cut to the area's size where it is larger, and moved onto the area as far as it
// must be and no further, so that a window the user placed stays where it was whenever it fits.
TBoundsRect KeptOnWorkArea(const TBoundsRect& window, const TBoundsRect& workArea);
