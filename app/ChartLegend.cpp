#include "ChartLegend.h"

int DrawChartLegend(TCanvas& canvas, const TRect& area, std::span<const TLegendEntry> entries,
                    int gap) {
    const int lineHeight = canvas.TextHeight("0");
    const int swatch = 2 * gap;
    int x = area.Right - gap;
    for (std::size_t i = entries.size(); i-- > 0;) {
        x -= canvas.TextWidth(entries[i].Name);
        canvas.TextRect(area, x, area.Top + gap, entries[i].Name);
        x -= swatch + gap;
        const int top = area.Top + gap + (lineHeight - swatch) / 2;
        canvas.Brush.Color = entries[i].Color;
        canvas.FillRect({x, top, x + swatch, top + swatch});
        if (i)
            x -= 3 * gap;
    }
    return x;
}
