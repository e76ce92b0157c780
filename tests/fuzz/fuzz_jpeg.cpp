// Any bytes at all, as a picture file in the card folder could hold them, loaded and shown the way
// a picture box shows a card: the header read and checked against the bounds, the picture decoded
// at the scale that covers the box and scaled smoothly to it. Loading or the first bitmap may
// refuse the bytes with EJPEG, but nothing may crash, hang, leak or grow without bound.
#include "Exception.h"
#include "TJPEGImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr long long MaxFuzzedPixels = 1 << 20;

// A bitmap that is neither empty nor the size asked for would be drawn wrong by every backend.
void CheckShown(const TBitmap& shown, const TJPEGImage& picture, int width, int height) {
    if (shown.Empty())
        return;
    const TPixelFormat format =
        picture.Colors() == TJpegColors::Grayscale ? TPixelFormat::Gray8 : TPixelFormat::Rgb32;
    if (shown.Width() != width || shown.Height() != height || shown.Format() != format)
        __builtin_trap();
}

void Show(const std::uint8_t* data, std::size_t size, int boxWidth, int boxHeight) {
    TJPEGImage picture;
    try {
        picture.LoadFromBytes(std::vector<unsigned char>(data, data + size));
    } catch (const EJPEG&) {
        return;
    }
    // A picture within the bounds may take up to a second to decode, and a few bytes can declare
    // one: the fuzzer would spend its hours on them. Larger pictures run the same decoder paths
    // as this, and the bounds' worst cases have tests and a benchmark of their own.
    if (static_cast<long long>(picture.Width()) * picture.Height() > MaxFuzzedPixels)
        return;
    try {
        CheckShown(picture.StretchedBitmap(boxWidth, boxHeight), picture, boxWidth, boxHeight);
    } catch (const EJPEG&) {
    }
    // Whatever the first bitmap reported, the picture box paints what the decoder made of it.
    CheckShown(picture.StretchedBitmap(boxWidth, boxHeight), picture, boxWidth, boxHeight);
}

} // namespace

// The program's picture boxes are always stretched, so a picture is only ever decoded for the size
// it is shown at.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A picture box of 137 x 209 on a screen of 96 dpi: at 1/2 from 548 x 836 on, at 1/8 from
    // 2192 x 3344 on, and scaled smoothly from there.
    Show(data, size, 137, 209);
    return 0;
}
