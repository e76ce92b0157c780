// Two-stack runs without the window: both stacks shuffled as the buttons shuffle them, then
// compared position by position. The simulation draws from a generator state of its own, so the
// stacks' shared generator, and with it every shuffle a class follows, is never touched. Its state
// starts where the stacks' generator starts, so the simulated runs are the same on every start of
// the program. Stacks of fewer cards are shuffled the same way over their places.
#pragma once

#include "CardStack.h"

#include <array>
#include <cstdint>

class TMatchSimulation {
public:
    static constexpr std::uint32_t StartSeed = 0;

    // Stacks of 1 to StackSize cards.
    explicit TMatchSimulation(int cards = StackSize);

    // Shuffles two stacks, one after the other, and returns the positions at which they agree.
    int Run();

private:
    int cards;
    std::uint32_t seed = StartSeed;
    std::array<CardCode, StackSize> first{};
    std::array<CardCode, StackSize> second{};
};
