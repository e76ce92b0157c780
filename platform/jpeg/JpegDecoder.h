// JPEG data decoded by libjpeg, within bounds on what one picture may cost. No toolkit here: the
// picture classes of every window backend, the fuzzer and the benchmarks share this code.
#pragma once

#include <cstddef>
#include <span>

enum class TJpegColors { None, Grayscale, Color, Cmyk };

struct TJpegHeader {
    int Width = 0;
    int Height = 0;
    TJpegColors Colors = TJpegColors::None;
    // Progressive, or sequential with the components in separate scans: the whole picture is
    // buffered before the first row comes out.
    bool MultiScan = false;
};

// Where the rows go: 32-bit pixels 0xffRRGGBB in the machine's byte order for colour and CMYK
// pictures, one byte a pixel for grey ones.
struct TJpegTarget {
    unsigned char* Bits = nullptr; // the first row
    std::ptrdiff_t BytesPerLine = 0;
    int RowsDone = 0; // set by the decoder: the rows it wrote, also when it failed part-way
};

// Not a libjpeg message code: the call succeeded.
constexpr int JpegOk = -1;

// What one picture may cost. A card is about 400 x 600 pixels in 50 KB, sequential or in about
// ten scans; every bound is far above that, and together they keep the cost of any picture that
// passes them to a fraction of a second and well under 200 MB (bench_decode --hostile measures
// the worst cases). A picture over a bound is refused with the closest libjpeg code:
// JERR_IMAGE_TOO_BIG for its size, JERR_OUT_OF_MEMORY for bytes and memory,
// JERR_BAD_PROGRESSION for scans.
namespace JpegBounds {
// A card is some tens of KB; a file much larger is not a picture we want to hold or decode.
inline constexpr std::size_t MaxFileBytes = std::size_t{8} << 20;
// 4000 x 4000; the bitmap is 64 MB.
inline constexpr long long MaxPixels = 16'000'000;
// Keeps the rows and the painter's scaling arithmetic well inside int.
inline constexpr int MaxSide = 16384;
// A multi-scan picture decodes up to eight times slower per byte than a sequential one.
inline constexpr long long MaxMultiScanBytes = 2LL << 20;
// A real progressive file has about ten scans.
inline constexpr int MaxScans = 100;
// Blocks decoded, summed over the scans: every scan is one more pass over the blocks of its
// components. Ten scans of a 4000 x 4000 picture with halved chroma are about 2 million.
inline constexpr long long MaxScanBlocks = 4'000'000;
// libjpeg's working memory, nearly all of it the coefficient store of a multi-scan picture:
// about 6 bytes a pixel at full colour resolution, 3 with the usual halved chroma.
inline constexpr long MaxLibraryMemory = 64L << 20;
// Arithmetic-coded data takes over 15 times as long per byte as Huffman-coded data.
inline constexpr long long MaxArithmeticBytes = 1LL << 20;
} // namespace JpegBounds

// Reads and checks the header. Returns JpegOk, or the libjpeg code that rejects the data or the
// bound it breaks. Zero bytes give libjpeg's code for an empty input.
int ReadJpegHeader(std::span<const unsigned char> data, TJpegHeader& header);

// Decodes the whole picture into target, which has room for header.Width x header.Height pixels
// in the header's format. Returns JpegOk or a code as above; rows not reached are left as they
// were.
int DecodeJpeg(std::span<const unsigned char> data, const TJpegHeader& header, TJpegTarget& target);
