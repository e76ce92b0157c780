/*
 * Shows a TImage as a painted child window. Paint asks PaintedPicture for a bitmap that fits the
 * client area, copies its rows to the device through the DIB header that Win32BitmapInfo builds,
 * and fills the rest with the button-face colour. The accessible role, name and description come
 * from the TImage.
 */
#include "PaintedPicture.h"
#include "PaintedWindow.h"
#include "TImage.h"

#include <oleacc.h>

namespace {

// A TBitmap's rows as a top-down DIB: 32-bit pixels are already in the DIB's byte order, and grey
// ones go through a grey palette.
struct Win32BitmapInfo {
    BITMAPINFOHEADER Header{};
    RGBQUAD Colors[256]{};

    explicit Win32BitmapInfo(const TBitmap& bitmap) {
        Header.biSize = sizeof Header;
        Header.biWidth = bitmap.Width();
        // A negative height makes the DIB top-down, so ScanLine(0), which SetDIBitsToDevice takes
        // as the start of the rows, is the top row.
        Header.biHeight = -bitmap.Height();
        Header.biPlanes = 1;
        Header.biCompression = BI_RGB;
        if (bitmap.Format() == TPixelFormat::Gray8) {
            Header.biBitCount = 8;
            Header.biClrUsed = 256;
            for (int i = 0; i < 256; ++i)
                Colors[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
        } else {
            Header.biBitCount = 32;
        }
    }
    // Header and Colors lie back to back, as BITMAPINFO's header and colour table do, so the whole
    // object can be read as one.
    const BITMAPINFO* Get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

class Win32Image : public Win32Control<TNativeImage>, private Win32Painter {
public:
    Win32Image(TForm& owner, const TImage& image)
        : Win32Control(CreatePaintedWindow(owner, *this)), image(image) {}

    void Invalidate() override { InvalidatePainted(Handle()); }

    // A picture, named after the card it shows.
    LONG AccessibleRole() const override { return ROLE_SYSTEM_GRAPHIC; }
    std::string AccessibleName() const override { return image.AccessibleName(); }
    std::string AccessibleDescription() const override { return image.AccessibleDescription(); }

private:
    void Paint(HWND window, HDC dc) override {
        RECT box;
        GetClientRect(window, &box);
        // With no bitmap, the fill below covers the whole client area.
        if (const TBitmap* bitmap = PaintedPicture(image, box.right, box.bottom)) {
            // One pixel of the bitmap to one device pixel.
            const Win32BitmapInfo info(*bitmap);
            SetDIBitsToDevice(dc, 0, 0, DWORD(bitmap->Width()), DWORD(bitmap->Height()), 0, 0, 0,
                              UINT(bitmap->Height()), bitmap->ScanLine(0), info.Get(),
                              DIB_RGB_COLORS);
            // Keeps the FillRect below off the bitmap, so only the margin around it gets the
            // background.
            ExcludeClipRect(dc, 0, 0, bitmap->Width(), bitmap->Height());
        }
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    }

    const TImage& image;
};

} // namespace

std::unique_ptr<TNativeImage> NewNativeImage(TForm& owner, TImage& image) {
    return std::make_unique<Win32Image>(owner, image);
}
