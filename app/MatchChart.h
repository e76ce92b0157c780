// The statistics window's bar chart: for each row of the distribution, the share of the played
// runs, the share of the simulated runs and the exact probability, side by side on one scale.
#pragma once

#include "DistributionRows.h"
#include "TCanvas.h"

inline constexpr TColor ShownBarColor = ColorFromRgb(52, 101, 164);
inline constexpr TColor SimulatedBarColor = ColorFromRgb(245, 121, 0);
inline constexpr TColor ExactBarColor = ColorFromRgb(78, 154, 6);

// Draws into area; the bars stand on a common base line, and their heights keep the proportions
// of the shares to within a pixel. The played runs have no bars, nor a place in the legend, where
// the window does not show them.
void DrawMatchChart(TCanvas& canvas, const TRect& area, const TRunStatistics& statistics);
