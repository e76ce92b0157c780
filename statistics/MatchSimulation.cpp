#include "MatchSimulation.h"

#include "ShuffleStack.h"

int TMatchSimulation::Run() {
    ShuffleStack(first, seed);
    ShuffleStack(second, seed);
    int matches = 0;
    for (int position = 1; position <= StackSize; ++position)
        matches += first[position] == second[position];
    return matches;
}
