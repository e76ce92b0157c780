/*
 * Registers, once per process, a window class whose procedure routes painting to the
 * TPaintedControl attached to the window, and creates each control's window on it. The procedure
 * finds the control through NativeControlOf and keeps the font WM_SETFONT gives. It skips erasing
 * the background and calls Paint between BeginPaint and EndPaint.
 */
#include "PaintedControl.h"

namespace {

constexpr wchar_t PaintedClass[] = L"TPaintedControl";

} // namespace

TPaintedControl::TPaintedControl(const TForm& owner)
    : TNativeControl(CreateControlWindow(
          owner,
          [] {
              // The static initializer registers only once. If registration fails,
              // CreateControlWindow gets a null class name.
              static const bool registered = [] {
                  WNDCLASSW windowClass{};
                  windowClass.lpfnWndProc = WindowProc;
                  windowClass.hInstance = GetModuleHandleW(nullptr);
                  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
                  windowClass.lpszClassName = PaintedClass;
                  return RegisterClassW(&windowClass) != 0;
              }();
              return registered ? PaintedClass : nullptr;
          }(),
          0)) {}

LRESULT CALLBACK TPaintedControl::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) noexcept {
    // May be null when no control is attached, so every use checks it.
    auto* control = static_cast<TPaintedControl*>(NativeControlOf(window));
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint covers every pixel
    case WM_SETFONT:
        if (control)
            control->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(control ? control->font : nullptr);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (control)
            control->Paint(dc);
        // Runs even without a control, so the area is validated and WM_PAINT is not sent again.
        EndPaint(window, &paint);
        return 0;
    }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
