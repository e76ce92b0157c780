// The statistics window's running share: the share of runs without a match after each run so far,
// played and simulated, with a line at the exact share, so that a class watches the share settle.
// The runs are counted along a scale of powers of ten, which gives the first ten runs, where the
// share jumps about, as much room as the thousands after them, where it settles.
#pragma once

#include "RunStatistics.h"
#include "TCanvas.h"

// Draws into area: the share from 0 to 100 % upwards, the runs from 1 to the next power of ten at
// or above the larger tally rightwards. The played runs have no line, nor a place in the legend,
// where the window does not show them.
void DrawRunningShareChart(TCanvas& canvas, const TRect& area, const TRunStatistics& statistics);
