#include "ChartDescription.h"

#include "DecimalText.h"
#include "MatchProbability.h"
#include "RunsText.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The numbers of matches with the largest share, judged at the tenth of a percent the
// description says, and that share.
std::string MostRuns(const std::function<long double(int)>& share) {
    std::vector<int> most;
    long long mostPerMille = -1;
    for (int k = 0; k <= StackSize; ++k) {
        const long long perMille = std::llround(share(k) * 1000);
        if (perMille > mostPerMille) {
            most.clear();
            mostPerMille = perMille;
        }
        if (perMille == mostPerMille)
            most.push_back(k);
    }
    std::string text = "Meiste Läufe: ";
    for (std::size_t i = 0; i < most.size(); ++i) {
        if (i)
            text += i + 1 == most.size() ? " oder " : ", ";
        text += std::to_string(most[i]);
    }
    text += " Treffer (";
    if (most.size() > 1)
        text += "je ";
    return text + PercentText(share(most.front())) + ")";
}

std::string Series(const char* name, const TMatchTally& tally) {
    std::string text = std::string(name) + ": " + RunsText(tally.Runs());
    if (tally.Runs())
        text += ". " + MostRuns([&tally](int k) { return tally.Share(k); });
    return text + ".";
}

} // namespace

std::string ChartDescription(const TRunStatistics& statistics) {
    return "Anteile der Läufe je Trefferzahl. " + Series("Gezeigt", statistics.Shown) + " " +
           Series("Simuliert", statistics.Simulated) + " Exakt: " + MostRuns(MatchProbability) +
           ".";
}
