#include "PaintedWindow.h"
#include "TPaintBox.h"

#include <oleacc.h>

namespace {

// The canvas counts in the layout's pixels, like the control it draws on; what it draws lands on
// the screen's own pixels.
RECT DeviceRect(const TRect& rect) {
    return {ToDevice(rect.Left), ToDevice(rect.Top), ToDevice(rect.Right), ToDevice(rect.Bottom)};
}

COLORREF ColorRefOf(TColor color) {
    // The system's colours carry the system's own numbers, and the others are COLORREFs already.
    if (color & Colors::SystemFlag)
        return GetSysColor(int(color & ~Colors::SystemFlag));
    return COLORREF(color);
}

class Win32Canvas : public TNativeCanvas {
public:
    Win32Canvas(HDC dc, HFONT font) : dc(dc), font(font) {}

    void FillRect(const TRect& rect, TColor color) override {
        const RECT area = DeviceRect(rect);
        const HBRUSH brush = CreateSolidBrush(ColorRefOf(color));
        ::FillRect(dc, &area, brush);
        DeleteObject(brush);
    }

    void Line(int fromX, int fromY, int toX, int toY, TColor color) override {
        const COLORREF colorRef = ColorRefOf(color);
        const HPEN pen = CreatePen(PS_SOLID, 1, colorRef);
        const HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, ToDevice(fromX), ToDevice(fromY), nullptr);
        LineTo(dc, ToDevice(toX), ToDevice(toY));
        // GDI leaves a line's last pixel out; the canvas draws it, as other systems do.
        SetPixelV(dc, ToDevice(toX), ToDevice(toY), colorRef);
        SelectObject(dc, previous);
        DeleteObject(pen);
    }

    void Text(const TRect& rect, int x, int y, const std::string& text, TColor color) override {
        const RECT clip = DeviceRect(rect);
        const std::wstring line = Wide(text);
        const HGDIOBJ previous = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorRefOf(color));
        ExtTextOutW(dc, ToDevice(x), ToDevice(y), ETO_CLIPPED, &clip, line.c_str(),
                    UINT(line.size()), nullptr);
        SelectObject(dc, previous);
    }

private:
    HDC dc;
    HFONT font;
};

// Shows what the box paints. It draws into a bitmap first and shows it whole, so a chart never
// flickers while it is drawn anew.
class Win32PaintBox : public Win32Control<TNativePaintBox>, private Win32Painter {
public:
    Win32PaintBox(TForm& owner, TPaintBox& box)
        : Win32Control(CreatePaintedWindow(owner, *this)), box(box) {}

    void Invalidate() override { InvalidatePainted(Handle()); }

    // A picture, as a picture box is; its description says what it shows.
    LONG AccessibleRole() const override { return ROLE_SYSTEM_GRAPHIC; }
    std::string AccessibleName() const override { return box.AccessibleName(); }
    std::string AccessibleDescription() const override { return box.AccessibleDescription(); }

    TSize MeasureText(const std::string& text) const override {
        const SIZE extent = TextExtent(Font(), Wide(text));
        return {ToLogical(extent.cx), ToLogical(extent.cy)};
    }

private:
    HFONT Font() const { return reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)); }

    void Paint(HWND window, HDC dc) override {
        RECT area;
        GetClientRect(window, &area);
        const HDC memory = CreateCompatibleDC(dc);
        const HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        FillRect(memory, &area, GetSysColorBrush(COLOR_BTNFACE));
        Win32Canvas canvas(memory, Font());
        box.Paint(canvas);
        BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }

    TPaintBox& box;
};

} // namespace

std::unique_ptr<TNativePaintBox> NewNativePaintBox(TForm& owner, TPaintBox& box) {
    return std::make_unique<Win32PaintBox>(owner, box);
}
