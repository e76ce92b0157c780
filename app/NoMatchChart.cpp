#include "NoMatchChart.h"

#include "CardStack.h"
#include "ChartLegend.h"
#include "MatchChart.h"
#include "MatchProbability.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr TColor GridLineColor = ColorFromRgb(221, 221, 221);
// P(0) is at most a half, with two cards.
constexpr int TopTenths = 5;

} // namespace

void DrawNoMatchChart(TCanvas& canvas, const TRect& area) {
    canvas.Brush.Color = Colors::Window;
    canvas.FillRect(area);
    const int lineHeight = canvas.TextHeight("0");
    const int gap = std::max(2, lineHeight / 3);
    const TLegendEntry legend[] = {{"ohne Treffer, D(n)/n!", ExactBarColor},
                                   {"1/e", InverseELineColor}};
    DrawChartLegend(canvas, area, legend, gap);

    const TRect plot = {area.Left + gap + canvas.TextWidth("50 %") + gap,
                        area.Top + 2 * gap + lineHeight + gap, area.Right - 2 * gap,
                        area.Bottom - gap - lineHeight - gap / 2};
    if (plot.Right <= plot.Left || plot.Bottom <= plot.Top)
        return;
    const auto yOf = [&](double share) {
        return plot.Bottom - int(std::lround(share * 10 / TopTenths * (plot.Bottom - plot.Top)));
    };
    // Each number of cards in the middle of a slot of its own.
    const double slot = double(plot.Right - plot.Left) / StackSize;
    const auto xOf = [&](int cards) { return plot.Left + int(std::lround(slot * (cards - 0.5))); };

    for (int tenth = 1; tenth <= TopTenths; ++tenth) {
        const int y = yOf(tenth / 10.0);
        canvas.Pen.Color = GridLineColor;
        canvas.MoveTo(plot.Left, y);
        canvas.LineTo(plot.Right, y);
        const std::string label = std::to_string(tenth * 10) + " %";
        canvas.TextRect(area, plot.Left - gap - canvas.TextWidth(label), y - lineHeight / 2, label);
    }

    canvas.Pen.Color = InverseELineColor;
    const int limitY = yOf(std::exp(-1.0));
    canvas.MoveTo(plot.Left, limitY);
    canvas.LineTo(plot.Right, limitY);

    // A square at each share, joined to the next; a label under each number of cards that leaves
    // room after the one before.
    const int half = std::max(2, gap / 2);
    int labelsEnd = area.Left;
    for (int cards = 1; cards <= StackSize; ++cards) {
        const int x = xOf(cards);
        const int y = yOf(MatchProbability(cards, 0));
        if (cards > 1) {
            canvas.Pen.Color = ExactBarColor;
            canvas.MoveTo(xOf(cards - 1), yOf(MatchProbability(cards - 1, 0)));
            canvas.LineTo(x, y);
        }
        canvas.Brush.Color = ExactBarColor;
        canvas.FillRect({x - half, y - half, x + half + 1, y + half + 1});
        const std::string label = std::to_string(cards);
        const int left = x - canvas.TextWidth(label) / 2;
        if (left >= labelsEnd + gap) {
            canvas.TextRect(area, left, plot.Bottom + gap / 2, label);
            labelsEnd = left + canvas.TextWidth(label);
        }
    }
    canvas.Pen.Color = Colors::WindowText;
    canvas.MoveTo(plot.Left, plot.Bottom);
    canvas.LineTo(plot.Right, plot.Bottom);
}
