#include "ChartDescription.h"

#include "CardsText.h"
#include "DecimalText.h"
#include "DistributionRows.h"
#include "OrderCounts.h"
#include "RunsText.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The rows with the largest share, in tenths of a percent as the description says it, and that
// share.
std::string MostRuns(const std::vector<TDistributionRow>& rows,
                     const std::vector<std::int64_t>& perMille) {
    std::vector<std::size_t> most;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!most.empty() && perMille[i] > perMille[most.front()])
            most.clear();
        if (most.empty() || perMille[i] == perMille[most.front()])
            most.push_back(i);
    }
    std::string text = "Meiste Läufe: ";
    for (std::size_t i = 0; i < most.size(); ++i) {
        if (i)
            text += i + 1 == most.size() ? " oder " : ", ";
        text += rows[most[i]].Label;
    }
    text += " Treffer (";
    if (most.size() > 1)
        text += "je ";
    return text + PerMilleText(perMille[most.front()]) + ")";
}

std::string Series(const char* name, const TMatchTally& tally,
                   const std::vector<TDistributionRow>& rows,
                   std::int64_t TDistributionRow::*runs) {
    std::string text = std::string(name) + ": " + RunsText(tally.Runs());
    if (tally.Runs()) {
        std::vector<std::int64_t> perMille;
        for (const TDistributionRow& row : rows)
            perMille.push_back(PerMille(row.*runs, tally.Runs()));
        text += ". " + MostRuns(rows, perMille);
    }
    return text + ".";
}

std::string NoMatchPercent(int cards) {
    return PercentText(NoMatchOrders(cards), Orders(cards));
}

// ", mit 10 Karten je Stapel" where the chosen number is not the played one.
std::string CardsClause(const TRunStatistics& statistics) {
    return statistics.ShowsShown() ? "" : ", mit " + CardsText(statistics.Cards()) + " je Stapel";
}

// "nach 1 Lauf 0,0 %", "nach 500 Läufen 36,6 %".
std::string ShareAfterLast(const char* name, const TMatchTally& tally, const std::string& exact) {
    std::string text = std::string(name) + ": ";
    if (!tally.Runs())
        return text + "keine Läufe.";
    text += "nach " + GroupedText(tally.Runs()) + (tally.Runs() == 1 ? " Lauf " : " Läufen ");
    return text + PercentText(tally.RunsWith(0), tally.Runs()) + " (exakt " + exact + ").";
}

} // namespace

std::string ChartDescription(const TRunStatistics& statistics) {
    const std::vector<TDistributionRow> rows = DistributionRows(statistics);
    std::vector<std::int64_t> exact;
    for (const TDistributionRow& row : rows)
        exact.push_back(PerMille(row.ExactOrders, Orders(statistics.Cards())));
    std::string text = "Anteile der Läufe je Trefferzahl" + CardsClause(statistics) + ". ";
    if (statistics.ShowsShown())
        text += Series("Gespielt", statistics.Shown, rows, &TDistributionRow::ShownRuns) + " ";
    return text +
           Series("Simuliert", statistics.Simulated(), rows, &TDistributionRow::SimulatedRuns) +
           " Exakt: " + MostRuns(rows, exact) + ".";
}

std::string RunningShareDescription(const TRunStatistics& statistics) {
    const std::string exact = NoMatchPercent(statistics.Cards());
    std::string text = "Anteil ohne Treffer nach jedem Lauf" + CardsClause(statistics) + ". ";
    if (statistics.ShowsShown())
        text += ShareAfterLast("Gespielt", statistics.Shown, exact) + " ";
    return text + ShareAfterLast("Simuliert", statistics.Simulated(), exact);
}

std::string NoMatchChartDescription() {
    const std::string limit = PercentText(std::exp(-1.0L));
    // The first number of cards from which on every share reads as 1/e does.
    int settled = StackSize;
    while (settled > 1 && NoMatchPercent(settled - 1) == limit)
        --settled;
    std::string text = "Anteil der Reihenfolgen ohne Treffer je Kartenzahl: ";
    for (int cards = 1; cards < settled; ++cards)
        text += CardsText(cards) + " " + NoMatchPercent(cards) + ", ";
    return text + "ab " + CardsText(settled) + " " + limit + ", wie 1/e.";
}
