// Any bytes at all, as a picture file in the card folder could hold them: reading the header and
// decoding may refuse them with a code, but must not crash, hang or grow without bound.
#include "JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, this first inclusion defines the J_MESSAGE_CODE enum.
#include <jerror.h>

namespace {

volatile int sink;

// libjpeg is the system's, built without the fuzzer's instrumentation, so the search cannot see
// its branches. One branch here for each message code it can stop with, apart for each stage,
// gives back a little of that guidance: an input that reaches a new error is kept.
enum Stage { Load, Decode, Header };

template <Stage> void Note(int code) {
    switch (code) {
#define JMESSAGE(c, s)                                                                             \
    case c:                                                                                        \
        sink = c;                                                                                  \
        break;
#include <jerror.h>
    default:
        sink = -1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    TJpegHeader header;
    if (const int code = ReadJpegHeader(bytes, header); code != JpegOk) {
        Note<Load>(code);
        return 0;
    }
    Note<Header>(static_cast<int>(header.Colors) * 2 + (header.MultiScan ? 1 : 0));
    // Within the bounds, but decoding a picture of many megapixels slows the search for no new
    // paths: the rows are decoded by the same code at any size.
    if (static_cast<long long>(header.Width) * header.Height > 4'000'000)
        return 0;
    const std::ptrdiff_t bytesPerLine =
        (header.Colors == TJpegColors::Grayscale ? 1 : 4) * std::ptrdiff_t(header.Width);
    std::vector<unsigned char> pixels(std::size_t(bytesPerLine) * std::size_t(header.Height));
    TJpegTarget target;
    target.Bits = pixels.data();
    target.BytesPerLine = bytesPerLine;
    if (const int code = DecodeJpeg(bytes, header, target); code != JpegOk)
        Note<Decode>(code);
    if (target.RowsDone < 0 || target.RowsDone > header.Height)
        __builtin_trap();
    return 0;
}
