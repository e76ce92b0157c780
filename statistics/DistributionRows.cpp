#include "DistributionRows.h"

#include "MatchProbability.h"
#include "OrderCounts.h"

namespace {

// Matches from here on share the last row.
constexpr int PooledMatches = 6;

long double ShareOf(std::int64_t runs, const TMatchTally& tally) {
    return tally.Runs() ? (long double)runs / tally.Runs() : 0;
}

std::int64_t RunsFrom(const TMatchTally& tally, int matches) {
    std::int64_t runs = 0;
    for (int k = matches; k <= StackSize; ++k)
        runs += tally.RunsWith(k);
    return runs;
}

} // namespace

std::vector<TDistributionRow> DistributionRows(const TRunStatistics& statistics) {
    const int cards = statistics.Cards();
    const TMatchTally none;
    const TMatchTally& shown = statistics.ShowsShown() ? statistics.Shown : none;
    const TMatchTally& simulated = statistics.Simulated();
    std::vector<TDistributionRow> rows;
    for (int k = 0; k < PooledMatches && k <= cards; ++k)
        if (k != cards - 1)
            rows.push_back({std::to_string(k), shown.RunsWith(k), simulated.RunsWith(k),
                            OrdersWithMatches(cards, k), shown.Share(k), simulated.Share(k),
                            MatchProbability(cards, k)});
    if (cards >= PooledMatches) {
        const std::int64_t shownPooled = RunsFrom(shown, PooledMatches);
        const std::int64_t simulatedPooled = RunsFrom(simulated, PooledMatches);
        // With 6 cards the last row holds 6 matches alone.
        const std::string label = cards > PooledMatches ? "ab " + std::to_string(PooledMatches)
                                                        : std::to_string(PooledMatches);
        TBigUnsigned pooledOrders;
        for (int k = PooledMatches; k <= cards; ++k)
            pooledOrders += OrdersWithMatches(cards, k);
        rows.push_back({label, shownPooled, simulatedPooled, pooledOrders,
                        ShareOf(shownPooled, shown), ShareOf(simulatedPooled, simulated),
                        MatchProbabilityAbove(cards, PooledMatches - 1)});
    }
    return rows;
}
