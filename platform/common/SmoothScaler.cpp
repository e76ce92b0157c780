#include "SmoothScaler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Vertically first: each source row is added, weighted, into the target rows it counts towards as
// it arrives (a loop the compiler vectorizes), and a target row is scaled horizontally once all
// of its source rows are in. When shrinking, which is what the scaler is for, that leaves the
// costlier per-pixel work to the fewer rows.
//
// Vertical weights are 8-bit, so that a sum of a channel stays within 16 bits; horizontal ones
// 14-bit. The rounding of both keeps a flat area exactly its colour.

namespace {

constexpr int RowWeightBits = 8;
constexpr int ColumnWeightBits = 14;

constexpr int Shift = RowWeightBits + ColumnWeightBits;
constexpr std::uint32_t Half = 1u << (Shift - 1);

#if defined(__SSE2__)
// One target row of four-channel pixels from a row of sums, with span weights per pixel, each
// already divided by both weights' units. The four channels go through single-precision lanes
// together: a product of a 16-bit sum and a 14-bit weight is rounded to 24 bits, which moves a
// result across a rounding edge about once in 30 000 channels, by one level, and a flat area
// stays exactly its colour since its products are exact.
template <int Span>
void ScaleRow4(const std::uint16_t* in, const int* first, const float* weights, int span, int width,
               unsigned char* out) {
    const int n = Span > 0 ? Span : span;
    const __m128i zero = _mm_setzero_si128();
    for (int x = 0; x < width; ++x, out += 4, weights += n) {
        const std::uint16_t* p = in + std::size_t(first[x]) * 4;
        __m128 sum = _mm_set1_ps(0.5f); // rounds when truncated below
        for (int k = 0; k < n; ++k) {
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 4 * k));
            const __m128 channels = _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero));
            sum = _mm_add_ps(sum, _mm_mul_ps(channels, _mm_set1_ps(weights[k])));
        }
        const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(sum), zero);
        const int pixel = _mm_cvtsi128_si32(_mm_packus_epi16(words, zero));
        std::memcpy(out, &pixel, 4);
    }
}
#else
// Two channels to a 64-bit word, 32 bits each: a weight of at most 2^14 times a value below 2^16
// stays below 2^30, and so does any sum of them.
constexpr std::uint64_t Lanes = 0x0000FFFF0000FFFFull;

template <int Span>
void ScaleRow4(const std::uint16_t* in, const int* first, const std::uint16_t* weights, int span,
               int width, unsigned char* out) {
    const int n = Span > 0 ? Span : span;
    for (int x = 0; x < width; ++x, out += 4, weights += n) {
        const std::uint16_t* p = in + std::size_t(first[x]) * 4;
        std::uint64_t even = std::uint64_t(Half) << 32 | Half, odd = even;
        for (int k = 0; k < n; ++k) {
            std::uint64_t v;
            std::memcpy(&v, p + 4 * k, sizeof v);
            even += weights[k] * (v & Lanes);
            odd += weights[k] * (v >> 16 & Lanes);
        }
        // Put back together the way the word was taken apart, so that the four values come out
        // in the order they were read whatever the machine's byte order.
        const std::uint64_t word =
            (even >> Shift & 0x000000FF000000FFull) | (odd >> Shift & 0x000000FF000000FFull) << 16;
        if constexpr (std::endian::native == std::endian::little) {
            const auto bytes = std::uint32_t((word & 0xFF) | (word >> 8 & 0xFF00) |
                                             (word >> 16 & 0xFF0000) | (word >> 24 & 0xFF000000));
            std::memcpy(out, &bytes, 4);
        } else {
            std::uint16_t four[4];
            std::memcpy(four, &word, sizeof four);
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<unsigned char>(four[c]);
        }
    }
}
#endif

void ScaleRow1(const std::uint16_t* in, const int* first, const std::uint16_t* weights, int span,
               int width, unsigned char* out) {
    for (int x = 0; x < width; ++x, weights += span) {
        const std::uint16_t* p = in + first[x];
        std::uint32_t sum = Half;
        for (int k = 0; k < span; ++k)
            sum += weights[k] * std::uint32_t(p[k]);
        out[x] = static_cast<unsigned char>(sum >> Shift);
    }
}

} // namespace

TSmoothScaler::TTaps TSmoothScaler::MakeTaps(int sourceSize, double used, int targetSize, int one) {
    const double ratio = used / double(targetSize);
    // Output pixel i's sources, from..to. Shrinking, it covers [i * ratio, (i + 1) * ratio) of the
    // source; growing, it lies between the two source pixels nearest its centre, whose centres are
    // at j + 0.5.
    struct Sources {
        int From, To;
        double Begin, End, At;
    };
    const auto sources = [&](int i) {
        Sources s{};
        if (ratio >= 1) {
            s.Begin = i * ratio;
            s.End = std::min(used, (i + 1) * ratio);
            s.From = std::min(sourceSize - 1, int(std::floor(s.Begin)));
            s.To = std::clamp(int(std::ceil(s.End)) - 1, s.From, sourceSize - 1);
        } else {
            s.At = std::clamp((i + 0.5) * ratio - 0.5, 0.0, double(sourceSize - 1));
            s.From = std::min(int(s.At), sourceSize - 1);
            s.To = std::min(s.From + 1, sourceSize - 1);
        }
        return s;
    };
    TTaps taps;
    for (int i = 0; i < targetSize; ++i) {
        const Sources s = sources(i);
        taps.Span = std::max(taps.Span, s.To - s.From + 1);
    }
    taps.First.resize(std::size_t(targetSize));
    taps.Weights.assign(std::size_t(targetSize) * std::size_t(taps.Span), 0);
    for (int i = 0; i < targetSize; ++i) {
        const Sources s = sources(i);
        taps.First[std::size_t(i)] = s.From;
        std::uint16_t* w = taps.Weights.data() + std::size_t(i) * std::size_t(taps.Span);
        if (ratio >= 1) {
            // Rounded as running sums, so that the weights add up to exactly one.
            int given = 0;
            for (int j = s.From; j <= s.To; ++j) {
                const double covered = std::min(s.End, double(j + 1)) - s.Begin;
                const int upTo =
                    j == s.To ? one : int(std::lround(covered / (s.End - s.Begin) * one));
                *w++ = std::uint16_t(upTo - given);
                given = upTo;
            }
        } else {
            const int second = s.To > s.From ? int(std::lround((s.At - s.From) * one)) : 0;
            w[0] = std::uint16_t(one - second);
            if (second > 0)
                w[1] = std::uint16_t(second);
        }
    }
    return taps;
}

