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
