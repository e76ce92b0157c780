// The distribution of matches as the statistics window lays it out, one row for each number of
// matches from 0 up to the highest any run found (at least MinimumLastRow), and a last row for
// every number above that.
#pragma once

#include "RunStatistics.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int MinimumLastRow = 5;

struct TDistributionRow {
    std::string Label; // the number of matches, or "mehr" in the last row
    std::int64_t ShownRuns;
    std::int64_t SimulatedRuns;
    long double ShownShare; // 0 without shown runs
    long double SimulatedShare;
    long double Exact; // the probability for well-shuffled stacks
};

std::vector<TDistributionRow> DistributionRows(const TRunStatistics& statistics);
