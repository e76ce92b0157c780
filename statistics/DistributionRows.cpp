#include "DistributionRows.h"

#include "MatchProbability.h"

namespace {

// A tenth of a percent: the shares are shown as percentages with one place.
constexpr long double LeastShownShare = 0.001L;

long double ShareOf(std::int64_t runs, const TMatchTally& tally) {
    return tally.Runs() ? (long double)runs / tally.Runs() : 0;
}

std::int64_t RunsFrom(const TMatchTally& tally, int matches) {
    std::int64_t runs = 0;
    for (int k = matches; k <= StackSize; ++k)
        runs += tally.RunsWith(k);
    return runs;
}

// The number of matches from which on runs share the last row: the first whose chance, with every
// larger number's, is below the least share shown. 6 for 32 cards.
int PooledMatches() {
    int matches = 1;
    while (MatchProbabilityAbove(matches - 1) >= LeastShownShare)
        ++matches;
    return matches;
}

} // namespace

std::vector<TDistributionRow> DistributionRows(const TRunStatistics& statistics) {
    const TMatchTally& shown = statistics.Shown;
    const TMatchTally& simulated = statistics.Simulated;
    const int pooled = PooledMatches();
    std::vector<TDistributionRow> rows;
    for (int k = 0; k < pooled; ++k)
        rows.push_back({std::to_string(k), shown.RunsWith(k), simulated.RunsWith(k), shown.Share(k),
                        simulated.Share(k), MatchProbability(k)});
    const std::int64_t shownPooled = RunsFrom(shown, pooled);
    const std::int64_t simulatedPooled = RunsFrom(simulated, pooled);
    rows.push_back({"ab " + std::to_string(pooled), shownPooled, simulatedPooled,
                    ShareOf(shownPooled, shown), ShareOf(simulatedPooled, simulated),
                    MatchProbabilityAbove(pooled - 1)});
    return rows;
}