TSmoothScaler::TSmoothScaler(int sourceWidth, int sourceHeight, double usedWidth, double usedHeight,
                             TBitmap& target)
    : sourceWidth(sourceWidth), sourceHeight(sourceHeight),
      channels(BytesPerPixel(target.Format())), target(target),
      columns(MakeTaps(sourceWidth, usedWidth, target.Width(), 1 << ColumnWeightBits)),
      rows(MakeTaps(sourceHeight, usedHeight, target.Height(), 1 << RowWeightBits)),
      sumLength(std::size_t(sourceWidth + columns.Span) * std::size_t(channels)) {
    // A source row counts towards every target row whose weights for it are not 0; at most
    // openRows are unfinished at a time.
    lastRow.resize(std::size_t(target.Height()));
    for (int y = 0; y < target.Height(); ++y) {
        int k = rows.Span - 1;
        while (k > 0 && rows.Weights[std::size_t(y * rows.Span + k)] == 0)
            --k;
        lastRow[std::size_t(y)] = rows.First[std::size_t(y)] + k;
    }
    for (int y = 0; y < target.Height(); ++y) {
        int open = 1;
        for (int z = y + 1;
             z < target.Height() && rows.First[std::size_t(z)] <= lastRow[std::size_t(y)]; ++z)
            ++open;
        openRows = std::max(openRows, open);
    }
    sums.assign(std::size_t(openRows) * sumLength, 0);
#if defined(__SSE2__)
    if (channels == 4) {
        columnWeights.reserve(columns.Weights.size());
        for (std::uint16_t w : columns.Weights)
            columnWeights.push_back(float(w) / float(1 << Shift));
    }
#endif
    begun.assign(std::size_t(openRows), false);
}

void TSmoothScaler::AddRow(const unsigned char* row) noexcept {
    if (rowsAdded >= sourceHeight)
        return;
    const int j = rowsAdded++;
    const std::size_t length = std::size_t(sourceWidth) * std::size_t(channels);
    for (int y = nextOutput; y < target.Height() && rows.First[std::size_t(y)] <= j; ++y) {
        const int k = j - rows.First[std::size_t(y)];
        const std::uint16_t w = k < rows.Span ? rows.Weights[std::size_t(y * rows.Span + k)] : 0;
        if (w == 0)
            continue;
        const std::size_t slot = std::size_t(y % openRows);
        std::uint16_t* sum = sums.data() + slot * sumLength;
        // A target row's first source row replaces what the row before it in the ring left.
        if (begun[slot]) {
            for (std::size_t i = 0; i < length; ++i)
                sum[i] = std::uint16_t(sum[i] + w * row[i]);
        } else {
            for (std::size_t i = 0; i < length; ++i)
                sum[i] = std::uint16_t(w * row[i]);
            begun[slot] = true;
        }
    }
    while (nextOutput < target.Height() && lastRow[std::size_t(nextOutput)] <= j)
        EmitRow(nextOutput++);
}

void TSmoothScaler::EmitRow(int y) noexcept {
    const std::size_t slot = std::size_t(y % openRows);
    std::uint16_t* sum = sums.data() + slot * sumLength;
    unsigned char* out = target.ScanLine(y);
    const int* first = columns.First.data();
    const std::uint16_t* weights = columns.Weights.data();
    const int width = target.Width();
    if (channels == 1) {
        ScaleRow1(sum, first, weights, columns.Span, width, out);
    } else {
#if defined(__SSE2__)
        const float* scaled = columnWeights.data();
#else
        const std::uint16_t* scaled = weights;
#endif
        switch (columns.Span) {
        case 1:
            ScaleRow4<1>(sum, first, scaled, 1, width, out);
            break;
        case 2:
            ScaleRow4<2>(sum, first, scaled, 2, width, out);
            break;
        case 3:
            ScaleRow4<3>(sum, first, scaled, 3, width, out);
            break;
        default:
            ScaleRow4<0>(sum, first, scaled, columns.Span, width, out);
            break;
        }
    }
    begun[slot] = false;
}

TBitmap SmoothScaled(const TBitmap& source, int width, int height) {
    TBitmap target(width, height, source.Format());
    if (source.Empty() || target.Empty())
        return target;
    TSmoothScaler scaler(source.Width(), source.Height(), source.Width(), source.Height(), target);
    for (int y = 0; y < source.Height(); ++y)
        scaler.AddRow(source.ScanLine(y));
    return target;
}
