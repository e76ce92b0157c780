// What the statistics window shows: the runs played in the main window, always with 32 cards, and
// the simulated runs, tallied apart, with the simulation that adds to them. The simulated runs and
// the exact distribution are for a number of cards the class chooses; each number keeps its own
// tally and its own simulation, so that a class can switch to another number and back and find
// its runs still there, and each number's runs are the same on every start of the program, in
// whatever order the numbers were tried.
#pragma once

#include "MatchSimulation.h"
#include "MatchTally.h"

#include <array>

class TRunStatistics {
public:
    TRunStatistics() noexcept;

    // The played runs, 32 cards each.
    TMatchTally Shown;

    // The number of cards per stack of the simulated runs and the exact distribution, 1 to
    // StackSize; StackSize at start.
    int Cards() const { return cards; }
    void SetCards(int count);
    // Whether the played runs have the chosen number of cards, and so may be shown beside the
    // others: with another number, the window compares nothing across numbers.
    bool ShowsShown() const { return cards == StackSize; }

    // The simulated runs with the chosen number of cards.
    const TMatchTally& Simulated() const { return simulated[std::size_t(cards) - 1].Tally; }
    // Adds that many simulated runs with the chosen number of cards.
    void Simulate(int runs);
    // Clears the played runs and the simulated runs of every number of cards; each simulation
    // goes on from where it is.
    void Clear();

private:
    struct TSimulated {
        TMatchSimulation Simulation;
        TMatchTally Tally;
    };
    int cards = StackSize;
    std::array<TSimulated, StackSize> simulated;
};
