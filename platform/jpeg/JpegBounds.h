// What one JPEG picture may cost to show, stated as work rather than size. Memory is bounded by
// what the header declares, checked when the file is loaded; time by an estimate of the decoding
// work that grows as the decoder goes, scan by scan and byte by byte, and stops the decoder once
// it passes the budget. Any picture these bounds let through takes at most about a second of CPU
// and leaves its whole process under 200 MB (bench_bounds builds the worst case of each).
//
// A picture over a bound is refused with the closest libjpeg code (JpegDecoder.h):
// JpegError::TooManyPixels for its size, TooMuchMemory for its bytes, its coefficient store or its
// header segments, TooMuchWork for its scans and their work.
#pragma once

#include <cstddef>

namespace JpegBounds {

// --- Memory: checked when the file is loaded ---

// The largest file read at all: a 50-megapixel camera picture at its finest quality.
inline constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
// Some 50-megapixel cameras make 8688 x 5792, a little over 50 million.
inline constexpr long long MaxPixels = 52'428'800;
// JPEG's own limit; a bound of its own only so that the arithmetic stays within int.
inline constexpr int MaxSide = 65500;
// A picture whose components come in more than one scan (progressive, or sequential with a scan
// per component) is held whole as coefficients, 128 bytes a block, until its last scan has been
// read: about 6 bytes a pixel at full colour resolution and 3 with the usual halved chroma, so
// 12-megapixel 4:4:4 and 40-megapixel 4:2:0 photos fit.
inline constexpr long long MaxCoefficientBytes = 128LL << 20;
// Marker segments before the first scan, which libjpeg parses when the header is read, before any
// of the bounds below can count: a real file has about 20 (tables, Exif, a colour profile in a
// few pieces), and 64 MiB of empty Huffman tables would take 0.3 s to parse twice. Segments
// between scans count as the scan's data.
inline constexpr int MaxHeaderSegments = 1000;

// --- Time: the work of decoding, estimated in nanoseconds of a 2-core cloud machine ---

// The estimate may not pass this. It is an upper bound on the real cost for every kind of data:
// on that machine no picture under it took longer. Real photos cost about half their estimate.
inline constexpr double WorkBudgetNs = 1e9;

// What each part of the work costs at most, per unit, from bench_bounds --scans. A scan passes
// over every block of its components, and then its data costs by the byte, by the kind of scan:
//   sequential Huffman: one pass, each block decoded and transformed;
inline constexpr double SequentialBlockNs = 12;
inline constexpr double SequentialByteNs = 12;
//   the first scan of a progressive band (with runs of empty blocks, a few ns a block);
inline constexpr double FirstScanBlockNs = 10;
inline constexpr double FirstScanByteNs = 55;
//   a refining scan reads a correction bit for every coefficient already set, data or not;
inline constexpr double RefiningScanBlockNs = 75;
inline constexpr double RefiningScanByteNs = 75;
//   arithmetic coding decodes many more decisions per block, even where the data has run out
//   (a sequential scan decodes all 64 coefficients of every block from the zeros that follow).
inline constexpr double ArithmeticBlockNs = 1000;
inline constexpr double ArithmeticProgressiveBlockNs = 400;
inline constexpr double ArithmeticByteNs = 250;
// Clearing and first touching the coefficient store of a multi-scan picture.
inline constexpr double CoefficientByteNs = 1;
// Every pixel of the output at the decoded scale: colour conversion and smooth scaling.
inline constexpr double OutputPixelNs = 4;

// A sanity bound only: real progressive files have about 10 scans, and the budget bounds what
// many scans cost.
inline constexpr int MaxScans = 100;

} // namespace JpegBounds
