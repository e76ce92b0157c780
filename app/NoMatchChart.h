// The chart of "Warum 1/e?": for each number of cards from 1 to 32, the share of orders without a
// match, D(n) / n!, with a line at 1/e, which the shares reach within a few cards.
#pragma once

#include "TCanvas.h"

inline constexpr TColor InverseELineColor = ColorFromRgb(204, 0, 0);

// Draws into area: the share from 0 to 50 % upwards, the number of cards rightwards.
void DrawNoMatchChart(TCanvas& canvas, const TRect& area);
