// Decoded pixels, the same in memory for every window backend: rows of 32-bit 0xffRRGGBB in the
// machine's byte order, or of one grey byte a pixel, each row starting on a 4-byte boundary.
#pragma once

#include <cstddef>
#include <vector>

enum class TPixelFormat { Rgb32, Gray8 };

constexpr int BytesPerPixel(TPixelFormat format) {
    return format == TPixelFormat::Rgb32 ? 4 : 1;
}

class TBitmap {
public:
    TBitmap() = default;
    // Black. Throws std::bad_alloc when there is no room.
    TBitmap(int width, int height, TPixelFormat format);

    bool Empty() const { return width == 0 || height == 0; }
    int Width() const { return width; }
    int Height() const { return height; }
    TPixelFormat Format() const { return format; }
    std::ptrdiff_t BytesPerLine() const { return bytesPerLine; }
    std::size_t ByteCount() const { return pixels.size(); }
    unsigned char* ScanLine(int y) { return pixels.data() + y * bytesPerLine; }
    const unsigned char* ScanLine(int y) const { return pixels.data() + y * bytesPerLine; }

private:
    int width = 0;
    int height = 0;
    TPixelFormat format = TPixelFormat::Rgb32;
    std::ptrdiff_t bytesPerLine = 0;
    std::vector<unsigned char> pixels;
};
