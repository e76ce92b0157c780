// What the statistics window shows: the runs shown in the main window and the simulated runs,
// tallied apart, and the simulation that adds to the second.
#pragma once

#include "MatchSimulation.h"
#include "MatchTally.h"

class TRunStatistics {
public:
    TMatchTally Shown;
    TMatchTally Simulated;

    // Adds that many simulated runs.
    void Simulate(int runs);
    // Clears both tallies; the simulation goes on from where it is.
    void Clear();

private:
    TMatchSimulation simulation;
};
