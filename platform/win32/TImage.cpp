#include "TImage.h"

#include "BitmapToPaint.h"
#include "ScaledBitmap.h"
#include "WideText.h"
#include "Win32Native.h"

namespace {

constexpr wchar_t ImageClass[] = L"TImage";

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

// Draws a bitmap at 1:1 with its top left corner at the origin.
void Draw(HDC dc, const TBitmap& bitmap) {
    const TBitmapInfo info(bitmap);
    SetDIBitsToDevice(dc, 0, 0, DWORD(bitmap.Width()), DWORD(bitmap.Height()), 0, 0, 0,
                      UINT(bitmap.Height()), bitmap.ScanLine(0), info.Get(), DIB_RGB_COLORS);
}

// Paints a TImage's picture. The picture is decoded on the first paint and kept by the graphic;
// the box keeps one copy scaled to its size in device pixels, so repaints only copy it out.
class TImageView : public TNativeControl {
public:
    TImageView(const TImage& image, const TForm& owner)
        : TNativeControl(CreateControlWindow(owner, RegisteredClass(), 0)), image(image) {}

    void PictureChanged() {
        scaled = TBitmap();
        if (image.Describe)
            SetWindowTextUtf8(Handle, image.Describe(image.Picture->Source()));
        InvalidateRect(Handle, nullptr, FALSE);
    }

private:
    static const wchar_t* RegisteredClass() {
        static const bool registered = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = WindowProc;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpszClassName = ImageClass;
            return RegisterClassW(&windowClass) != 0;
        }();
        return registered ? ImageClass : nullptr;
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept {
        switch (message) {
        case WM_ERASEBKGND:
            return 1; // the paint covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            if (auto* view = static_cast<TImageView*>(NativeControlOf(window)))
                view->Paint(dc);
            EndPaint(window, &paint);
            return 0;
        }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Paint(HDC dc) {
        RECT box;
        GetClientRect(Handle, &box);
        TGraphic* graphic = image.Picture->Graphic();
        const TBitmap* bitmap = graphic ? &BitmapToPaint(*graphic) : nullptr;
        if (!bitmap || bitmap->Empty() || !image.Stretch() ||
            (scaled.Empty() && (box.right <= 0 || box.bottom <= 0)))
            FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
        if (!bitmap || bitmap->Empty())
            return;
        if (!image.Stretch()) {
            Draw(dc, *bitmap);
            return;
        }
        if (scaled.Width() != box.right || scaled.Height() != box.bottom)
            scaled = ScaledBitmap(*bitmap, box.right, box.bottom);
        if (!scaled.Empty())
            Draw(dc, scaled);
    }

    const TImage& image;
    TBitmap scaled;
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
