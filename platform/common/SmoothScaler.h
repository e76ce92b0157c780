// Smooth scaling, fed one source row at a time from the top, so that a decoder can hand over its
// rows as they come and nothing larger than the target is ever held. Each axis on its own: an
// area average where it shrinks (every source pixel counts by how much of it an output pixel
// covers), linear interpolation between pixel centres where it grows.
#pragma once

#include "TBitmap.h"

#include <cstdint>
#include <vector>

class TSmoothScaler {
public:
    // target is made by the caller at the size and in the format wanted; the source rows come in
    // the same format. usedWidth x usedHeight is how much of the source is picture, at most its
    // size: a decode at N/8 rounds each side up to whole pixels, and the last column and row then
    // stand for less than a pixel of the picture.
    TSmoothScaler(int sourceWidth, int sourceHeight, double usedWidth, double usedHeight,
                  TBitmap& target);

    // Row number RowsAdded() of the source, sourceWidth pixels. Rows past the last are ignored.
    void AddRow(const unsigned char* row) noexcept;
    int RowsAdded() const { return rowsAdded; }

    // Which source pixels make up each output pixel along one axis: Span of them from First, with
    // weights in units of 1/one that add up to exactly one (the weights past a pixel's own
    // sources are 0).
    struct TTaps {
        int Span = 1;
        std::vector<int> First;             // per output pixel
        std::vector<std::uint16_t> Weights; // Span per output pixel
    };
    static TTaps MakeTaps(int sourceSize, double used, int targetSize, int one);

private:
    void EmitRow(int y) noexcept;

    int sourceWidth;
    int sourceHeight;
    int channels;
    TBitmap& target;
    TTaps columns;
    std::vector<float> columnWeights; // columns.Weights over both weights' units, for four channels
    TTaps rows;
    std::vector<int> lastRow; // per target row, the last source row that counts towards it
    int rowsAdded = 0;
    int nextOutput = 0;
    // Sums of source rows, 8 fractional bits to a channel, for the target rows that the current
    // source row still counts towards: a ring of openRows rows indexed by target row, each with
    // room for columns.Span pixels past the end that the horizontal pass may read (at weight 0).
    std::size_t sumLength;
    int openRows = 1;
    std::vector<std::uint16_t> sums;
    std::vector<bool> begun; // per row of the ring: its target row has had a source row
};

// The whole source at once, into a new bitmap of the given size.
TBitmap SmoothScaled(const TBitmap& source, int width, int height);
