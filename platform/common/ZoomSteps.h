// The steps of a form's zoom, and the keys that take them.
#pragma once

#include "Keys.h"

enum class TZoomCommand { None, In, Out, Reset, FullScreen };

// What a key asks of the zoom: Ctrl with Plus or Minus (either row's, or the keypad's) or 0, and
// F11.
TZoomCommand ZoomCommandOf(TKey key, TShiftState shift);

// The mouse wheel's units for one notch.
inline constexpr int WheelNotch = 120;

// The next step up or down from percent, in 100 … 300; the end steps stay where they are.
int NextZoomStep(int percent);
int PreviousZoomStep(int percent);
