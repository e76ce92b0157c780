// The window of a control that paints itself, on a window class of ours: a picture box or a paint
// box.
#pragma once

#include "Win32Native.h"

class Win32Painter {
public:
    // Inside WM_PAINT; every pixel of the client area is the paint's to cover.
    virtual void Paint(HWND window, HDC dc) = 0;

protected:
    ~Win32Painter() = default;
};

// The window keeps the font it is given for the paint (WM_SETFONT, WM_GETFONT).
HWND CreatePaintedWindow(const TForm& owner, Win32Painter& painter);

// Has the window painted anew. A window is painted whole as it is shown, or as its form's painting
// is let go again (Win32Form::LockPainting), so a window nobody can see is left alone: every
// invalidation is a round trip to Wine's server, and a form sets its pictures while it is hidden.
void InvalidatePainted(HWND window);
