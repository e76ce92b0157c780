// How many runs ended with each number of matching positions, 0 to 32, and how the share of runs
// without a match went from run to run.
#pragma once

#include "CardStack.h"
#include "RunningShare.h"

#include <array>
#include <cstdint>

class TMatchTally {
public:
    // One run that found matches positions alike, 0 to StackSize.
    void Add(int matches);
    void Clear();

    std::int64_t Runs() const { return runs; }
    std::int64_t RunsWith(int matches) const;
    // The share of the runs with that many matches; 0 without runs.
    long double Share(int matches) const;
    // The mean number of matches a run found; 0 without runs.
    long double MeanMatches() const;
    // How far the runs' numbers of matches spread around their mean: the root of the mean
    // squared distance, over the runs there are, as the mean is; 0 without runs.
    long double StandardDeviation() const;
    const TRunningShare& NoMatchShare() const { return noMatchShare; }

private:
    std::array<std::int64_t, StackSize + 1> byMatches{};
    std::int64_t runs = 0;
    std::int64_t matchesAdded = 0;
    std::int64_t squaresAdded = 0;
    TRunningShare noMatchShare;
};
