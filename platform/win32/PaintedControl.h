// A control that paints itself, on a window class of ours: a picture box or a paint box.
#pragma once

#include "Win32Native.h"

class TPaintedControl : public TNativeControl {
public:
    explicit TPaintedControl(const TForm& owner);

    // Inside WM_PAINT; every pixel of the client area is the paint's to cover.
    virtual void Paint(HDC dc) = 0;

    // The control's font, which the window keeps for the paint.
    HFONT Font() const { return font; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;

    HFONT font = nullptr;
};
