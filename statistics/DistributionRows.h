// The distribution of matches as the statistics window lays it out for the chosen number of cards:
// a row for each of 0 to 5 matches that the stacks can reach, and one for 6 or more together.
// With n cards, n - 1 matches cannot happen, as the last card would be at its place too, and
// neither can more than n; so 4 cards have the rows 0, 1, 2 and 4. From 6 matches on, runs are
// rarer than one in a thousand for any number of cards, below the tenth of a percent the window
// shows. The rows depend on the number of cards alone, so they stay put however many runs come in.
#pragma once

#include "BigUnsigned.h"
#include "RunStatistics.h"

#include <cstdint>
#include <string>
#include <vector>

struct TDistributionRow {
    std::string Label;      // the number of matches, or "ab 6" in the last row
    std::int64_t ShownRuns; // 0 where the played runs are not shown
    std::int64_t SimulatedRuns;
    TBigUnsigned ExactOrders; // the orders of the cards with these matches, of n! orders in all
    long double ShownShare;   // 0 without shown runs
    long double SimulatedShare;
    long double Exact; // the probability for well-shuffled stacks
};

std::vector<TDistributionRow> DistributionRows(const TRunStatistics& statistics);
