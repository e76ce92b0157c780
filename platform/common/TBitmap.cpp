#include "TBitmap.h"

TBitmap::TBitmap(int w, int h, TPixelFormat f) : format(f) {
    if (w <= 0 || h <= 0)
        return;
    width = w;
    height = h;
    const std::ptrdiff_t pixelBytes = BytesPerPixel(format);
    bytesPerLine = (width * pixelBytes + 3) / 4 * 4;
    // Zero is black in both formats: the unused top byte of a 32-bit pixel is never looked at.
    pixels.resize(std::size_t(bytesPerLine) * std::size_t(height));
}
