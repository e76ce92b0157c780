#include "StatisticsTables.h"

#include "DecimalText.h"
#include "DistributionRows.h"
#include "MatchProbability.h"

namespace {

constexpr int Places = 4;
// Stands for a share or a mean of no runs at all.
constexpr const char* NoValue = "–";

std::string ValueText(long double value, const TMatchTally& tally) {
    return tally.Runs() ? DecimalText(value, Places) : NoValue;
}

} // namespace

TTextTable DistributionTable(const TRunStatistics& statistics) {
    TTextTable table = {{"Treffer", "Läufe gezeigt", "Anteil gezeigt", "Läufe simuliert",
                         "Anteil simuliert", "P(k) exakt"}};
    for (const TDistributionRow& row : DistributionRows(statistics))
        table.push_back(
            {row.Label, std::to_string(row.ShownRuns), ValueText(row.ShownShare, statistics.Shown),
             std::to_string(row.SimulatedRuns), ValueText(row.SimulatedShare, statistics.Simulated),
             DecimalText(row.Exact, Places)});
    return table;
}

TTextTable SummaryTable(const TRunStatistics& statistics) {
    const TMatchTally& shown = statistics.Shown;
    const TMatchTally& simulated = statistics.Simulated;
    return {
        {"", "gezeigt", "simuliert", "exakt"},
        {"Läufe", std::to_string(shown.Runs()), std::to_string(simulated.Runs()), ""},
        {"Mittlere Trefferzahl", ValueText(shown.MeanMatches(), shown),
         ValueText(simulated.MeanMatches(), simulated), DecimalText(ExpectedMatches(), Places)},
        {"Anteil ohne Treffer", ValueText(shown.Share(0), shown),
         ValueText(simulated.Share(0), simulated), DecimalText(MatchProbability(0), Places)},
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
