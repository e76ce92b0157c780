#include "TCanvas.h"

#include "ScreenScale.h"
#include "WideText.h"
#include "Win32Font.h"
#include "Win32Native.h"

// The canvas counts in the layout's pixels, like the control it draws on; what it draws lands on
// the screen's own pixels.
namespace {

RECT DeviceRect(const TRect& rect) {
    return {ToDevice(rect.Left), ToDevice(rect.Top), ToDevice(rect.Right), ToDevice(rect.Bottom)};
}

HFONT FontOf(const TNativeCanvas& canvas) {
    return reinterpret_cast<HFONT>(SendMessageW(canvas.Window, WM_GETFONT, 0, 0));
}

} // namespace

COLORREF ColorRefOf(TColor color) {
    // The system's colours carry the system's own numbers, and the others are COLORREFs already.
    if (color & Colors::SystemFlag)
        return GetSysColor(int(color & ~Colors::SystemFlag));
    return COLORREF(color);
}

void TCanvas::FillRect(const TRect& rect) {
    if (!native.Dc)
        return;
    const RECT area = DeviceRect(rect);
    const HBRUSH brush = CreateSolidBrush(ColorRefOf(Brush.Color));
    ::FillRect(native.Dc, &area, brush);
    DeleteObject(brush);
}

void TCanvas::LineTo(int x, int y) {
    if (native.Dc) {
        const COLORREF color = ColorRefOf(Pen.Color);
        const HPEN pen = CreatePen(PS_SOLID, 1, color);
        const HGDIOBJ previous = SelectObject(native.Dc, pen);
        MoveToEx(native.Dc, ToDevice(penX), ToDevice(penY), nullptr);
        ::LineTo(native.Dc, ToDevice(x), ToDevice(y));
        // GDI leaves a line's last pixel out; the canvas draws it, as other systems do.
        SetPixelV(native.Dc, ToDevice(x), ToDevice(y), color);
        SelectObject(native.Dc, previous);
        DeleteObject(pen);
    }
    MoveTo(x, y);
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    if (!native.Dc)
        return;
    const RECT clip = DeviceRect(rect);
    const std::wstring line = Wide(text);
    const HGDIOBJ previous = SelectObject(native.Dc, FontOf(native));
    SetBkMode(native.Dc, TRANSPARENT);
    SetTextColor(native.Dc, ColorRefOf(Colors::WindowText));
    ExtTextOutW(native.Dc, ToDevice(x), ToDevice(y), ETO_CLIPPED, &clip, line.c_str(),
                UINT(line.size()), nullptr);
    SelectObject(native.Dc, previous);
}

int TCanvas::TextWidth(const std::string& text) const {
    return ToLogical(TextExtent(FontOf(native), Wide(text)).cx);
}

int TCanvas::TextHeight(const std::string&) const {
    return ToLogical(TextExtent(FontOf(native), L"").cy);
}
