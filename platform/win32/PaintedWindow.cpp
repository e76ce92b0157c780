#include "PaintedWindow.h"

#include "AccessibleObject.h"

namespace {

constexpr wchar_t PaintedClass[] = L"TPaintedControl";
// The window's extra bytes: its painter, then its font.
constexpr int PainterSlot = 0;
constexpr int FontSlot = sizeof(LONG_PTR);

LRESULT CALLBACK PaintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SETFONT:
        SetWindowLongPtrW(window, FontSlot, LONG_PTR(wParam));
        return 0;
    case WM_GETFONT:
        return GetWindowLongPtrW(window, FontSlot);
    case WM_GETOBJECT:
        if (const LRESULT object = AccessibleObjectResult(window, wParam, lParam))
            return object;
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (auto* painter = reinterpret_cast<Win32Painter*>(GetWindowLongPtrW(window, PainterSlot)))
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
        windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = PaintedClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    const HWND window = CreateControlWindow(owner, registered ? PaintedClass : nullptr, 0);
    SetWindowLongPtrW(window, PainterSlot, reinterpret_cast<LONG_PTR>(&painter));
    return window;
}
