// What the charts of the statistics window and of "Warum 1/e?" show, in words for screen readers.
#pragma once

#include "RunStatistics.h"

#include <string>

// The bar chart. For the played runs, the simulated runs and the exact distribution: how many runs
// there are and the row of the chart that most of them fall in, with its share, e.g. "Meiste
// Läufe: 0 Treffer (36,8 %)". Rows whose shares read the same at that precision are named
// together. A number of cards other than 32 is named, and the played runs are left out then.
std::string ChartDescription(const TRunStatistics& statistics);

// The running share: where the share of runs without a match stands after the last run, played
// and simulated, beside the exact share, e.g. "Simuliert: nach 500 Läufen 36,6 % (exakt 36,8 %)".
std::string RunningShareDescription(const TRunStatistics& statistics);

// P(0) over the number of cards: the share for each number until it reads as 1/e does.
std::string NoMatchChartDescription();
