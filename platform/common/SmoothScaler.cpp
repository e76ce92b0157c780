#include "SmoothScaler.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

// Two channels to a 64-bit word, 32 bits each: a weight of at most 2^14 times a value below 2^16
// stays below 2^30, and so does any sum of them.
constexpr std::uint64_t Lanes = 0x0000FFFF0000FFFFull;
constexpr int Shift = RowWeightBits + ColumnWeightBits;
constexpr std::uint32_t Half = 1u << (Shift - 1);

// One target row of four-channel pixels from a row of sums, with span weights per pixel.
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
    // Each output pixel's sources and their weights, before they are laid out with a fixed span.
    std::vector<int> first(static_cast<std::size_t>(targetSize));
    std::vector<std::vector<std::uint16_t>> weights(static_cast<std::size_t>(targetSize));
    const double ratio = used / double(targetSize);
    for (int i = 0; i < targetSize; ++i) {
        std::vector<std::uint16_t>& w = weights[std::size_t(i)];
        if (ratio >= 1) {
            // Output pixel i covers [i * ratio, (i + 1) * ratio) of the source. The weights are
            // rounded as running sums, so that they add up to exactly one.
            const double begin = i * ratio;
            const double end = std::min(used, (i + 1) * ratio);
            const int from = std::min(sourceSize - 1, int(std::floor(begin)));
            const int to = std::clamp(int(std::ceil(end)) - 1, from, sourceSize - 1);
            first[std::size_t(i)] = from;
            int given = 0;
            for (int j = from; j <= to; ++j) {
                const double covered = std::min(end, double(j + 1)) - begin;
                const int upTo = j == to ? one : int(std::lround(covered / (end - begin) * one));
                w.push_back(std::uint16_t(upTo - given));
                given = upTo;
            }
        } else {
            // The centre of output pixel i, in source pixels whose centres are at j + 0.5.
            const double at = std::clamp((i + 0.5) * ratio - 0.5, 0.0, double(sourceSize - 1));
            const int from = std::min(int(at), sourceSize - 1);
            const int second = int(std::lround((at - from) * one));
            first[std::size_t(i)] = from;
            w.push_back(std::uint16_t(one - second));
            if (second > 0 && from + 1 < sourceSize)
                w.push_back(std::uint16_t(second));
        }
    }
    TTaps taps;
    for (const auto& w : weights)
        taps.Span = std::max(taps.Span, int(w.size()));
    taps.First = std::move(first);
    taps.Weights.assign(std::size_t(targetSize) * std::size_t(taps.Span), 0);
    for (std::size_t i = 0; i < weights.size(); ++i)
        std::copy(weights[i].begin(), weights[i].end(),
                  taps.Weights.begin() + std::ptrdiff_t(i * std::size_t(taps.Span)));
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
        switch (columns.Span) {
        case 1:
            ScaleRow4<1>(sum, first, weights, 1, width, out);
            break;
        case 2:
            ScaleRow4<2>(sum, first, weights, 2, width, out);
            break;
        case 3:
            ScaleRow4<3>(sum, first, weights, 3, width, out);
            break;
        default:
            ScaleRow4<0>(sum, first, weights, columns.Span, width, out);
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
