#include "DistributionRows.h"

#include "MatchProbability.h"

#include <algorithm>

namespace {

long double ShareOf(std::int64_t runs, const TMatchTally& tally) {
    return tally.Runs() ? (long double)runs / tally.Runs() : 0;
}

std::int64_t RunsAbove(const TMatchTally& tally, int matches) {
    std::int64_t runs = 0;
    for (int k = matches + 1; k <= StackSize; ++k)
        runs += tally.RunsWith(k);
    return runs;
}

} // namespace

std::vector<TDistributionRow> DistributionRows(const TRunStatistics& statistics) {
    const TMatchTally& shown = statistics.Shown;
    const TMatchTally& simulated = statistics.Simulated;
    const int last = std::max(MinimumLastRow, statistics.HighestMatches());
    std::vector<TDistributionRow> rows;
    for (int k = 0; k <= last; ++k)
        rows.push_back({std::to_string(k), shown.RunsWith(k), simulated.RunsWith(k), shown.Share(k),
                        simulated.Share(k), MatchProbability(k)});
    const std::int64_t shownAbove = RunsAbove(shown, last);
    const std::int64_t simulatedAbove = RunsAbove(simulated, last);
    rows.push_back({"mehr", shownAbove, simulatedAbove, ShareOf(shownAbove, shown),
                    ShareOf(simulatedAbove, simulated), MatchProbabilityAbove(last)});
    return rows;
}
