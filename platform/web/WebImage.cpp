/*
 * Shows a TImage on a canvas. Invalidate asks the page to repaint, and the page answers with a
 * Paint event. Handle then asks PaintedPicture for a bitmap at the canvas's size, converts it to
 * RGBA bytes and puts them at the canvas's top left corner. The rgba buffer lives on between
 * paints, so each paint reuses its storage.
 */
#include "PaintedPicture.h"
#include "TBitmap.h"
#include "TImage.h"
#include "WebNative.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <vector>

// clang-format off
EM_JS(void, PagePutPixels, (int id, const unsigned char* pixels, int width, int height), {
    var context = WebPage.get(id).q.context;
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                             width, height);
    context.putImageData(data, 0, 0);
});
// clang-format on

namespace {

// The canvas takes bytes in the order red, green, blue, alpha.
void ToRgba(const TBitmap& bitmap, std::vector<unsigned char>& rgba) {
    // Four bytes per pixel; the sizes are multiplied as size_t so that a large picture cannot
    // overflow int.
    rgba.resize(std::size_t(bitmap.Width()) * std::size_t(bitmap.Height()) * 4);
    unsigned char* out = rgba.data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const unsigned char* in = bitmap.ScanLine(y);
        if (bitmap.Format() == TPixelFormat::Gray8) {
            for (int x = 0; x < bitmap.Width(); ++x, out += 4)
                out[0] = out[1] = out[2] = in[x], out[3] = 255;
            continue;
        }
        for (int x = 0; x < bitmap.Width(); ++x, in += 4, out += 4) {
            std::uint32_t pixel;
            // The four bytes are read as one 32-bit value: red comes from bits 16 to 23, green
            // from 8 to 15 and blue from 0 to 7. Alpha is always set to 255, whatever the source
            // holds.
            std::memcpy(&pixel, in, 4);
            out[0] = (pixel >> 16) & 0xff;
            out[1] = (pixel >> 8) & 0xff;
            out[2] = pixel & 0xff;
            out[3] = 255;
        }
    }
}

// A <canvas> with the role of an image, named after what it shows, painted 1:1 in device pixels.
class WebImage : public WebControl<TNativeImage> {
public:
    WebImage(TForm& owner, const TImage& image) : image(image) {
        element = PageNewCanvas(ElementOf(owner), Target(), "img");
    }

    void Invalidate() override { PageInvalidate(element); }

    int Handle(WebEventKind event, int, int) override {
        if (event != WebEventKind::Paint)
            return 0;
        int size[2] = {0, 0};
        PageBeginPaint(element, size);
        const TBitmap* bitmap = PaintedPicture(image, size[0], size[1]);
        if (!bitmap)
            return 0;
        ToRgba(*bitmap, rgba);
        PagePutPixels(element, rgba.data(), bitmap->Width(), bitmap->Height());
        return 0;
    }

private:
    const TImage& image;
    std::vector<unsigned char> rgba;
};

} // namespace

std::unique_ptr<TNativeImage> NewNativeImage(TForm& owner, TImage& image) {
    return std::make_unique<WebImage>(owner, image);
}
