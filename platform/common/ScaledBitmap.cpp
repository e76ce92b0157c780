#include "ScaledBitmap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// What one target row or column takes from the source: the first source pixel it covers and the
// weights of it and the following ones, which add up to 1.
struct TSpan {
    int First = 0;
    std::vector<float> Weights;
};

std::vector<TSpan> Spans(int sourceLength, int targetLength) {
    const double scale = double(sourceLength) / targetLength;
    std::vector<TSpan> spans(static_cast<std::size_t>(targetLength));
    for (int t = 0; t < targetLength; ++t) {
        const double from = t * scale, to = (t + 1) * scale;
        TSpan& span = spans[std::size_t(t)];
        span.First = std::min(int(from), sourceLength - 1);
        const int last = std::min(int(std::ceil(to)), sourceLength) - 1;
        for (int s = span.First; s <= std::max(last, span.First); ++s)
            span.Weights.push_back(
                float((std::min(to, s + 1.0) - std::max(from, double(s))) / scale));
    }
    return spans;
}

} // namespace

TBitmap ScaledBitmap(const TBitmap& source, int width, int height) {
    TBitmap target(width, height, source.Format());
    if (source.Empty() || target.Empty())
        return target;
    // Blue, green and red of a 32-bit pixel; its fourth byte is never looked at.
    const int channels = source.Format() == TPixelFormat::Rgb32 ? 3 : 1;
    const int stride = source.Format() == TPixelFormat::Rgb32 ? 4 : 1;
    const std::vector<TSpan> columns = Spans(source.Width(), width);
    const std::vector<TSpan> rows = Spans(source.Height(), height);

    // Each source row once across, then the target rows down from those.
    std::vector<float> across(std::size_t(source.Height()) * std::size_t(width) * channels);
    for (int y = 0; y < source.Height(); ++y) {
        const unsigned char* line = source.ScanLine(y);
        float* out = &across[std::size_t(y) * std::size_t(width) * channels];
        for (const TSpan& column : columns) {
            for (int c = 0; c < channels; ++c) {
                float sum = 0;
                for (std::size_t i = 0; i < column.Weights.size(); ++i)
                    sum += column.Weights[i] * line[(column.First + int(i)) * stride + c];
                *out++ = sum;
            }
        }
    }
    const std::size_t rowFloats = std::size_t(width) * channels;
    std::vector<float> sum(rowFloats);
    for (int y = 0; y < height; ++y) {
        const TSpan& row = rows[std::size_t(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (std::size_t i = 0; i < row.Weights.size(); ++i) {
            const float* in = &across[std::size_t(row.First + int(i)) * rowFloats];
            for (std::size_t k = 0; k < rowFloats; ++k)
                sum[k] += row.Weights[i] * in[k];
        }
        unsigned char* line = target.ScanLine(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                line[x * stride + c] = static_cast<unsigned char>(
                    std::clamp(sum[std::size_t(x * channels + c)] + 0.5f, 0.0f, 255.0f));
    }
    return target;
}
