// The steps of a form's zoom, the keys that take them, and the factor its layout is drawn at.
#pragma once

#include "Keys.h"
#include "Native.h"
#include "TControl.h"

enum class TZoomCommand { None, In, Out, Reset, FullScreen };

// What a key asks of the zoom: Ctrl with Plus or Minus (either row's, or the keypad's) or 0, and
// F11.
TZoomCommand ZoomCommandOf(TKey key, TShiftState shift);

// The mouse wheel's units for one notch.
inline constexpr int WheelNotch = 120;

// The next step up or down from percent, in 100 … 300; the end steps stay where they are.
int NextZoomStep(int percent);
int PreviousZoomStep(int percent);

// What a form's layout, of the given size at 100 %, is drawn at: percent / 100 in a window; on a
// full screen of the given size, the largest factor at which the whole layout fits, its shape kept,
// centred on the screen.
TZoomFactor ZoomFactorOf(int percent, TSize layout, bool fullScreen, TSize screen);
