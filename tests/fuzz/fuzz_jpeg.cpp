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

// Counts the rows and reads every byte of each, so that the sanitizers see a row that is short.
class RowChecker final : public TJpegRowSink {
public:
    explicit RowChecker(std::size_t rowBytes) : rowBytes(rowBytes) {}
    void TakeRow(const unsigned char* row) noexcept override {
        unsigned sum = 0;
        for (std::size_t i = 0; i < rowBytes; ++i)
            sum += row[i];
        sink = int(sum);
        ++rows;
    }
    int rows = 0;

private:
    std::size_t rowBytes;
};

// Decodes at eighths/8 and checks that no more rows came than the picture has at that scale.
void DecodeAt(std::span<const unsigned char> bytes, const TJpegHeader& header, int eighths) {
    const int width = JpegScaledSide(header.Width, eighths);
    const int height = JpegScaledSide(header.Height, eighths);
    RowChecker rows(std::size_t(width) * (header.Colors == TJpegColors::Grayscale ? 1 : 4));
    const TJpegDecoding decoding = DecodeJpeg(bytes, header, eighths, rows);
    if (decoding.Code != JpegOk)
        Note<Decode>(decoding.Code);
    if (decoding.Rows != rows.rows || rows.rows < 0 || rows.rows > height)
        __builtin_trap();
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
    // At the scale a picture box of 137 x 209 at device pixel ratio 2 decodes it: the program's
    // own path, down to 1/8 for a large picture.
    DecodeAt(bytes, header, JpegScaleFor(header.Width, header.Height, 274, 418));
    // Within the bounds, but decoding a picture of many megapixels at full size slows the search
    // for no new paths: the rows are decoded by the same code at any size.
    if (static_cast<long long>(header.Width) * header.Height <= 4'000'000)
        DecodeAt(bytes, header, 8);
    return 0;
}
