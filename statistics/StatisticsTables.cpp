#include "StatisticsTables.h"

#include "DecimalText.h"
#include "DistributionRows.h"
#include "MatchProbability.h"
#include "OrderCounts.h"

#include <algorithm>

namespace {

// A mean number of matches moves by a hundredth with each hundred runs or so.
constexpr int MeanPlaces = 2;
// Enough to see D(n) / n! reach 1/e to as many places as a calculator shows; the distance from 1/e
// shows how much further it goes.
constexpr int NoMatchPlaces = 10;
// Stands for a share or a mean of no runs at all.
constexpr const char* NoValue = "–";

std::string ShareText(std::int64_t runs, const TMatchTally& tally) {
    return tally.Runs() ? PercentText(runs, tally.Runs()) : NoValue;
}

std::string MeanText(long double mean, const TMatchTally& tally) {
    return tally.Runs() ? DecimalText(mean, MeanPlaces) : NoValue;
}

// The share without a match after exactly that many runs; empty where the tally has fewer.
std::string ShareAfter(const TMatchTally& tally, std::int64_t runs) {
    const std::vector<TSharePoint>& points = tally.NoMatchShare().Points();
    const auto point =
        std::lower_bound(points.begin(), points.end(), runs,
                         [](const TSharePoint& p, std::int64_t wanted) { return p.Runs < wanted; });
    return point != points.end() && point->Runs == runs
               ? PercentText(point->WithoutMatch, point->Runs)
               : "";
}

} // namespace

TTextTable DistributionTable(const TRunStatistics& statistics) {
    const bool shown = statistics.ShowsShown();
    TTextTable table = {{"Treffer", "Läufe gespielt", "Anteil gespielt", "Läufe simuliert",
                         "Anteil simuliert", "Anteil exakt"}};
    for (const TDistributionRow& row : DistributionRows(statistics))
        table.push_back({row.Label, shown ? GroupedText(row.ShownRuns) : "",
                         shown ? ShareText(row.ShownRuns, statistics.Shown) : "",
                         GroupedText(row.SimulatedRuns),
                         ShareText(row.SimulatedRuns, statistics.Simulated()),
                         PercentText(row.ExactOrders, Orders(statistics.Cards()))});
    return table;
}

TTextTable SummaryTable(const TRunStatistics& statistics) {
    const TMatchTally& shown = statistics.Shown;
    const TMatchTally& simulated = statistics.Simulated();
    const int cards = statistics.Cards();
    TTextTable table = {
        {"", "gespielt", "simuliert", "exakt"},
        {"Karten je Stapel", std::to_string(StackSize), std::to_string(cards),
         std::to_string(cards)},
        {"Läufe", GroupedText(shown.Runs()), GroupedText(simulated.Runs()), ""},
        {"Mittlere Trefferzahl", MeanText(shown.MeanMatches(), shown),
         MeanText(simulated.MeanMatches(), simulated),
         DecimalText(ExpectedMatches(cards), MeanPlaces)},
        {"Standardabweichung", MeanText(shown.StandardDeviation(), shown),
         MeanText(simulated.StandardDeviation(), simulated),
         DecimalText(MatchesStandardDeviation(cards), MeanPlaces)},
        {"Anteil ohne Treffer", ShareText(shown.RunsWith(0), shown),
         ShareText(simulated.RunsWith(0), simulated),
         PercentText(NoMatchOrders(cards), Orders(cards))},
    };
    if (!statistics.ShowsShown())
        for (std::size_t row = 2; row < table.size(); ++row)
            table[row][1].clear();
    return table;
}

TTextTable RunningShareTable(const TRunStatistics& statistics) {
    const TMatchTally none;
    const TMatchTally& shown = statistics.ShowsShown() ? statistics.Shown : none;
    const TMatchTally& simulated = statistics.Simulated();
    std::vector<std::int64_t> after;
    const std::int64_t most = std::max(shown.Runs(), simulated.Runs());
    for (std::int64_t runs = 1; runs <= most; runs *= 10)
        after.push_back(runs);
    for (std::int64_t last : {shown.Runs(), simulated.Runs()})
        if (last && std::find(after.begin(), after.end(), last) == after.end())
            after.push_back(last);
    std::sort(after.begin(), after.end());
    const std::string exact =
        PercentText(NoMatchOrders(statistics.Cards()), Orders(statistics.Cards()));
    TTextTable table = {{"Läufe", "Anteil ohne Treffer gespielt", "Anteil ohne Treffer simuliert",
                         "Anteil ohne Treffer exakt"}};
    for (std::int64_t runs : after)
        table.push_back(
            {GroupedText(runs), ShareAfter(shown, runs), ShareAfter(simulated, runs), exact});
    return table;
}

TTextTable NoMatchTable() {
    TTextTable table = {
        {"n", "ohne Treffer D(n)", "alle Reihenfolgen n!", "D(n)/n!", "Abstand zu 1/e"}};
    for (int cards = 1; cards <= StackSize; ++cards)
        table.push_back({std::to_string(cards), GroupedText(NoMatchOrders(cards)),
                         GroupedText(Orders(cards)),
                         FractionText(NoMatchOrders(cards), Orders(cards), NoMatchPlaces),
                         PowerOfTenText(NoMatchDistanceFromInverseE(cards), 1)});
    return table;
}

std::string TabSeparatedText(const TTextTable& table) {
    std::string text;
    for (const auto& row : table) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column)
                text += '\t';
            text += row[column];
        }
        text += '\n';
    }
    return text;
}
