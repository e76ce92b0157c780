#include "RunningShareChart.h"

#include "ChartLegend.h"
#include "DecimalText.h"
#include "MatchChart.h"
#include "MatchProbability.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr TColor GridLineColor = ColorFromRgb(221, 221, 221);

// A line two pixels thick, as a one-pixel line of a colour is hard to tell from another's.
void ThickLine(TCanvas& canvas, int fromX, int fromY, int toX, int toY) {
    for (int offset = 0; offset < 2; ++offset) {
        canvas.MoveTo(fromX, fromY + offset);
        canvas.LineTo(toX, toY + offset);
    }
}

} // namespace

void DrawRunningShareChart(TCanvas& canvas, const TRect& area, const TRunStatistics& statistics) {
    canvas.Brush.Color = Colors::Window;
    canvas.FillRect(area);
    const int lineHeight = canvas.TextHeight("0");
    const int gap = std::max(2, lineHeight / 3);
    const bool withShown = statistics.ShowsShown();
    const TLegendEntry legend[] = {
        {"gespielt", ShownBarColor}, {"simuliert", SimulatedBarColor}, {"exakt", ExactBarColor}};
    const int legendLeft =
        DrawChartLegend(canvas, area, std::span(legend).subspan(withShown ? 0 : 1), gap);
    const std::string title = "ohne Treffer";
    if (area.Left + gap + canvas.TextWidth(title) + 2 * gap <= legendLeft)
        canvas.TextRect(area, area.Left + gap, area.Top + gap, title);

    const TRect plot = {area.Left + gap + canvas.TextWidth("100 %") + gap,
                        area.Top + 2 * gap + lineHeight + gap, area.Right - 2 * gap,
                        area.Bottom - gap - lineHeight - gap / 2};
    if (plot.Right <= plot.Left || plot.Bottom <= plot.Top)
        return;
    const auto yOf = [&](double share) {
        return plot.Bottom - int(std::lround(share * (plot.Bottom - plot.Top)));
    };

    // A grid line and a label at every fifth.
    for (int fifth = 1; fifth <= 5; ++fifth) {
        const int y = yOf(fifth / 5.0);
        canvas.Pen.Color = GridLineColor;
        canvas.MoveTo(plot.Left, y);
        canvas.LineTo(plot.Right, y);
        const std::string label = std::to_string(fifth * 20) + " %";
        canvas.TextRect(area, plot.Left - gap - canvas.TextWidth(label), y - lineHeight / 2, label);
    }

    // Runs along powers of ten: 1 at the left edge, the top power at the right.
    const TMatchTally& simulated = statistics.Simulated();
    const std::int64_t most = std::max(withShown ? statistics.Shown.Runs() : 0, simulated.Runs());
    int decades = 1;
    for (std::int64_t power = 10; power < most; power *= 10)
        ++decades;
    const auto xOf = [&](double runs) {
        return plot.Left + int(std::lround(std::log10(runs) / decades * (plot.Right - plot.Left)));
    };
    int labelsEnd = area.Left;
    std::int64_t power = 1;
    for (int decade = 0; decade <= decades; ++decade, power *= 10) {
        const int x = xOf(double(power));
        canvas.Pen.Color = GridLineColor;
        canvas.MoveTo(x, plot.Top);
        canvas.LineTo(x, plot.Bottom);
        // Labels that would run into the one before are left out.
        const std::string label = GroupedText(power);
        const int left =
            std::min(x - canvas.TextWidth(label) / 2, area.Right - gap - canvas.TextWidth(label));
        if (left >= labelsEnd + gap) {
            canvas.TextRect(area, left, plot.Bottom + gap / 2, label);
            labelsEnd = left + canvas.TextWidth(label);
        }
    }

    canvas.Pen.Color = ExactBarColor;
    const int exactY = yOf(MatchProbability(statistics.Cards(), 0));
    ThickLine(canvas, plot.Left, exactY - 1, plot.Right, exactY - 1);

    const auto drawSeries = [&](const TMatchTally& tally, TColor color) {
        canvas.Pen.Color = color;
        int lastX = 0, lastY = 0;
        bool first = true;
        for (const TSharePoint& point : tally.NoMatchShare().Points()) {
            const int x = xOf(double(point.Runs));
            const int y = yOf(point.Share()) - 1;
            if (first)
                ThickLine(canvas, x, y, x, y);
            else if (x != lastX || y != lastY)
                ThickLine(canvas, lastX, lastY, x, y);
            lastX = x;
            lastY = y;
            first = false;
        }
    };
    drawSeries(simulated, SimulatedBarColor);
    if (withShown)
        drawSeries(statistics.Shown, ShownBarColor);

    canvas.Pen.Color = Colors::WindowText;
    canvas.MoveTo(plot.Left, plot.Bottom);
    canvas.LineTo(plot.Right, plot.Bottom);
}
