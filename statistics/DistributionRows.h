// The distribution of matches as the statistics window lays it out: one row for each number of
// matches that two well-shuffled stacks reach in at least a tenth of a percent of runs, the least
// share the window shows, and a last row for all larger numbers together. The rows depend on the
// exact distribution alone, so they stay put however many runs come in.
#pragma once

#include "RunStatistics.h"

#include <cstdint>
#include <string>
#include <vector>

struct TDistributionRow {
    std::string Label; // the number of matches, or "ab 6" in the last row
    std::int64_t ShownRuns;
    std::int64_t SimulatedRuns;
    long double ShownShare; // 0 without shown runs
    long double SimulatedShare;
    long double Exact; // the probability for well-shuffled stacks
};

std::vector<TDistributionRow> DistributionRows(const TRunStatistics& statistics);
