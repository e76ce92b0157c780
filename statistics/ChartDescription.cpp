#include "ChartDescription.h"

#include "DecimalText.h"
#include "DistributionRows.h"
#include "RunsText.h"

#include <cmath>
#include <vector>

namespace {

// The rows with the largest share, judged at the tenth of a percent the description says, and
// that share.
std::string MostRuns(const std::vector<TDistributionRow>& rows,
                     long double TDistributionRow::*share) {
    std::vector<const TDistributionRow*> most;
    long long mostPerMille = -1;
    for (const TDistributionRow& row : rows) {
        const long long perMille = std::llround(row.*share * 1000);
        if (perMille > mostPerMille) {
            most.clear();
            mostPerMille = perMille;
        }
        if (perMille == mostPerMille)
            most.push_back(&row);
    }
    std::string text = "Meiste Läufe: ";
    for (std::size_t i = 0; i < most.size(); ++i) {
        if (i)
            text += i + 1 == most.size() ? " oder " : ", ";
        text += most[i]->Label;
    }
    text += " Treffer (";
    if (most.size() > 1)
        text += "je ";
    return text + PercentText(most.front()->*share) + ")";
}

std::string Series(const char* name, const TMatchTally& tally,
                   const std::vector<TDistributionRow>& rows,
                   long double TDistributionRow::*share) {
    std::string text = std::string(name) + ": " + RunsText(tally.Runs());
    if (tally.Runs())
        text += ". " + MostRuns(rows, share);
    return text + ".";
}

} // namespace

std::string ChartDescription(const TRunStatistics& statistics) {
    const std::vector<TDistributionRow> rows = DistributionRows(statistics);
    return "Anteile der Läufe je Trefferzahl. " +
           Series("Gespielt", statistics.Shown, rows, &TDistributionRow::ShownShare) + " " +
           Series("Simuliert", statistics.Simulated, rows, &TDistributionRow::SimulatedShare) +
           " Exakt: " + MostRuns(rows, &TDistributionRow::Exact) + ".";
}
