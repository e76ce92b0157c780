#include "MatchChart.h"

#include "ChartLegend.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

constexpr TColor GridLineColor = ColorFromRgb(221, 221, 221);
constexpr int Gap = 6;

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

} // namespace

void DrawMatchChart(TCanvas& canvas, const TRect& area, const TRunStatistics& statistics) {
    const std::vector<TDistributionRow> rows = DistributionRows(statistics);
    const bool withShown = statistics.ShowsShown();
    const TSeries series[3] = {
        {"gespielt", ShownBarColor, &TDistributionRow::ShownShare,
         withShown && statistics.Shown.Runs() > 0},
        {"simuliert", SimulatedBarColor, &TDistributionRow::SimulatedShare,
         statistics.Simulated().Runs() > 0},
        {"exakt", ExactBarColor, &TDistributionRow::Exact, true},
    };
    canvas.Brush.Color = Colors::Window;
    canvas.FillRect(area);
    // Played runs of 32 cards have no place beside another number's.
    const TLegendEntry legend[] = {{series[0].Name, series[0].Color},
                                   {series[1].Name, series[1].Color},
                                   {series[2].Name, series[2].Color}};
    DrawChartLegend(canvas, area, std::span(legend).subspan(withShown ? 0 : 1), Gap);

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

    // A grid line at every tenth, and a label at every tenth, every second or every fifth,
    // whichever is the first to leave a line of text between two labels.
    const int tenths = int(std::lround(top * 10));
    int labelled = 1;
    for (int every : {2, 5})
        if (heightOf(labelled / 10.0L) < lineHeight)
            labelled = every;
    for (int tenth = 1; tenth <= tenths; ++tenth) {
        const int y = plot.Bottom - heightOf(tenth / 10.0L);
        canvas.Pen.Color = GridLineColor;
        canvas.MoveTo(plot.Left, y);
        canvas.LineTo(plot.Right, y);
        if (tenth % labelled)
            continue;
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
