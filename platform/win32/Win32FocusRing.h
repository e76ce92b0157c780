// Where the keyboard focus is, shown around the focused control.
#pragma once

#include <windows.h>

// Draws a dark ring just outside the control while it has the focus, once the window shows focus
// cues (after the first key that moved the focus). The system's own mark, a dotted rectangle
// inside a button and none at all on a list view, is hard to find.
void ShowFocusAround(HWND control);
