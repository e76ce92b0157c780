#include "RunStatistics.h"

#include <cassert>

TRunStatistics::TRunStatistics() noexcept {
    for (int count = 1; count <= StackSize; ++count)
        simulated[std::size_t(count) - 1].Simulation = TMatchSimulation(count);
}

void TRunStatistics::SetCards(int count) {
    assert(count >= 1 && count <= StackSize);
    cards = count;
}

void TRunStatistics::Simulate(int runs) {
    TSimulated& chosen = simulated[std::size_t(cards) - 1];
    for (int run = 0; run < runs; ++run)
        chosen.Tally.Add(chosen.Simulation.Run());
}

void TRunStatistics::Clear() {
    Shown.Clear();
    for (TSimulated& each : simulated)
        each.Tally.Clear();
}
