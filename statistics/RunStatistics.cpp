#include "RunStatistics.h"

void TRunStatistics::Simulate(int runs) {
    for (int run = 0; run < runs; ++run)
        Simulated.Add(simulation.Run());
}

void TRunStatistics::Clear() {
    Shown.Clear();
    Simulated.Clear();
}
