/*
 * Creates the windows of self-painting controls on one window class, registered on first use. Each
 * window's painter and font live in a process-wide map keyed by window handle. CreatePaintedWindow
 * enters the painter, and the procedure stores the font, paints through the painter and answers
 * accessibility through AccessibleObjectResult. It drops a window's entry on WM_NCDESTROY, the
 * last message a window gets.
 */
#include "PaintedWindow.h"

#include "AccessibleObject.h"

#include <unordered_map>

namespace {

constexpr wchar_t PaintedClass[] = L"TPaintedControl";

// A window's painter and font, kept in the process rather than in the window's extra bytes, each
// of whose changes is a round trip to Wine's server.
struct Win32Painted {
    Win32Painter* painter = nullptr;
    HFONT font = nullptr;
};

std::unordered_map<HWND, Win32Painted>& PaintedWindows() {
    // A function-local static, built on first use, so the order of static initialization across
    // files does not matter.
    static std::unordered_map<HWND, Win32Painted> windows;
    return windows;
}

LRESULT CALLBACK PaintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SETFONT:
        // operator[] adds an entry if none exists yet, so a font set before the painter is entered
        // is kept.
        PaintedWindows()[window].font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT: {
        const auto found = PaintedWindows().find(window);
        // A window with no entry has no font, and answers 0.
        return found == PaintedWindows().end() ? 0 : reinterpret_cast<LRESULT>(found->second.font);
    }
    case WM_NCDESTROY:
        // break, not return, so DefWindowProcW still sees the message.
        PaintedWindows().erase(window);
        break;
    case WM_GETOBJECT:
        // A 0 answer falls through to DefWindowProcW.
        if (const LRESULT object = AccessibleObjectResult(window, wParam, lParam))
            return object;
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (const auto found = PaintedWindows().find(window); found != PaintedWindows().end())
            if (Win32Painter* painter = found->second.painter)
                painter->Paint(window, dc);
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HWND CreatePaintedWindow(const TForm& owner, Win32Painter& painter) {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PaintedProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = PaintedClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    const HWND window = CreateControlWindow(owner, registered ? PaintedClass : nullptr, 0);
    // Entered after creation, so a WM_PAINT during CreateControlWindow finds no painter and only
    // validates the area.
    PaintedWindows()[window].painter = &painter;
    return window;
}

void InvalidatePainted(HWND window) {
    if (IsWindowVisible(window))
        InvalidateRect(window, nullptr, FALSE);
}
