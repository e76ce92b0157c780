// What the charts share: a legend at the top right of a chart, a swatch of each series' colour
// before its name.
#pragma once

#include "TCanvas.h"

#include <span>

struct TLegendEntry {
    const char* Name;
    TColor Color;
};

// Right-aligned in the first line of area, gap pixels from its edges, with swatches of twice the
// gap; returns its left edge.
int DrawChartLegend(TCanvas& canvas, const TRect& area, std::span<const TLegendEntry> entries,
                    int gap);
