#include "Win32Native.h"

#include "Win32FocusRing.h"

namespace {

// Marks our controls' windows and leads from one to its control.
constexpr wchar_t ControlProperty[] = L"Win32Window";

} // namespace

Win32Window::Win32Window(HWND handle) : handle(handle) {
    SetPropW(handle, ControlProperty, this);
}

Win32Window::~Win32Window() {
    if (IsWindow(handle)) {
        RemovePropW(handle, ControlProperty);
        DestroyWindow(handle);
    }
}

LRESULT Win32Window::Notify(UINT, WPARAM, LPARAM) {
    return 0;
}

HWND CreateControlWindow(const TForm& owner, const wchar_t* windowClass, DWORD style,
                         DWORD extendedStyle, SUBCLASSPROC subclass) {
    // Ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Return and Escape
    // when no button takes them, and of the menus' command ids.
    static int nextId = 100;
    const HWND window =
        CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                        NativeFormOf(owner).Client(), reinterpret_cast<HMENU>(INT_PTR(nextId++)),
                        GetModuleHandleW(nullptr), nullptr);
    if (subclass)
        SetWindowSubclass(window, subclass, 0, 0);
    if (style & WS_TABSTOP)
        ShowFocusAround(window);
    return window;
}

Win32Window* ControlOfWindow(HWND window) {
    return window ? static_cast<Win32Window*>(GetPropW(window, ControlProperty)) : nullptr;
}
