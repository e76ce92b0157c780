#include "RunStatistics.h"

#include <algorithm>

void TRunStatistics::Simulate(int runs) {
    for (int run = 0; run < runs; ++run)
        Simulated.Add(simulation.Run());
}

void TRunStatistics::Clear() {
    Shown.Clear();
    Simulated.Clear();
}

int TRunStatistics::HighestMatches() const {
    return std::max(Shown.HighestMatches(), Simulated.HighestMatches());
}
