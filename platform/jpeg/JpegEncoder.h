// JPEG compression through libjpeg, with no Qt: the renderer writes the picture set with it, and
// the tests and benchmarks make the pictures they feed the decoder.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// libjpeg's colour spaces, as far as we make pictures in them.
enum class TJpegColorSpace { Unknown, Grayscale, Rgb, YCbCr, Cmyk, Ycck };

// One scan of a scan script, as libjpeg takes it: the components (indices into the frame's), the
// spectral band Ss..Se, and the successive approximation's bit positions Ah and Al.
struct TJpegScan {
    int ComponentCount = 0;
    std::array<int, 4> Components{};
    int Ss = 0;
    int Se = 0;
    int Ah = 0;
    int Al = 0;
};

struct JpegEncoding {
    int Width = 0;
    int Height = 0;
    TJpegColorSpace Input = TJpegColorSpace::Rgb; // how the rows come in
    int Components = 3;                           // bytes per pixel of a row
    std::optional<TJpegColorSpace> Stored;        // unset: libjpeg's choice for the input
    int Quality = 90;
    bool FullChroma = false;      // every component at full resolution, else libjpeg's 4:2:0
    bool Progressive = false;     // libjpeg's usual progression, about 10 scans
    std::vector<TJpegScan> Scans; // a scan script of its own, in place of the above
    bool Arithmetic = false;
    bool OptimizeCoding = true; // Huffman tables made for the picture; still baseline, smaller
    bool AdobeMarker = true;    // false leaves out the one libjpeg writes for RGB, CMYK, YCCK
};

// Fills in row y of width * components bytes. The rows are asked for top to bottom, one at a
// time, so that even the largest picture needs only one row of pixels in memory.
using JpegRowFiller = std::function<void(int y, unsigned char* row)>;

// Returns the compressed file, or an empty vector with libjpeg's message in *error. An exception
// from fillRow is passed on.
std::vector<unsigned char> EncodeJpeg(const JpegEncoding& encoding, const JpegRowFiller& fillRow,
                                      std::string* error = nullptr);
