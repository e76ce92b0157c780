#include "MatchChart.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor GridLineColor = ColorFromRgb(221, 221, 221);
constexpr int Gap = 6;
constexpr int SwatchSize = 12;

struct TSeries {
    const char* Name;
    TColor Color;
    long double TDistributionRow::*Share;
    bool Drawn; // a series without runs has no bars
};

// The top of the scale: the largest share rounded up to the next tenth.
long double ScaleTop(const std::vector<TDistributionRow>& rows, const TSeries (&series)[3]) {
    long double largest = 0;
    for (const TDistributionRow& row : rows)
        for (const TSeries& s : series)
            if (s.Drawn)
                largest = std::max(largest, row.*s.Share);
    return std::max(1.0L, std::ceil(largest * 10 - 1e-9L)) / 10;
}

void DrawLegend(TCanvas& canvas, const TRect& area, const TSeries (&series)[3]) {
    const int lineHeight = canvas.TextHeight("0");
    int x = area.Right - Gap;
    for (int i = 2; i >= 0; --i) {
        x -= canvas.TextWidth(series[i].Name);
        canvas.TextRect(area, x, area.Top + Gap, series[i].Name);
        x -= SwatchSize + Gap;
        const int top = area.Top + Gap + (lineHeight - SwatchSize) / 2;
        canvas.Brush.Color = series[i].Color;
        canvas.FillRect({x, top, x + SwatchSize, top + SwatchSize});
        x -= 3 * Gap;
    }
}

} // namespace

void DrawMatchChart(TCanvas& canvas, const TRect& area, const std::vector<TDistributionRow>& rows,
                    bool withShown, bool withSimulated) {
    const TSeries series[3] = {
        {"gespielt", ShownBarColor, &TDistributionRow::ShownShare, withShown},
        {"simuliert", SimulatedBarColor, &TDistributionRow::SimulatedShare, withSimulated},
        {"exakt", ExactBarColor, &TDistributionRow::Exact, true},
    };
    canvas.Brush.Color = Colors::Window;
    canvas.FillRect(area);
    DrawLegend(canvas, area, series);

    const int lineHeight = canvas.TextHeight("0");
    const TRect plot = {area.Left + Gap + canvas.TextWidth("100 %") + Gap,
                        area.Top + 2 * Gap + lineHeight + Gap, area.Right - 2 * Gap,
                        area.Bottom - Gap - lineHeight - Gap / 2};
    if (plot.Right <= plot.Left || plot.Bottom <= plot.Top || rows.empty())
        return;
    const int plotHeight = plot.Bottom - plot.Top;
    const long double top = ScaleTop(rows, series);
    const auto heightOf = [&](long double share) {
        return int(std::lround(share / top * plotHeight));
    };

    // A grid line and a label at every tenth.
    for (int tenth = 1; tenth <= int(std::lround(top * 10)); ++tenth) {
        const int y = plot.Bottom - heightOf(tenth / 10.0L);
        canvas.Pen.Color = GridLineColor;
        canvas.MoveTo(plot.Left, y);
        canvas.LineTo(plot.Right, y);
        const std::string label = std::to_string(tenth * 10) + " %";
        canvas.TextRect(area, plot.Left - Gap - canvas.TextWidth(label), y - lineHeight / 2, label);
    }

    const double groupWidth = double(plot.Right - plot.Left) / double(rows.size());
    const int barWidth = std::max(1, int(groupWidth * 0.8 / 3));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int groupMiddle = plot.Left + int(std::lround(groupWidth * (double(i) + 0.5)));
        int x = groupMiddle - 3 * barWidth / 2;
        for (const TSeries& s : series) {
            if (s.Drawn) {
                canvas.Brush.Color = s.Color;
                canvas.FillRect(
                    {x, plot.Bottom - heightOf(rows[i].*s.Share), x + barWidth, plot.Bottom});
            }
            x += barWidth;
        }
        const std::string& label = rows[i].Label;
        canvas.TextRect(area, groupMiddle - canvas.TextWidth(label) / 2, plot.Bottom + Gap / 2,
                        label);
    }
    canvas.Pen.Color = Colors::WindowText;
    canvas.MoveTo(plot.Left, plot.Bottom);
    canvas.LineTo(plot.Right, plot.Bottom);
}
