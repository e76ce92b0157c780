// What the bar chart of the statistics window shows, in words for screen readers.
#pragma once

#include "RunStatistics.h"

#include <string>

// For the played runs, the simulated runs and the exact distribution: how many runs there are and
// the row of the chart that most of them fall in, with its share, e.g. "Meiste Läufe: 0 Treffer
// (36,8 %)". Rows whose shares read the same at that precision are named together.
std::string ChartDescription(const TRunStatistics& statistics);
