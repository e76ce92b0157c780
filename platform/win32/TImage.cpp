#include "TImage.h"

#include "PaintedControl.h"
#include "PaintedPicture.h"

namespace {

// A TBitmap's rows as a top-down DIB: 32-bit pixels are already in the DIB's byte order, and grey
// ones go through a grey palette.
struct TBitmapInfo {
    BITMAPINFOHEADER Header{};
    RGBQUAD Colors[256]{};

    explicit TBitmapInfo(const TBitmap& bitmap) {
        Header.biSize = sizeof Header;
        Header.biWidth = bitmap.Width();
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
    const BITMAPINFO* Get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// Paints a TImage's picture. The graphic decodes it on the first paint, for a stretching box
// already at the box's size in device pixels, and keeps it, so every paint only copies it out.
class TImageView : public TPaintedControl {
public:
    TImageView(TImage& image, const TForm& owner) : TPaintedControl(owner), image(image) {}

    void PictureChanged() {
        if (image.Describe)
            image.SetAccessibleName(image.Describe(image.Picture->Source()));
        InvalidateRect(Handle, nullptr, FALSE);
    }

private:
    void Paint(HDC dc) override {
        RECT box;
        GetClientRect(Handle, &box);
        if (const TBitmap* bitmap = PaintedPicture(image, box.right, box.bottom)) {
            // One pixel of the bitmap to one device pixel.
            const TBitmapInfo info(*bitmap);
            SetDIBitsToDevice(dc, 0, 0, DWORD(bitmap->Width()), DWORD(bitmap->Height()), 0, 0, 0,
                              UINT(bitmap->Height()), bitmap->ScanLine(0), info.Get(),
                              DIB_RGB_COLORS);
            ExcludeClipRect(dc, 0, 0, bitmap->Width(), bitmap->Height());
        }
        FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    }

    TImage& image;
};

TImageView& View(const TImage& image) {
    return static_cast<TImageView&>(image.Native());
}

} // namespace

TImage::TImage(TForm& owner)
    : TControl(std::make_unique<TImageView>(*this, owner)), picture(std::make_unique<TPicture>()),
      Picture(picture.get()) {
    picture->OnChange = [this] { View(*this).PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::SetStretch(bool on) {
    stretch = on;
    View(*this).PictureChanged();
}
