#include "StatisticsTables.h"

#include "DecimalText.h"
#include "DistributionRows.h"
#include "MatchProbability.h"

namespace {

// A mean number of matches moves by a hundredth with each hundred runs or so.
constexpr int MeanPlaces = 2;
// Stands for a share or a mean of no runs at all.
constexpr const char* NoValue = "–";

std::string ShareText(long double share, const TMatchTally& tally) {
    return tally.Runs() ? PercentText(share) : NoValue;
}

std::string MeanText(const TMatchTally& tally) {
    return tally.Runs() ? DecimalText(tally.MeanMatches(), MeanPlaces) : NoValue;
}

} // namespace

TTextTable DistributionTable(const TRunStatistics& statistics) {
    TTextTable table = {{"Treffer", "Läufe gespielt", "Anteil gespielt", "Läufe simuliert",
                         "Anteil simuliert", "Anteil exakt"}};
    for (const TDistributionRow& row : DistributionRows(statistics))
        table.push_back(
            {row.Label, GroupedText(row.ShownRuns), ShareText(row.ShownShare, statistics.Shown),
             GroupedText(row.SimulatedRuns), ShareText(row.SimulatedShare, statistics.Simulated),
             PercentText(row.Exact)});
    return table;
}

TTextTable SummaryTable(const TRunStatistics& statistics) {
    const TMatchTally& shown = statistics.Shown;
    const TMatchTally& simulated = statistics.Simulated;
    return {
        {"", "gespielt", "simuliert", "exakt"},
        {"Läufe", GroupedText(shown.Runs()), GroupedText(simulated.Runs()), ""},
        {"Mittlere Trefferzahl", MeanText(shown), MeanText(simulated),
         DecimalText(ExpectedMatches(), MeanPlaces)},
        {"Anteil ohne Treffer", ShareText(shown.Share(0), shown),
         ShareText(simulated.Share(0), simulated), PercentText(MatchProbability(0))},
    };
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
