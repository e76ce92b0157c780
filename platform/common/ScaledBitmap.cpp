#include "ScaledBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Weights in 256ths: a pass over 8-bit samples then fits in 16 bits, and two passes in 32.
constexpr int WeightOne = 256;

// What each target column (or row) takes from the source: taps source pixels from First, each
// with its weight; the weights of one target add up to WeightOne. A target covers at most
// ceil(source / target) + 1 source pixels, so every target gets that many taps, the unused ones
// weighing nothing.
struct TTaps {
    int Taps = 0;
    std::vector<int> First;
    std::vector<std::uint16_t> Weights; // Taps for each target
};

TTaps Taps(int sourceLength, int targetLength) {
    const double scale = double(sourceLength) / targetLength;
    TTaps taps;
    taps.Taps = int(std::ceil(scale)) + 1;
    taps.First.resize(std::size_t(targetLength));
    taps.Weights.resize(std::size_t(targetLength) * std::size_t(taps.Taps));
    for (int t = 0; t < targetLength; ++t) {
        const double from = t * scale, to = (t + 1) * scale;
        const int first = std::min(int(from), sourceLength - taps.Taps);
        taps.First[std::size_t(t)] = std::max(first, 0);
        std::uint16_t* weights = &taps.Weights[std::size_t(t) * std::size_t(taps.Taps)];
        int sum = 0, largest = 0;
        for (int i = 0; i < taps.Taps; ++i) {
            const int s = taps.First[std::size_t(t)] + i;
            const double covered = std::min(to, s + 1.0) - std::max(from, double(s));
            weights[i] = std::uint16_t(
                covered > 0 && s < sourceLength ? std::lround(covered / scale * WeightOne) : 0);
            sum += weights[i];
            if (weights[i] > weights[largest])
                largest = i;
        }
        // Rounding must not make the target lighter or darker than its source.
        weights[largest] = std::uint16_t(weights[largest] + WeightOne - sum);
    }
    return taps;
}

// Bytes is the bytes of a pixel: every byte of a 32-bit pixel is scaled alike, the unused fourth
// one too, so that the inner loops run over plain arrays of bytes.
template <int Bytes>
void Scale(const TBitmap& source, TBitmap& target, const TTaps& columns, const TTaps& rows) {
    // Down first, over whole rows of bytes, then across the few rows that are left.
    const std::size_t sourceSamples = std::size_t(source.Width()) * Bytes;
    std::vector<std::uint16_t> down(sourceSamples);
    for (int y = 0; y < target.Height(); ++y) {
        std::fill(down.begin(), down.end(), std::uint16_t(0));
        const std::uint16_t* weights = &rows.Weights[std::size_t(y) * std::size_t(rows.Taps)];
        for (int i = 0; i < rows.Taps; ++i) {
            const std::uint16_t weight = weights[i];
            const unsigned char* in = source.ScanLine(rows.First[std::size_t(y)] + i);
            for (std::size_t k = 0; k < sourceSamples; ++k)
                down[k] = std::uint16_t(down[k] + weight * in[k]);
        }
        unsigned char* out = target.ScanLine(y);
        for (int x = 0; x < target.Width(); ++x) {
            const std::uint16_t* in = &down[std::size_t(columns.First[std::size_t(x)]) * Bytes];
            const std::uint16_t* weights =
                &columns.Weights[std::size_t(x) * std::size_t(columns.Taps)];
            std::uint32_t sum[Bytes];
            std::fill(sum, sum + Bytes, std::uint32_t(WeightOne * WeightOne / 2));
            for (int i = 0; i < columns.Taps; ++i)
                for (int c = 0; c < Bytes; ++c)
                    sum[c] += std::uint32_t(weights[i]) * in[i * Bytes + c];
            for (int c = 0; c < Bytes; ++c)
                *out++ = static_cast<unsigned char>(sum[c] / (WeightOne * WeightOne));
        }
    }
}

} // namespace

TBitmap ScaledBitmap(const TBitmap& source, int width, int height) {
    TBitmap target(width, height, source.Format());
    if (source.Empty() || target.Empty())
        return target;
    const TTaps columns = Taps(source.Width(), width);
    const TTaps rows = Taps(source.Height(), height);
    if (source.Format() == TPixelFormat::Rgb32)
        Scale<4>(source, target, columns, rows);
    else
        Scale<1>(source, target, columns, rows);
    return target;
}
