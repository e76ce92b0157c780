#include "Win32FocusRing.h"

#include "ScreenScale.h"
#include "Win32Native.h"

namespace {

constexpr wchar_t RingClass[] = L"QuendravoFocusRing";
// The ring's window, on the controls' parent.
constexpr wchar_t RingProperty[] = L"QuendravoFocusRing";
// As thick as the margin outside the control that it covers, at 96 dots per inch.
constexpr int RingThickness = 2;

// The ring takes no input: a click on it reaches the window below.
LRESULT CALLBACK RingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCHITTEST)
        return HTTRANSPARENT;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND RingOf(HWND parent) {
    if (const auto ring = static_cast<HWND>(GetPropW(parent, RingProperty)))
        return ring;
    static const ATOM registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = RingProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // In the window text's colour, which the system sets far apart from the window's.
        windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOWTEXT);
        windowClass.lpszClassName = RingClass;
        return RegisterClassW(&windowClass);
    }();
    (void)registered;
    // Disabled, so that the dialog manager passes it by, and destroyed with its parent.
    const HWND ring = CreateWindowExW(0, RingClass, L"", WS_CHILD | WS_DISABLED, 0, 0, 0, 0, parent,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
    SetPropW(parent, RingProperty, ring);
    return ring;
}

void PlaceRing(HWND control) {
    const HWND parent = GetParent(control);
    const HWND ring = RingOf(parent);
    RECT bounds;
    GetWindowRect(control, &bounds);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
    const int thickness = ToDevice(RingThickness);
    const int width = bounds.right - bounds.left + 2 * thickness;
    const int height = bounds.bottom - bounds.top + 2 * thickness;
    // Only the frame belongs to the ring, so the control shows through it.
    const HRGN outer = CreateRectRgn(0, 0, width, height);
    const HRGN inner = CreateRectRgn(thickness, thickness, width - thickness, height - thickness);
    CombineRgn(outer, outer, inner, RGN_DIFF);
    DeleteObject(inner);
    SetWindowRgn(ring, outer, FALSE); // the window owns the region now
    SetWindowPos(ring, HWND_TOP, bounds.left - thickness, bounds.top - thickness, width, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(ring, nullptr, TRUE);
}

void HideRing(HWND control) {
    if (const auto ring = static_cast<HWND>(GetPropW(GetParent(control), RingProperty)))
        ShowWindow(ring, SW_HIDE);
}

bool CuesShown(HWND control) {
    return !(SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
}

// The control that has the focus, as the focus messages tell it: GetFocus asks Wine's server, and
// every move of a control would ask. Set before the control's own procedure runs, which may move
// the focus on.
HWND focused = nullptr;

LRESULT CALLBACK FollowFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) noexcept {
    if (message == WM_SETFOCUS)
        focused = window;
    else if ((message == WM_KILLFOCUS || message == WM_NCDESTROY) && focused == window)
        focused = nullptr;
    const LRESULT result = CallNextProc(window, message, wParam, lParam);
    switch (message) {
    case WM_SETFOCUS:
    case WM_UPDATEUISTATE:
        if (focused == window && CuesShown(window))
            PlaceRing(window);
        break;
    case WM_WINDOWPOSCHANGED:
        // A zoom step or the client area's scrolling moved the control under the ring.
        if (focused == window && CuesShown(window))
            PlaceRing(window);
        break;
    case WM_KILLFOCUS:
        HideRing(window);
        break;
    }
    return result;
}

} // namespace

void ShowFocusAround(HWND control) {
    SetSubclass(control, FollowFocus);
}
