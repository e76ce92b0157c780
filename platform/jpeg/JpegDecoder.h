// JPEG data decoded by libjpeg within bounds on its work (JpegBounds.h), at full size or at the
// smallest of libjpeg's scales that still covers the size a picture is shown at. No toolkit here:
// the picture classes of every window backend, the fuzzer and the benchmarks share this code.
#pragma once

#include "JpegBounds.h"

#include <cstddef>
#include <span>

enum class TJpegColors { None, Grayscale, Color, Cmyk };

struct TJpegHeader {
    int Width = 0;
    int Height = 0;
    TJpegColors Colors = TJpegColors::None;
    // Progressive, or sequential with the components in separate scans: the whole picture is
    // held as coefficients before the first row comes out.
    bool MultiScan = false;
};

// Not a libjpeg message code: the call succeeded.
constexpr int JpegOk = -1;

// The codes a picture is refused with are libjpeg's message codes, and the error box shows their
// numbers ("JPEG-Fehler #41."): the library stops with any of its own, and the bounds borrow the
// closest of them. These are the ones that code outside the decoder tells apart.
namespace JpegError {
enum Code : int {
    // The bounds (JpegBounds.h).
    TooManyPixels = 41,  // a side, or the pixels of the whole picture
    TooMuchMemory = 54,  // the file's bytes, the coefficient store or the header segments
    TooMuchWork = 16,    // the scans, or the work of decoding them
    UnshownColors = 27,  // two or five components: nothing a screen could show
    DecoderMisused = 20, // not the picture the header was read from, or no such scale
    // What the library itself finds wrong.
    EmptyInput = 42,
    NotJpeg = 53,         // no start-of-image marker
    NoScan = 59,          // the file ends before its first scan
    DataAfterTheEnd = 35, // a scan where the end of the image should be
    BadComponentId = 5,   // a scan names a component the frame does not have
    BadTableNumber = 31,  // a quantisation table numbered past the four there are
};
} // namespace JpegError

// Reads and checks the header against the bounds that the header alone decides. Returns JpegOk,
// or the libjpeg code that rejects the data or the bound it breaks. Zero bytes give
// JpegError::EmptyInput.
int ReadJpegHeader(std::span<const unsigned char> data, TJpegHeader& header);

// libjpeg decodes at N/8 of the full size, doing less work the smaller N is. A picture shown
// smaller than it is is decoded at the smallest N of 1, 2, 4 and 8 whose output is at least twice
// the box wide and high, and then scaled smoothly to the box; at full size when none is.
//
// Not smaller, though that would still cover the box: a scaled decode drops the finer
// frequencies of each block where scaling averages pixels, so at hard edges, such as a card's, the
// result would differ from the whole picture scaled down by up to 90 levels, with rings that are
// not in the picture. From twice the box on, the scaling averages them away, and the result is
// within a few levels of the whole picture's (2 for our cards, 4 for grainy photos). Nor N = 3, 5,
// 6 or 7: libjpeg-turbo decodes those in plain C, slower than the next larger power of two.
int JpegScaleFor(int width, int height, int boxWidth, int boxHeight);
// One side at N/8, rounded up as libjpeg rounds it.
int JpegScaledSide(int side, int eighths);

// Takes the decoded rows, top to bottom, JpegScaledSide(width, eighths) pixels each: 32-bit
// pixels 0xffRRGGBB in the machine's byte order for colour and CMYK pictures, one byte a pixel
// for grey ones. Called between the library's calls, never from inside one; it must not throw.
class TJpegRowSink {
public:
    virtual void TakeRow(const unsigned char* row) noexcept = 0;

protected:
    ~TJpegRowSink() = default;
};

struct TJpegDecoding {
    int Code = JpegOk;
    // Rows handed to the sink, also when decoding stopped part-way.
    int Rows = 0;
    // The bounds' estimate of the work, as far as the decoder went.
    double WorkNs = 0;
};

// Decodes the picture whose header ReadJpegHeader gave at eighths/8 (1, 2, 4 or 8) into sink.
// Code is JpegOk or a code as above.
TJpegDecoding DecodeJpeg(std::span<const unsigned char> data, const TJpegHeader& header,
                         int eighths, TJpegRowSink& sink);
